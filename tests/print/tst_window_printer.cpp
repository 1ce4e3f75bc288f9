// The "print window image" service against a real CUPS scheduler: what it
// reports for each state of the printer service, and how the image lands
// on the page.

#include "tests/support/cups_test_server.h"
#include "tests/support/pdf_words.h"
#include "tests/support/steady_text_cursor.h"
#include "ui/services/printing/window_printer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QString queueName = QStringLiteral("testpdf");
const QString jobTitle = QStringLiteral("Window image test");

QString writePdf(const QByteArray &pdf, const QString &name)
{
    QString path = QStringLiteral(PRINT_TEST_OUTPUT_FOLDER "/") + name;
    QDir().mkpath(QStringLiteral(PRINT_TEST_OUTPUT_FOLDER));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(pdf) != pdf.size())
        return {};
    return path;
}

// Where the user left the focus and what is selected when the window is
// printed.
enum class Moment {
    CursorInBox,
    BoxTextSelected,
    BoxPartSelectedBackwards,
    CursorInComments,
    CommentsSelectedUpwardsAndScrolledDown,
    LabelPartSelectedFocusOnButton,
};

// A window with what a user types into and reads: two entry boxes, a
// multi-line box three lines high holding six, a label whose text can be
// selected with the mouse, and a default button.
struct TypingWindow {
    TypingWindow()
    {
        window.setFixedSize(420, 270);
        box->setGeometry(10, 10, 150, 28);
        second->setGeometry(180, 10, 150, 28);
        comments->setGeometry(10, 50, 320, 70);
        comments->setPlainText(QStringLiteral("Quote for boiler house two\nSecond line\nThird line\n"
                                              "Fourth line\nFifth line\nLast line of the quote"));
        results->setGeometry(10, 140, 320, 30);
        results->setTextInteractionFlags(Qt::TextSelectableByMouse);
        button->setGeometry(10, 200, 120, 40);
        button->setAutoDefault(true);
    }

    // The focus and the selections of `moment`.
    void leaveAt(Moment moment)
    {
        switch (moment) {
        case Moment::CursorInBox:
            box->setFocus();
            box->setCursorPosition(2);
            break;
        case Moment::BoxTextSelected:
            box->setFocus();
            box->selectAll();
            break;
        case Moment::BoxPartSelectedBackwards:
            box->setFocus();
            box->setSelection(4, -3);
            break;
        case Moment::CursorInComments: {
            comments->setFocus();
            QTextCursor afterBoiler = comments->textCursor();
            afterBoiler.setPosition(16);
            comments->setTextCursor(afterBoiler);
            break;
        }
        case Moment::CommentsSelectedUpwardsAndScrolledDown: {
            // From "Fifth" in the fifth line up to "boiler" in the first,
            // the text cursor there; then the last three lines scrolled
            // into view.
            comments->setFocus();
            QTextCursor lines = comments->textCursor();
            lines.setPosition(67);
            lines.setPosition(10, QTextCursor::KeepAnchor);
            comments->setTextCursor(lines);
            scrollCommentsToTheEnd();
            break;
        }
        case Moment::LabelPartSelectedFocusOnButton:
            results->setSelection(5, 7);
            button->setFocus(Qt::TabFocusReason);
            break;
        }
    }

    void scrollCommentsToTheEnd() const
    {
        comments->verticalScrollBar()->setValue(comments->verticalScrollBar()->maximum());
    }

    QWidget window;
    QLineEdit *box = new QLineEdit(QStringLiteral("4.75"), &window);
    QLineEdit *second = new QLineEdit(QStringLiteral("365"), &window);
    QPlainTextEdit *comments = new QPlainTextEdit(&window);
    QLabel *results = new QLabel(QStringLiteral("Cost Savings: $6,119.12"), &window);
    QPushButton *button = new QPushButton(QStringLiteral("Calculate"), &window);
};

// What the user would find changed: the focus, the selections, the text
// cursors, the multi-line box's scrolled place.
struct TypingState {
    QWidget *focus = nullptr;
    int boxStart = 0;
    int boxLength = 0;
    int boxCursor = 0;
    int commentsAnchor = 0;
    int commentsCursor = 0;
    int commentsScrolled = 0;
    QString resultsSelected;
    int resultsStart = 0;
    bool operator==(const TypingState &) const = default;
};

