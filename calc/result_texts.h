#pragma once

#include "calc/currency_amount.h"
#include "calc/locale_conventions.h"
#include "calc/savings_figures.h"

#include <QString>

// The texts of the results panel. Lines are separated by CR LF; no text
// ends with a line break.
//
// Both number formats round an exact half at the last shown decimal away
// from zero (2.675 shows as 2.68, -2.675 as -2.68), and a figure that rounds
// to zero shows no minus sign.

// "Cost Savings:" and the yearly, 5-, 10- and 15-year amounts.
QString savingsTableText(const SavingsFigures &figures, const LocaleConventions &conventions);

// The two lines that tell how many years the exchanger takes to pay off.
QString paybackText(double paybackYears, const LocaleConventions &conventions);

// The amount in the standard currency format of the money locale (its
// currency's symbol and its place, grouping, the currency's own number of
// decimals, the negative form), formatted from the exact four-decimal count.
QString currencyText(CurrencyAmount amount, const LocaleConventions &conventions);

// The number in the pattern "#,##0.00" with the numeric locale's
// separators, grouping and digits (groups of three in most locales, Indian
// groups in hi_IN, none below 10,000 in es_ES), after reducing it to 15
// significant digits.
QString twoDecimalText(double value, const LocaleConventions &conventions);
