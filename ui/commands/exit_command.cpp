/*
 * Shows a farewell box and then has the window services end the program.
 */
#include "ui/commands/exit_command.h"

#include "calc/line_break.h"
#include "resources/company_details.h"
#include "ui/services/window_services.h"

#include <QStringList>

void runExitCommand(WindowServices &services, QWidget *owner)
{
    const QStringList lines = {
        QStringLiteral("Thank you for considering %1.").arg(CompanyDetails::name()),
        QStringLiteral("We hope that this program was helpful."),
        QStringLiteral("Have a nice day!"),
    };
    services.showMessageBox(owner, lines.join(lineBreak()), MessageIcon::Exclamation,
                            QStringLiteral("Thank You"));
    // Must come after the box: QtWindowServices hides every top-level window here and tells the
    // event loop to exit.
    services.endProgram();
}
