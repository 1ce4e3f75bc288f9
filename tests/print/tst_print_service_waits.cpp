// The Print command (Ctrl+P) against a printer service that hangs or
// answers slowly, simulated by a stand-in in front of a real CUPS scheduler:
// a step that gets no answer fails within the time limit with the usual
// failure box, the windows keep painting meanwhile under the busy cursor,
// and a service that answers late but within the limit still prints.

#include "tests/support/cups_test_server.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/printer_service_stand_in.h"
#include "ui/services/printing/cups_library.h"
#include "ui/services/printing/cups_window_printer.h"
#include "ui/windows/frm_contact.h"
#include "ui/windows/frm_energy_savings.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString queueName = QStringLiteral("testpdf");
const QString failureText = QStringLiteral("The form can't be printed.");
const QString printedText = QStringLiteral("The form was sent to your default printer.");
const QString mainJobTitle = QStringLiteral("Brenholm - Energy Savings Calculator");
const QString contactJobTitle = QStringLiteral("Brenholm - Contact Us");

// Room on top of the limit for a loaded test machine; libcups's own waits,
// which the limit replaces, are a minute and more.
constexpr std::chrono::milliseconds slack = 20s;

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

bool busyCursorShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// What the user saw while one print step waited, up to its failure box.
struct StepWait {
    qint64 milliseconds = 0;
    // Paints of the menu bar, asked for every 100 ms during the step.
    int paints = 0;
    // Looks at the cursor, every 100 ms, that found the busy cursor.
    int busyLooks = 0;
    bool busyAtBox = false;
};

// Watches the steps of one Print command from the user's side: the time
// each step took up to its failure box, whether the window was painted
// meanwhile and the cursor was busy. Its timer runs on the user-interface
// thread, so it ticks only while that thread takes events.
class StepWatch
{
public:
    explicit StepWatch(QWidget &painted) : m_counter(painted)
    {
        m_tick.setInterval(100);
        QObject::connect(&m_tick, &QTimer::timeout, [this, &painted] {
            painted.update();
            if (busyCursorShown())
                ++m_busyLooks;
        });
    }

    void start()
    {
        m_clock.start();
        m_counter.paints = 0;
        m_busyLooks = 0;
        m_tick.start();
    }

    // Called while a box is shown: ends the step that showed it, and the
    // next begins when the box is dismissed.
    void boxShown()
    {
        steps.append({m_clock.restart(), m_counter.paints, m_busyLooks, busyCursorShown()});
        m_counter.paints = 0;
        m_busyLooks = 0;
    }

    QList<StepWait> steps;

private:
    PaintCounter m_counter;
    QTimer m_tick;
    QElapsedTimer m_clock;
    int m_busyLooks = 0;
};

} // namespace

class TestPrintServiceWaits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unansweredStepsFailWithinTheLimit_data();
    void unansweredStepsFailWithinTheLimit();
    void slowServiceStillPrints();
    void printGivesUpAtTheLimitItIsGiven();

private:
    // Shows a calculator with entries, comments and a results table, and
    // the focus in the Rate box.
    bool startStandIn(const PrinterServiceStandIn::Behaviour &behaviour);

    CupsTestServer m_server{QStringLiteral(PRINT_TEST_CUPS_ROOT), QStringLiteral(PRINT_TEST_SCHEDULER_SOCKET)};
    std::unique_ptr<PrinterServiceStandIn> m_standIn;
    std::unique_ptr<RecordingWindowServices> m_services;
    std::unique_ptr<frmEnergySavings> m_window;
};

