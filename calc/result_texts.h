#pragma once

#include "currency_amount.h"
#include "savings_figures.h"

#include <QLocale>
#include <QString>

// The texts of the results panel. Lines are separated by CR LF; no text
// ends with a line break.
//
// Both number formats round an exact half at the last shown decimal away
// from zero (2.675 shows as 2.68, -2.675 as -2.68).

// "Cost Savings:" and the yearly, 5-, 10- and 15-year amounts.
QString savingsTableText(const SavingsFigures &figures, const QLocale &locale);

// The two lines that tell how many years the exchanger takes to pay off.
QString paybackText(double paybackYears, const QLocale &locale);

// The amount in the locale's currency format (symbol and its place,
// separators, number of currency decimals, negative pattern), formatted
// from the exact four-decimal count.
QString currencyText(CurrencyAmount amount, const QLocale &locale);

// The number in the pattern "#,##0.00" with the locale's separators, after
// reducing it to 15 significant digits. Negative numbers get the locale's
// minus sign in front.
QString twoDecimalText(double value, const QLocale &locale);
