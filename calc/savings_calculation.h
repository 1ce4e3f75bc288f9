#pragma once

#include "calc/locale_conventions.h"
#include "calc/savings_entries.h"
#include "calc/savings_figures.h"

#include <optional>

// How a savings or payback calculation ended.
enum class CalculationOutcome {
    Done,              // the figures were computed and stored
    Incomplete,        // a required entry is empty; nothing was read or changed. The
                       // field is the first empty one of size, rate, efficiency, hours,
                       // days and (for payback) cost
    NotANumber,        // a present entry does not read as a finite number
    ZeroEfficiency,    // the boiler efficiency is zero
    ZeroYearlySavings, // payback asked for while the yearly savings are zero; the field is
                       // the first of size, rate, hours and days that is zero, if any
    Overflow,          // an intermediate result or a figure is out of range
};

struct CalculationResult
{
    CalculationOutcome outcome = CalculationOutcome::Done;
    std::optional<EntryField> field{}; // the entry to blame, where there is one

    friend bool operator==(const CalculationResult &, const CalculationResult &) = default;
};

// Both calculations are transactional: unless they end Done, the figures
// are left exactly as they were.

// Yearly savings and the 5-, 10- and 15-year savings from size, rate,
// efficiency, hours and days. The cost entry is not used.
CalculationResult calculateSavings(const SavingsEntries &entries, SavingsFigures &figures,
                                   const LocaleConventions &conventions);

// Yearly savings (computed afresh) and the years until they repay the cost.
// The 5-, 10- and 15-year figures are left untouched.
CalculationResult calculatePayback(const SavingsEntries &entries, SavingsFigures &figures,
                                   const LocaleConventions &conventions);
