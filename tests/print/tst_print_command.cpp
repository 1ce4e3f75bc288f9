// The Print command (File > Print, Ctrl+P) against a real CUPS scheduler:
// both windows on paper, main window first, or one failure box per failed
// step, and never a change in either window; pages in the light look also
// under a dark style.

#include "tests/support/cups_test_server.h"
#include "tests/support/legibility.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/pdf_words.h"
#include "tests/support/steady_text_cursor.h"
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
#include <QSizeF>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <optional>
#include <functional>
#include <utility>

namespace {

const QString queueName = QStringLiteral("testpdf");
const QString failureText = QStringLiteral("The form can't be printed.");

// Calls `seen` whenever `watched` receives an event of type `type`.
class EventWatch : public QObject
{
public:
    EventWatch(QObject &watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type), m_seen(std::move(seen))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// The pixels of a printed page that show pure blue text: the cores of its
// strokes, drawn whole in (0, 0, 255), give or take the rasteriser's
// rounding.
int pureBluePixels(const QImage &page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            count += qRed(row[x]) <= 8 && qGreen(row[x]) <= 8 && qBlue(row[x]) >= 247 ? 1 : 0;
    }
    return count;
}

bool isBlankPaper(QRgb pixel)
{
    return (pixel & 0xffffffU) == 0xffffffU;
}

// The box around every pixel of a printed page that is not blank paper.
QRect inkBox(const QImage &page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (!isBlankPaper(row[x]))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The median relative luminance (0 black, 1 white) of the part of a printed
// page that the window's image covers: the box around every pixel that is
// not blank paper.
double medianShadeOfImage(const QImage &page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    const QRect box = inkBox(rgb);
    if (box.isEmpty())
        return 1.0;
    QList<double> shades;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x)
            shades.append(relativeLuminance(QColor::fromRgb(row[x])));
    }
    std::nth_element(shades.begin(), shades.begin() + shades.size() / 2, shades.end());
    return shades[shades.size() / 2];
}

// How a window lies on a printed page, in inches.
struct PrintedPlace {
    qreal left = 0;
    qreal top = 0;
    qreal width = 0;
    qreal height = 0;
};

QString describe(const PrintedPlace &place)
{
    return QStringLiteral("%1 x %2 in, %3 in from the left, %4 in from the top")
        .arg(place.width, 0, 'f', 3).arg(place.height, 0, 'f', 3).arg(place.left, 0, 'f', 3).arg(place.top, 0, 'f', 3);
}

// The calculator on a printed page, drawn at `dotsPerInch`: its light grey
// background fills the window to its edges, all that is not blank paper.
PrintedPlace calculatorOnPage(const QString &pdfPath, int dotsPerInch)
{
    const QRect box = inkBox(pdfPageImage(pdfPath, dotsPerInch));
    const qreal dot = 1.0 / dotsPerInch;
    return {box.left() * dot, box.top() * dot, box.width() * dot, box.height() * dot};
}

// The contact window on a printed page. Its background is white like the
// paper, so it is found by its texts and its logo: "Feel" starts its first
// label 2,520 twips from the window's left edge and "Tel:" its third 240
// twips from it, both aligned left in the same font, so the 2,280 twips
// between them give the scale; the logo, the window's top left ink (drawn
// at `dotsPerInch`), lies 120 twips from its top and left edges.
PrintedPlace contactWindowOnPage(const QString &pdfPath, int dotsPerInch)
{
    const PdfLayout layout = pdfLayout(pdfPath);
    const std::optional<QRectF> feel = wordBox(layout, QStringLiteral("Feel"));
    const std::optional<QRectF> tel = wordBox(layout, QStringLiteral("Tel:"));
    const QRect ink = inkBox(pdfPageImage(pdfPath, dotsPerInch));
    if (!feel || !tel || ink.isEmpty())
        return {};
    const qreal inchesPerTwip = (feel->left() - tel->left()) / 72 / 2280;
    return {ink.left() / qreal(dotsPerInch) - 120 * inchesPerTwip,
            ink.top() / qreal(dotsPerInch) - 120 * inchesPerTwip,
            5220 * inchesPerTwip, 4275 * inchesPerTwip};
}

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
    void aDarkStylePrintsLikePaperAndStaysOnScreen();
    void pagesShowTheWindowsAtTheirOwnSize_data();
    void pagesShowTheWindowsAtTheirOwnSize();
    void pageShowsTheQuoteNotTheMomentOfPrinting();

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

