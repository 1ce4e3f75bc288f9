#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The windows are laid out in twips (1/1,440 inch). Every geometry goes
// through these functions, which turn twips into device-independent pixels
// by the screen's logical DPI: 15 twips a pixel at 96 DPI. Fonts are in
// points and follow the same DPI, so the layout keeps its proportions with
// the text at any scaling.

// Twips to device-independent pixels at `logicalDpi`, rounded to the nearest pixel.
int twipsToPixels(int twips, qreal logicalDpi);

// The logical DPI of the screen `widget` is on (the primary screen when it has none yet).
qreal logicalDpiOf(const QWidget &widget);

// A rectangle in twips, as the layout tables give one.
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};

// A rectangle given as left, top, width and height in twips.
QRect twipsRect(int left, int top, int width, int height, qreal logicalDpi);
QRect twipsRect(const TwipsRect &rect, qreal logicalDpi);
QSize twipsSize(int width, int height, qreal logicalDpi);
QPoint twipsPoint(int left, int top, qreal logicalDpi);
