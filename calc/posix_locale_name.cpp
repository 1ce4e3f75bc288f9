#include "calc/posix_locale_name.h"

#include <unicode/ures.h>

#include <algorithm>

namespace {

// Whether ICU has locale data for `id` itself or for a parent of it (such
// as "de" for "de_XX"), rather than only its root and default data.
bool icuKnows(const QString &id)
{
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle *bundle = ures_open(nullptr, id.toLatin1().constData(), &status);
    if (bundle != nullptr)
        ures_close(bundle);
    return U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
}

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

    const QString script = scriptOfModifier(modifier);
    const auto compose = [&](const QString &withScript) {
        QString id = language.toString().toLower();
        if (!withScript.isEmpty())
            id += u'_' + withScript;
        if (!territory.isEmpty())
            id += u'_' + territory.toString().toUpper();
        if (modifier == u"valencia")
            id += QStringLiteral("_VALENCIA");
        return id;
    };

    if (QString id = compose(script); icuKnows(id))
        return id;
    // A script ICU has no data for (Belarusian in Latin letters) still
    // writes numbers and money as its language does.
    if (!script.isEmpty()) {
        if (QString id = compose({}); icuKnows(id))
            return id;
    }
    return {};
}
