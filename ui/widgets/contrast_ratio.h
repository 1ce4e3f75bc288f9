#pragma once

class QColor;

// How far a text stands out from its background, as WCAG 2.1 measures it:
// the relative luminance of each colour (0 for black, 1 for white, from the
// sRGB channels), and the ratio (lighter + 0.05) / (darker + 0.05), from 1
// (the same colour) to 21 (black on white). Transparency is not weighed.
double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &first, const QColor &second);

// The ratio that a text of ordinary size needs to read well (WCAG 2.1 AA).
inline constexpr double legibleContrastRatio = 4.5;
