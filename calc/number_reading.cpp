#include "calc/number_reading.h"

#include "calc/decimal_double.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

// The locale's own forms of a number (its separators, digits, minus sign and
// exponent) are for ICU's strict parser to read; the rest of the rules in
// number_reading.h are kept here: the blanks around the number, the plus
// sign, where blanks and apostrophes may stand, and which of the parser's
// values an entry may hold.

namespace {

// The plus sign is not part of the locale's number pattern, so a strict
// reading refuses it; people type it all the same.
bool isPlusSign(QChar c)
{
    return c == u'+' || c == QChar(0xFF0B); // ASCII and full-width plus
}

// Every blank and every apostrophe lies in the Basic Multilingual Plane, so
// one UTF-16 unit tells; half of a surrogate pair is neither.
bool isBlank(QChar c)
{
    return c == u'\t' || u_charType(c.unicode()) == U_SPACE_SEPARATOR;
}

bool isApostrophe(QChar c)
{
    switch (c.unicode()) {
    case 0x0027: // '
    case 0x02BB:
    case 0x02BC:
    case 0x2018:
    case 0x2019: // ’
    case 0x201B:
    case 0x2032:
    case 0xFF07:
        return true;
    default:
        return false;
    }
}

// The two kinds of grouping separator that have more than one form to type.
enum class GroupingKind {
    Space,      // a blank of some width (fr_FR, pl_PL)
    Apostrophe, // a raised comma (de_CH)
    Other,      // a comma, a point or a sign of its own
};

GroupingKind groupingKindOf(QStringView separator)
{
    if (separator.isEmpty())
        return GroupingKind::Other;
    const QChar c = separator.front();
    if (isBlank(c))
        return GroupingKind::Space;
    if (isApostrophe(c))
        return GroupingKind::Apostrophe;
    return GroupingKind::Other;
}

// ICU takes any blank or apostrophe for a grouping separator; only the
// locales that group with one of them write it inside a number.
bool hasForeignSeparator(QStringView number, GroupingKind grouping)
{
    return std::any_of(number.begin(), number.end(), [grouping](QChar c) {
        return (isBlank(c) && grouping != GroupingKind::Space)
            || (isApostrophe(c) && grouping != GroupingKind::Apostrophe);
    });
}

} // namespace

std::optional<double> readNumber(const QString &text, const LocaleConventions &conventions)
{
    QStringView number = QStringView(text).trimmed();
    const bool plus = !number.isEmpty() && isPlusSign(number.front());
    if (plus)
        number = number.mid(1);
    if (number.isEmpty())
        return std::nullopt;

    if (hasForeignSeparator(number, groupingKindOf(conventions.groupingSeparator())))
        return std::nullopt;
    const std::optional<std::string> decimal = conventions.parseDecimal(number);
    if (!decimal)
        return std::nullopt;

    // The decimal text is exact; it is rounded once to the nearest double,
    // and what is beyond a double's range is refused. "NaN" and "Infinity"
    // are read as such, which no entry ever means.
    const std::optional<double> read = doubleOfDecimalText(*decimal);
    if (!read || !std::isfinite(*read))
        return std::nullopt;
    const double value = *read;
    // "+-5" is not a number.
    if (plus && std::signbit(value))
        return std::nullopt;
    return value;
}