TypingState stateOf(const TypingWindow &typing)
{
    return {QApplication::focusWidget(),
            typing.box->selectionStart(),
            typing.box->selectionLength(),
            typing.box->cursorPosition(),
            typing.comments->textCursor().anchor(),
            typing.comments->textCursor().position(),
            typing.comments->verticalScrollBar()->value(),
            typing.results->selectedText(),
            typing.results->selectionStart()};
}

// The application's colours, the same in active and inactive windows, so
// that a window draws alike whether it is the active one or not.
QPalette oneLookForEveryWindow()
{
    QPalette look = QApplication::palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        look.setBrush(QPalette::Inactive, colorRole, look.brush(QPalette::Active, colorRole));
    }
    return look;
}

} // namespace

Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(WindowPrintOutcome)

class TestWindowPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void reportsWhatBecameOfTheJob_data();
    void reportsWhatBecameOfTheJob();
    void pageIsThePrintersDefaultPaper_data();
    void pageIsThePrintersDefaultPaper();
    void widgetWithoutAreaIsNotSent();
    void hiddenWindowIsRenderedAndStaysHidden();
    void imageKeepsTheWindowsSizeOrShrinksToFit_data();
    void imageKeepsTheWindowsSizeOrShrinksToFit();
    void lentLookIsDrawnAndGivenBack_data();
    void lentLookIsDrawnAndGivenBack();
    void pageShowsWhatWasTypedNotTheMoment_data();
    void pageShowsWhatWasTypedNotTheMoment();

private:
    CupsTestServer m_server{QStringLiteral(PRINT_TEST_CUPS_ROOT), qEnvironmentVariable("CUPS_SERVER")};
};

void TestWindowPrinter::initTestCase()
{
    QVERIFY2(!m_server.socketPath().isEmpty(),
             "CUPS_SERVER must name the test scheduler's socket; run this test through ctest");
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

void TestWindowPrinter::init()
{
    m_server.removeQueue(queueName);
}

void TestWindowPrinter::reportsWhatBecameOfTheJob_data()
{
    QTest::addColumn<PrinterSetup>("setup");
    QTest::addColumn<WindowPrintOutcome>("expected");
    QTest::addColumn<int>("jobsQueued");

    QTest::newRow("default queue accepting jobs: printed")
        << PrinterSetup::DefaultAccepting << WindowPrintOutcome::Printed << 1;
    QTest::newRow("no printer installed: no default printer")
        << PrinterSetup::NoPrinter << WindowPrintOutcome::NoDefaultPrinter << 0;
    QTest::newRow("a queue, but none is the default: no default printer")
        << PrinterSetup::QueueNotDefault << WindowPrintOutcome::NoDefaultPrinter << 0;
    QTest::newRow("default queue rejecting jobs: refused")
        << PrinterSetup::DefaultRejecting << WindowPrintOutcome::RefusedByPrinterService << 0;
}

void TestWindowPrinter::reportsWhatBecameOfTheJob()
{
    QFETCH(PrinterSetup, setup);
    QFETCH(WindowPrintOutcome, expected);
    QFETCH(int, jobsQueued);

    QVERIFY2(m_server.setUpPrinter(setup, queueName, NewJobs::Held), qPrintable(m_server.error()));

    QWidget window;
    window.resize(400, 300);
    QLabel label(QStringLiteral("Outcome test"), &window);

    QCOMPARE(printWindowImage(window, jobTitle), expected);

    const QList<CupsTestServer::Job> jobs = m_server.jobs(queueName);
    QCOMPARE(jobs.size(), jobsQueued);
    if (jobsQueued > 0)
        QCOMPARE(jobs.first().title, jobTitle);
}

void TestWindowPrinter::pageIsThePrintersDefaultPaper_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QSizeF>("pagePoints");

    QTest::newRow("queue on A4 paper") << QStringLiteral("A4") << QSizeF(595.3, 841.9);
    QTest::newRow("queue on Letter paper") << QStringLiteral("Letter") << QSizeF(612, 792);
}

