#pragma once

#include <QColor>

// The colours the windows' fixed texts are shown in, chosen so that each
// reads on its background (contrast_ratio.h) whatever the style's colours.

// The blue the web address has always been shown in.
inline constexpr QColor pureBlue{0, 0, 255};

// `text` moved towards white or black (whichever stands out more from
// `background`) just far enough to read on `background`; `text` itself
// when it reads already.
QColor legibleOn(const QColor &background, const QColor &text);

// The web address's colour on `background`: pure blue where it reads, else
// the style's link colour `link` where that reads, else pure blue moved
// towards white (on dark backgrounds) or black just far enough.
QColor webAddressColourOn(const QColor &background, const QColor &link);
