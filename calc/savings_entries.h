#pragma once

#include <QString>

#include <array>

// The six entry texts of the calculator window, exactly as typed (never
// trimmed). The comments box is not part of them: it never affects a result.
struct SavingsEntries
{
    QString size;       // exchanger size, BTU per hour
    QString rate;       // price of energy, dollars per 1,000,000 BTU
    QString efficiency; // boiler efficiency, percent
    QString hours;      // hours running per day
    QString days;       // days used per year
    QString cost;       // price of the exchanger, dollars
};

// Names one of the entries, to tell which one a failure is about. The values
// stand in the order of the boxes on screen, top to bottom.
enum class EntryField {
    Size,
    Rate,
    Efficiency,
    Hours,
    Days,
    Cost,
};

// Every entry, in the order of their boxes on screen.
inline constexpr std::array<EntryField, 6> entryFields{
    EntryField::Size, EntryField::Rate, EntryField::Efficiency,
    EntryField::Hours, EntryField::Days, EntryField::Cost,
};

// The member of SavingsEntries that holds the text of `field`.
constexpr QString SavingsEntries::*entryMember(EntryField field)
{
    switch (field) {
    case EntryField::Size:
        return &SavingsEntries::size;
    case EntryField::Rate:
        return &SavingsEntries::rate;
    case EntryField::Efficiency:
        return &SavingsEntries::efficiency;
    case EntryField::Hours:
        return &SavingsEntries::hours;
    case EntryField::Days:
        return &SavingsEntries::days;
    case EntryField::Cost:
        break;
    }
    return &SavingsEntries::cost;
}

// The text of `field`.
inline const QString &entryText(const SavingsEntries &entries, EntryField field)
{
    return entries.*entryMember(field);
}

// The text of `field`, to write.
inline QString &entryText(SavingsEntries &entries, EntryField field)
{
    return entries.*entryMember(field);
}
