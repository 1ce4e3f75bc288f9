#pragma once

#include <functional>

class QPalette;
class QString;
class QWidget;
class WindowServices;
enum class WindowPrintOutcome;

// Print (File > Print, Ctrl+P): prints the image of the main window's
// client area, then the contact window, each as a print job of its own.
// A print that fails is told at once in a box owned by `owner`, and the
// command goes on; when both were handed over, a box says where they went:
// to the default printer, or to the browser's print dialog. `contactWindow`
// gives the contact window when its turn comes, creating it hidden if it
// does not exist yet.
void runPrintCommand(WindowServices &services, QWidget *owner, QWidget &mainClientArea,
                     const std::function<QWidget &()> &contactWindow);

// Prints one window's client area as a job named `jobTitle`, its page in
// the palette `look` (printWindowImage() in services/printing/window_printer.h).
using WindowPrinter = std::function<WindowPrintOutcome(QWidget &clientArea, const QString &jobTitle,
                                                       const QPalette &look)>;

// The same, each window printed by `printWindow` instead of the system's
// printing: what the user is told of each outcome, whatever prints.
void runPrintCommand(WindowServices &services, QWidget *owner, QWidget &mainClientArea,
                     const std::function<QWidget &()> &contactWindow, const WindowPrinter &printWindow);
