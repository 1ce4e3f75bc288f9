#pragma once

#include "calc/savings_calculation.h"
#include "calc/savings_entries.h"

#include <QString>

// How the calculator window tells the user that a calculation failed: the
// text of the box, and the entry box whose text is selected afterwards.
struct FailureReport
{
    QString message;                     // lines separated by CR LF
    EntryField field = EntryField::Size; // the box to correct; never None
};

// The report of a failed calculation (any outcome but Done and Incomplete).
// Where the calculation blames no single entry, the report points at the
// size box, the first to check.
FailureReport describeFailure(const CalculationResult &result);
