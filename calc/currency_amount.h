#pragma once

#include <QtGlobal>

#include <optional>
#include <string>

// A money value with exactly four decimal places, held as a signed 64-bit
// count of ten-thousandths (1.0000 is the count 10,000). It is the same
// representation as the OLE Automation CURRENCY type.
//
// Construction from a raw count is explicit. Every step that can lose
// precision or leave the range goes through a named function that says how
// it rounds and reports overflow as an empty optional; the operand is never
// changed, wrapped or clamped.
class CurrencyAmount
{
public:
    static constexpr qint64 countPerUnit = 10'000;

    constexpr CurrencyAmount() = default;
    constexpr explicit CurrencyAmount(qint64 count) : m_count(count) {}

    static constexpr CurrencyAmount largest() { return CurrencyAmount(std::numeric_limits<qint64>::max()); }

    // The exact value x × 10,000 rounded to the nearest count, a tie going
    // to the even count. Empty when the result does not fit the count, and
    // for NaN and infinities.
    static std::optional<CurrencyAmount> fromDoubleRoundHalfEven(double x);

    // The count divided by 10,000, rounded to the nearest double.
    double toDouble() const;

    // The exact value as a plain decimal with four decimals and no grouping:
    // "-12.3456", "0.0000".
    std::string exactDecimalText() const;

    // The exact product count × factor; empty when it does not fit.
    std::optional<CurrencyAmount> checkedMultiply(qint16 factor) const;

    constexpr qint64 count() const { return m_count; }

    friend constexpr bool operator==(CurrencyAmount, CurrencyAmount) = default;

private:
    qint64 m_count = 0;
};
