/*
 * Turns the outcome of a failed calculation, and the entry it blames if there is one, into a
 * message and the box to correct. Where no entry is blamed, boxToCorrect() gives the top box, so
 * the message and the focus both start the user there.
 */
#include "ui/windows/calculation_failure.h"

#include "calc/line_break.h"
#include "ui/windows/entry_boxes.h"

namespace {

QString quoted(EntryField field)
{
    return QStringLiteral("\"%1\"").arg(entryLabel(field));
}

// The text of the failure; empty for Done and Incomplete.
QString failureMessage(const CalculationResult &result)
{
    const QString crLf = lineBreak();
    // Where the failure blames no single entry, the user checks them all,
    // from the box the focus goes to.
    const QString checkAll = QStringLiteral("Please check the entries, beginning with ")
                             + quoted(boxToCorrect(std::nullopt)) + QLatin1Char('.');
    switch (result.outcome) {
    case CalculationOutcome::NotANumber:
        return quoted(boxToCorrect(result.field)) + QStringLiteral(" must be a number.") + crLf
               + QStringLiteral("Please type a number without letters or other signs.");
    case CalculationOutcome::ZeroEfficiency:
        return quoted(EntryField::Efficiency) + QStringLiteral(" must not be zero.");
    case CalculationOutcome::ZeroYearlySavings: {
        const QString first = QStringLiteral(
            "The yearly savings are zero, so the cost of the exchanger is never recovered.");
        // The field is optional and is read only once it is known to be set. Blaming Hours, for
        // example, adds the line "Number of hours running per day" must not be zero.
        if (result.field)
            return first + crLf + quoted(*result.field) + QStringLiteral(" must not be zero.");
        return first + crLf + checkAll;
    }
    case CalculationOutcome::Overflow:
        // An empty field compares unequal to Cost, so an overflow that blames no entry gets the
        // text about the savings below.
        if (result.field == EntryField::Cost)
            return QStringLiteral("The number of years is too large to compute.") + crLf
                   + QStringLiteral("Please check ") + quoted(EntryField::Cost) + QLatin1Char('.');
        return QStringLiteral("The savings are too large to compute.") + crLf + checkAll;
    // Named here instead of under a default, which lets a compiler warn about an outcome that has
    // no case.
    case CalculationOutcome::Done:
    case CalculationOutcome::Incomplete:
        break;
    }
    return QString();
}

} // namespace

FailureReport describeFailure(const CalculationResult &result)
{
    return {failureMessage(result), boxToCorrect(result.field)};
}
