#include "frm_energy_savings.h"
#include "qt_window_services.h"
#include "window_fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    registerFontSubstitutions();

    QtWindowServices services;
    frmEnergySavings window(services, QLocale::system());
    window.show();
    return application.exec();
}
