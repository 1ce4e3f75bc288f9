/*
 * Decodes Apple raster bytes into greyscale page images for the tests. readAppleRaster() checks
 * the sync word, reads the announced page count, then calls readPage() until the data is used up.
 * Each page's header is checked before its image is allocated; raster::readLines() then hands over
 * the decoded lines, which putLine() stores or turns into grey. Errors travel back as texts, an
 * empty one meaning success, and pages read before a failure stay in the document.
 */
#include "tests/support/apple_raster.h"

#include <QColor>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr qsizetype pageCountSize = 4;
constexpr qsizetype headerSize = 32;

// Where the header fields read here start, in bytes.
constexpr qsizetype bitsPerPixelAt = 0;
constexpr qsizetype colourSpaceAt = 1;
constexpr qsizetype widthAt = 12;
constexpr qsizetype heightAt = 16;
constexpr qsizetype dotsPerInchAt = 20;

constexpr uchar sGray = 0;
constexpr uchar deviceGrey = 4;
constexpr uchar sRgb = 1;
constexpr uchar deviceRgb = 5;

using raster::fieldOf;
using raster::mostDots;

// One decoded line into the page's greyscale pixels.
void putLine(const QByteArray &line, RasterPage &page, int y)
{
    uchar *row = page.pixels.scanLine(y);
    if (page.bitsPerPixel == 8) {
        // Copies the width and not the image's own line length: QImage pads its rows to four
        // bytes, so a row 10 dots wide takes up 12.
        std::memcpy(row, line.constData(), static_cast<size_t>(page.pixels.width()));
        return;
    }
    const auto *rgb = reinterpret_cast<const uchar *>(line.constData());
    // The three colour bytes become one weighted grey: pure red (255, 0, 0) gives 87.
    for (int x = 0; x < page.pixels.width(); ++x, rgb += 3)
        row[x] = uchar(qGray(rgb[0], rgb[1], rgb[2]));
}

// Rounds to whole points, 72 to the inch: 2480 dots at 300 per inch are 595.2 points and give 595.
// The resolution must not be 0, which readPage() rules out before calling.
int pointsOf(quint32 dots, quint32 dotsPerInch)
{
    return int(std::lround(double(dots) * 72 / dotsPerInch));
}

// One page from its header on; the error when it cannot be read.
QString readPage(raster::Reader &reader, RasterPage &page)
{
    const uchar *header = reader.take(headerSize);
    if (!header)
        return QStringLiteral("the data ends within a page header");
    page.bitsPerPixel = header[bitsPerPixelAt];
    const uchar colourSpace = header[colourSpaceAt];
    const quint32 width = fieldOf(header, widthAt);
    const quint32 height = fieldOf(header, heightAt);
    const quint32 dotsPerInch = fieldOf(header, dotsPerInchAt);

    // Depth and colour space must fit together: 8 bits in space 1 is refused. From here on the
    // depth is 8 or 24, which putLine() relies on.
    const bool grey = page.bitsPerPixel == 8 && (colourSpace == sGray || colourSpace == deviceGrey);
    const bool colour = page.bitsPerPixel == 24 && (colourSpace == sRgb || colourSpace == deviceRgb);
    if (!grey && !colour) {
        return QStringLiteral("%1 bits per pixel in colour space %2: neither grey (8; 0, 4) nor colour (24; 1, 5)")
            .arg(page.bitsPerPixel).arg(colourSpace);
    }
    // Multiplied in 64 bits, since 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    if (width == 0 || height == 0 || quint64(width) * height > mostDots)
        return QStringLiteral("a page of %1 x %2 dots").arg(width).arg(height);
    if (dotsPerInch == 0 || dotsPerInch > 10'000)
        return QStringLiteral("%1 dots per inch").arg(dotsPerInch);
    page.dotsPerInch = QSize(int(dotsPerInch), int(dotsPerInch));
    page.paperPoints = QSize(pointsOf(width, dotsPerInch), pointsOf(height, dotsPerInch));
    page.pixels = QImage(int(width), int(height), QImage::Format_Grayscale8);
    if (page.pixels.isNull())
        return QStringLiteral("no memory for a page of %1 x %2 dots").arg(width).arg(height);
    const qsizetype bytesPerPixel = page.bitsPerPixel / 8;
    return raster::readLines(reader, int(height),
                             {.bytesPerLine = qsizetype(width) * bytesPerPixel, .bytesPerPixel = bytesPerPixel,
                              .clearsToPaper = true},
                             [&page](const QByteArray &line, int y) { putLine(line, page, y); });
}

} // namespace

RasterDocument readAppleRaster(const QByteArray &data)
{
    RasterDocument document;
    if (!data.startsWith(appleRasterSyncWord)) {
        document.error = QStringLiteral("no Apple raster: it starts with \"%1\"")
                             .arg(QString::fromLatin1(data.left(8).toHex()));
        return document;
    }
    raster::Reader reader(data);
    reader.take(appleRasterSyncWord.size());
    const uchar *count = reader.take(pageCountSize);
    if (!count) {
        document.error = QStringLiteral("the data ends within the page count");
        return document;
    }
    const quint32 pagesAnnounced = qFromBigEndian<quint32>(count);
    while (!reader.atEnd()) {
        RasterPage page;
        // A good page leaves the error empty. A failing one is not appended, so after two good
        // pages the text names page 3.
        document.error = readPage(reader, page);
        if (!document.error.isEmpty()) {
            document.error = QStringLiteral("page %1: %2").arg(document.pages.size() + 1).arg(document.error);
            return document;
        }
        document.pages.append(page);
    }
    if (pagesAnnounced != 0 && pagesAnnounced != quint32(document.pages.size()))
        document.error = QStringLiteral("%1 pages announced, %2 read").arg(pagesAnnounced).arg(document.pages.size());
    return document;
}
