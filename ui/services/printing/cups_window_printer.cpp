#include "ui/services/printing/cups_window_printer.h"

#include "ui/services/printing/background_wait.h"
#include "ui/services/printing/busy_cursor.h"
#include "ui/services/printing/cups_library.h"
#include "ui/services/printing/page_placement.h"
#include "ui/services/printing/print_service_session.h"

#include <QDeadlineTimer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

#include <memory>

// Qt's own print engine hands jobs to CUPS but drops its answer, so a queue
// that refuses a job would still look printed. The page is therefore drawn
// into a PDF in memory and submitted through the CUPS API, which answers
// with a job id or the reason for refusing. libcups is loaded at the first
// print (cups_library.h); the CUPS header is used for its types only.
//
// The printer service is asked on threads of their own, and the window is
// drawn in between on this one (background_wait.h): a service that hangs
// can then neither freeze the windows nor hold a print longer than its
// limit.

namespace {

// The page for the printer's default paper (`paper`, from the printer
// service), with the margins it cannot print into, never narrower than
// those of the fallback page; the fallback page when the service does not
// say.
QPageLayout pageLayoutFor(const std::optional<cups_size_t> &paper)
{
    if (!paper)
        return fallbackPageLayout();

    // CUPS gives sizes in hundredths of a millimetre.
    const QPageSize size(QSizeF(paper->width / 100.0, paper->length / 100.0), QPageSize::Millimeter,
                         QString::fromUtf8(paper->media), QPageSize::FuzzyMatch);
    return pageLayoutOnPaper(size, QMarginsF(paper->left, paper->top, paper->right, paper->bottom) / 100.0);
}

} // namespace

WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle,
                                    const std::optional<QPalette> &look)
{
    return printWindowImage(clientArea, jobTitle, systemCupsFunctions(), printServiceWaitLimit, look);
}

WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle,
                                    const CupsFunctions *cups, std::chrono::milliseconds waitLimit,
                                    const std::optional<QPalette> &look)
{
    if (!cups)
        return WindowPrintOutcome::NoPrintingLibrary;

    const BusyCursor busy;
    const QDeadlineTimer deadline(waitLimit, Qt::PreciseTimer);
    // Shared with the threads that talk to the printer service; a thread
    // that is still waiting when this print gives up keeps the session
    // until it ends.
    const auto session = std::make_shared<PrintServiceSession>(*cups, deadline);

    // A session that gave up at the deadline may end just before this
    // thread sees it pass: the same outcome.
    if (!runInBackgroundUntil([session] { session->findDefaultPrinter(); }, deadline)
        || session->gaveUpWaiting())
        return WindowPrintOutcome::NoAnswerInTime;
    if (!session->hasDefaultPrinter())
        return WindowPrintOutcome::NoDefaultPrinter;

    // Drawn here: widgets belong to this thread.
    const std::optional<QByteArray> pdf = renderWindowImage(clientArea, pageLayoutFor(session->defaultPaper()), look);
    if (!pdf)
        return WindowPrintOutcome::CouldNotRender;

    if (!runInBackgroundUntil([session, pdf = *pdf, title = jobTitle.toUtf8()] { session->submit(pdf, title); },
                              deadline)
        || session->gaveUpWaiting())
        return WindowPrintOutcome::NoAnswerInTime;
    return session->jobAccepted() ? WindowPrintOutcome::Printed
                                  : WindowPrintOutcome::RefusedByPrinterService;
}
