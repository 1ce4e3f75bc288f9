#pragma once

class QIcon;
class QWidget;

// Gives a top-level window its icon, for its title bar and the system's
// task list.
//
// On the desktop the window has it at once. In the browser Qt's platform
// plugin draws the icon into the window's title bar in the page as a PNG:
// it scales the icon to the title bar's size and encodes it, code that
// nothing else at start runs, and the window would show its first frame
// that much later (packaging/web/README.md, "How soon it shows"). There
// the window gets its icon as soon as its first frame is drawn.
void giveWindowIcon(QWidget &window, const QIcon &icon);
