#include "ui/commands/print_command.h"

#include "ui/services/printing/window_printer.h"
#include "ui/services/window_services.h"
#include "ui/widgets/light_look.h"

#include <QWidget>

// Each window is its own print job: every step then succeeds or fails on
// its own, as the user is told step by step, and a refused first page
// never holds back the second.

namespace {

// Whether a window's image went where printing sends it: to the printer
// service, or to the browser's print dialog.
bool handedOver(WindowPrintOutcome outcome)
{
    return outcome == WindowPrintOutcome::Printed || outcome == WindowPrintOutcome::HandedToBrowser;
}

// Prints one window's image, in the program's light look whatever the
// style on screen, so that the page looks like paper; on failure tells the
// user at once, and the command goes on with its next step.
WindowPrintOutcome printStep(WindowServices &services, QWidget *owner, QWidget &window, const QString &jobTitle,
                             const WindowPrinter &printWindow)
{
    const WindowPrintOutcome outcome = printWindow(window, jobTitle, lightLook());
    if (!handedOver(outcome))
        services.showMessageBox(owner, QStringLiteral("The form can't be printed."), MessageIcon::None);
    return outcome;
}

// What the box at the end says of both windows handed over: only what the
// program knows. A page that went to the browser's print dialog may yet be
// printed, saved or dropped there, so it is not called sent to a printer.
QString confirmationText(WindowPrintOutcome mainWindow, WindowPrintOutcome contactWindow)
{
    if (mainWindow == WindowPrintOutcome::HandedToBrowser || contactWindow == WindowPrintOutcome::HandedToBrowser) {
        return QStringLiteral("The form was handed to your browser's print dialog, where you choose a printer "
                              "or save it as a PDF.");
    }
    return QStringLiteral("The form was sent to your default printer.");
}

} // namespace

void runPrintCommand(WindowServices &services, QWidget *owner, QWidget &mainClientArea,
                     const std::function<QWidget &()> &contactWindow)
{
    runPrintCommand(services, owner, mainClientArea, contactWindow,
                    [](QWidget &clientArea, const QString &jobTitle, const QPalette &look) {
                        return printWindowImage(clientArea, jobTitle, look);
                    });
}

void runPrintCommand(WindowServices &services, QWidget *owner, QWidget &mainClientArea,
                     const std::function<QWidget &()> &contactWindow, const WindowPrinter &printWindow)
{
    const WindowPrintOutcome mainWindow = printStep(services, owner, mainClientArea, owner->windowTitle(), printWindow);
    QWidget &contact = contactWindow();
    const WindowPrintOutcome contactWindowOutcome =
        printStep(services, owner, contact, contact.windowTitle(), printWindow);

    if (handedOver(mainWindow) && handedOver(contactWindowOutcome)) {
        services.showMessageBox(owner, confirmationText(mainWindow, contactWindowOutcome), MessageIcon::Information,
                                QStringLiteral("Print Information"));
    }
}