void TestPrintCommand::aDarkStylePrintsLikePaperAndStaysOnScreen()
{
    QVERIFY2(m_server.setUpPrinter(PrinterSetup::DefaultAccepting, queueName, NewJobs::Held), qPrintable(m_server.error()));
    const ApplicationPaletteForTest style(adwaitaDarkPalette());
    frmEnergySavings &window = *m_window;
    showFilledInForPrinting(window);
    frmContact &contact = window.contactWindow();
    const QImage mainBefore = window.grab().toImage();
    const QImage contactBefore = contact.grab().toImage();
    QLabel *address = labelOf(window, "Label13");
    const QColor addressOnScreen = address->palette().color(QPalette::WindowText);
    QVERIFY(addressOnScreen != QColor(0, 0, 255));

    // Whatever the window paints on screen while the print waits for the
    // printer service (on each update request, which only the event loop
    // delivers) shows the screen's colours, never the paper's.
    QList<QColor> paintedAddress;
    const EventWatch paints(window, QEvent::UpdateRequest,
                            [&] { paintedAddress.append(address->palette().color(QPalette::WindowText)); });

    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    // The repaints that the print asked for, if the waits left any.
    QCoreApplication::sendPostedEvents();

    QCOMPARE(m_services->boxes.size(), 1);
    QCOMPARE(m_services->boxes[0].text, QStringLiteral("The form was sent to your default printer."));
    QCOMPARE(window.grab().toImage(), mainBefore);
    QCOMPARE(contact.grab().toImage(), contactBefore);
    QVERIFY(!paintedAddress.isEmpty());
    QCOMPARE(paintedAddress, QList<QColor>(paintedAddress.size(), addressOnScreen));

    const QList<CupsTestServer::Job> jobs = m_server.jobs(queueName);
    QCOMPARE(jobs.size(), 2);
    const QString output = QStringLiteral(PRINT_TEST_OUTPUT_FOLDER);
    const QStringList pages{output + QStringLiteral("/main-window-dark-style.pdf"),
                            output + QStringLiteral("/contact-window-dark-style.pdf")};
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(m_server.printHeldJob(queueName, jobs[i].id), qPrintable(m_server.error()));
        QFile::remove(pages[i]);
        QVERIFY(QFile::copy(m_server.queueOutputFile(), pages[i]));
        const QImage page = pdfPageImage(pages[i], 100);
        QVERIFY2(!page.isNull(), qPrintable(pages[i]));
        // The windows' light grey (#efefef, 0.86) and white, not a dark
        // style's greys (below 0.1).
        const double shade = medianShadeOfImage(page);
        QVERIFY2(shade >= 0.8, qPrintable(QStringLiteral("%1: median shade %2").arg(pages[i]).arg(shade)));
        QVERIFY2(pureBluePixels(page) >= 20, qPrintable(pages[i] + QStringLiteral(": the address is not pure blue")));
    }
}

void TestPrintCommand::pagesShowTheWindowsAtTheirOwnSize_data()
{
    QTest::addColumn<QString>("paper");

    QTest::newRow("A4 paper") << QStringLiteral("A4");
    QTest::newRow("Letter paper") << QStringLiteral("Letter");
}

