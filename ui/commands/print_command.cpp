#include "ui/commands/print_command.h"

#include "ui/services/printing/window_printer.h"
#include "ui/services/window_services.h"
#include "ui/widgets/light_look.h"

#include <QWidget>

// Each window is its own print job: every step then succeeds or fails on
// its own, as the user is told step by step, and a refused first page
// never holds back the second.

namespace {

// Prints one window's image, in the program's light look whatever the
// style on screen, so that the page looks like paper; on failure tells the
// user at once and reports false, and the command goes on with its next
// step.
bool printStep(WindowServices &services, QWidget *owner, QWidget &window, const QString &jobTitle)
{
    if (printWindowImage(window, jobTitle, lightLook()) == WindowPrintOutcome::Printed)
        return true;
    services.showMessageBox(owner, QStringLiteral("The form can't be printed."), MessageIcon::None);
    return false;
}

} // namespace

void runPrintCommand(WindowServices &services, QWidget *owner, QWidget &mainClientArea,
                     const std::function<QWidget &()> &contactWindow)
{
    const bool mainWindowPrinted = printStep(services, owner, mainClientArea, owner->windowTitle());
    QWidget &contact = contactWindow();
    const bool contactWindowPrinted = printStep(services, owner, contact, contact.windowTitle());

    if (mainWindowPrinted && contactWindowPrinted) {
        services.showMessageBox(owner, QStringLiteral("The form was sent to your default printer."),
                                MessageIcon::Information, QStringLiteral("Print Information"));
    }
}
