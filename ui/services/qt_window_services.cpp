#include "ui/services/qt_window_services.h"

#include "ui/services/application_title.h"
#include "ui/services/focus_and_placement.h"
#include "ui/services/title_bar_width.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/qt_line_breaks.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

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

// Keeps `box` at least as wide as a title bar needs to show its caption
// whole. The box sizes itself to its layout whenever it is shown; an empty
// item as wide as the title bar, laid over the first row from edge to edge,
// is part of what it sizes to and adds no height.
void fitCaption(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  0, 0, 1, grid->columnCount());
}

// A message box that, once dismissed, is hidden rather than closed. Qt 6.4
// closes a dismissed dialog's native window at once, and its Wayland plugin
// may be answering a frame callback of that window on a thread of its own
// right then, after the box's last repaint: the window freed under it
// corrupts the heap now and then. Hidden, the window gets no new callbacks
// and lives on until the box is deleted, later, when any such answer has
// long finished. Everything else a dismissal does is kept: the result, the
// end of exec(), finished().
class HiddenWhenDoneMessageBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    void done(int result) override
    {
        setResult(result);
        hide();
        emit finished(result);
    }
};

// How long a dismissed box outlives its dismissal.
constexpr std::chrono::milliseconds dismissedBoxLifetime{1000};

} // namespace

void QtWindowServices::showMessageBox(QWidget *owner, const QString &text, MessageIcon icon,
                                      const QString &caption)
{
    auto *dismissed = new HiddenWhenDoneMessageBox(qtIcon(icon), caption.isEmpty() ? applicationTitle() : caption,
                                                   withQtLineBreaks(text), QMessageBox::Ok, owner);
    QMessageBox &box = *dismissed;
    box.setTextFormat(Qt::PlainText);
    // Esc and the close button dismiss the box just like OK.
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowIcon(programIcon());
    fitCaption(box);

    // Where the keyboard was before the box, to hand it back afterwards.
    QPointer<QWidget> ownerWindow = owner ? owner->window() : QApplication::activeWindow();
    QPointer<QWidget> focused = ownerWindow ? ownerWindow->focusWidget() : nullptr;
    box.exec();
    returnFocusAfterBox(ownerWindow, focused);
    QTimer::singleShot(dismissedBoxLifetime, dismissed, &QObject::deleteLater);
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
