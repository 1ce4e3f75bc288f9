#include "calc/currency_amount.h"

#include "calc/decimal_double.h"

#include <QtNumeric>

#include <cmath>
#include <limits>

namespace {

// NOLINTNEXTLINE(modernize-use-using): __extension__, which keeps -Wpedantic quiet about __int128, takes no alias declaration
__extension__ typedef __int128 Int128; // wide enough for mantissa × 10,000

constexpr int mantissaBits = std::numeric_limits<double>::digits; // 53

// Rounds the exact quotient value / 2^shift (shift > 0) to the nearest
// integer, a tie going to the even one.
Int128 shiftRightRoundHalfEven(Int128 value, int shift)
{
    const Int128 quotient = value >> shift; // arithmetic shift: rounds toward minus infinity
    const Int128 remainder = value - (quotient << shift); // 0 <= remainder < 2^shift
    const Int128 half = Int128(1) << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0))
        return quotient + 1;
    return quotient;
}

} // namespace

std::optional<CurrencyAmount> CurrencyAmount::fromDoubleRoundHalfEven(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    if (x == 0.0)
        return CurrencyAmount();

    // x = mantissa × 2^exponent exactly, with |mantissa| < 2^53 a whole number.
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    const auto mantissa = static_cast<qint64>(std::ldexp(fraction, mantissaBits));
    exponent -= mantissaBits;

    // Any double of 2^52 or more has a whole-number mantissa with exponent
    // >= 0, and 2^52 × 10,000 is already beyond the count's range.
    if (exponent >= 0)
        return std::nullopt;

    // The exact product x × 10,000 is (mantissa × 10,000) / 2^-exponent;
    // the numerator stays below 2^67.
    const Int128 scaled = Int128(mantissa) * countPerUnit;
    const int shift = -exponent;
    // Beyond 2^-70 of a count, |scaled| / 2^shift < 2^67 / 2^70 < 1/2.
    if (shift > 70)
        return CurrencyAmount();

    const Int128 rounded = shiftRightRoundHalfEven(scaled, shift);
    if (rounded > std::numeric_limits<qint64>::max() || rounded < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return CurrencyAmount(static_cast<qint64>(rounded));
}

double CurrencyAmount::toDouble() const
{
    // Writing the exact decimal value and reading it back rounds it to the
    // nearest double once, for every count (a plain division would round
    // the count itself first when it exceeds 2^53).
    return doubleOfDecimalText(exactDecimalText()).value_or(0.0);
}

std::string CurrencyAmount::exactDecimalText() const
{
    const bool negative = m_count < 0;
    // The magnitude of the smallest count does not fit a qint64.
    const quint64 magnitude = negative ? 0 - quint64(m_count) : quint64(m_count);
    const auto perUnit = quint64(countPerUnit);
    std::string fraction = std::to_string(magnitude % perUnit);
    fraction.insert(0, 4 - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / perUnit) + '.' + fraction;
}

std::optional<CurrencyAmount> CurrencyAmount::checkedMultiply(qint16 factor) const
{
    qint64 product = 0;
    if (qMulOverflow(m_count, qint64(factor), &product))
        return std::nullopt;
    return CurrencyAmount(product);
}
