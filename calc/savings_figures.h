#pragma once

#include "calc/currency_amount.h"

// What the calculator window keeps of its last computations. All fields
// start at zero; each calculation overwrites only its own fields.
struct SavingsFigures
{
    CurrencyAmount yearly;       // savings in one year (both calculations)
    CurrencyAmount fiveYears;    // savings over 5 years (savings calculation)
    CurrencyAmount tenYears;     // savings over 10 years (savings calculation)
    CurrencyAmount fifteenYears; // savings over 15 years (savings calculation)
    double paybackYears = 0.0;   // years until the savings repay the cost (payback calculation)

    friend bool operator==(const SavingsFigures &, const SavingsFigures &) = default;
};
