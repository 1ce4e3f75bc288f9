#include "tests/support/pwg_raster.h"

#include <QtEndian>

#include <algorithm>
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

// Far beyond a page at 1200 dpi: a header with more is not trusted.
constexpr quint64 mostDots = 400'000'000;

class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}

    bool atEnd() const { return m_at == m_data.size(); }
    // The next `count` bytes, or nullptr when the data ends before.
    const uchar *take(qsizetype count)
    {
        if (m_data.size() - m_at < count)
            return nullptr;
        const auto *bytes = reinterpret_cast<const uchar *>(m_data.constData() + m_at);
        m_at += count;
        return bytes;
    }

private:
    const QByteArray &m_data;
    qsizetype m_at = 0;
};

quint32 fieldOf(const uchar *header, qsizetype at)
{
    return qFromBigEndian<quint32>(header + at);
}

// One decoded line into the page's greyscale pixels.
void putLine(const QByteArray &line, const PwgRasterPage &page, int y, QImage &pixels)
{
    uchar *row = pixels.scanLine(y);
    if (page.bitsPerPixel == 8) {
        std::memcpy(row, line.constData(), static_cast<size_t>(pixels.width()));
        return;
    }
    for (int x = 0; x < pixels.width(); ++x) {
        const bool ink = (static_cast<uchar>(line[x / 8]) >> (7 - x % 8)) & 1U;
        row[x] = ink ? 0 : 255;
    }
}

// The page's lines: each a count of further copies of it, then runs that
// fill it, each a control byte c and either one pixel repeated c + 1 times
// (c up to 127) or 257 - c pixels as they are (c from 129).
QString readLines(Reader &reader, PwgRasterPage &page, qsizetype bytesPerLine)
{
    const int height = page.pixels.height();
    QByteArray line(bytesPerLine, '\0');
    int y = 0;
    while (y < height) {
        const uchar *copies = reader.take(1);
        if (!copies)
            return QStringLiteral("the data ends at line %1 of %2").arg(y).arg(height);
        qsizetype filled = 0;
        while (filled < bytesPerLine) {
            const uchar *control = reader.take(1);
            if (!control)
                return QStringLiteral("the data ends within line %1").arg(y);
            if (*control == 128)
                return QStringLiteral("control byte 128 in line %1").arg(y);
            const bool repeated = *control < 128;
            const qsizetype count = repeated ? *control + 1 : 257 - *control;
            if (filled + count > bytesPerLine)
                return QStringLiteral("a run of %1 pixels overflows line %2").arg(count).arg(y);
            const uchar *pixels = reader.take(repeated ? 1 : count);
            if (!pixels)
                return QStringLiteral("the data ends within line %1").arg(y);
            if (repeated)
                std::fill_n(line.data() + filled, count, static_cast<char>(*pixels));
            else
                std::memcpy(line.data() + filled, pixels, static_cast<size_t>(count));
            filled += count;
        }
        for (int copy = 0; copy <= *copies; ++copy) {
            if (y == height)
                return QStringLiteral("line %1 is repeated beyond the page").arg(height - 1);
            putLine(line, page, y++, page.pixels);
        }
    }
    return {};
}

// One page from its header on; the error when it cannot be read.
QString readPage(Reader &reader, PwgRasterPage &page)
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
    return readLines(reader, page, bytesPerLine);
}

} // namespace

PwgRasterDocument readPwgRaster(const QByteArray &data)
{
    PwgRasterDocument document;
    if (!data.startsWith(syncWord)) {
        document.error = QStringLiteral("no PWG raster: it starts with \"%1\"")
                             .arg(QString::fromLatin1(data.left(4).toHex()));
        return document;
    }
    Reader reader(data);
    reader.take(syncWord.size());
    while (!reader.atEnd()) {
        PwgRasterPage page;
        document.error = readPage(reader, page);
        if (!document.error.isEmpty()) {
            document.error = QStringLiteral("page %1: %2").arg(document.pages.size() + 1).arg(document.error);
            return document;
        }
        document.pages.append(page);
    }
    return document;
}
