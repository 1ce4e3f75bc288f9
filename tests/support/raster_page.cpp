/*
 * Tells the two raster formats apart and holds the run-length decoding they share. Bytes are taken
 * in order through a Reader, and readLines() unpacks each line into one buffer, which it hands to
 * the caller's function once for every row it stands for.
 */
#include "tests/support/raster_page.h"

#include "tests/support/apple_raster.h"
#include "tests/support/pwg_raster.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

RasterDocument readPrinterRaster(const QByteArray &data)
{
    // Anything else goes to the PWG reader, which reports data that lacks its own sync word.
    if (data.startsWith(appleRasterSyncWord))
        return readAppleRaster(data);
    return readPwgRaster(data);
}

namespace raster {

quint32 fieldOf(const uchar *header, qsizetype at)
{
    return qFromBigEndian<quint32>(header + at);
}

const uchar *Reader::take(qsizetype count)
{
    // Nothing is consumed when too few bytes are left. The pointer returned leads into the
    // caller's data, so it is good only while that lives unchanged.
    if (m_data.size() - m_at < count)
        return nullptr;
    const auto *bytes = reinterpret_cast<const uchar *>(m_data.constData() + m_at);
    m_at += count;
    return bytes;
}

QString readLines(Reader &reader, int height, const LinePacking &packing,
                  const std::function<void(const QByteArray &line, int y)> &putLine)
{
    const qsizetype pixelsPerLine = packing.bytesPerLine / packing.bytesPerPixel;
    QByteArray line(packing.bytesPerLine, '\0');
    int y = 0;
    while (y < height) {
        const uchar *copies = reader.take(1);
        if (!copies)
            return QStringLiteral("the data ends at line %1 of %2").arg(y).arg(height);
        qsizetype filled = 0;
        while (filled < pixelsPerLine) {
            const uchar *control = reader.take(1);
            if (!control)
                return QStringLiteral("the data ends within line %1").arg(y);
            if (*control == 128) {
                if (!packing.clearsToPaper)
                    return QStringLiteral("control byte 128 in line %1").arg(y);
                // 0xff in every byte is white; this also ends the line, as no pixels remain to
                // fill.
                std::fill(line.begin() + filled * packing.bytesPerPixel, line.end(), char(0xff));
                filled = pixelsPerLine;
                continue;
            }
            const bool repeated = *control < 128;
            // Control byte 2 gives one pixel three times, 254 gives 257 - 254 = 3 separate pixels.
            const qsizetype count = repeated ? *control + 1 : 257 - *control;
            // Checked before copying, since the line buffer has no room beyond its pixels.
            if (filled + count > pixelsPerLine)
                return QStringLiteral("a run of %1 pixels overflows line %2").arg(count).arg(y);
            const uchar *pixels = reader.take((repeated ? 1 : count) * packing.bytesPerPixel);
            if (!pixels)
                return QStringLiteral("the data ends within line %1").arg(y);
            char *to = line.data() + filled * packing.bytesPerPixel;
            if (repeated) {
                for (qsizetype i = 0; i < count; ++i)
                    std::memcpy(to + i * packing.bytesPerPixel, pixels, static_cast<size_t>(packing.bytesPerPixel));
            } else {
                std::memcpy(to, pixels, static_cast<size_t>(count * packing.bytesPerPixel));
            }
            filled += count;
        }
        // The count excludes the line itself: 0 puts it once, 2 puts it on three rows.
        for (int copy = 0; copy <= *copies; ++copy) {
            if (y == height)
                return QStringLiteral("line %1 is repeated beyond the page").arg(height - 1);
            putLine(line, y++);
        }
    }
    return {};
}

} // namespace raster
