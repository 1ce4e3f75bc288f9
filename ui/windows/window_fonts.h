#pragma once

#include <QFont>
#include <QString>

// The fonts the windows ask for, by the names they have always had.
namespace FontFamily {
inline QString msSansSerif() { return QStringLiteral("MS Sans Serif"); }
inline QString arial() { return QStringLiteral("Arial"); }
inline QString arialNarrow() { return QStringLiteral("Arial Narrow"); }
} // namespace FontFamily

// Makes "Arial", "Arial Narrow" and "MS Sans Serif" resolve to the Liberation
// fonts, whatever aliases the machine's font configuration has. Each window
// calls it before it builds its controls; calling it again does no harm.
void registerFontSubstitutions();

// A font of `family` at `points` (fractions allowed), bold or regular. Where
// `family` is not installed, the font asks for its stand-in by name (so its
// family() is that of the stand-in).
QFont windowFont(const QString &family, qreal points, bool bold = false);
