#include "ui/print_command.h"

#include "ui/frm_contact.h"
#include "ui/frm_energy_savings.h"
#include "ui/printing/window_printer.h"
#include "ui/window_services.h"

// Each window is its own print job: every step then succeeds or fails on
// its own, as the user is told step by step, and a refused first page
// never holds back the second.

namespace {

// Prints one window's image; on failure tells the user at once and reports
// false, and the command goes on with its next step.
bool printStep(frmEnergySavings &window, QWidget &clientArea, const QString &jobTitle)
{
    if (printWindowImage(clientArea, jobTitle) == WindowPrintOutcome::Printed)
        return true;
    window.services().showMessageBox(&window, QStringLiteral("The form can't be printed."),
                                     MessageIcon::None);
    return false;
}

} // namespace

void runPrintCommand(frmEnergySavings &window)
{
    // The client area of the main window: no title bar, no menu bar.
    const bool mainWindowPrinted = printStep(window, *window.centralWidget(), window.windowTitle());

    // Created hidden when it does not exist yet; it stays so afterwards.
    frmContact &contact = window.contactWindow();
    const bool contactWindowPrinted = printStep(window, contact, contact.windowTitle());

    if (mainWindowPrinted && contactWindowPrinted) {
        window.services().showMessageBox(&window,
                                         QStringLiteral("The form was sent to your default printer."),
                                         MessageIcon::Information,
                                         QStringLiteral("Print Information"));
    }
}