void TestWindowPrinter::pageIsThePrintersDefaultPaper()
{
    QFETCH(QString, paper);
    QFETCH(QSizeF, pagePoints);
    QVERIFY2(m_server.addPdfQueue(queueName, NewJobs::Held), qPrintable(m_server.error()));
    QVERIFY2(m_server.setDefaultPaper(queueName, paper), qPrintable(m_server.error()));
    QVERIFY2(m_server.makeDefault(queueName), qPrintable(m_server.error()));
    QWidget window;
    window.resize(400, 300);
    QLabel label(QStringLiteral("Paper test"), &window);

    QCOMPARE(printWindowImage(window, jobTitle), WindowPrintOutcome::Printed);

    const QList<CupsTestServer::Job> jobs = m_server.jobs(queueName);
    QCOMPARE(jobs.size(), 1);
    const QSizeF sent = pdfPageSize(m_server.documentOfJob(jobs.first().id));
    QVERIFY2(qAbs(sent.width() - pagePoints.width()) < 1 && qAbs(sent.height() - pagePoints.height()) < 1,
             qPrintable(QStringLiteral("page of %1 x %2 points").arg(sent.width()).arg(sent.height())));
}

void TestWindowPrinter::widgetWithoutAreaIsNotSent()
{
    QVERIFY2(m_server.setUpPrinter(PrinterSetup::DefaultAccepting, queueName, NewJobs::Held), qPrintable(m_server.error()));
    QWidget window;
    window.resize(400, 300);
    QWidget empty(&window);
    empty.setGeometry(10, 10, 0, 0);

    QCOMPARE(printWindowImage(empty, jobTitle), WindowPrintOutcome::CouldNotRender);
    QVERIFY(m_server.jobs(queueName).isEmpty());
}

