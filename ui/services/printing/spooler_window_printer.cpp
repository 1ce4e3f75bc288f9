#include "ui/services/printing/window_printer.h"

#include "ui/services/printing/background_wait.h"
#include "ui/services/printing/busy_cursor.h"
#include "ui/services/printing/page_placement.h"
#include "ui/services/printing/window_drawing.h"

#include <QDeadlineTimer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <atomic>
#include <memory>

// On Windows the page goes to the default printer through the spooler, by
// Qt's Windows print engine, which draws through the printer's driver and
// tells whether the spooler took the document.
//
// The spooler and the printer's driver are asked on a thread of their own
// (background_wait.h): a spooler or a network printer that hangs can then
// neither freeze the windows nor hold a print longer than its limit. Widgets
// are drawn on this thread only, so the window is first recorded as a
// picture, which that thread then plays onto the printer.

namespace {

// One print's job for the spooler, shared with the thread that hands it
// over; that thread keeps it while it runs, also after the print gave up.
struct SpoolerJob {
    QPicture windowImage;
    QSize windowPixels;
    QSizeF windowInches;
    QString title;
    std::atomic<WindowPrintOutcome> outcome{WindowPrintOutcome::NoDefaultPrinter};

    void print()
    {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull())
            return;
        QPrinter printer(defaultPrinter, QPrinter::HighResolution);
        printer.setDocName(title);
        // The printer's default paper, with the margins it cannot print into.
        const QPageLayout printerPage = printer.pageLayout();
        printer.setPageLayout(pageLayoutOnPaper(printerPage.pageSize(),
                                                printerPage.minimumMargins() * unitsToMillimetres(printerPage)));

        QPainter painter;
        if (!painter.begin(&printer)) {
            outcome = WindowPrintOutcome::RefusedByPrinterService;
            return;
        }
        placeWindowImage(painter, windowPixels, windowInches, printer.pageLayout(), printer.resolution());
        // A picture plays itself at its own size in inches, its pixels
        // taken at its logical DPI: that scale is taken back out here.
        painter.scale(windowImage.logicalDpiX() / qreal(printer.logicalDpiX()),
                      windowImage.logicalDpiY() / qreal(printer.logicalDpiY()));
        painter.drawPicture(0, 0, windowImage);
        outcome = painter.end() ? WindowPrintOutcome::Printed : WindowPrintOutcome::RefusedByPrinterService;
    }

    static qreal unitsToMillimetres(const QPageLayout &page)
    {
        const qreal inMillimetres = page.fullRect(QPageLayout::Millimeter).width();
        const qreal inUnits = page.fullRect().width();
        return inUnits > 0 ? inMillimetres / inUnits : 1.0;
    }
};

} // namespace

WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle,
                                    const std::optional<QPalette> &look)
{
    const BusyCursor busy;
    const QDeadlineTimer deadline(printServiceWaitLimit, Qt::PreciseTimer);

    const auto job = std::make_shared<SpoolerJob>();
    job->windowPixels = prepareWindowForDrawing(clientArea);
    if (job->windowPixels.isEmpty())
        return WindowPrintOutcome::CouldNotRender;
    job->windowInches = windowImageInches(clientArea);
    job->title = jobTitle;
    {
        // Drawn here: widgets belong to this thread.
        QPainter recorder;
        if (!recorder.begin(&job->windowImage))
            return WindowPrintOutcome::CouldNotRender;
        drawWindowImage(recorder, clientArea, look);
        if (!recorder.end())
            return WindowPrintOutcome::CouldNotRender;
    }

    if (!runInBackgroundUntil([job] { job->print(); }, deadline))
        return WindowPrintOutcome::NoAnswerInTime;
    return job->outcome;
}
