#pragma once

#include <QString>

// Which locale ids ICU has data for, as the readers of the user's settings
// (POSIX locale names, the browser's language tags) decide it alike.

// The parts of an ICU locale id: "sr", "Latn", "RS" and no variant make
// "sr_Latn_RS"; "ca", "", "ES", "VALENCIA" make "ca_ES_VALENCIA". Written
// as ICU writes them: the language in lower case, the script with a
// capital, the territory and the variant in capitals.
struct LocaleIdParts
{
    QString language;
    QString script;
    QString territory;
    QString variant;
};

// The id of `parts` where ICU has locale data for it or for a parent of it
// (such as "de" for "de_XX"), rather than only its root and default data;
// where it has none for the script (Belarusian in Latin letters), the id
// without the script, as the language still writes numbers and money as it
// does in its usual script; empty where ICU knows neither, and where the
// language is not one of two or three letters (ICU's "root" is no one's).
QString knownIcuLocaleId(const LocaleIdParts &parts);
