#pragma once

#include <QRectF>
#include <QSizeF>

class QPageLayout;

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
