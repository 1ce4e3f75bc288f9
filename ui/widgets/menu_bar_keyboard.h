#pragma once

class QMenuBar;

// Opens the menu bar from the keyboard the way Alt does: the bar takes the
// keyboard, its first menu drops down with its first item highlighted, and
// from then on the arrow keys, Enter and Esc work in the menus and on the
// bar, never reaching the window's own shortcuts, until the user chooses an
// item or leaves the bar with Esc (the focus then goes back where it was).
// Nothing happens where the style offers no keyboard navigation of menu bars.
void openMenuBarFromKeyboard(QMenuBar &bar);

// Keeps the bar's keyboard navigation whole when the window system closes one
// of its menus that the keyboard opened. A Wayland compositor dismisses a
// menu whose grab reaches it after a newer key, as when F10 and Right are
// typed before the menu is on the screen. Qt then leaves the bar holding the
// keyboard with nothing highlighted: Right and Enter do nothing there, and Esc
// passes the bar by and runs the window's Exit. Watched, the bar highlights
// its first title again, as after Esc in a menu, so that the keys that follow
// move along the bar, open a menu or leave the bar.
void keepMenuBarNavigationWhole(QMenuBar &bar);
