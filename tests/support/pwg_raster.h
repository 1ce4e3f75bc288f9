#pragma once

#include "tests/support/raster_page.h"

#include <QByteArray>

// PWG raster (PWG 5102.4), what IPP Everywhere printers take: the sync word
// "RaS2", then per page a header of 1796 bytes and the page's lines, each
// run-length encoded (raster_page.h). Read here as far as the print tests
// need it: one bit black or eight bit grey pixels, as a greyscale printer
// takes them.
RasterDocument readPwgRaster(const QByteArray &data);
