#include "ui/services/window_services.h"

#include <QTimer>
#include <QWidget>

void showWindow(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    // The window asks to be the active one only once the event that chose
    // the command has been handled to its end. A command chosen on the menu
    // bar by keyboard runs before the bar lets go of the keyboard and hands
    // the focus back to the box it came from; with Qt 6.4 on Wayland that
    // focus change asks the compositor to activate the window that still has
    // the focus (the calculator). Asked afterwards, this window's request is
    // the last, and the compositor ends with it active.
    QTimer::singleShot(0, &window, [&window] {
        if (window.isVisible())
            window.activateWindow();
    });
}
