#pragma once

#include <QString>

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

// Names one of the entries, to tell which one a failure is about.
enum class EntryField {
    None, // the failure is not about a single entry
    Size,
    Rate,
    Efficiency,
    Hours,
    Days,
    Cost,
};
