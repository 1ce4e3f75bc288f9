// The Print command (File > Print, Ctrl+P) against a real CUPS scheduler:
// both windows on paper, main window first, or one failure box per failed
// step, and never a change in either window.

#include "tests/support/cups_test_server.h"
#include "tests/support/main_window_fixture.h"
#include "ui/windows/frm_contact.h"
#include "ui/windows/frm_energy_savings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString queueName = QStringLiteral("testpdf");
const QString failureText = QStringLiteral("The form can't be printed.");

QStringList labelTexts(const frmContact &contact)
{
    return {labelOf(contact, "Label1")->text(), labelOf(contact, "Label2")->text(), labelOf(contact, "Label3")->text(),
            labelOf(contact, "Label4")->text()};
}

} // namespace


class TestPrintCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlPPrintsBothWindowsMainWindowFirst();
    void failedStepsAreReportedAndChangeNothing_data();
    void failedStepsAreReportedAndChangeNothing();
    void contactUsAfterPrintingShowsThePrintedWindow();

private:
    // Shows a calculator with entries, comments and a results table, and
    // the focus in the Rate box.

    CupsTestServer m_server{QStringLiteral(PRINT_TEST_CUPS_ROOT), qEnvironmentVariable("CUPS_SERVER")};
    std::unique_ptr<RecordingWindowServices> m_services;
    std::unique_ptr<frmEnergySavings> m_window;
};

void TestPrintCommand::initTestCase()
{
    QVERIFY2(!m_server.socketPath().isEmpty(),
             "CUPS_SERVER must name the test scheduler's socket; run this test through ctest");
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    QDir().mkpath(QStringLiteral(PRINT_TEST_OUTPUT_FOLDER));
}

void TestPrintCommand::init()
{
    m_server.removeQueue(queueName);
    m_services = std::make_unique<RecordingWindowServices>();
    m_window = std::make_unique<frmEnergySavings>(*m_services, LocaleConventions(QStringLiteral("en_US")));
}

void TestPrintCommand::cleanup()
{
    // The calculator takes a contact window it created along.
    m_window.reset();
    m_services.reset();
}

void TestPrintCommand::ctrlPPrintsBothWindowsMainWindowFirst()
{
    QVERIFY2(m_server.setUpPrinter(PrinterSetup::DefaultAccepting, queueName, NewJobs::Held), qPrintable(m_server.error()));
    showFilledInForPrinting(*m_window);
    frmEnergySavings &window = *m_window;
    const MainWindowState before = stateOf(window);

    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);

    QCOMPARE(m_services->boxes.size(), 1);
    QCOMPARE(m_services->boxes[0].text, QStringLiteral("The form was sent to your default printer."));
    QCOMPARE(m_services->boxes[0].icon, MessageIcon::Information);
    QCOMPARE(m_services->boxes[0].caption, QStringLiteral("Print Information"));
    QVERIFY(stateOf(window) == before);
    QVERIFY(window.existingContactWindow());
    QVERIFY(!window.existingContactWindow()->isVisible());

    // Two jobs, the main window's first; each is let through on its own so
    // that its page can be taken from the queue's output file.
    const QList<CupsTestServer::Job> jobs = m_server.jobs(queueName);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0].title, QStringLiteral("Brenholm - Energy Savings Calculator"));
    QCOMPARE(jobs[1].title, QStringLiteral("Brenholm - Contact Us"));
    const QString output = QStringLiteral(PRINT_TEST_OUTPUT_FOLDER);
    const QStringList pages{output + QStringLiteral("/main-window.pdf"),
                            output + QStringLiteral("/contact-window.pdf")};
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(m_server.printHeldJob(queueName, jobs[i].id), qPrintable(m_server.error()));
        QFile::remove(pages[i]);
        QVERIFY(QFile::copy(m_server.queueOutputFile(), pages[i]));
        QCOMPARE(pdfPageCount(pages[i]), 1);
    }

    const QString mainPage = pdfText(pages[0]).simplified();
    for (const QString &expected : {QStringLiteral("Energy Saved by using Heat-Recovery"),
                                    QStringLiteral("125000"), QStringLiteral("4.75"),
                                    QStringLiteral("85"), QStringLiteral("24"),
                                    QStringLiteral("365"), QStringLiteral("9500"),
                                    QStringLiteral("Quote for boiler house two"),
                                    QStringLiteral("Cost Savings:")}) {
        QVERIFY2(mainPage.contains(expected), qPrintable(expected + QStringLiteral(" in: ") + mainPage));
    }
    QVERIFY(!mainPage.contains(QStringLiteral("Feel free to contact us")));
    const QString contactPage = pdfText(pages[1]).simplified();
    QVERIFY2(contactPage.contains(QStringLiteral("Feel free to contact us")), qPrintable(contactPage));
    QVERIFY(!contactPage.contains(QStringLiteral("Energy Saved by using Heat-Recovery")));
}

