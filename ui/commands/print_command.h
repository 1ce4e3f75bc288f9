#pragma once

#include <functional>

class QWidget;
class WindowServices;

// Print (File > Print, Ctrl+P): prints the image of the main window's
// client area, then the contact window, each as a print job of its own.
// A print that fails is told at once in a box owned by `owner`, and the
// command goes on; when both printed, a box confirms it. `contactWindow`
// gives the contact window when its turn comes, creating it hidden if it
// does not exist yet.
void runPrintCommand(WindowServices &services, QWidget *owner, QWidget &mainClientArea,
                     const std::function<QWidget &()> &contactWindow);
