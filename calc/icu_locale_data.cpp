#include "calc/icu_locale_data.h"

#include <unicode/ures.h>

namespace {

QString composed(const LocaleIdParts &parts)
{
    QString id = parts.language;
    if (!parts.script.isEmpty())
        id += u'_' + parts.script;
    if (!parts.territory.isEmpty() || !parts.variant.isEmpty())
        id += u'_' + parts.territory;
    if (!parts.variant.isEmpty())
        id += u'_' + parts.variant;
    return id;
}

// Whether ICU finds the bundle of `id` or of a parent; it says
// U_USING_DEFAULT_WARNING where it fell back to the default locale or root.
bool icuKnows(const QString &id)
{
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle *bundle = ures_open(nullptr, id.toLatin1().constData(), &status);
    if (bundle != nullptr)
        ures_close(bundle);
    return U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
}

} // namespace

QString knownIcuLocaleId(const LocaleIdParts &parts)
{
    // ICU opens its root for no language and for "root": no one's
    // conventions. A language is two or three letters (ISO 639).
    if (parts.language.size() < 2 || parts.language.size() > 3)
        return {};
    if (QString id = composed(parts); icuKnows(id))
        return id;
    if (!parts.script.isEmpty()) {
        LocaleIdParts withoutScript = parts;
        withoutScript.script.clear();
        if (QString id = composed(withoutScript); icuKnows(id))
            return id;
    }
    return {};
}
