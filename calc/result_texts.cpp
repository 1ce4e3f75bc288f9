/*
 * Joins fixed English labels and padding blanks with numbers written by LocaleConventions. Amounts
 * reach it as exact decimal text and the payback years as a 15-digit decimal, so rounding works on
 * decimal digits, not on a double's binary value. The functions keep no state and need no order of
 * calls.
 */
#include "calc/result_texts.h"

#include "calc/line_break.h"

#include <QStringBuilder>

#include <charconv>
#include <cmath>

QString currencyText(CurrencyAmount amount, const LocaleConventions &conventions)
{
    return conventions.formatCurrency(amount.exactDecimalText());
}

QString twoDecimalText(double value, const LocaleConventions &conventions)
{
    if (!std::isfinite(value)) // the calculations never give such
        return conventions.formatTwoDecimals(std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity");
    // The value with 15 significant digits, "2.67500000000000e+00", is the
    // decimal that gets rounded to two places.
    char text[32];
    // Precision 14 counts the digits after the point. The double nearest 2.675 lies slightly below
    // it, but 15 digits restore 2.675, which then shows as 2.68. to_chars writes no terminating
    // zero, so the length comes from written.ptr.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
    return conventions.formatTwoDecimals(std::string_view(text, std::size_t(written.ptr - text)));
}

QString savingsTableText(const SavingsFigures &figures, const LocaleConventions &conventions)
{
    return QStringLiteral("Cost Savings:") % lineBreak()
        % QStringLiteral("For One Year:    ") % currencyText(figures.yearly, conventions) % lineBreak()
        % QStringLiteral("For 5 Years:      ") % currencyText(figures.fiveYears, conventions) % lineBreak()
        % QStringLiteral("For 10 Years:      ") % currencyText(figures.tenYears, conventions) % lineBreak()
        % QStringLiteral("For 15 Years:      ") % currencyText(figures.fifteenYears, conventions);
}

QString paybackText(double paybackYears, const LocaleConventions &conventions)
{
    return QStringLiteral("The cost of the exchanger will be") % lineBreak()
        % QStringLiteral("recovered by the energy savings in: ") % twoDecimalText(paybackYears, conventions)
        % QStringLiteral(" years.");
}
