#pragma once

#include <QFont>
#include <QString>

// The fonts the windows ask for, by the names they have always had.
namespace FontFamily {
inline QString msSansSerif() { return QStringLiteral("MS Sans Serif"); }
inline QString arial() { return QStringLiteral("Arial"); }
inline QString arialNarrow() { return QStringLiteral("Arial Narrow"); }
} // namespace FontFamily

// A font of `family` at `points` (fractions allowed), bold or regular. Where
// `family` is not installed, the font asks for its metric-compatible
// Liberation stand-in by name (so its family() is that of the stand-in),
// whatever aliases the machine's font configuration has. This is the one
// place the windows' fonts fall back; which family each name gets is looked
// up once, at the first font.
QFont windowFont(const QString &family, qreal points, bool bold = false);
