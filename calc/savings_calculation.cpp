#include "calc/savings_calculation.h"

#include "calc/decimal_double.h"
#include "calc/number_reading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr double btuPerRateUnit = 1'000'000.0; // the rate is priced per 1,000,000 BTU
constexpr double percent = 100.0;

CalculationResult failure(CalculationOutcome outcome, std::optional<EntryField> field = std::nullopt)
{
    return {outcome, field};
}

// The entries of the yearly product: all but the cost, in the order of their
// boxes.
constexpr auto productFields = [] {
    std::array<EntryField, entryFields.size() - 1> fields{};
    std::copy_if(entryFields.begin(), entryFields.end(), fields.begin(),
                 [](EntryField field) { return field != EntryField::Cost; });
    return fields;
}();

// The first of `fields` whose entry is missing, if any. An entry is missing
// only when it holds no characters at all; blanks count as present (and
// fail later as not a number).
template<std::size_t N>
std::optional<EntryField> firstMissing(const SavingsEntries &entries, const std::array<EntryField, N> &fields)
{
    const auto missing = std::find_if(fields.begin(), fields.end(),
                                      [&entries](EntryField field) { return entryText(entries, field).isEmpty(); });
    if (missing == fields.end())
        return std::nullopt;
    return *missing;
}

// The value written with at most 15 significant digits and read back: a pure
// decimal rounding, the same in every locale.
double roundTo15SignificantDigits(double value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return doubleOfDecimalText(std::string_view(text, written.ptr)).value_or(value);
}

struct YearlySavings
{
    CalculationResult result; // Done when `amount` holds the yearly savings
    CurrencyAmount amount;
    // The first of size, rate, hours and days that reads as zero, where one
    // does: the entry that makes the savings zero.
    std::optional<EntryField> zeroFactor{};
};

// The yearly savings shared by both calculations. Expects the five entries
// it reads to be present (it does not apply the presence rule).
YearlySavings computeYearlySavings(const SavingsEntries &entries, const LocaleConventions &conventions)
{
    // Read all five first, top to bottom as the boxes stand, so that a
    // failure names the first box the user would look at.
    std::array<double, productFields.size()> values{};
    std::optional<EntryField> zeroFactor;
    for (std::size_t i = 0; i < productFields.size(); ++i) {
        const EntryField field = productFields[i];
        const auto value = readNumber(entryText(entries, field), conventions);
        if (!value)
            return {failure(CalculationOutcome::NotANumber, field), {}};
        values[i] = *value;
        if (*value == 0.0 && field != EntryField::Efficiency && !zeroFactor)
            zeroFactor = field;
    }
    const auto [size, rate, efficiency, hours, days] = values;

    // The order of the operations fixes the last bits of the result.
    double product = rate * size;
    product = product / btuPerRateUnit;
    product = product * hours;
    product = product * days;
    if (efficiency == 0.0)
        return {failure(CalculationOutcome::ZeroEfficiency, EntryField::Efficiency), {}};
    const double factor = percent / efficiency;
    product = product * factor;

    // An infinite intermediate stays infinite (or becomes NaN) to the end.
    if (!std::isfinite(product))
        return {failure(CalculationOutcome::Overflow), {}};

    const auto amount = CurrencyAmount::fromDoubleRoundHalfEven(roundTo15SignificantDigits(product));
    if (!amount)
        return {failure(CalculationOutcome::Overflow), {}};
    return {{}, *amount, zeroFactor};
}

} // namespace

CalculationResult calculateSavings(const SavingsEntries &entries, SavingsFigures &figures,
                                   const LocaleConventions &conventions)
{
    if (const auto missing = firstMissing(entries, productFields))
        return failure(CalculationOutcome::Incomplete, missing);

    const YearlySavings yearly = computeYearlySavings(entries, conventions);
    if (yearly.result.outcome != CalculationOutcome::Done)
        return yearly.result;

    const auto five = yearly.amount.checkedMultiply(5);
    const auto ten = yearly.amount.checkedMultiply(10);
    const auto fifteen = yearly.amount.checkedMultiply(15);
    if (!five || !ten || !fifteen)
        return failure(CalculationOutcome::Overflow);

    figures.yearly = yearly.amount;
    figures.fiveYears = *five;
    figures.tenYears = *ten;
    figures.fifteenYears = *fifteen;
    return {};
}

CalculationResult calculatePayback(const SavingsEntries &entries, SavingsFigures &figures,
                                   const LocaleConventions &conventions)
{
    if (const auto missing = firstMissing(entries, entryFields))
        return failure(CalculationOutcome::Incomplete, missing);

    const YearlySavings yearly = computeYearlySavings(entries, conventions);
    if (yearly.result.outcome != CalculationOutcome::Done)
        return yearly.result;

    const auto cost = readNumber(entries.cost, conventions);
    if (!cost)
        return failure(CalculationOutcome::NotANumber, EntryField::Cost);

    // The divisor is the amount already fixed to four decimals.
    const double divisor = yearly.amount.toDouble();
    if (divisor == 0.0)
        return failure(CalculationOutcome::ZeroYearlySavings, yearly.zeroFactor);
    const double years = *cost / divisor;
    if (!std::isfinite(years))
        return failure(CalculationOutcome::Overflow, EntryField::Cost);

    figures.yearly = yearly.amount;
    figures.paybackYears = years;
    return {};
}
