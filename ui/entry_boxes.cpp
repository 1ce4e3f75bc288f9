/*
 * Gives the wording for each entry field: one switch holds the labels with their units, a second
 * the names without them. Both notices are built from entryName(), so a changed name reaches them
 * too, while a renamed box has to be changed in both switches.
 */
#include "ui/entry_boxes.h"

QString entryLabel(EntryField field)
{
    switch (field) {
    case EntryField::Size:
        return QStringLiteral("Size of Exchanger (BTU/hour)");
    case EntryField::Rate:
        return QStringLiteral("Rate of Energy ($/1,000,000 BTU)");
    case EntryField::Efficiency:
        return QStringLiteral("Boiler efficiency (%)");
    case EntryField::Hours:
        return QStringLiteral("Number of hours running per day");
    case EntryField::Days:
        return QStringLiteral("Number of days used per year");
    case EntryField::Cost:
        return QStringLiteral("Cost of Exchanger");
    case EntryField::None:
        break;
    }
    return QString();
}

QString entryName(EntryField field)
{
    switch (field) {
    case EntryField::Size:
        return QStringLiteral("Size of Exchanger");
    case EntryField::Rate:
        return QStringLiteral("Rate of Energy");
    case EntryField::Efficiency:
        return QStringLiteral("Boiler efficiency");
    // Hours, Days and Cost have no unit in brackets, so their texts equal those in entryLabel().
    case EntryField::Hours:
        return QStringLiteral("Number of hours running per day");
    case EntryField::Days:
        return QStringLiteral("Number of days used per year");
    case EntryField::Cost:
        return QStringLiteral("Cost of Exchanger");
    case EntryField::None:
        break;
    }
    return QString();
}

QString emptyEntryNotice(EntryField field)
{
    // Needs a real field: None would leave " is empty" with no name before it.
    return QStringLiteral("%1 is empty").arg(entryName(field));
}

QString entriesClearedNotice()
{
    return QStringLiteral("Entries cleared. %1").arg(entryName(EntryField::Size));
}
