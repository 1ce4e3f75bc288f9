#pragma once

#include <QString>
#include <QStringView>

// The ICU locale id of a POSIX locale name: "de_DE.UTF-8" and "de_DE@euro"
// give "de_DE", "sr_RS@latin" gives "sr_Latn_RS". Empty for "C", "POSIX",
// their ".UTF-8" forms, the empty name and names ICU has no data for.
QString icuLocaleIdForPosixName(QStringView name);
