#pragma once

#include "calc/savings_entries.h"

#include <QString>

// The six entry boxes of the calculator window as the user meets them: the
// label beside each box names it for screen readers and in messages.

// The label of an entry box as the user reads it beside the box, units
// included; empty for None.
QString entryLabel(EntryField field);
