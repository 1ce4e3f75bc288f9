#include "ui/widgets/program_icon.h"

#include "resources/built_picture_sizes.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace {

// The icon of `size` x `size` pixels as stored when building
// (resources/CMakeLists.txt), or a null image when there is none. The image
// uses the program's own data, which stays in place as long as it runs.
QImage builtIcon(int size)
{
    const QResource pixels(QStringLiteral(":/brenholm/icon-%1.rgba").arg(size));
    const qsizetype rowBytes = qsizetype(size) * 4;
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression
        || pixels.size() != rowBytes * size)
        return {};
    return QImage(pixels.data(), size, size, rowBytes, QImage::Format_RGBA8888);
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (const int size : BuiltPictureSizes::icon) {
        const QImage image = builtIcon(size);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
