#include "ui/windows/window_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QList>

namespace {

// Arial Narrow's glyphs are this share of Arial's widths, in percent.
constexpr int arialNarrowStretch = 82;

// The stand-ins of a family the windows name, in the order they are tried:
// the metric-compatible Liberation faces of Linux; on Windows, Microsoft
// Sans Serif, the outline face that took the place of MS Sans Serif, and
// Arial drawn at Arial Narrow's width where Arial Narrow (which comes with
// Office, not with Windows) is missing.
QList<FontFace> standInsFor(const QString &family)
{
    const QString liberationSans = QStringLiteral("Liberation Sans");
    if (family == FontFamily::arialNarrow())
        return {{QStringLiteral("Liberation Sans Narrow")},
                {liberationSans, arialNarrowStretch},
                {FontFamily::arial(), arialNarrowStretch}};
    if (family == FontFamily::msSansSerif())
        return {{QStringLiteral("Microsoft Sans Serif")}, {liberationSans}};
    if (family == FontFamily::arial())
        return {{liberationSans}};
    return {};
}

bool isInstalledHere(const QString &family)
{
    // The styles of that one family: QFontDatabase::hasFamily() would read
    // in every installed family first. A face drawn from a bitmap at a few
    // sizes (Windows' own MS Sans Serif) counts as missing: it would be
    // neither sharp nor the size the layout asks for at every scale.
    return !QFontDatabase::styles(family).isEmpty() && QFontDatabase::isSmoothlyScalable(family);
}

// The face each of the window's names is drawn in, looked up once, at the
// first window font: the installed fonts do not change while the program
// runs. Qt resolves a family that is not installed by asking fontconfig for
// fallbacks before it tries the substitutes, one search per name at start;
// asking for the stand-in by name finds the same font at once.
const QHash<QString, FontFace> &installedFaces()
{
    static const QHash<QString, FontFace> faces = [] {
        QHash<QString, FontFace> installed;
        for (const QString &family : {FontFamily::msSansSerif(), FontFamily::arial(), FontFamily::arialNarrow()})
            installed.insert(family, windowFontFace(family, isInstalledHere));
        return installed;
    }();
    return faces;
}

} // namespace

FontFace windowFontFace(const QString &family, const std::function<bool(const QString &)> &isInstalled)
{
    if (isInstalled(family))
        return {family};
    const QList<FontFace> standIns = standInsFor(family);
    for (const FontFace &standIn : standIns) {
        if (isInstalled(standIn.family))
            return standIn;
    }
    return {family};
}

QFont windowFont(const FontFace &face, qreal points, bool bold)
{
    QFont font(face.family);
    if (face.stretch != QFont::AnyStretch)
        font.setStretch(face.stretch);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    return font;
}

QFont windowFont(const QString &family, qreal points, bool bold)
{
    return windowFont(installedFaces().value(family, FontFace{family}), points, bold);
}
