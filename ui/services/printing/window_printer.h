#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPalette>
#include <QString>

#include <chrono>
#include <optional>

class QWidget;

// What became of one request to print the image of a window.
enum class WindowPrintOutcome {
    // The default printer's queue accepted the job (with CUPS, it gave it a job id).
    Printed,
    // The browser's print dialog was given the page: whether it is printed,
    // on which printer, or saved as a PDF is the user's choice there, which
    // the program does not learn.
    HandedToBrowser,
    // libcups, through which jobs reach CUPS, is not installed or lacks a
    // function that printing calls.
    NoPrintingLibrary,
    // No printer service answered, or it has no default printer.
    NoDefaultPrinter,
    // The printer service refused the job (queue not accepting, printer gone, transfer broken).
    RefusedByPrinterService,
    // The window's image could not be drawn into a printable document.
    CouldNotRender,
    // The printer service did not answer within the print's time limit
    // (it hangs, or its host went away behind a live connection).
    NoAnswerInTime,
};

// How long one print waits for the printer service, from looking up the
// default printer to the service's answer to the job, before it gives up as
// failed. A working service answers within a second, also over a network:
// it takes the job into its queue before any printer is involved. Ten
// seconds leave a busy or slow service ample room, while a user who sees
// the busy cursor learns soon that the print failed, instead of after
// libcups's own waits of a minute and more per print.
inline constexpr std::chrono::seconds printServiceWaitLimit{10};

// The page used when the printer names no paper of its own: Letter in the
// United States' measurement system, A4 elsewhere (by the user's locale),
// portrait, with half-inch margins.
QPageLayout fallbackPageLayout();

// Draws `clientArea` (a window's client area, shown or hidden) onto one PDF
// page at printer resolution: at its own size, reduced only where it would
// not fit the page's printable area, at the top of that area and centred
// across it (page_placement.h). Text and lines stay vector graphics, so
// they are sharp on paper. The page shows what the user typed, whatever the
// moment: no text cursor, focus frame or selection
// (focus_and_selections_set_aside.h). With `look`, the image shows the
// window in that palette instead of its own. The window on screen does not
// change: the focus, the selections and the palette are set aside for the
// drawing only, with no event handled meanwhile, so nothing of it is
// painted on screen. Gives nothing when the widget has no area to draw.
std::optional<QByteArray> renderWindowImage(QWidget &clientArea,
                                            const QPageLayout &page = fallbackPageLayout(),
                                            const std::optional<QPalette> &look = std::nullopt);

// Renders `clientArea` as above, on the default paper of the system's
// default printer, and hands the page to that printer as one job named
// `jobTitle`, through the system's printer service: the CUPS API (the server
// named by CUPS_SERVER or the client configuration; libcups is loaded at the
// first call), or on Windows the print spooler. Returns once the printer
// service has accepted or refused the job, or after printServiceWaitLimit
// without its answer; nothing in the window changes. Meanwhile the windows
// are painted but take no input, as under a modal box, and show the busy
// cursor. With `look`, the page shows the window in that palette, as
// renderWindowImage() does.
//
// In the browser the window's image goes to the page instead, which opens
// the browser's print dialog with the pages of one Print once the command
// has handed over the last of them; it returns at once (HandedToBrowser).
WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle,
                                    const std::optional<QPalette> &look = std::nullopt);
