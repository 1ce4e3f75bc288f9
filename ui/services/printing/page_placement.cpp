/*
 * Works out where a window's image lies on a page and sets a painter to match. placeWindowImage()
 * takes its rectangle from windowPlaceOnPage(), so both measure from the printable area's corner,
 * and pageLayoutOnPaper() sets the margins that bound that area.
 */
#include "ui/services/printing/page_placement.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal pageMarginMillimetres = 12.7;

} // namespace

QRectF windowPlaceOnPage(const QSizeF &windowInches, const QPageLayout &page, int dotsPerInch)
{
    if (windowInches.isEmpty())
        return {};
    const QSizeF printable = page.paintRectPixels(dotsPerInch).size();
    QSizeF size = windowInches * dotsPerInch;
    // At 600 dots per inch, a 10 by 5 inch window is 6000 by 3000 dots; a printable area of 4500
    // by 6000 reduces it to 4500 by 2250.
    if (size.width() > printable.width() || size.height() > printable.height())
        size = size.scaled(printable, Qt::KeepAspectRatio);
    return QRectF(QPointF((printable.width() - size.width()) / 2.0, 0.0), size);
}

void placeWindowImage(QPainter &painter, const QSize &windowPixels, const QSizeF &windowInches,
                      const QPageLayout &page, int dotsPerInch)
{
    const QRectF place = windowPlaceOnPage(windowInches, page, dotsPerInch);
    painter.translate(place.topLeft());
    // Divides by the pixel size, so callers turn away an empty window first.
    painter.scale(place.width() / windowPixels.width(), place.height() / windowPixels.height());
}

QPageLayout pageLayoutOnPaper(const QPageSize &paper, const QMarginsF &unprintableMillimetres)
{
    auto margin = [](qreal unprintable) { return std::max(unprintable, pageMarginMillimetres); };
    return QPageLayout(paper, QPageLayout::Portrait,
                       QMarginsF(margin(unprintableMillimetres.left()), margin(unprintableMillimetres.top()),
                                 margin(unprintableMillimetres.right()), margin(unprintableMillimetres.bottom())),
                       QPageLayout::Millimeter);
}
