#include "ui/windows/window_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The metric-compatible stand-ins of a family the windows name, in the
// order they are tried.
QStringList standInsFor(const QString &family)
{
    const QString liberationSans = QStringLiteral("Liberation Sans");
    if (family == FontFamily::arialNarrow())
        return {QStringLiteral("Liberation Sans Narrow"), liberationSans};
    if (family == FontFamily::arial() || family == FontFamily::msSansSerif())
        return {liberationSans};
    return {};
}

bool isInstalled(const QString &family)
{
    // The styles of that one family: QFontDatabase::hasFamily() would read
    // in every installed family first.
    return !QFontDatabase::styles(family).isEmpty();
}

// The family a font asks for: `family` where it is installed, else the
// first of its stand-ins that is. Qt resolves a family that is not
// installed by asking fontconfig for fallbacks before it tries the
// substitutes, one search per name at start; asking for the stand-in by
// name finds the same font at once.
QString installedFamily(const QString &family)
{
    if (isInstalled(family))
        return family;
    const QStringList standIns = standInsFor(family);
    for (const QString &standIn : standIns) {
        if (isInstalled(standIn))
            return standIn;
    }
    return family;
}

} // namespace

void registerFontSubstitutions()
{
    for (const QString &family : {FontFamily::arial(), FontFamily::arialNarrow(), FontFamily::msSansSerif()})
        QFont::insertSubstitutions(family, standInsFor(family));
}

QFont windowFont(const QString &family, qreal points, bool bold)
{
    QFont font(installedFamily(family));
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    return font;
}
