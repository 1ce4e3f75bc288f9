#pragma once

#include <QFont>
#include <QString>

#include <functional>

// The fonts the windows ask for, by the names they have always had.
namespace FontFamily {
inline QString msSansSerif() { return QStringLiteral("MS Sans Serif"); }
inline QString arial() { return QStringLiteral("Arial"); }
inline QString arialNarrow() { return QStringLiteral("Arial Narrow"); }
} // namespace FontFamily

// A family asked for by name, drawn at its own width (QFont::AnyStretch) or
// stretched to a percentage of it.
struct FontFace
{
    QString family;
    int stretch = QFont::AnyStretch;

    bool operator==(const FontFace &) const = default;
};

// The face a window font of `family` is drawn in where `isInstalled` tells
// which families the machine has: `family` itself where it is installed,
// else its first stand-in that is: on Linux its metric-compatible
// Liberation face. Arial Narrow's is Liberation Sans Narrow (fonts-liberation
// 1, or fonts-liberation-sans-narrow beside fonts-liberation 2); where no
// narrow face is installed at all, Liberation Sans, or on Windows Arial,
// drawn at Arial Narrow's width, 82 % of Arial's, so that text measured for
// the narrow face still fits. On Windows, MS Sans Serif is drawn in
// Microsoft Sans Serif. A family with no stand-in installed is asked for as
// it is.
FontFace windowFontFace(const QString &family, const std::function<bool(const QString &)> &isInstalled);

// A font of `face` at `points` (fractions allowed), bold or regular.
QFont windowFont(const FontFace &face, qreal points, bool bold = false);

// A font of `family` at `points`, bold or regular, in the face
// windowFontFace() gives with the machine's installed families (so its
// family() is that of the stand-in where `family` is missing), whatever
// aliases the machine's font configuration has. This is the one place the
// windows' fonts fall back; which face each name gets is looked up once, at
// the first font.
QFont windowFont(const QString &family, qreal points, bool bold = false);
