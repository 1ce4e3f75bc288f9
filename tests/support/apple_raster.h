#pragma once

#include "tests/support/raster_page.h"

#include <QByteArray>

// Apple raster ("URF", image/urf), what AirPrint printers take, and with
// them most driverless printers: the sync word "UNIRAST" and a zero byte,
// the number of pages (an unsigned 32-bit big-endian integer, 0 when not
// known), then per page a header of 32 bytes and the page's lines, each
// run-length encoded (raster_page.h), where control byte 128 leaves the
// rest of the line bare paper. The header gives the bits per pixel
// (byte 0), the colour space (byte 1), the width and height in dots and
// the one resolution across and down (unsigned 32-bit big-endian integers
// from byte 12, 16 and 20). It names no paper: the paper is the page's
// dots at its resolution. Read here: eight bit grey (colour spaces 0,
// sGray, and 4, device grey) and 24 bit colour (1, sRGB, and 5, device
// RGB), the latter turned into grey.
inline const QByteArray appleRasterSyncWord = QByteArrayLiteral("UNIRAST\0");

RasterDocument readAppleRaster(const QByteArray &data);
