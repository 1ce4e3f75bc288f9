#include "calc/system_locale.h"
#include "ui/services/after_last_frame.h"
#include "ui/services/bundled_fonts.h"
#include "ui/services/focus_and_placement.h"
#include "ui/services/late_screen_reader.h"
#include "ui/services/program_exit.h"
#include "ui/services/qt_window_services.h"
#include "ui/services/window_system.h"
#include "ui/widgets/deferred_icon_style.h"
#include "ui/windows/frm_energy_savings.h"

#include <QApplication>

namespace {

// The program from its first window to its last; what it made is destroyed
// when it returns.
int runProgram(int &argc, char *argv[])
{
    quietenProtocolRaceWarnings();
    // Windows close only once their last frame is answered; that answer must
    // reach them however late it is.
    awaitLateFrameAnswers();
    QApplication application(argc, argv);
    // Where the system offers none, the windows' fonts are the program's own.
    registerBundledFonts();
    // The platform's own style; only the menu bar's overflow icon waits
    // until it is drawn.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
    // Lets the desktop tie the window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(ENERGY_DESKTOP_ID));

    QtWindowServices services;
    // Numbers and money as the user's locale settings write them.
    frmEnergySavings window(services, systemLocaleConventions());
    // At its own size, also where the platform would show it full-screen
    // (a browser's page).
    window.showNormal();
    activateAtStart(window);
    // A screen reader whose bridge joins after that still hears the window.
    retellActiveWindowToLateScreenReaders();
    const int status = application.exec();
    // Every window is hidden by now.
    endBeforeWindowTeardown(status);
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    const int status = runProgram(argc, argv);
    endBeforeLibraryUnload(status);
    return status;
}
