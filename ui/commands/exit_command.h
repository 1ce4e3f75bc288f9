#pragma once

class QWidget;
class WindowServices;

// Exit: says goodbye in a box, then ends the program at once, whatever
// windows exist. Dismissing the box in any way counts as OK.
void runExitCommand(WindowServices &services, QWidget *owner);
