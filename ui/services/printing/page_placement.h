#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

class QPageLayout;
class QPageSize;
class QPainter;

// Where the image of a window lies on a printed page. Every window prints
// at its own size, `windowInches`, so that all pages share one scale (an
// inch of the window on a screen at its logical DPI is an inch on paper);
// a window that would not fit the page's printable area is reduced, its
// proportions kept, just enough to fit. The image starts at the top of the
// printable area and is centred across it.
//
// In dots at `dotsPerInch`, from the top left corner of the printable area
// (where a painter on the page starts); empty for a window without area.
QRectF windowPlaceOnPage(const QSizeF &windowInches, const QPageLayout &page, int dotsPerInch);

// Moves and scales `painter`, which draws on a page laid out as `page` at
// `dotsPerInch`, so that an image of a window `windowPixels` in size (in the
// window's pixels, `windowInches` on its screen), drawn from the painter's
// origin, lands at its place on the page (windowPlaceOnPage()).
void placeWindowImage(QPainter &painter, const QSize &windowPixels, const QSizeF &windowInches,
                      const QPageLayout &page, int dotsPerInch);

// A portrait page on `paper` with margins of half an inch, or more where the
// printer cannot print that near an edge (`unprintableMillimetres`, the
// margins it needs, in millimetres).
QPageLayout pageLayoutOnPaper(const QPageSize &paper, const QMarginsF &unprintableMillimetres = {});
