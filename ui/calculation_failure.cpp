/*
 * Turns the outcome of a calculation into the text of the failure box and the entry box to select
 * afterwards. One switch picks the case, and each failure text names its box through quoted(), so
 * it shows the same label the user reads beside the box. Nothing is displayed or changed here.
 */
#include "ui/calculation_failure.h"

#include "ui/entry_boxes.h"

namespace {

QString quoted(EntryField field)
{
    return QStringLiteral("\"%1\"").arg(entryLabel(field));
}

} // namespace

FailureReport describeFailure(const CalculationResult &result)
{
    const QString crLf = QStringLiteral("\r\n");
    switch (result.outcome) {
    // The calculation must have set a field here: None would give an empty pair of quotes and be
    // passed on as the box to correct.
    case CalculationOutcome::NotANumber:
        return {quoted(result.field) + QStringLiteral(" must be a number.") + crLf
                    + QStringLiteral("Please type a number without letters or other signs."),
                result.field};
    case CalculationOutcome::ZeroEfficiency:
        return {quoted(EntryField::Efficiency) + QStringLiteral(" must not be zero."),
                EntryField::Efficiency};
    case CalculationOutcome::ZeroYearlySavings: {
        const QString first = QStringLiteral(
            "The yearly savings are zero, so the cost of the exchanger is never recovered.");
        // With Rate blamed, the second line reads: "Rate of Energy ($/1,000,000 BTU)" must not be
        // zero.
        if (result.field != EntryField::None)
            return {first + crLf + quoted(result.field) + QStringLiteral(" must not be zero."), result.field};
        return {first + crLf + QStringLiteral("Please check the entries, beginning with ")
                    + quoted(EntryField::Size) + QLatin1Char('.'),
                EntryField::Size};
    }
    case CalculationOutcome::Overflow:
        if (result.field == EntryField::Cost)
            return {QStringLiteral("The number of years is too large to compute.") + crLf
                        + QStringLiteral("Please check ") + quoted(EntryField::Cost) + QLatin1Char('.'),
                    EntryField::Cost};
        return {QStringLiteral("The savings are too large to compute.") + crLf
                    + QStringLiteral("Please check the entries, beginning with ")
                    + quoted(EntryField::Size) + QLatin1Char('.'),
                EntryField::Size};
    case CalculationOutcome::Done:
    case CalculationOutcome::Incomplete:
        break;
    }
    // Done and Incomplete end up here with an empty message, as neither is a failure.
    return {QString(), EntryField::Size};
}
