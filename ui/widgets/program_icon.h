#pragma once

#include <QIcon>

// The program's icon as its windows carry it (in the title bar, the task
// list and the window switcher): the picture installed for the icon theme,
// at the sizes stored as plain pixels when the program was built
// (BuiltPictureSizes::icon), so the icon needs no image decoder.
QIcon programIcon();