void TestPrintCommand::pagesShowTheWindowsAtTheirOwnSize()
{
    QFETCH(QString, paper);
    QVERIFY2(m_server.addPdfQueue(queueName, NewJobs::Held), qPrintable(m_server.error()));
    QVERIFY2(m_server.setDefaultPaper(queueName, paper), qPrintable(m_server.error()));
    QVERIFY2(m_server.makeDefault(queueName), qPrintable(m_server.error()));
    showFilledInForPrinting(*m_window);

    QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier);

    const QList<CupsTestServer::Job> jobs = m_server.jobs(queueName);
    QCOMPARE(jobs.size(), 2);
    const QString output = QStringLiteral(PRINT_TEST_OUTPUT_FOLDER "/");
    const QStringList pages{output + QStringLiteral("main-window-on-%1.pdf").arg(paper),
                            output + QStringLiteral("contact-window-on-%1.pdf").arg(paper)};
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(m_server.printHeldJob(queueName, jobs[i].id), qPrintable(m_server.error()));
        QFile::remove(pages[i]);
        QVERIFY(QFile::copy(m_server.queueOutputFile(), pages[i]));
    }

    // Each window at its size in twips (1,440 an inch): the calculator's
    // client area 9,315 x 9,015, 6.469 x 6.260 in; the contact window 5,220
    // x 4,275, 3.625 x 2.969 in. At the top of the printable area, half an
    // inch down, and centred across it, whose margins are equal; within a
    // fiftieth of an inch.
    const int dotsPerInch = 200;
    const QList<QSizeF> windowInches{QSizeF(9315 / 1440.0, 9015 / 1440.0), QSizeF(5220 / 1440.0, 4275 / 1440.0)};
    for (int i = 0; i < 2; ++i) {
        const qreal pageWidth = pdfPageSize(pages[i]).width() / 72;
        const PrintedPlace place = i == 0 ? calculatorOnPage(pages[i], dotsPerInch)
                                          : contactWindowOnPage(pages[i], dotsPerInch);
        const PrintedPlace expected{(pageWidth - windowInches[i].width()) / 2, 0.5,
                                    windowInches[i].width(), windowInches[i].height()};
        const auto near = [](qreal a, qreal b) { return qAbs(a - b) <= 0.02; };
        QVERIFY2(near(place.width, expected.width) && near(place.height, expected.height)
                     && near(place.left, expected.left) && near(place.top, expected.top),
                 qPrintable(pages[i] + QStringLiteral(": ") + describe(place) + QStringLiteral(", not ")
                            + describe(expected)));
    }
}

void TestPrintCommand::pageShowsTheQuoteNotTheMomentOfPrinting()
{
    QVERIFY2(m_server.setUpPrinter(PrinterSetup::DefaultAccepting, queueName, NewJobs::Held), qPrintable(m_server.error()));
    // The text cursor of the box with the focus is there whenever the page is drawn.
    const SteadyTextCursor steady;
    frmEnergySavings &window = *m_window;
    showFilledInForPrinting(window);
    // "boiler" selected in the comments, then "75" of 4.75 in the Rate box,
    // which keeps the focus.
    QPlainTextEdit *comments = commentsOf(window);
    QTextCursor boiler = comments->textCursor();
    boiler.setPosition(10);
    boiler.setPosition(16, QTextCursor::KeepAnchor);
    comments->setTextCursor(boiler);
    QLineEdit *rate = boxOf(window, "txtRate");
    rate->setFocus();
    rate->setSelection(2, 2);
    const MainWindowState before = stateOf(window);

    actionOf(window, "Print")->trigger();

    QVERIFY(stateOf(window) == before);
    QCOMPARE(rate->selectedText(), QStringLiteral("75"));
    QCOMPARE(rate->cursorPosition(), 4);
    QCOMPARE(comments->textCursor().selectedText(), QStringLiteral("boiler"));

    // The same window with the focus and the selections gone, printed again.
    rate->clearFocus();
    QVERIFY(!rate->hasSelectedText());
    QTextCursor unselected = comments->textCursor();
    unselected.clearSelection();
    comments->setTextCursor(unselected);
    actionOf(window, "Print")->trigger();

    const QList<CupsTestServer::Job> jobs = m_server.jobs(queueName);
    QCOMPARE(jobs.size(), 4);
    const QString output = QStringLiteral(PRINT_TEST_OUTPUT_FOLDER "/");
    const QStringList pages{output + QStringLiteral("main-window-mid-edit.pdf"),
                            output + QStringLiteral("main-window-unfocused.pdf")};
    const QList<int> mainWindowJobs{jobs[0].id, jobs[2].id};
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(m_server.printHeldJob(queueName, mainWindowJobs[i]), qPrintable(m_server.error()));
        QFile::remove(pages[i]);
        QVERIFY(QFile::copy(m_server.queueOutputFile(), pages[i]));
    }
    const QString text = pdfText(pages[0]).simplified();
    QVERIFY2(text.contains(QStringLiteral("Quote for boiler house two")), qPrintable(text));
    const QImage midEdit = pdfPageImage(pages[0], 150);
    QVERIFY(!midEdit.isNull());
    QCOMPARE(midEdit, pdfPageImage(pages[1], 150));
}

QTEST_MAIN(TestPrintCommand)
#include "tst_print_command.moc"
