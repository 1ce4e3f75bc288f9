/*
 * Joins fixed lines of typical values into one text and hands it to the window services as an
 * information box; the user's entries are neither read nor filled in.
 */
#include "ui/commands/help_command.h"

#include "calc/line_break.h"
#include "ui/services/window_services.h"

#include <QStringList>

void runHelpCommand(WindowServices &services, QWidget *owner)
{
    const QStringList lines = {
        QStringLiteral("The average values are as follows:"),
        QStringLiteral("Rate of Energy: 30-60"),
        QStringLiteral("Boiler Efficiency: 90"),
        QStringLiteral("Number of hours: 24"),
        QStringLiteral("Number of days: 365"),
    };
    services.showMessageBox(owner, lines.join(lineBreak()), MessageIcon::Information,
                            QStringLiteral("Help - Average Values"));
}
