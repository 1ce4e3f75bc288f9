/*
 * Builds the windows' fonts and names the Liberation families that Qt turns to where a requested
 * family is not installed.
 */
#include "ui/window_fonts.h"

#include <QStringList>

void registerFontSubstitutions()
{
    const QString liberationSans = QStringLiteral("Liberation Sans");
    QFont::insertSubstitutions(FontFamily::arial(), {liberationSans});
    // Tried in order: the narrow face comes first because the plain one runs wider.
    QFont::insertSubstitutions(FontFamily::arialNarrow(),
                               {QStringLiteral("Liberation Sans Narrow"), liberationSans});
    QFont::insertSubstitutions(FontFamily::msSansSerif(), {liberationSans});
}

QFont windowFont(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    return font;
}
