#pragma once

#include "calc/locale_conventions.h"

#include <QString>

#include <optional>

// Reads one entry text as a decimal number as the numeric locale of
// `conventions` writes it.
//
// Accepted: an optional leading sign, digits of any decimal script (ASCII,
// full-width, Arabic-Indic, Devanagari, ...), the locale's decimal
// separator, its grouping separator at the places where the locale groups
// (in locales that group with a space any kind of space, in those that group
// with ’ the straight ' too), an optional exponent ("1.5e6", "1.5E6"), and
// blanks before and after the number. Invisible direction marks (as
// right-to-left locales write before a minus sign) are passed over.
// Refused (empty result): empty or blank text, a separator out of place
// ("1,5" in US English), any other character, "nan", "inf", "∞", and numbers
// beyond the range of a double ("1e400").
// These are the rules of reading, every one: number_reading.cpp keeps those
// that ICU's strict parser (LocaleConventions::parseDecimal) does not.
std::optional<double> readNumber(const QString &text, const LocaleConventions &conventions);
