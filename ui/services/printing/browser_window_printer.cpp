#include "ui/services/printing/window_printer.h"

#include "ui/services/printing/window_drawing.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QWidget>

#include <emscripten/em_js.h>

#include <cmath>

// In the browser there is no printer service: the page prints. Each
// window's image is handed to the page as a PNG (packaging/web/
// page_printing.js), which collects the images of one Print and, once the
// command has handed over the last of them, opens the browser's print
// dialog with each image on a page of its own, at the window's size. Where
// it goes from there, a printer or a PDF, is the user's choice in that
// dialog, which the program never hears of.
//
// Qt's pixels are the page's CSS pixels (96 an inch, as the window's
// logical DPI), so the image is drawn at the window's device pixels, the
// browser's devicePixelRatio of them to a CSS pixel: sharp on a screen of
// high density and on paper.

namespace {

// Hands one page to the page's printing; false when the page offers none
// or it refused the page. Never throws into the program: whatever goes
// wrong in the page stays there, told in the browser's console.
EM_JS(int, handPageToBrowser, (const char *pngDataUrl, int widthCssPx, int heightCssPx, const char *title), {
    try {
        const printing = globalThis.energySavingsPrint;
        if (!printing || typeof printing.addPage !== 'function')
            return 0;
        printing.addPage(UTF8ToString(pngDataUrl), widthCssPx, heightCssPx, UTF8ToString(title));
        return 1;
    } catch (error) {
        console.error('Printing: the page could not take the window\'s image:', error);
        return 0;
    }
});

// The image of `clientArea` as PNG, at the window's device pixels; nothing
// when it has no area or could not be drawn or encoded.
std::optional<QByteArray> windowImagePng(QWidget &clientArea, const QSize &windowPixels,
                                         const std::optional<QPalette> &look)
{
    const qreal pixelRatio = clientArea.devicePixelRatioF();
    QImage image(QSize(int(std::ceil(windowPixels.width() * pixelRatio)),
                       int(std::ceil(windowPixels.height() * pixelRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(pixelRatio);
    // Paper under whatever the window leaves undrawn.
    image.fill(Qt::white);
    {
        QPainter painter;
        if (!painter.begin(&image))
            return std::nullopt;
        drawWindowImage(painter, clientArea, look);
        if (!painter.end())
            return std::nullopt;
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    return png;
}

} // namespace

WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle,
                                    const std::optional<QPalette> &look)
{
    const QSize windowPixels = prepareWindowForDrawing(clientArea);
    if (windowPixels.isEmpty())
        return WindowPrintOutcome::CouldNotRender;
    const std::optional<QByteArray> png = windowImagePng(clientArea, windowPixels, look);
    if (!png)
        return WindowPrintOutcome::CouldNotRender;

    const QByteArray dataUrl = QByteArrayLiteral("data:image/png;base64,") + png->toBase64();
    // A page without printing of its own is a system without a printer.
    if (!handPageToBrowser(dataUrl.constData(), windowPixels.width(), windowPixels.height(),
                           jobTitle.toUtf8().constData()))
        return WindowPrintOutcome::NoDefaultPrinter;
    return WindowPrintOutcome::HandedToBrowser;
}
