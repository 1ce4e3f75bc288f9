#pragma once

#include <QIcon>
#include <QList>

// The program's icon as its windows carry it (in the title bar, the task
// list and the window switcher): the picture installed for the icon theme,
// at 16, 24, 32, 48 and 64 pixels. The sizes were stored as plain pixels
// when the program was built, so the icon needs no image decoder.
QIcon programIcon();

// The sizes programIcon() holds, smallest first.
QList<int> programIconSizes();
