/*
 * Dumps an image's scan lines to a file one after another.
 */
#include "resources/raw_pixels.h"

#include <QFile>
#include <QImage>
#include <QString>

bool writeRawPixels(const QImage &image, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QImage pads scan lines to 4 bytes, so bytesPerLine() may be larger: 16, not 15, for RGB888
    // at width 5.
    const qsizetype rowBytes = qsizetype(image.width()) * (image.depth() / 8);
    for (int y = 0; y < image.height(); ++y) {
        if (file.write(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes) != rowBytes)
            return false;
    }
    return file.flush();
}
