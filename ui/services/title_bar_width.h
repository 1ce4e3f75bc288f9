#pragma once

#include <QString>

// The width a window needs so that a window manager's title bar shows
// `caption` whole: the caption in the title font (the desktop's font, bold,
// as openbox, xfwm4, metacity, mutter and KWin draw it, with some slack for
// a slightly larger one), plus the window icon at the left and the three
// buttons (minimise, maximise, close) at the right. Qt sizes a message box
// to its text only; a short text would leave too little room and the title
// bar would cut the caption ("Brenholm E…s Calculator").
int titleBarWidth(const QString &caption);
