#pragma once

#include "calc/savings_entries.h"

#include <QString>

// The six entry boxes of the calculator window as the user meets them: the
// label beside each box names it for screen readers and in messages.

// The label of an entry box as the user reads it beside the box, units
// included; empty for None.
QString entryLabel(EntryField field);

// The name of an entry box as said in a sentence: its label without the
// unit ("Size of Exchanger"); empty for None.
QString entryName(EntryField field);

// What a screen reader says when a calculation does not start because the
// box of `field` is empty: "Size of Exchanger is empty".
QString emptyEntryNotice(EntryField field);

// What a screen reader says after Reset: the entries are cleared and the
// focus is in the Size box.
QString entriesClearedNotice();
