#include "ui/windows/window_fonts.h"

#include <QFontDatabase>
#include <QHash>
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

// The family each of the window's names asks for, looked up once, at the
// first window font: the installed fonts do not change while the program
// runs.
const QHash<QString, QString> &installedFamilies()
{
    static const QHash<QString, QString> families = [] {
        QHash<QString, QString> installed;
        for (const QString &family : {FontFamily::msSansSerif(), FontFamily::arial(), FontFamily::arialNarrow()})
            installed.insert(family, installedFamily(family));
        return installed;
    }();
    return families;
}

} // namespace

QFont windowFont(const QString &family, qreal points, bool bold)
{
    QFont font(installedFamilies().value(family, family));
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    return font;
}
