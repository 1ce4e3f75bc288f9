#pragma once

#include <QPoint>
#include <QRect>

// Where the top-left corner of a window's frame goes so that the frame lies
// inside `area` (a screen's available area): the frame's own corner when it
// already does; otherwise moved up and left (or down and right) just enough.
// A frame wider or taller than the area starts at the area's left or top edge.
QPoint placeInside(const QRect &frame, const QRect &area);

// The part of `area` (in device-independent pixels, which a screen at a
// fractional scale rounds from its own pixels) that lies wholly on the screen
// at `devicePixelRatio`: at 150 % a 1024-pixel high screen is 682.67 pixels
// high, given as 683, of which 682 are whole.
QRect wholePixelArea(const QRect &area, qreal devicePixelRatio);

// The smallest length from `length` up, by at most 8 pixels, that is a whole
// number of device pixels at `devicePixelRatio` (at 150 % an even one);
// `length` itself when there is none. Everything laid out on a whole device
// pixel is drawn crisply: a one-pixel frame at a half device pixel may be
// clipped away.
int onWholeDevicePixels(int length, qreal devicePixelRatio);
