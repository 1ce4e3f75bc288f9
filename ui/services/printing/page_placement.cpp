#include "ui/services/printing/page_placement.h"

#include <QPageLayout>

QRectF windowPlaceOnPage(const QSizeF &windowInches, const QPageLayout &page, int dotsPerInch)
{
    if (windowInches.isEmpty())
        return {};
    const QSizeF printable = page.paintRectPixels(dotsPerInch).size();
    QSizeF size = windowInches * dotsPerInch;
    if (size.width() > printable.width() || size.height() > printable.height())
        size = size.scaled(printable, Qt::KeepAspectRatio);
    return QRectF(QPointF((printable.width() - size.width()) / 2.0, 0.0), size);
}
