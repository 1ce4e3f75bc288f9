#include "calc/number_reading.h"

#include <charconv>
#include <cmath>

namespace {

// The plus sign is not part of the locale's number pattern, so a strict
// reading refuses it; people type it all the same.
bool isPlusSign(QChar c)
{
    return c == u'+' || c == QChar(0xFF0B); // ASCII and full-width plus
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

    const std::optional<std::string> decimal = conventions.parseDecimal(number);
    if (!decimal)
        return std::nullopt;

    // The decimal text is exact; from_chars rounds it once to the nearest
    // double and refuses what is beyond a double's range. It reads "NaN" and
    // "Infinity" as such, which no entry ever means.
    double value = 0.0;
    const char *end = decimal->data() + decimal->size();
    const auto [last, error] = std::from_chars(decimal->data(), end, value);
    if (error != std::errc() || last != end || !std::isfinite(value))
        return std::nullopt;
    // "+-5" is not a number.
    if (plus && std::signbit(value))
        return std::nullopt;
    return value;
}
