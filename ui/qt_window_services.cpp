#include "ui/qt_window_services.h"

#include "ui/application_title.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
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

// After a modal box of `ownerWindow` has gone: makes `ownerWindow` the active
// window again and puts the focus back into `focused`, the widget that had it
// before the box (when it still can take it). Nothing happens when the owner
// is gone or hidden.
void returnFocusAfterBox(QWidget *ownerWindow, QWidget *focused)
{
    // A window manager usually activates the owner again once its box is
    // gone; without one (a bare X server, a kiosk session) nothing does, and
    // the keyboard would reach no window until the user clicks one. So the
    // owner asks for activation itself, and the focus goes back where it was.
    if (!ownerWindow || !ownerWindow->isVisible())
        return;
    if (focused && focused->window() == ownerWindow && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    if (QApplication::activeWindow() != ownerWindow)
        ownerWindow->activateWindow();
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

    // Where the keyboard was before the box, to hand it back afterwards.
    QPointer<QWidget> ownerWindow = owner ? owner->window() : QApplication::activeWindow();
    QPointer<QWidget> focused = ownerWindow ? ownerWindow->focusWidget() : nullptr;
    box.exec();
    returnFocusAfterBox(ownerWindow, focused);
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
