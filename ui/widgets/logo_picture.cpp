#include "ui/widgets/logo_picture.h"

#include "resources/company_details.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace {

// The logo as scaled when the program was built (resources/CMakeLists.txt),
// if there is a copy of `size`; else a null image. The image uses the
// program's own data, which stays in place as long as the program runs.
QImage builtLogo(const QSize &size)
{
    const QResource pixels(QStringLiteral(":/brenholm/logo-%1x%2.rgb").arg(size.width()).arg(size.height()));
    const qsizetype rowBytes = qsizetype(size.width()) * 3;
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression
        || pixels.size() != rowBytes * size.height())
        return {};
    return QImage(pixels.data(), size.width(), size.height(), rowBytes, QImage::Format_RGB888);
}

// The logo stretched to `size`, decoded from the JPEG at its full size and
// scaled as when building, so that every size looks alike. (Letting the
// decoder scale while it decodes is faster but visibly coarser.)
QImage decodedLogo(const QSize &size)
{
    return QImage(CompanyDetails::logoResource()).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

LogoPicture::LogoPicture(QWidget *parent) : QLabel(parent)
{
    setScaledContents(true);
    setAccessibleName(CompanyDetails::name() + QStringLiteral(" logo"));
}

QSize LogoPicture::pictureSize() const
{
    return contentsRect().size() * devicePixelRatio();
}

void LogoPicture::decodePicture()
{
    const QSize size = pictureSize();
    if (size.isEmpty() || pixmap().size() == size)
        return;
    QImage image = builtLogo(size);
    if (image.isNull())
        image = decodedLogo(size);
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(devicePixelRatio());
    setPixmap(picture);
}

void LogoPicture::resizeEvent(QResizeEvent *event)
{
    decodePicture();
    QLabel::resizeEvent(event);
}

void LogoPicture::paintEvent(QPaintEvent *event)
{
    // A window moved to a screen of another scale factor keeps its size but
    // draws with more or fewer device pixels.
    decodePicture();
    QLabel::paintEvent(event);
}
