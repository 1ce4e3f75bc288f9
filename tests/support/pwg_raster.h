#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// PWG raster (PWG 5102.4), what IPP Everywhere printers take: the sync word
// "RaS2", then per page a header of 1796 bytes and the page's lines, each
// run-length encoded. Read here as far as the print tests need it: one bit
// black or eight bit grey pixels, as a greyscale printer takes them.

// One page: what its header says and its pixels.
struct PwgRasterPage {
    // Dots per inch across and down (HWResolution).
    QSize dotsPerInch;
    // The paper in points, 1/72 inch (PageSize).
    QSize paperPoints;
    int bitsPerPixel = 0;
    // The page as greyscale pixels, 0 black to 255 white paper
    // (QImage::Format_Grayscale8), one per dot.
    QImage pixels;
};

struct PwgRasterDocument {
    QList<PwgRasterPage> pages;
    // Why the data could not be read to its end; empty when it was. Pages
    // read before the fault stay in `pages`.
    QString error;
};

PwgRasterDocument readPwgRaster(const QByteArray &data);
