/*
 * Puts together the captions, names and spoken notices of the entry boxes from their rows in the
 * table, so a changed name or unit there reaches every text.
 */
#include "ui/windows/entry_boxes.h"

QString entryLabel(EntryField field)
{
    const EntryBox &box = entryBoxOf(field);
    const QString name = QString::fromUtf8(box.name);
    const QString unit = QString::fromUtf8(box.unit);
    // The blank is added only with a unit, so "Cost of Exchanger" gets none at its end.
    return unit.isEmpty() ? name : name + QLatin1Char(' ') + unit;
}

QString entryName(EntryField field)
{
    return QString::fromUtf8(entryBoxOf(field).name);
}

QString entryCaption(const EntryBox &box)
{
    const QString shown = box.unitLabel ? QString::fromUtf8(box.name) : entryLabel(box.field);
    return shown + QLatin1Char(':');
}

QString emptyEntryNotice(EntryField field)
{
    return QStringLiteral("%1 is empty").arg(entryName(field));
}

QString entriesClearedNotice()
{
    return QStringLiteral("Entries cleared. %1").arg(entryName(EntryField::Size));
}
