#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

// What a driverless printer is sent, read back as pages of greyscale dots:
// PWG raster (pwg_raster.h) or Apple raster (apple_raster.h), whichever
// format CUPS chose among those the printer takes.

// One page: what its header says and its pixels.
struct RasterPage {
    // Dots per inch across and down.
    QSize dotsPerInch;
    // The paper in points, 1/72 inch: as the header names it, or, where the
    // format names no paper, the page's dots at its resolution, to the
    // nearest point.
    QSize paperPoints;
    int bitsPerPixel = 0;
    // The page as greyscale pixels, 0 black to 255 white paper
    // (QImage::Format_Grayscale8), one per dot.
    QImage pixels;
};

struct RasterDocument {
    QList<RasterPage> pages;
    // Why the data could not be read to its end; empty when it was. Pages
    // read before the fault stay in `pages`.
    QString error;
};

// The document in whichever of the two formats it is, told by its first
// bytes.
RasterDocument readPrinterRaster(const QByteArray &data);

namespace raster {

// Far beyond a page at 1200 dpi: a header with more dots is not trusted.
constexpr quint64 mostDots = 400'000'000;

// The unsigned 32-bit big-endian header field at byte `at`.
quint32 fieldOf(const uchar *header, qsizetype at);

// The data read from the start on.
class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}

    bool atEnd() const { return m_at == m_data.size(); }
    // The next `count` bytes, or nullptr when the data ends before.
    const uchar *take(qsizetype count);

private:
    const QByteArray &m_data;
    qsizetype m_at = 0;
};

// How a format packs its lines; both share the scheme: each line starts
// with a count of further copies of it, then runs fill it, each a control
// byte c and either one pixel repeated c + 1 times (c up to 127) or
// 257 - c pixels as they are (c from 129).
struct LinePacking {
    // Bytes a line holds.
    qsizetype bytesPerLine = 0;
    // Bytes a run counts as one pixel.
    qsizetype bytesPerPixel = 1;
    // Control byte 128 leaves the rest of the line bare paper (Apple
    // raster); otherwise it is an error.
    bool clearsToPaper = false;
};

// Reads `height` lines and hands each decoded one, with its number, to
// `putLine`; the error when the lines cannot be read.
QString readLines(Reader &reader, int height, const LinePacking &packing,
                  const std::function<void(const QByteArray &line, int y)> &putLine);

} // namespace raster
