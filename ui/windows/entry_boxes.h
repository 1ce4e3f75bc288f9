#pragma once

#include "calc/savings_entries.h"
#include "ui/windows/twips.h"

#include <QString>

#include <array>
#include <cstddef>
#include <limits>
#include <optional>

// The six entry boxes of the calculator window as the user meets them: the
// label beside each box names it for screen readers and in messages. The
// window builds its boxes and their labels from the table below, and walks
// it for the tab order, Enter, Reset and the entries it reads.

// A fixed label that belongs to an entry box.
struct EntryBoxLabel
{
    const char *objectName;
    TwipsRect place;
};

// The longest text of a box without a limit of its own: as much as an int
// counts (a line edit's default stops at 32,767 characters).
inline constexpr int noLengthLimit = std::numeric_limits<int>::max();

// One entry box and the labels beside it.
struct EntryBox
{
    EntryField field;       // the entry the box holds
    const char *objectName; // the box's object name
    const char *name;       // the entry as said in a sentence: "Size of Exchanger"
    const char *unit;       // "(BTU/hour)"; empty where the entry has none
    TwipsRect place;        // of the box
    int maxLength;          // the most characters the box takes
    // Left of the box: the name, the unit too where no unit label shows it,
    // and a colon.
    EntryBoxLabel caption;
    // Right of the box, showing the unit; none where the caption does.
    std::optional<EntryBoxLabel> unitLabel;
};

// The entry boxes from top to bottom, which is also the tab order.
inline constexpr std::array<EntryBox, entryFields.size()> entryBoxes{{
    {EntryField::Size, "txtSize", "Size of Exchanger", "(BTU/hour)", {2640, 1680, 2655, 375}, noLengthLimit,
     {"Label3", {120, 1680, 2295, 375}}, EntryBoxLabel{"Label8", {5520, 1680, 1575, 375}}},
    {EntryField::Rate, "txtRate", "Rate of Energy", "($/1,000,000 BTU)", {2640, 2280, 2655, 375}, noLengthLimit,
     {"Label4", {120, 2280, 2295, 375}}, EntryBoxLabel{"Label9", {5520, 2280, 2295, 375}}},
    {EntryField::Efficiency, "txtEfficiency", "Boiler efficiency", "(%)", {2640, 2880, 1095, 375}, 3,
     {"Label7", {120, 2880, 2415, 375}}, std::nullopt},
    {EntryField::Hours, "txtHours", "Number of hours running per day", "", {2640, 3720, 855, 375}, 2,
     {"Label5", {120, 3480, 2295, 735}}, std::nullopt},
    {EntryField::Days, "txtDays", "Number of days used per year", "", {2640, 4680, 855, 375}, 3,
     {"Label6", {120, 4440, 2415, 735}}, std::nullopt},
    {EntryField::Cost, "txtCost", "Cost of Exchanger", "", {2640, 5520, 1575, 375}, noLengthLimit,
     {"Label11", {120, 5520, 2295, 495}}, std::nullopt},
}};

// The place of `field`'s row in the table: the rows stand in the order of
// the entries.
constexpr std::size_t entryBoxIndex(EntryField field)
{
    return static_cast<std::size_t>(field);
}

static_assert(
    [] {
        for (std::size_t i = 0; i < entryBoxes.size(); ++i) {
            if (entryBoxes[i].field != entryFields[i] || entryBoxIndex(entryFields[i]) != i)
                return false;
        }
        return true;
    }(),
    "the entry boxes stand in the order of the entries");

// The row of `field`.
constexpr const EntryBox &entryBoxOf(EntryField field)
{
    return entryBoxes[entryBoxIndex(field)];
}

// The box a failed calculation puts the focus into: the entry the failure
// blames, or where it blames none, the top box, where checking the entries
// begins.
constexpr EntryField boxToCorrect(std::optional<EntryField> blamed)
{
    return blamed.value_or(entryBoxes.front().field);
}

// The label of an entry box as the user reads it beside the box, units
// included: "Size of Exchanger (BTU/hour)".
QString entryLabel(EntryField field);

// The name of an entry box as said in a sentence: its label without the
// unit ("Size of Exchanger").
QString entryName(EntryField field);

// The caption left of the box: "Size of Exchanger:", "Boiler efficiency (%):".
QString entryCaption(const EntryBox &box);

// What a screen reader says when a calculation does not start because the
// box of `field` is empty: "Size of Exchanger is empty".
QString emptyEntryNotice(EntryField field);

// What a screen reader says after Reset: the entries are cleared and the
// focus is in the Size box.
QString entriesClearedNotice();
