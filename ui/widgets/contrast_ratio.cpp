/*
 * Turns colours into relative luminance and compares two of them as a contrast ratio.
 */
#include "ui/widgets/contrast_ratio.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace {

// One sRGB channel (0 to 1) as linear light.
double linearChannel(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF())
           + 0.0722 * linearChannel(rgb.blueF());
}

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Sorting the two makes the argument order irrelevant: pure blue and black give (0.0722 +
    // 0.05) / 0.05, about 2.44, either way round.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