void TestWindowPrinter::hiddenWindowIsRenderedAndStaysHidden()
{
    // Never shown: neither polished nor laid out until it is printed.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Laid out while hidden")));
    layout->addWidget(new QLabel(QStringLiteral("Second line of the hidden window")));

    const std::optional<QByteArray> pdf = renderWindowImage(window);
    QVERIFY(pdf);
    QVERIFY(!window.isVisible());

    const QString path = writePdf(*pdf, QStringLiteral("hidden-window.pdf"));
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path).simplified();
    QVERIFY2(text.contains(QStringLiteral("Laid out while hidden")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Second line of the hidden window")), qPrintable(text));
}

void TestWindowPrinter::imageKeepsTheWindowsSizeOrShrinksToFit_data()
{
    QTest::addColumn<QSizeF>("windowInches");
    QTest::addColumn<qreal>("printedWidthPoints");
    QTest::addColumn<qreal>("leftPoints");

    // On A4 (595 x 842 points) with half-inch (36-point) margins: 523 x 770
    // points to print into, starting 36 points from the top left corner.
    // 9,315 x 9,015 twips: 465.75 points wide, (523 - 465.75) / 2 in.
    QTest::newRow("the calculator's size: printed at it")
        << QSizeF(9315 / 1440.0, 9015 / 1440.0) << 465.75 << 36 + 28.625;
    // 5,220 x 4,275 twips: 261 points wide, (523 - 261) / 2 in.
    QTest::newRow("the contact window's size: printed at it")
        << QSizeF(5220 / 1440.0, 4275 / 1440.0) << 261.0 << 36 + 131.0;
    // 1,800 points wide: reduced to the 523 points across.
    QTest::newRow("a window much wider than the page: reduced to its width")
        << QSizeF(25, 3) << 523.0 << 36.0;
    // 1,800 points high: reduced to 770 / 1,800 of its size, 216 x 0.42778 =
    // 92.4 points wide, (523 - 92.4) / 2 in.
    QTest::newRow("a window much higher than the page: reduced to its height")
        << QSizeF(3, 25) << 92.4 << 36 + 215.3;
}

void TestWindowPrinter::imageKeepsTheWindowsSizeOrShrinksToFit()
{
    QFETCH(QSizeF, windowInches);
    QFETCH(qreal, printedWidthPoints);
    QFETCH(qreal, leftPoints);

    // A marker word in the top left and one in the bottom right corner.
    const QSize markerSize(120, 30);
    QWidget window;
    // Its pixels are laid out at the screen's logical DPI, as the windows' twips are.
    const QSize windowSize(qRound(windowInches.width() * window.logicalDpiX()),
                           qRound(windowInches.height() * window.logicalDpiY()));
    window.setFixedSize(windowSize);
    QLabel topLeft(QStringLiteral("TopLeftMarker"), &window);
    topLeft.setGeometry(QRect(QPoint(0, 0), markerSize));
    QLabel bottomRight(QStringLiteral("BottomRightMarker"), &window);
    bottomRight.setGeometry(QRect(QPoint(windowSize.width() - markerSize.width(),
                                         windowSize.height() - markerSize.height()),
                                  markerSize));

    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                         QPageLayout::Point);
    const std::optional<QByteArray> pdf = renderWindowImage(window, a4);
    QVERIFY(pdf);
    const QString path = writePdf(*pdf, QStringLiteral("window-size.pdf"));
    QCOMPARE(pdfPageCount(path), 1);
    const PdfLayout layout = pdfLayout(path);
    QVERIFY(!layout.page.isEmpty());
    const std::optional<QRectF> first = wordBox(layout, QStringLiteral("TopLeftMarker"));
    const std::optional<QRectF> last = wordBox(layout, QStringLiteral("BottomRightMarker"));
    QVERIFY2(first && last, "both marker words are on the page");

    // Both markers moved by the same scale in both directions.
    const qreal scaleAcross = (last->left() - first->left()) / (windowSize.width() - markerSize.width());
    const qreal scaleDown = (last->top() - first->top()) / (windowSize.height() - markerSize.height());
    QVERIFY2(qAbs(scaleAcross / scaleDown - 1.0) < 0.02,
             qPrintable(QStringLiteral("scale across %1, down %2").arg(scaleAcross).arg(scaleDown)));

    // The window's width on paper, and where its left edge (that of the
    // first marker's text) lies, to within a point and a half.
    const qreal printedWidth = scaleAcross * windowSize.width();
    QVERIFY2(qAbs(printedWidth - printedWidthPoints) < 1.5,
             qPrintable(QStringLiteral("%1 points wide").arg(printedWidth)));
    QVERIFY2(qAbs(first->left() - leftPoints) < 1.5,
             qPrintable(QStringLiteral("left edge %1 points in").arg(first->left())));
    // Its top at the top margin: the first marker's text lies in the
    // marker's 30 pixels below it.
    QVERIFY2(first->top() >= 36 - 0.5 && first->top() < 36 + markerSize.height() * scaleDown,
             qPrintable(QStringLiteral("top marker %1 points down").arg(first->top())));
}

void TestWindowPrinter::lentLookIsDrawnAndGivenBack_data()
{
    QTest::addColumn<bool>("ownBackground");
    QTest::addColumn<bool>("insideAWindow");

    QTest::newRow("a window with no colours of its own") << false << false;
    QTest::newRow("a window that sets its own background") << true << false;
    QTest::newRow("the client area inside a window") << false << true;
}

void TestWindowPrinter::lentLookIsDrawnAndGivenBack()
{
    QFETCH(bool, ownBackground);
    QFETCH(bool, insideAWindow);

    QWidget window;
    window.resize(300, 200);
    auto *area = new QWidget(&window);
    area->setGeometry(0, 0, 300, 200);
    QWidget &printed = insideAWindow ? *area : window;
    printed.setAutoFillBackground(true);
    if (ownBackground) {
        QPalette own = printed.palette();
        own.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        printed.setPalette(own);
    }
    new QLabel(QStringLiteral("Drawn in the lent look"), &printed);
    const QPalette before = printed.palette();
    const bool setBefore = printed.testAttribute(Qt::WA_SetPalette);

    QPalette paper;
    const QColor paperColour(0xc0, 0xff, 0xc0);
    paper.setColor(QPalette::Window, paperColour);
    const std::optional<QByteArray> pdf = renderWindowImage(printed, fallbackPageLayout(), paper);
    QVERIFY(pdf);

    // The page shows the lent background...
    const QImage page = pdfPageImage(writePdf(*pdf, QStringLiteral("lent-look.pdf")), 50).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());
    QHash<QRgb, int> counts;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                ++counts[page.pixel(x, y)];
        }
    }
    QVERIFY(!counts.isEmpty());
    QRgb most = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(most))
            most = it.key();
    }
    QCOMPARE(QColor::fromRgb(most), paperColour);
    // ...and the widget has its own palette back: the same colours, the
    // same roles of its own, the others still inherited.
    QCOMPARE(printed.palette(), before);
    QCOMPARE(printed.palette().resolveMask(), before.resolveMask());
    QCOMPARE(printed.testAttribute(Qt::WA_SetPalette), setBefore);
}

