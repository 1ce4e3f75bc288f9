#pragma once

#include <QString>
#include <QStringView>

// The ICU locale id of a BCP 47 language tag, as browsers name the user's
// languages: "de-DE" gives "de_DE", "sr-Latn-RS" "sr_Latn_RS", a bare
// language stays bare ("de" gives "de", as LANG=de does on the desktop).
// The tag's Unicode extensions stay with it as ICU's keywords:
// "en-US-u-nu-arab" gives "en_US@numbers=arab" (Arabic-Indic digits),
// "en-US-u-cu-eur" "en_US@currency=eur". Empty for a tag that is not well formed ("C", "",
// "de_DE"), one without a language ("x-klingon", "und-DE"), and one ICU
// has no data for, nor for a parent of it ("tlh"); a script ICU has no data
// for is left out ("be-Latn-BY" gives "be_BY"), as for POSIX names.
QString icuLocaleIdForLanguageTag(QStringView tag);
