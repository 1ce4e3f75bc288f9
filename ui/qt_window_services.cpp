#include "qt_window_services.h"

#include "application_title.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtWindowServices::showMessageBox(QWidget *owner, const QString &text, MessageIcon icon,
                                      const QString &caption)
{
    QMessageBox box(qtIcon(icon), caption.isEmpty() ? applicationTitle() : caption,
                    withQtLineBreaks(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    // Esc and the close button dismiss the box just like OK.
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtWindowServices::endProgram()
{
    // Hide every window first, so nothing takes input or shows while the
    // event loop winds down; the windows themselves are destroyed by their
    // owners when the loop has returned.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QCoreApplication::exit(0);
}
