/*
 * Restores a minimised window or shows it as it is, then raises and activates it.
 */
#include "ui/services/window_services.h"

#include "ui/services/focus_and_placement.h"

#include <QWidget>

void showWindow(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    activateAfterCurrentEvent(window);
}
