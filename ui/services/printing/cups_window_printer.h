#pragma once

#include "ui/services/printing/window_printer.h"

struct CupsFunctions;

// printWindowImage() through the given libcups functions, waiting at most
// `waitLimit` for the printer service; with no functions (libcups could not
// be loaded) nothing is printed: NoPrintingLibrary. The printing of the
// program calls it with the libcups of the system (cups_library.h) and
// printServiceWaitLimit; the tests, with stand-ins and shorter limits.
WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle,
                                    const CupsFunctions *cups,
                                    std::chrono::milliseconds waitLimit = printServiceWaitLimit,
                                    const std::optional<QPalette> &look = std::nullopt);
