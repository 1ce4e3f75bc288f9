#include "tests/support/pwg_raster.h"


#include <cstring>

namespace {

const QByteArray syncWord = QByteArrayLiteral("RaS2");
constexpr qsizetype headerSize = 1796;

// Where the header fields read here start, in bytes; each is an unsigned
// 32-bit big-endian integer.
constexpr qsizetype dotsPerInchAt = 276;  // two: across, down
constexpr qsizetype paperPointsAt = 352;  // two: width, length
constexpr qsizetype widthAt = 372;
constexpr qsizetype heightAt = 376;
constexpr qsizetype bitsPerPixelAt = 388;
constexpr qsizetype bytesPerLineAt = 392;
constexpr qsizetype colourSpaceAt = 400;

// The colour spaces read here: one bit per dot, 1 for ink; eight bits of
// grey per dot, 0 black and 255 white.
constexpr quint32 blackColourSpace = 3;
constexpr quint32 greyColourSpace = 18;

using raster::fieldOf;
using raster::mostDots;

// One decoded line into the page's greyscale pixels.
void putLine(const QByteArray &line, RasterPage &page, int y)
{
    uchar *row = page.pixels.scanLine(y);
    if (page.bitsPerPixel == 8) {
        std::memcpy(row, line.constData(), static_cast<size_t>(page.pixels.width()));
        return;
    }
    for (int x = 0; x < page.pixels.width(); ++x) {
        const bool ink = (static_cast<uchar>(line[x / 8]) >> (7 - x % 8)) & 1U;
        row[x] = ink ? 0 : 255;
    }
}

// One page from its header on; the error when it cannot be read.
QString readPage(raster::Reader &reader, RasterPage &page)
{
    const uchar *header = reader.take(headerSize);
    if (!header)
        return QStringLiteral("the data ends within a page header");
    page.dotsPerInch = QSize(int(fieldOf(header, dotsPerInchAt)), int(fieldOf(header, dotsPerInchAt + 4)));
    page.paperPoints = QSize(int(fieldOf(header, paperPointsAt)), int(fieldOf(header, paperPointsAt + 4)));
    page.bitsPerPixel = int(fieldOf(header, bitsPerPixelAt));
    const quint32 width = fieldOf(header, widthAt);
    const quint32 height = fieldOf(header, heightAt);
    const quint32 bytesPerLine = fieldOf(header, bytesPerLineAt);
    const quint32 colourSpace = fieldOf(header, colourSpaceAt);

    const bool black = page.bitsPerPixel == 1 && colourSpace == blackColourSpace;
    const bool grey = page.bitsPerPixel == 8 && colourSpace == greyColourSpace;
    if (!black && !grey) {
        return QStringLiteral("%1 bits per pixel in colour space %2: neither black (1, 3) nor grey (8, 18)")
            .arg(page.bitsPerPixel).arg(colourSpace);
    }
    if (width == 0 || height == 0 || quint64(width) * height > mostDots)
        return QStringLiteral("a page of %1 x %2 dots").arg(width).arg(height);
    if (bytesPerLine != (quint64(width) * quint32(page.bitsPerPixel) + 7) / 8)
        return QStringLiteral("%1 bytes per line for %2 dots").arg(bytesPerLine).arg(width);
    page.pixels = QImage(int(width), int(height), QImage::Format_Grayscale8);
    if (page.pixels.isNull())
        return QStringLiteral("no memory for a page of %1 x %2 dots").arg(width).arg(height);
    // Runs count bytes, eight dots each at one bit a dot.
    return raster::readLines(reader, int(height), {.bytesPerLine = bytesPerLine},
                             [&page](const QByteArray &line, int y) { putLine(line, page, y); });
}

} // namespace

RasterDocument readPwgRaster(const QByteArray &data)
{
    RasterDocument document;
    if (!data.startsWith(syncWord)) {
        document.error = QStringLiteral("no PWG raster: it starts with \"%1\"")
                             .arg(QString::fromLatin1(data.left(4).toHex()));
        return document;
    }
    raster::Reader reader(data);
    reader.take(syncWord.size());
    while (!reader.atEnd()) {
        RasterPage page;
        document.error = readPage(reader, page);
        if (!document.error.isEmpty()) {
            document.error = QStringLiteral("page %1: %2").arg(document.pages.size() + 1).arg(document.error);
            return document;
        }
        document.pages.append(page);
    }
    return document;
}
