#include "ui/services/screen_reader_notice.h"

#include "ui/widgets/accessible_as.h"

#include <QAccessible>
#include <QAccessibleWidget>

ScreenReaderNotice::ScreenReaderNotice(QWidget *parent) : QWidget(parent)
{
    makeAccessibleAs<ScreenReaderNotice, [](QWidget *widget) -> QAccessibleInterface * {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }>();
    setObjectName(QStringLiteral("screenReaderNotice"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void ScreenReaderNotice::announce(const QString &text)
{
    // A notification is spoken when it turns up; hidden first, it turns up
    // anew with every text.
    hide();
    setAccessibleName(text);
    show();
}