void TestWindowPrinter::pageShowsWhatWasTypedNotTheMoment_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QStringList>("textsOnPaper");

    const QString box = QStringLiteral("4.75");
    const QString label = QStringLiteral("Cost Savings: $6,119.12");
    const QString firstLine = QStringLiteral("Quote for boiler house two");
    const QString lastLines = QStringLiteral("Fourth line Fifth line Last line of the quote");
    QTest::newRow("the cursor in an entry box")
        << Moment::CursorInBox << QStringList{box, firstLine, label};
    QTest::newRow("an entry box's text selected, as after a failed calculation")
        << Moment::BoxTextSelected << QStringList{box, firstLine, label};
    QTest::newRow("part of an entry box selected from right to left")
        << Moment::BoxPartSelectedBackwards << QStringList{box, firstLine, label};
    QTest::newRow("the cursor in the multi-line box")
        << Moment::CursorInComments << QStringList{box, firstLine, label};
    QTest::newRow("lines of the multi-line box selected upwards, the box scrolled down from the cursor")
        << Moment::CommentsSelectedUpwardsAndScrolledDown << QStringList{box, lastLines, label};
    QTest::newRow("part of a label selected, the focus on the button by Tab")
        << Moment::LabelPartSelectedFocusOnButton << QStringList{box, firstLine, label};
}

void TestWindowPrinter::pageShowsWhatWasTypedNotTheMoment()
{
    QFETCH(Moment, moment);
    QFETCH(QStringList, textsOnPaper);

    // Whenever the page is drawn, the text cursor of the box with the focus
    // is there to be drawn.
    const SteadyTextCursor steady;
    const QPalette look = oneLookForEveryWindow();

    // The same window that never had the focus or a selection: what paper
    // shows. Shown first, so the window under test is the active one.
    TypingWindow untouched;
    untouched.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&untouched.window));
    TypingWindow typing;
    typing.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&typing.window));
    typing.leaveAt(moment);
    if (moment == Moment::CommentsSelectedUpwardsAndScrolledDown)
        untouched.scrollCommentsToTheEnd();
    const TypingState before = stateOf(typing);
    const QImage onScreen = typing.window.grab().toImage();

    const std::optional<QByteArray> printed = renderWindowImage(typing.window, fallbackPageLayout(), look);
    QVERIFY(printed);

    // On screen, nothing changed.
    QVERIFY(stateOf(typing) == before);
    QCOMPARE(typing.window.grab().toImage(), onScreen);

    const std::optional<QByteArray> expected = renderWindowImage(untouched.window, fallbackPageLayout(), look);
    QVERIFY(expected);
    const QString printedPath = writePdf(*printed, QStringLiteral("typed-at-a-moment.pdf"));
    const QString expectedPath = writePdf(*expected, QStringLiteral("typed-untouched.pdf"));
    const QString text = pdfText(printedPath).simplified();
    for (const QString &typed : std::as_const(textsOnPaper))
        QVERIFY2(text.contains(typed), qPrintable(typed + QStringLiteral(" in: ") + text));
    const QImage page = pdfPageImage(printedPath, 150);
    QVERIFY(!page.isNull());
    QCOMPARE(page, pdfPageImage(expectedPath, 150));
}

QTEST_MAIN(TestWindowPrinter)
#include "tst_window_printer.moc"