void TestPrintServiceWaits::initTestCase()
{
    QVERIFY2(!qEnvironmentVariable("CUPS_SERVER").isEmpty(),
             "CUPS_SERVER must name the stand-in's socket; run this test through ctest");
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

void TestPrintServiceWaits::init()
{
    // A fresh default queue, without the jobs of the test before.
    QVERIFY2(m_server.setUpPrinter(PrinterSetup::DefaultAccepting, queueName, NewJobs::Held),
             qPrintable(m_server.error()));
    m_services = std::make_unique<RecordingWindowServices>();
    m_window = std::make_unique<frmEnergySavings>(*m_services, LocaleConventions(QStringLiteral("en_US")));
}

void TestPrintServiceWaits::cleanup()
{
    m_window.reset();
    m_services.reset();
    // Closes the connections that a print gave up on.
    m_standIn.reset();
}

bool TestPrintServiceWaits::startStandIn(const PrinterServiceStandIn::Behaviour &behaviour)
{
    m_standIn = std::make_unique<PrinterServiceStandIn>(qEnvironmentVariable("CUPS_SERVER"), behaviour);
    return m_standIn->start();
}

void TestPrintServiceWaits::unansweredStepsFailWithinTheLimit_data()
{
    QTest::addColumn<bool>("passesOn");
    QTest::addColumn<QString>("stallAt");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("jobs");

    QTest::newRow("service never answers: both steps fail")
        << false << QString() << QStringList{failureText, failureText} << QStringList();
    // The main window's job stalls after its printer and paper were found;
    // the contact window's job, on a connection of its own, goes through.
    QTest::newRow("service hangs at the main window's job: that step alone fails")
        << true << mainJobTitle << QStringList{failureText} << QStringList{contactJobTitle};
}

void TestPrintServiceWaits::unansweredStepsFailWithinTheLimit()
{
    QFETCH(bool, passesOn);
    QFETCH(QString, stallAt);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, jobs);

    PrinterServiceStandIn::Behaviour behaviour;
    if (passesOn)
        behaviour.schedulerSocket = m_server.socketPath();
    behaviour.stallAt = stallAt.toUtf8();
    QVERIFY2(startStandIn(behaviour), qPrintable(m_standIn->error()));
    showFilledInForPrinting(*m_window);
    frmEnergySavings &window = *m_window;
    const MainWindowState before = stateOf(window);

    // The menu bar is outside the printed client area, so drawing the
    // window's image does not count as painting it.
    StepWatch watch(*window.menuBar());
    m_services->whileBoxShown = [&watch] { watch.boxShown(); };
    watch.start();
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);

    QStringList shown;
    for (const RecordingWindowServices::Box &box : std::as_const(m_services->boxes)) {
        shown.append(box.text);
        QCOMPARE(box.icon, MessageIcon::None);
    }
    QCOMPARE(shown, boxes);
    QVERIFY2(m_standIn->requestsStalled() >= boxes.size(), "each failed step waited for the stand-in");
    const qint64 limit = std::chrono::milliseconds(printServiceWaitLimit).count();
    for (qsizetype i = 0; i < watch.steps.size(); ++i) {
        const StepWait &step = watch.steps[i];
        const QByteArray which = QByteArray::number(i + 1);
        qInfo("step %s: failure box after %lld ms, %d paints meanwhile", which.constData(),
              step.milliseconds, step.paints);
        QVERIFY2(step.milliseconds <= limit + slack.count(),
                 "step " + which + " took " + QByteArray::number(step.milliseconds) + " ms");
        QVERIFY2(step.paints > 0, "the window was painted while step " + which + " waited");
        QVERIFY2(step.busyLooks > 0, "the busy cursor was shown while step " + which + " waited");
        QVERIFY2(!step.busyAtBox, "the failure box of step " + which + " has the normal cursor");
    }

    QVERIFY(stateOf(window) == before);
    QVERIFY(window.existingContactWindow());
    QVERIFY(!window.existingContactWindow()->isVisible());
    QStringList queued;
    for (const CupsTestServer::Job &job : m_server.jobs(queueName))
        queued.append(job.title);
    QCOMPARE(queued, jobs);
}

void TestPrintServiceWaits::slowServiceStillPrints()
{
    // Each connection is answered two seconds late, well within the limit.
    QVERIFY2(startStandIn({m_server.socketPath(), 2s, {}}), qPrintable(m_standIn->error()));
    showFilledInForPrinting(*m_window);
    frmEnergySavings &window = *m_window;
    const MainWindowState before = stateOf(window);

    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);

    QCOMPARE(m_services->boxes.size(), 1);
    QCOMPARE(m_services->boxes[0].text, printedText);
    QVERIFY(m_standIn->connectionsTaken() >= 2);
    QVERIFY(stateOf(window) == before);
    QStringList queued;
    for (const CupsTestServer::Job &job : m_server.jobs(queueName))
        queued.append(job.title);
    QCOMPARE(queued, QStringList({mainJobTitle, contactJobTitle}));
}

void TestPrintServiceWaits::printGivesUpAtTheLimitItIsGiven()
{
    QVERIFY2(startStandIn({}), qPrintable(m_standIn->error()));
    QWidget window;
    window.resize(400, 300);
    QLabel label(QStringLiteral("Limit test"), &window);

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(printWindowImage(window, QStringLiteral("Limit test"), systemCupsFunctions(), 2s),
             WindowPrintOutcome::NoAnswerInTime);
    QVERIFY2(clock.elapsed() < std::chrono::milliseconds(printServiceWaitLimit).count(),
             qPrintable(QStringLiteral("gave up after %1 ms").arg(clock.elapsed())));
    QVERIFY(m_standIn->requestsStalled() >= 1);
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(TestPrintServiceWaits)
#include "tst_print_service_waits.moc"
