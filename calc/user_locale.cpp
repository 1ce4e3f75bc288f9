/*
 * Chooses locale names at once and leaves their ICU lookup to a lambda run at first use. POSIX
 * variables give numbers and money separate names, while language tags give both one id. A choice
 * that yields no id ends as en_US.
 */
#include "calc/user_locale.h"

#include "calc/language_tag.h"
#include "calc/posix_locale_name.h"

namespace {

// The first non-empty name wins even if ICU turns out not to know it; later ones are not tried.
QString firstSet(std::initializer_list<const QString *> values)
{
    for (const QString *value : values) {
        if (!value->isEmpty())
            return *value;
    }
    return {};
}

// C, POSIX and what ICU does not know: US English, US dollars.
QString usEnglish()
{
    return QStringLiteral("en_US");
}

QString icuLocaleIdOrUsEnglish(const QString &posixName)
{
    const QString id = icuLocaleIdForPosixName(posixName);
    return id.isEmpty() ? usEnglish() : id;
}

QString firstKnownLanguageOrUsEnglish(const QStringList &languageTags)
{
    for (const QString &tag : languageTags) {
        if (QString id = icuLocaleIdForLanguageTag(tag); !id.isEmpty())
            return id;
    }
    return usEnglish();
}

} // namespace

PosixLocaleVariables PosixLocaleVariables::fromEnvironment()
{
    // Positional: the order must match the struct's members.
    return {qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_NUMERIC"),
            qEnvironmentVariable("LC_MONETARY"), qEnvironmentVariable("LANG")};
}

LocaleConventions userLocaleConventions(const PosixLocaleVariables &variables)
{
    // With only LC_NUMERIC=de_DE and LANG=en_GB set, numbers use de_DE and money en_GB.
    const QString numericName = firstSet({&variables.lcAll, &variables.lcNumeric, &variables.lang});
    const QString monetaryName = firstSet({&variables.lcAll, &variables.lcMonetary, &variables.lang});
    // Whether ICU knows a name is a look into its data: left to the first use.
    return LocaleConventions([numericName, monetaryName] {
        return LocaleConventions::LocaleIds{icuLocaleIdOrUsEnglish(numericName), icuLocaleIdOrUsEnglish(monetaryName)};
    });
}

LocaleConventions languageLocaleConventions(const QStringList &languageTags)
{
    // Captured by copy, since the lambda can outlive the caller's list.
    return LocaleConventions([languageTags] {
        const QString id = firstKnownLanguageOrUsEnglish(languageTags);
        return LocaleConventions::LocaleIds{id, id};
    });
}