void TestPrintCommand::failedStepsAreReportedAndChangeNothing_data()
{
    QTest::addColumn<PrinterSetup>("setup");

    QTest::newRow("no printer installed") << PrinterSetup::NoPrinter;
    QTest::newRow("a queue, but none is the default") << PrinterSetup::QueueNotDefault;
    QTest::newRow("default queue rejecting jobs") << PrinterSetup::DefaultRejecting;
}

void TestPrintCommand::failedStepsAreReportedAndChangeNothing()
{
    QFETCH(PrinterSetup, setup);
    QVERIFY2(m_server.setUpPrinter(setup, queueName, NewJobs::Printed), qPrintable(m_server.error()));
    showFilledInForPrinting(*m_window);
    frmEnergySavings &window = *m_window;
    const MainWindowState before = stateOf(window);
    const SavingsFigures figuresBefore = window.figures();
    const QStringList freshContactTexts = labelTexts(frmContact());

    // Whether the contact window existed while each box was up: the first
    // failure is told before the contact window is printed.
    QList<bool> contactExistedAtBox;
    m_services->whileBoxShown = [&] { contactExistedAtBox.append(window.existingContactWindow() != nullptr); };

    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);

    QCOMPARE(m_services->boxes.size(), 2);
    for (const RecordingWindowServices::Box &box : std::as_const(m_services->boxes)) {
        QCOMPARE(box.text, failureText);
        QCOMPARE(box.icon, MessageIcon::None);
        QVERIFY2(box.caption.isEmpty(), "the failure box carries the application title");
    }
    QCOMPARE(contactExistedAtBox, QList<bool>({false, true}));

    QVERIFY(stateOf(window) == before);
    QVERIFY(window.figures() == figuresBefore);
    frmContact *contact = window.existingContactWindow();
    QVERIFY(contact);
    QVERIFY(!contact->isVisible());
    QCOMPARE(labelTexts(*contact), freshContactTexts);
    if (setup != PrinterSetup::NoPrinter)
        QVERIFY(m_server.jobs(queueName).isEmpty());
}

void TestPrintCommand::contactUsAfterPrintingShowsThePrintedWindow()
{
    QVERIFY2(m_server.setUpPrinter(PrinterSetup::DefaultAccepting, queueName, NewJobs::Held), qPrintable(m_server.error()));
    frmEnergySavings &window = *m_window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!window.existingContactWindow());

    actionOf(window, "Print")->trigger();
    const QPointer<frmContact> printed = window.existingContactWindow();
    QVERIFY(printed);
    QVERIFY(!printed->isVisible());
    QCOMPARE(m_server.jobs(queueName).size(), 2);

    actionOf(window, "Contact")->trigger();
    QCOMPARE(window.existingContactWindow(), printed.data());
    QVERIFY(printed->isVisible());
}

QTEST_MAIN(TestPrintCommand)
#include "tst_print_command.moc"
