/*
 * Draws a window's client area as a one-page PDF held in memory, and picks a page by locale for
 * callers that name none. renderWindowImage() lays the window out, moves and scales the painter to
 * its place on the page, then draws. A step that reports failure ends it with no document.
 */
#include "ui/services/printing/window_printer.h"

#include "ui/services/printing/page_placement.h"
#include "ui/services/printing/window_drawing.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

// What every printer service shares: the page and the drawing of the
// window. Handing the page to the printer is the service's own
// (cups_window_printer.cpp, spooler_window_printer.cpp).

namespace {

constexpr int printerDotsPerInch = 600;

} // namespace

QPageLayout fallbackPageLayout()
{
    return pageLayoutOnPaper(QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                                           ? QPageSize::Letter
                                           : QPageSize::A4));
}

std::optional<QByteArray> renderWindowImage(QWidget &clientArea, const QPageLayout &page,
                                            const std::optional<QPalette> &look)
{
    // Must come before windowImageInches(), since laying out can still change the size that it
    // reads.
    const QSize imageSize = prepareWindowForDrawing(clientArea);
    if (imageSize.isEmpty())
        return std::nullopt;

    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in an inner scope so that it is gone, after the painter, before the
        // finished bytes are read.
        QPdfWriter writer(&buffer);
        writer.setResolution(printerDotsPerInch);
        writer.setTitle(clientArea.window()->windowTitle());
        if (!writer.setPageLayout(page))
            return std::nullopt;

        QPainter painter;
        if (!painter.begin(&writer))
            return std::nullopt;
        placeWindowImage(painter, imageSize, windowImageInches(clientArea), writer.pageLayout(),
                         writer.resolution());
        drawWindowImage(painter, clientArea, look);
        if (!painter.end())
            return std::nullopt;
    }
    if (pdf.isEmpty())
        return std::nullopt;
    return pdf;
}
