#pragma once

#include "calc/locale_conventions.h"

#include <QString>
#include <QStringList>

// The POSIX locale variables that say how the user writes numbers and
// money. An empty value counts as unset.
struct PosixLocaleVariables
{
    QString lcAll;      // LC_ALL: every category
    QString lcNumeric;  // LC_NUMERIC: numbers, unless LC_ALL is set
    QString lcMonetary; // LC_MONETARY: money, unless LC_ALL is set
    QString lang;       // LANG: every category that nothing else sets

    // The variables of this process's environment.
    static PosixLocaleVariables fromEnvironment();
};

// Numbers follow LC_ALL, else LC_NUMERIC, else LANG; money follows LC_ALL,
// else LC_MONETARY, else LANG. Where that names no locale ICU knows, US
// English with the US dollar, as the calculator window's text promises.
// The names are chosen here; they become ICU locale ids
// (posix_locale_name.h) at the first use of the conventions, which is when
// ICU first looks into its data.
LocaleConventions userLocaleConventions(const PosixLocaleVariables &variables);

// The user's languages as a browser lists them, in the user's order (a
// language tag each, "de-DE", "de", "en-US"): numbers and money alike
// follow the first that ICU knows (language_tag.h), else US English with the
// US dollar, as for the POSIX variables. Looked up at the first use too.
LocaleConventions languageLocaleConventions(const QStringList &languageTags);
