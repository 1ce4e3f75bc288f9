#include "ui/services/window_services.h"

#include <QWidget>

void showWindow(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}
