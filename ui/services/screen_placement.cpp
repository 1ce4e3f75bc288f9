#include "ui/services/screen_placement.h"

#include <QMargins>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// The start of a span of `length` placed at `start` and moved just enough to
// lie within [areaStart, areaStart + areaLength); a longer span starts at
// `areaStart`.
int placeSpan(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint placeInside(const QRect &frame, const QRect &area)
{
    return QPoint(placeSpan(frame.left(), frame.width(), area.left(), area.width()),
                  placeSpan(frame.top(), frame.height(), area.top(), area.height()));
}

QPoint placeFrameInside(const QRect &window, const QMargins &frameMargins, const QRect &area,
                        qreal devicePixelRatio)
{
    QMargins margins = frameMargins;
    if (qAbs(devicePixelRatio - qRound(devicePixelRatio)) > 1e-6) {
        // Half a pixel lost in rounding a side of the frame, up to one
        // device pixel in rounding the window's place and size.
        constexpr int roundingSlack = 2;
        auto widened = [](int margin) { return margin > 0 ? margin + roundingSlack : 0; };
        margins = QMargins(widened(margins.left()), widened(margins.top()), widened(margins.right()),
                           widened(margins.bottom()));
    }
    const QRect frame = window.marginsAdded(margins);
    return placeInside(frame, area) + QPoint(margins.left(), margins.top());
}

QRect wholePixelArea(const QRect &area, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 0)
        return area;
    // Fewer device pixels than the rounded size claims, never more.
    auto whole = [devicePixelRatio](int length) {
        const qreal devicePixels = std::floor(length * devicePixelRatio + 1e-6);
        return std::min(length, int(std::floor(devicePixels / devicePixelRatio + 1e-6)));
    };
    return QRect(area.topLeft(), QSize(whole(area.width()), whole(area.height())));
}

int onWholeDevicePixels(int length, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 0)
        return length;
    for (int candidate = length; candidate <= length + 8; ++candidate) {
        const qreal devicePixels = candidate * devicePixelRatio;
        if (qAbs(devicePixels - qRound(devicePixels)) < 1e-6)
            return candidate;
    }
    return length;
}
