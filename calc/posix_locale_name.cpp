#include "calc/posix_locale_name.h"

#include "calc/icu_locale_data.h"

#include <algorithm>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The script subtag that a glibc modifier such as "@latin" stands for.
QString scriptOfModifier(QStringView modifier)
{
    if (modifier == u"latin")
        return QStringLiteral("Latn");
    if (modifier == u"cyrillic")
        return QStringLiteral("Cyrl");
    if (modifier == u"devanagari")
        return QStringLiteral("Deva");
    return {};
}

} // namespace

QString icuLocaleIdForPosixName(QStringView name)
{
    // language[_territory][.codeset][@modifier]
    QStringView modifier;
    if (const qsizetype at = name.indexOf(u'@'); at >= 0) {
        modifier = name.mid(at + 1);
        name = name.left(at);
    }
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name = name.left(dot);

    const qsizetype underscore = name.indexOf(u'_');
    const QStringView language = underscore >= 0 ? name.left(underscore) : name;
    const QStringView territory = underscore >= 0 ? name.mid(underscore + 1) : QStringView();
    // "C" and "POSIX" are one letter and five: no language code.
    if (language.size() < 2 || language.size() > 3 || !std::all_of(language.begin(), language.end(), isAsciiLetter)
        || !std::all_of(territory.begin(), territory.end(), isAsciiLetter) || territory.size() == 1
        || territory.size() > 3)
        return {};

    // A script ICU has no data for (Belarusian in Latin letters) still
    // writes numbers and money as its language does: knownIcuLocaleId
    // tries the language without it.
    return knownIcuLocaleId({language.toString().toLower(), scriptOfModifier(modifier), territory.toString().toUpper(),
                             modifier == u"valencia" ? QStringLiteral("VALENCIA") : QString()});
}
