/*
 * Sets the icon on this one window only, through Qt.
 */
#include "ui/services/window_icon.h"

#include <QIcon>
#include <QWidget>

void giveWindowIcon(QWidget &window, const QIcon &icon)
{
    window.setWindowIcon(icon);
}
