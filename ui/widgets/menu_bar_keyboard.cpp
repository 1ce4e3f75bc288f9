#include "ui/widgets/menu_bar_keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

void openMenuBarFromKeyboard(QMenuBar &bar)
{
    // A tap of Alt alone, as the menu bar sees it: the override event of the
    // press reaches the bar through its window, the release follows at once.
    // The bar then holds the keyboard with its first menu highlighted. (A key
    // event of Alt itself reports Alt as held after the press and no longer
    // held after the release: QKeyEvent flips the key's own modifier.)
    QKeyEvent altPress(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.window(), &altPress);
    QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(bar.window(), &altRelease);
    if (!bar.hasFocus())
        return;
    // Down drops the highlighted menu, as after Alt.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &down);
}
