#pragma once

#include "calc/savings_calculation.h"
#include "calc/savings_entries.h"

#include <QString>

// How the calculator window tells the user that a calculation failed: the
// text of the box, and the entry box whose text is selected afterwards.
struct FailureReport
{
    QString message;  // lines separated by CR LF
    EntryField field; // the box to correct: boxToCorrect() of the failure
};

// The report of a failed calculation (any outcome but Done and Incomplete).
FailureReport describeFailure(const CalculationResult &result);
