#include "calculation_failure.h"

#include "number_reading.h"

#include <array>
#include <utility>

namespace {

QString quoted(EntryField field)
{
    return QStringLiteral("\"%1\"").arg(entryLabel(field));
}

// The first of the entries that make up the yearly product that reads as zero.
EntryField firstZeroFactor(const SavingsEntries &entries, const LocaleConventions &conventions)
{
    const std::array<std::pair<const QString SavingsEntries::*, EntryField>, 4> factors = {{
        {&SavingsEntries::size, EntryField::Size},
        {&SavingsEntries::rate, EntryField::Rate},
        {&SavingsEntries::hours, EntryField::Hours},
        {&SavingsEntries::days, EntryField::Days},
    }};
    for (const auto &[text, field] : factors) {
        const std::optional<double> value = readNumber(entries.*text, conventions);
        if (value && *value == 0.0)
            return field;
    }
    return EntryField::None;
}

} // namespace

QString entryLabel(EntryField field)
{
    switch (field) {
    case EntryField::Size:
        return QStringLiteral("Size of Exchanger (BTU/hour)");
    case EntryField::Rate:
        return QStringLiteral("Rate of Energy ($/1,000,000 BTU)");
    case EntryField::Efficiency:
        return QStringLiteral("Boiler efficiency (%)");
    case EntryField::Hours:
        return QStringLiteral("Number of hours running per day");
    case EntryField::Days:
        return QStringLiteral("Number of days used per year");
    case EntryField::Cost:
        return QStringLiteral("Cost of Exchanger");
    case EntryField::None:
        break;
    }
    return QString();
}

FailureReport describeFailure(const CalculationResult &result, const SavingsEntries &entries,
                              const LocaleConventions &conventions)
{
    const QString crLf = QStringLiteral("\r\n");
    switch (result.outcome) {
    case CalculationOutcome::NotANumber: {
        const EntryField field = result.field == EntryField::None ? EntryField::Size : result.field;
        return {quoted(field) + QStringLiteral(" must be a number.") + crLf
                    + QStringLiteral("Please type a number without letters or other signs."),
                field};
    }
    case CalculationOutcome::ZeroEfficiency:
        return {quoted(EntryField::Efficiency) + QStringLiteral(" must not be zero."),
                EntryField::Efficiency};
    case CalculationOutcome::ZeroYearlySavings: {
        const QString first = QStringLiteral(
            "The yearly savings are zero, so the cost of the exchanger is never recovered.");
        const EntryField zero = firstZeroFactor(entries, conventions);
        if (zero != EntryField::None)
            return {first + crLf + quoted(zero) + QStringLiteral(" must not be zero."), zero};
        return {first + crLf + QStringLiteral("Please check the entries, beginning with ")
                    + quoted(EntryField::Size) + QLatin1Char('.'),
                EntryField::Size};
    }
    case CalculationOutcome::Overflow:
        if (result.field == EntryField::Cost)
            return {QStringLiteral("The number of years is too large to compute.") + crLf
                        + QStringLiteral("Please check ") + quoted(EntryField::Cost) + QLatin1Char('.'),
                    EntryField::Cost};
        if (result.field != EntryField::None)
            return {QStringLiteral("The savings are too large to compute.") + crLf
                        + QStringLiteral("Please check ") + quoted(result.field) + QLatin1Char('.'),
                    result.field};
        return {QStringLiteral("The savings are too large to compute.") + crLf
                    + QStringLiteral("Please check the entries, beginning with ")
                    + quoted(EntryField::Size) + QLatin1Char('.'),
                EntryField::Size};
    case CalculationOutcome::Done:
    case CalculationOutcome::Incomplete:
        break;
    }
    return {QString(), EntryField::Size};
}
