#pragma once

class QMenuBar;

// Opens the menu bar from the keyboard the way Alt does: the bar takes the
// keyboard, its first menu drops down with its first item highlighted, and
// from then on the arrow keys, Enter and Esc work in the menus and on the
// bar, never reaching the window's own shortcuts, until the user chooses an
// item or leaves the bar with Esc (the focus then goes back where it was).
// Nothing happens where the style offers no keyboard navigation of menu bars.
void openMenuBarFromKeyboard(QMenuBar &bar);
