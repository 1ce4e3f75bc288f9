#pragma once

#include "locale_conventions.h"

#include <QString>
#include <QStringView>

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

// The ICU locale id of a POSIX locale name: "de_DE.UTF-8" and "de_DE@euro"
// give "de_DE", "sr_RS@latin" gives "sr_Latn_RS". Empty for "C", "POSIX",
// their ".UTF-8" forms, the empty name and names ICU has no data for.
QString icuLocaleIdForPosixName(QStringView name);

// Numbers follow LC_ALL, else LC_NUMERIC, else LANG; money follows LC_ALL,
// else LC_MONETARY, else LANG. Where that names no locale ICU knows, US
// English with the US dollar, as the calculator window's text promises.
LocaleConventions userLocaleConventions(const PosixLocaleVariables &variables);
