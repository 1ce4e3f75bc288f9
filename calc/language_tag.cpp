/*
 * Parses a language tag with ICU, lets knownIcuLocaleId choose the base id from its parts, then
 * puts the tag's keywords back on.
 */
#include "calc/language_tag.h"

#include "calc/icu_locale_data.h"

#include <unicode/locid.h>

QString icuLocaleIdForLanguageTag(QStringView tag)
{
    const QByteArray ascii = tag.toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    // Fails unless the whole tag is well formed.
    const icu::Locale locale = icu::Locale::forLanguageTag(ascii.constData(), status);
    if (U_FAILURE(status) || locale.isBogus())
        return {};

    QString id = knownIcuLocaleId({QString::fromLatin1(locale.getLanguage()), QString::fromLatin1(locale.getScript()),
                                   QString::fromLatin1(locale.getCountry()), QString::fromLatin1(locale.getVariant())});
    if (id.isEmpty())
        return {};
    // The four parts carry no keywords; the full name does, so "en_US@numbers=arab" yields
    // "@numbers=arab" to append, even where the script was dropped.
    const QLatin1StringView name(locale.getName());
    if (const qsizetype at = name.indexOf(u'@'); at >= 0)
        id += name.mid(at);
    return id;
}
