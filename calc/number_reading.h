#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Reads one entry text as a decimal number in the conventions of `locale`.
//
// Accepted: an optional leading sign, digits with the locale's decimal
// separator and its digit-grouping separator (in a locale whose grouping
// separator is a kind of space, a plain or no-break space is taken for it
// too), an optional exponent ("1.5e6", "1.5E6"), and blanks before and
// after the number. Invisible direction marks (as right-to-left locales
// write before a minus sign) are passed over.
// Refused (empty result): empty or blank text, any other character, "nan",
// "inf", and numbers beyond the range of a double ("1e400").
std::optional<double> readNumber(const QString &text, const QLocale &locale);
