#include "ui/services/window_services.h"

#include "ui/services/focus_and_placement.h"

#include <QWidget>

void showWindow(QWidget &window)
{
    // At its own size, as the window was laid out, also where the platform
    // would show a new window full-screen (a browser's page).
    if (window.isMinimized() || !window.isVisible())
        window.showNormal();
    else
        window.show();
    window.raise();
    activateAfterCurrentEvent(window);
}
