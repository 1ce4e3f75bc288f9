// Runs the calculator with the program's real window services through one
// way of ending it, and reports on standard output what happened, for
// tst_program_end to check from outside. Message boxes are dismissed as a
// user would, by their OK button.

#include "tests/support/modal_box_watch.h"
#include "tests/support/window_parts.h"
#include "ui/services/qt_window_services.h"
#include "ui/windows/frm_energy_savings.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Runs one scenario, named by the first argument, against the calculator window and prints what
// happens as lines of text. The scenario is queued before the event loop starts and acts inside
// it; the code after the loop reports the exit code, the captions of the boxes seen, the windows
// still visible and whether the contact window outlived the main one. Output is flushed after each
// line, so lines already printed reach the reader even if the process then ends abruptly.
void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString scenario = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    ModalBoxWatch watch;
    QtWindowServices services;
    auto window = std::make_unique<frmEnergySavings>(services, LocaleConventions(QStringLiteral("en_US")));
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, [] { say(QStringLiteral("last window closed")); });
    window->show();
    boxOf(*window, "txtSize")->setText(QStringLiteral("150,000"));

    QPointer<frmContact> contact;
    // The zero timer fires only once exec() is running. A request to quit made before that would
    // have no effect, and the loop would then run on.
    QTimer::singleShot(0, [&] {
        if (scenario == QLatin1String("exit-with-contact-shown")) {
            actionOf(*window, "Contact")->trigger();
            contact = window->existingContactWindow();
            buttonOf(*window, "cmdExit")->click();
        } else if (scenario == QLatin1String("exit-with-contact-hidden")) {
            contact = &window->contactWindow();
            buttonOf(*window, "cmdExit")->click();
        } else if (scenario == QLatin1String("escape-from-comments")) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window.get());
            commentsOf(*window)->setFocus();
            QTest::keyClick(commentsOf(*window), Qt::Key_Escape);
        } else if (scenario == QLatin1String("close-with-contact-hidden")) {
            contact = &window->contactWindow();
            window->close();
            say(QStringLiteral("main window closed"));
        } else if (scenario == QLatin1String("close-with-contact-shown")) {
            actionOf(*window, "Contact")->trigger();
            contact = window->existingContactWindow();
            window->close();
            say(QStringLiteral("main window closed"));
            // Put off to a later pass of the event loop, so that whatever the close has queued can
            // run before the contact window's state is read.
            QTimer::singleShot(0, [&] {
                say(QStringLiteral("contact window visible: %1").arg(contact && contact->isVisible()));
                say(QStringLiteral("closing contact window"));
                contact->close();
            });
        } else {
            say(QStringLiteral("unknown scenario"));
            QCoreApplication::exit(2);
        }
    });

    const int code = application.exec();
    say(QStringLiteral("event loop returned %1").arg(code));
    say(QStringLiteral("boxes: %1").arg(watch.captions.join(QLatin1String(", "))));
    int visible = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        visible += top->isVisible() ? 1 : 0;
    say(QStringLiteral("visible windows: %1").arg(visible));
    window.reset();
    // The loop has ended, so deletions asked for with deleteLater() must be delivered by hand
    // before the QPointer can tell whether the contact window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    say(QStringLiteral("contact window left: %1").arg(!contact.isNull()));
    return code;
}
