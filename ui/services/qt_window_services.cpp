#include "ui/services/qt_window_services.h"

#include "ui/services/application_title.h"
#include "ui/services/after_last_frame.h"
#include "ui/services/focus_and_placement.h"
#include "ui/services/program_exit.h"
#include "ui/services/title_bar_width.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/qt_line_breaks.h"

#include <QApplication>
#include <QGridLayout>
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

} // namespace

void QtWindowServices::showMessageBox(QWidget *owner, const QString &text, MessageIcon icon,
                                      const QString &caption)
{
    // Where the keyboard was before the box, to hand it back afterwards.
    QPointer<QWidget> ownerWindow = owner ? owner->window() : QApplication::activeWindow();
    QPointer<QWidget> focused = ownerWindow ? ownerWindow->focusWidget() : nullptr;
    {
        QMessageBox box(qtIcon(icon), caption.isEmpty() ? applicationTitle() : caption,
                        withQtLineBreaks(text), QMessageBox::Ok, owner);
        box.setTextFormat(Qt::PlainText);
        // Esc and the close button dismiss the box just like OK.
        box.setEscapeButton(QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowIcon(programIcon());
        fitCaption(box);
        // Dismissed, it closes within a frame: Qt 6.4 on Wayland may be
        // handling the answer to its last frame right then.
        closeOnlyAfterLastFrame(box);
        box.exec();
    }
    // The box is gone for good before the focus moves. Closed, it no longer
    // has a native window, but until it is deleted Qt may still count it as
    // the focus window, and Qt 6.4's Wayland plugin, asked to activate the
    // window of a new focus widget, then reads the native window it lacks
    // and crashes (seen on KWin).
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
    endEventLoop(0);
}
