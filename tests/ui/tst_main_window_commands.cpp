// The commands of the calculator window: Calculate, Cost Recovery, Reset,
// the failure reports, Help, Exit and Contact Us, and what closing the
// windows does.

#include "tests/support/main_window_fixture.h"
#include "tests/support/widgets_test_main.h"
#include "ui/windows/twips.h"
#include "ui/windows/window_fonts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

// Works the calculator window through its buttons, boxes and menu, then checks the results panel,
// the entries, the keyboard focus and the contact window. The fixture supplies the window together
// with services that record message boxes and requests to end the program, so a test can click
// Exit or provoke a failure and read the record afterwards. Tests of refused input first put a
// good result in the panel and then require that it survives. Table-driven tests pair a _data
// method with a check that runs once for each row.
class MainWindowCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around each data row, not just around each test method, so
    // the window is opened and closed for every row.
    void init() { m_fixture.open(); }
    void cleanup() { m_fixture.close(); }

    void calculate_data();
    void calculate();
    void costRecovery_data();
    void costRecovery();
    void costRecoveryReplacesTableAndKeepsMultiYearFigures();
    void incompleteEntriesLeaveThePanel_data();
    void incompleteEntriesLeaveThePanel();
    void resetEmptiesBoxesAndKeepsResults();
    void failures_data();
    void failures();
    void commentsHaveNoEffect();
    void resultsPanelIsCopyableNotEditable();
    void longResultsShownWhole_data();
    void longResultsShownWhole();
    void textBeyondTheSmallestSizeScrolls_data();
    void textBeyondTheSmallestSizeScrolls();
    void longPasteIsKeptWhole_data();
    void longPasteIsKeptWhole();
    void help();
    void exitSaysGoodbyeThenEnds();
    void exitWithContactWindowOpen();
    void contactUsTwiceGivesOneWindow();
    void contactWindowTexts();
    void hiddenContactWindowIsShownUnchanged();
    void closingContactWindowLeavesMainWindow();
    void buttonsWorkWithContactWindowOpen();
    void closingMainWindowClosesHiddenContactWindow();
    void closingMainWindowKeepsShownContactWindow();
    void startShowsNoOtherWindow();

private:
    frmEnergySavings &window() { return *m_fixture.window; }
    RecordingWindowServices &services() { return m_fixture.services; }

    MainWindowFixture m_fixture;
};

void MainWindowCommandsTest::calculate_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("panel");

    // 1,000,000 BTU an hour over 24 * 365 hours is 8,760 million BTU. At $10 a million that is
    // $87,600, and divided by 0.80 for the boiler's efficiency it gives $109,500 a year.
    QTest::newRow("first worked example") << QStringList{"1,000,000", "10", "80", "24", "365", ""} << firstExampleTable;
    // 0.15 million BTU * $30 * 16 * 250 = $18,000, and 18,000 / 0.85 = 21,176.4706. The ten-year
    // figure ends in .71, not .70, so it must be multiplied from a yearly figure kept finer than
    // cents.
    QTest::newRow("second worked example")
        << QStringList{"150,000", "30", "85", "16", "250", ""}
        << QStringLiteral("Cost Savings:\nFor One Year:    $21,176.47\nFor 5 Years:      $105,882.35\n"
                          "For 10 Years:      $211,764.71\nFor 15 Years:      $317,647.06");
    // The sixth entry is the cost, which Calculate does not use, so text there must not raise a
    // failure box. Blanks around a number are accepted, whereas blanks alone are refused (see
    // failures_data).
    QTest::newRow("blanks around numbers")
        << QStringList{" 1000000 ", "10", "80", "24", "365", "junk is not read"} << firstExampleTable;
}

void MainWindowCommandsTest::calculate()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, panel);

    m_fixture.fill(entries);
    // Read back before the click, so that a command which tidied the entries, for example by
    // trimming " 1000000 ", would be noticed.
    const QStringList typed = m_fixture.boxTexts();
    buttonOf(window(), "cmdCalc")->click();
    QCOMPARE(resultsOf(window())->text(), panel);
    QCOMPARE(m_fixture.boxTexts(), typed);
    QVERIFY(services().boxes.isEmpty());
}

void MainWindowCommandsTest::costRecovery_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("panel");

    QTest::newRow("first worked example: 2 years")
        << QStringList{"1,000,000", "10", "80", "24", "365", "219,000"} << firstExamplePayback;
    // 50,000 / 21,176.47 = 2.361, shown with two decimals.
    QTest::newRow("second worked example: 2.36 years")
        << QStringList{"150,000", "30", "85", "16", "250", "50,000"}
        << QStringLiteral("The cost of the exchanger will be\nrecovered by the energy savings in: 2.36 years.");
    // A negative cost is a valid number and is not refused: -383,250 / 109,500 = -3.50.
    QTest::newRow("negative cost")
        << QStringList{"1,000,000", "10", "80", "24", "365", "-383,250"}
        << QStringLiteral("The cost of the exchanger will be\nrecovered by the energy savings in: -3.50 years.");
}

void MainWindowCommandsTest::costRecovery()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, panel);

    m_fixture.fill(entries);
    buttonOf(window(), "cmdRecovery")->click();
    QCOMPARE(resultsOf(window())->text(), panel);
    QVERIFY(services().boxes.isEmpty());
}

// Cost Recovery works out the yearly savings anew from the boxes but leaves the figures for
// several years as the last Calculate set them. The rate is changed between the two commands so
// that old and new figures differ.
void MainWindowCommandsTest::costRecoveryReplacesTableAndKeepsMultiYearFigures()
{
    m_fixture.fillFirstExample();
    buttonOf(window(), "cmdCalc")->click();
    const SavingsFigures afterCalculate = window().figures();
    // Twice the rate doubles the yearly savings from $109,500 to $219,000, which equals the cost,
    // hence 1.00 years.
    boxOf(window(), "txtRate")->setText(QStringLiteral("20"));
    buttonOf(window(), "cmdRecovery")->click();
    QCOMPARE(resultsOf(window())->text(),
             QStringLiteral("The cost of the exchanger will be\nrecovered by the energy savings in: 1.00 years."));
    QCOMPARE(window().figures().fiveYears, afterCalculate.fiveYears);
    QCOMPARE(window().figures().fifteenYears, afterCalculate.fifteenYears);
    // The count is in ten-thousandths of a dollar: 219,000 * 10,000 = 2,190,000,000.
    QCOMPARE(window().figures().yearly.count(), qint64(2'190'000'000));
}

void MainWindowCommandsTest::incompleteEntriesLeaveThePanel_data()
{
    QTest::addColumn<bool>("costRecovery");
    QTest::addColumn<int>("emptyBox"); // index into size, rate, efficiency, hours, days, cost

    // The order must match the order in which fill() takes the entries, since the loop index
    // becomes the index of the box to empty.
    const char *names[] = {"size", "rate", "efficiency", "hours", "days"};
    for (int i = 0; i < 5; ++i) {
        QTest::newRow(qPrintable(QStringLiteral("Calculate without %1").arg(QLatin1String(names[i])))) << false << i;
        QTest::newRow(qPrintable(QStringLiteral("Cost Recovery without %1").arg(QLatin1String(names[i])))) << true << i;
    }
    // The cost has a row for Cost Recovery alone, because Calculate works without it.
    QTest::newRow("Cost Recovery without cost") << true << 5;
}

// An empty box makes either command do nothing: no message, no change to the panel or figures, and
// no move of the focus. This differs from a box holding only blanks, which is reported as not a
// number.
void MainWindowCommandsTest::incompleteEntriesLeaveThePanel()
{
    QFETCH(bool, costRecovery);
    QFETCH(int, emptyBox);

    // The panel first gets the second example's result, while the boxes are later filled from the
    // first. A command that computed in spite of the empty box would therefore show other figures.
    m_fixture.fill({"150,000", "30", "85", "16", "250", "50,000"});
    buttonOf(window(), "cmdCalc")->click();
    const QString before = resultsOf(window())->text();
    const SavingsFigures figures = window().figures();

    m_fixture.fillFirstExample();
    QStringList entries = m_fixture.boxTexts();
    entries[emptyBox].clear();
    // boxTexts() returns one text more than the six entries, so the list is cut for fill() but
    // compared whole below.
    m_fixture.fill(entries.first(6));
    // click() on a button does not itself move the focus, so a change seen afterwards would come
    // from the command. In the row without days the focus is already on the empty box, so the
    // other rows are the ones that can show a jump to it.
    boxOf(window(), "txtDays")->setFocus();

    (costRecovery ? buttonOf(window(), "cmdRecovery") : buttonOf(window(), "cmdCalc"))->click();
    QCOMPARE(resultsOf(window())->text(), before);
    QCOMPARE(window().figures(), figures);
    QCOMPARE(m_fixture.boxTexts(), entries);
    QCOMPARE(QApplication::focusWidget(), boxOf(window(), "txtDays"));
    QVERIFY(services().boxes.isEmpty());
}

// Reset clears what was typed, comments included, and puts the cursor in the first box. The panel
// and the figures behind it stay until another command replaces them.
void MainWindowCommandsTest::resetEmptiesBoxesAndKeepsResults()
{
    m_fixture.fillFirstExample();
    commentsOf(window())->setPlainText(QStringLiteral("call back on Monday"));
    buttonOf(window(), "cmdCalc")->click();
    const SavingsFigures figures = window().figures();
    boxOf(window(), "txtCost")->setFocus();

    buttonOf(window(), "cmdReset")->click();
    // Seven null strings. Qt compares a null QString equal to an empty one, so cleared boxes
    // match.
    QCOMPARE(m_fixture.boxTexts(), QStringList(7));
    QCOMPARE(QApplication::focusWidget(), boxOf(window(), "txtSize"));
    QCOMPARE(resultsOf(window())->text(), firstExampleTable);
    QCOMPARE(window().figures(), figures);
}

void MainWindowCommandsTest::failures_data()
{
    QTest::addColumn<bool>("costRecovery");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focusBox");

    // The advice follows the "must be a number" messages only. The zero and overflow messages
    // below are spelled out in full, as other advice applies to them.
    const QString retype = QStringLiteral("\r\nPlease type a number without letters or other signs.");
    QTest::newRow("size is not a number")
        << false << QStringList{"150 kBTU", "30", "85", "16", "250", ""}
        << QStringLiteral("\"Size of Exchanger (BTU/hour)\" must be a number.") + retype << "txtSize";
    // Blanks are not the same as an empty box: the box holds something, so the entry is reported
    // instead of being passed over.
    QTest::newRow("rate is blanks")
        << false << QStringList{"150000", "   ", "85", "16", "250", ""}
        << QStringLiteral("\"Rate of Energy ($/1,000,000 BTU)\" must be a number.") + retype << "txtRate";
    QTest::newRow("efficiency is not a number")
        << false << QStringList{"150000", "30", "8x", "16", "250", ""}
        << QStringLiteral("\"Boiler efficiency (%)\" must be a number.") + retype << "txtEfficiency";
    QTest::newRow("hours is not a number")
        << false << QStringList{"150000", "30", "85", "--", "250", ""}
        << QStringLiteral("\"Number of hours running per day\" must be a number.") + retype << "txtHours";
    // Qt's own conversion from text to double accepts "nan" as a value, so success of such a
    // conversion is not enough to call an entry a number.
    QTest::newRow("days is not a number")
        << false << QStringList{"150000", "30", "85", "16", "nan", ""}
        << QStringLiteral("\"Number of days used per year\" must be a number.") + retype << "txtDays";
    // Grouping commas are accepted, as "50,000" shows elsewhere, but a currency sign is not.
    QTest::newRow("cost is not a number")
        << true << QStringList{"150000", "30", "85", "16", "250", "$50,000"}
        << QStringLiteral("\"Cost of Exchanger\" must be a number.") + retype << "txtCost";
    // The efficiency is the divisor of the savings, so zero is refused even by Calculate, while
    // zero hours matter only once a cost is divided by the savings.
    QTest::newRow("efficiency is zero")
        << false << QStringList{"150000", "30", "0", "16", "250", ""}
        << QStringLiteral("\"Boiler efficiency (%)\" must not be zero.") << "txtEfficiency";
    QTest::newRow("zero yearly savings from zero hours")
        << true << QStringList{"150000", "30", "85", "0", "250", "50000"}
        << QStringLiteral("The yearly savings are zero, so the cost of the exchanger is never recovered.\r\n"
                          "\"Number of hours running per day\" must not be zero.")
        << "txtHours";
    // No entry is zero here, but 1 * 0.001 / 1,000,000 is a billionth of a dollar, which vanishes
    // at ten-thousandths of a dollar. No single box is to blame, so the message and the focus
    // begin with the first.
    QTest::newRow("zero yearly savings from a tiny product")
        << true << QStringList{"1", "0.001", "100", "1", "1", "50000"}
        << QStringLiteral("The yearly savings are zero, so the cost of the exchanger is never recovered.\r\n"
                          "Please check the entries, beginning with \"Size of Exchanger (BTU/hour)\".")
        << "txtSize";
    // 1e300 * 1e300 would be 1e600, while a double ends near 1.8e308, so the product becomes
    // infinite.
    QTest::newRow("savings beyond a double")
        << false << QStringList{"1e300", "1e300", "85", "16", "250", ""}
        << QStringLiteral("The savings are too large to compute.\r\n"
                          "Please check the entries, beginning with \"Size of Exchanger (BTU/hour)\".")
        << "txtSize";
    // The yearly savings are 1e18 * 24 * 365 = 8.76e21 dollars. That fits a double, but a 64-bit
    // count of ten-thousandths ends near 9.22e14 dollars, so this is a separate limit from the row
    // above.
    QTest::newRow("savings beyond the currency range")
        << false << QStringList{"1e18", "1e6", "100", "24", "365", ""}
        << QStringLiteral("The savings are too large to compute.\r\n"
                          "Please check the entries, beginning with \"Size of Exchanger (BTU/hour)\".")
        << "txtSize";
}

// A refused entry gives exactly one box, keeps the panel and everything typed, and takes the user
// to the entry to correct.
void MainWindowCommandsTest::failures()
{
    QFETCH(bool, costRecovery);
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, focusBox);

    m_fixture.fill({"150,000", "30", "85", "16", "250", "50,000"});
    buttonOf(window(), "cmdCalc")->click();
    const QString before = resultsOf(window())->text();
    QVERIFY(!before.isEmpty());

    m_fixture.fill(entries);
    commentsOf(window())->setPlainText(QStringLiteral("kept"));
    const QStringList typed = m_fixture.boxTexts();
    // The focus starts on a button, outside the entry boxes, so finding it in the expected box
    // afterwards proves that the command moved it.
    buttonOf(window(), "cmdCalc")->setFocus();
    (costRecovery ? buttonOf(window(), "cmdRecovery") : buttonOf(window(), "cmdCalc"))->click();

    QCOMPARE(services().boxes.size(), 1);
    const RecordingWindowServices::Box box = services().boxes.first();
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, MessageIcon::Exclamation);
    QCOMPARE(box.caption, QString()); // the application title
    QCOMPARE(resultsOf(window())->text(), before);
    QCOMPARE(m_fixture.boxTexts(), typed);
    auto *expectedFocus = window().findChild<QLineEdit *>(focusBox);
    QCOMPARE(QApplication::focusWidget(), expectedFocus);
    // The whole entry is selected, so the user's next keystroke replaces it.
    QCOMPARE(expectedFocus->selectedText(), expectedFocus->text());
}

void MainWindowCommandsTest::commentsHaveNoEffect()
{
    m_fixture.fillFirstExample();
    // The text would fail as a number, overflow or divide by zero if either command tried to read
    // it.
    commentsOf(window())->setPlainText(QStringLiteral("1e999 / 0 and nan"));
    buttonOf(window(), "cmdCalc")->click();
    QCOMPARE(resultsOf(window())->text(), firstExampleTable);
    buttonOf(window(), "cmdRecovery")->click();
    QCOMPARE(resultsOf(window())->text(), firstExamplePayback);
    QVERIFY(services().boxes.isEmpty());
}

void MainWindowCommandsTest::resultsPanelIsCopyableNotEditable()
{
    m_fixture.fillFirstExample();
    buttonOf(window(), "cmdCalc")->click();
    QLabel *panel = resultsOf(window());
    QVERIFY(panel->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(!(panel->textInteractionFlags() & Qt::TextEditable));

    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    // "Cost Savings:" is 13 characters long, so the selection ends just before the line break.
    panel->setSelection(0, 13);
    QCOMPARE(panel->selectedText(), QStringLiteral("Cost Savings:"));
    QTest::keyClick(panel, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Cost Savings:"));

    // Sent straight to the panel, with part of its text still selected: in an editable field these
    // keys would replace the selection.
    QTest::keyClicks(panel, QStringLiteral("xyz"));
    QTest::keyClick(panel, Qt::Key_Backspace);
    QCOMPARE(panel->text(), firstExampleTable);
}

namespace {

// The rows of `image` (in device pixels) between `top` and `bottom` that hold
// dark ink in the columns between `left` and `right`, as runs: one run a line
// of text.
QList<QPair<int, int>> inkRuns(const QImage &image, int left, int top, int right, int bottom, QRect *ink)
{
    QList<QPair<int, int>> runs;
    bool inRun = false;
    for (int y = top; y < bottom; ++y) {
        bool dark = false;
        for (int x = left; x < right; ++x) {
            // The scan goes on to the end of the row after the first dark pixel, because each dark
            // pixel also widens `ink`, whose right edge the caller checks.
            if (qGray(image.pixel(x, y)) < 128) {
                dark = true;
                *ink |= QRect(x, y, 1, 1);
            }
        }
        // A run opens at the first dark row after a blank one and grows until the next blank row.
        // Dark rows 4 to 9 and 14 to 20, for example, give {4, 9} and {14, 20}, that is, two lines
        // of text.
        if (dark && !inRun)
            runs.append({y, y});
        if (dark)
            runs.last().second = y;
        inRun = dark;
    }
    return runs;
}

} // namespace

void MainWindowCommandsTest::longResultsShownWhole_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("costRecovery");
    // `lines` counts the lines of the text itself, and `shownLines` the bands seen on the screen,
    // which are more where a line is wrapped.
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("shownLines");
    QTest::addColumn<bool>("layoutFont");

    QTest::newRow("ordinary figures: the layout's font")
        << QStringList{"1,000,000", "10", "80", "24", "365", ""} << false << 5 << 5 << true;
    QTest::newRow("payback: the layout's font, its long line wrapped")
        << QStringList{"1,000,000", "10", "80", "24", "365", "219,000"} << true << 2 << 3 << true;
    // The yearly savings are 1000 * 1 / 1,000,000 = $0.001, so the payback is 1e14 / 0.001 = 1e17
    // years. The number is long, yet two bands still hold the second line.
    QTest::newRow("payback of a long time: still wrapped in the layout's font")
        << QStringList{"1000", "1", "100", "1", "1", "100000000000000"} << true << 2 << 3 << true;
    // The yearly savings are $10,950,000,000, so the 15-year line has to show $164,250,000,000.00,
    // too wide for the layout's font.
    QTest::newRow("size 100000000000: the 15-year line is seen too")
        << QStringList{"100000000000", "10", "80", "24", "365", ""} << false << 5 << 5 << false;
    // The yearly savings are 5.475e13 dollars and fifteen years give 8.2125e14, still below the
    // limit of about 9.22e14, so no failure box may appear.
    QTest::newRow("savings near the largest amount of money")
        << QStringList{"500000000000000", "10", "80", "24", "365", ""} << false << 5 << 5 << false;
}

void MainWindowCommandsTest::longResultsShownWhole()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, costRecovery);
    QFETCH(int, lines);
    QFETCH(int, shownLines);
    QFETCH(bool, layoutFont);

    m_fixture.fill(entries);
    (costRecovery ? buttonOf(window(), "cmdRecovery") : buttonOf(window(), "cmdCalc"))->click();
    QVERIFY(services().boxes.isEmpty());

    ResultsPanel *panel = resultsOf(window());
    const QStringList shown = panel->text().split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), lines);
    // The box keeps its place and size.
    QCOMPARE(panel->size(), twipsSize(4815, 2055, logicalDpiOf(window())));

    // The same font, at the layout's size where the text fits, else smaller
    // but not below the readable floor.
    const QFont layout = windowFont(FontFamily::arial(), 14.25);
    const QFont font = panel->font();
    QCOMPARE(font.family(), layout.family());
    QCOMPARE(font.bold(), false);
    if (layoutFont) {
        QCOMPARE(font, layout);
    } else {
        QVERIFY2(font.pointSizeF() < 14.25, qPrintable(QString::number(font.pointSizeF())));
        QVERIFY2(font.pointSizeF() >= 9.0, qPrintable(QString::number(font.pointSizeF())));
        // Just small enough: a quarter point larger, some line would not fit
        // on one line or the lines not in the box.
        QFont larger = font;
        // Being small enough is not sufficient, since a panel that dropped straight to 9 points
        // would pass that. Measuring a quarter point larger shows that the panel gave up no more
        // size than it needed to.
        larger.setPointSizeF(font.pointSizeF() + 0.25);
        const QFontMetricsF metrics(larger, panel);
        // The indent is taken off the left and top only, so the text may use the full width and
        // height beyond it.
        const QRect area = panel->contentsRect().adjusted(panel->indent(), panel->indent(), 0, 0);
        qreal widest = 0;
        for (const QString &line : shown)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // Either limit may be the one that stopped the font from growing: the widest line against
        // the width, or all lines together against the height.
        QVERIFY(widest > area.width() || metrics.lineSpacing() * lines > area.height());
    }
    QVERIFY(!panel->isScrolling());

    // What the user sees: one band of ink a line (each line on one line once
    // the font is smaller), all of them inside the frame, none of them
    // reaching its right side.
    const QImage image = panel->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // grab() gives an image in device pixels, so the frame's two pixels are scaled too: at a ratio
    // of 1.5, three columns are skipped on each side.
    const int frame = qCeil(2 * ratio);
    QRect ink;
    const auto runs = inkRuns(image, frame, frame, image.width() - frame, image.height() - frame, &ink);
    QCOMPARE(runs.size(), shownLines);
    // One pixel stricter than the area scanned. At a ratio of 1 the last column scanned is width -
    // 3, and it must be blank, so text cut off at the frame is caught.
    QVERIFY2(ink.right() < image.width() - qCeil(3 * ratio),
             qPrintable(QStringLiteral("ink to column %1 of %2").arg(ink.right()).arg(image.width())));
    QVERIFY(ink.bottom() < image.height() - frame);
}

void MainWindowCommandsTest::textBeyondTheSmallestSizeScrolls_data()
{
    QTest::addColumn<QString>("text");

    QStringList manyLines;
    // Thirty lines are too many for the box's height even at the smallest font, which forces
    // scrolling downwards.
    for (int i = 1; i <= 30; ++i)
        manyLines.append(QStringLiteral("For %1 Years:      $1,095,000.00").arg(i));
    QTest::newRow("thirty lines") << manyLines.join(QStringLiteral("\r\n"));
    // The digits contain no blank at which the line could be broken, so this row forces scrolling
    // sideways.
    QTest::newRow("one line of 300 digits") << QString(300, QLatin1Char('9'));
}

void MainWindowCommandsTest::textBeyondTheSmallestSizeScrolls()
{
    QFETCH(QString, text);

    ResultsPanel *panel = resultsOf(window());
    // The text is handed to the panel directly, as no entries would lead the commands to text of
    // this shape.
    panel->showResults(text);
    // The panel turns each "\r\n" into "\n", so the expected text is converted in the same way
    // before it is compared.
    const QString shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(panel->text(), shown);
    QCOMPARE(panel->font().pointSizeF(), 9.0);
    QVERIFY(panel->isScrolling());

    // Inside the frame, a scrolling view of the whole text at that size.
    QScrollArea *view = panel->scrollArea();
    QVERIFY(view->isVisible());
    QCOMPARE(view->geometry(), panel->contentsRect());
    auto *content = qobject_cast<QLabel *>(view->widget());
    QVERIFY(content);
    QCOMPARE(content->text(), shown);
    QCOMPARE(content->font().pointSizeF(), 9.0);
    // Every line and every character can be scrolled into view.
    const QFontMetricsF metrics(content->font(), content);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    qreal widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // A scroll bar's maximum plus the viewport's size is the extent that can be reached: a maximum
    // of 260 with a viewport 100 high covers 360 pixels. It must be no less than the height of all
    // lines.
    QVERIFY(view->verticalScrollBar()->maximum() + view->viewport()->height() >= metrics.height() * lines.size());
    QVERIFY(view->horizontalScrollBar()->maximum() + view->viewport()->width() >= widest);
    QCOMPARE(panel->size(), twipsSize(4815, 2055, logicalDpiOf(window())));

    // An ordinary result afterwards: no scrolling, the layout's font again.
    m_fixture.fillFirstExample();
    // The same panel must leave scrolling again, so neither the small font nor the scrolling view
    // may linger after a long text.
    buttonOf(window(), "cmdCalc")->click();
    QCOMPARE(panel->text(), firstExampleTable);
    QVERIFY(!panel->isScrolling());
    QCOMPARE(panel->font(), windowFont(FontFamily::arial(), 14.25));
}

void MainWindowCommandsTest::longPasteIsKeptWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("costRecovery");
    QTest::addColumn<QString>("panel");

    // A QLineEdit holds at most 32,767 characters unless told otherwise. At that limit a paste of
    // 40,000 blanks and a number would lose its digits, which stand at the very end.
    const QString blanks(40000, QLatin1Char(' '));
    // $5 instead of $10 halves the first example's savings: 109,500 / 2 = 54,750.
    QTest::newRow("txtRate: 40,000 blanks and a 5")
        << "txtRate" << blanks + QStringLiteral("5") << false
        << QStringLiteral("Cost Savings:\nFor One Year:    $54,750.00\nFor 5 Years:      $273,750.00\n"
                          "For 10 Years:      $547,500.00\nFor 15 Years:      $821,250.00");
    QTest::newRow("txtSize: 40,000 blanks and 1000000")
        << "txtSize" << blanks + QStringLiteral("1000000") << false << firstExampleTable;
    QTest::newRow("txtCost: 40,000 blanks and 219000")
        << "txtCost" << blanks + QStringLiteral("219000") << true << firstExamplePayback;
    QTest::newRow("txtComments: 40,001 characters")
        << "txtComments" << QString(40001, QLatin1Char('x')) << false << firstExampleTable;
}

void MainWindowCommandsTest::longPasteIsKeptWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(bool, costRecovery);
    QFETCH(QString, panel);

    m_fixture.fillFirstExample();
    auto *entry = window().findChild<QWidget *>(box);
    QVERIFY(entry);
    // A paste goes in at the cursor, so the example's entry is removed first, or it would be mixed
    // with the pasted number.
    if (auto *line = qobject_cast<QLineEdit *>(entry))
        line->clear();
    QGuiApplication::clipboard()->setText(pasted);
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);

    const QString kept = qobject_cast<QLineEdit *>(entry) ? qobject_cast<QLineEdit *>(entry)->text()
                                                           : qobject_cast<QPlainTextEdit *>(entry)->toPlainText();
    // The sizes are compared first, so that a cut paste fails with two short numbers and not with
    // 40,000 characters of text.
    QCOMPARE(kept.size(), pasted.size());
    QCOMPARE(kept, pasted);

    (costRecovery ? buttonOf(window(), "cmdRecovery") : buttonOf(window(), "cmdCalc"))->click();
    QVERIFY(services().boxes.isEmpty());
    QCOMPARE(resultsOf(window())->text(), panel);
}

// Help only informs: the entries, the results and the focus are the same afterwards, and the
// program is not asked to end.
void MainWindowCommandsTest::help()
{
    m_fixture.fillFirstExample();
    buttonOf(window(), "cmdCalc")->click();
    boxOf(window(), "txtHours")->setFocus();
    const QStringList typed = m_fixture.boxTexts();

    buttonOf(window(), "cmdHelp")->click();
    QCOMPARE(services().boxes.size(), 1);
    const RecordingWindowServices::Box box = services().boxes.first();
    QCOMPARE(box.caption, QStringLiteral("Help - Average Values"));
    QCOMPARE(box.icon, MessageIcon::Information);
    QCOMPARE(box.text, QStringLiteral("The average values are as follows:\r\nRate of Energy: 30-60\r\n"
                                      "Boiler Efficiency: 90\r\nNumber of hours: 24\r\nNumber of days: 365"));
    QCOMPARE(m_fixture.boxTexts(), typed);
    QCOMPARE(resultsOf(window())->text(), firstExampleTable);
    QCOMPARE(QApplication::focusWidget(), boxOf(window(), "txtHours"));
    QCOMPARE(services().endProgramCalls, 0);
}

void MainWindowCommandsTest::exitSaysGoodbyeThenEnds()
{
    // Starts at -1, a value no count can have, so the check for 0 below also fails if the hook
    // never ran.
    int endCallsWhileBoxShown = -1;
    // Runs while the goodbye box is up. No request to end may have been made by then, or the
    // program could end before the user has read the text.
    services().whileBoxShown = [&] { endCallsWhileBoxShown = services().endProgramCalls; };

    buttonOf(window(), "cmdExit")->click();
    QCOMPARE(services().boxes.size(), 1);
    const RecordingWindowServices::Box box = services().boxes.first();
    QCOMPARE(box.caption, QStringLiteral("Thank You"));
    QCOMPARE(box.icon, MessageIcon::Exclamation);
    QCOMPARE(box.text, QStringLiteral("Thank you for considering Brenholm.\r\nWe hope that this program was helpful.\r\n"
                                      "Have a nice day!"));
    QCOMPARE(endCallsWhileBoxShown, 0);
    QCOMPARE(services().endProgramCalls, 1);
}

// A contact window on the screen neither holds up Exit nor adds a question: there is still one box
// and one request to end.
void MainWindowCommandsTest::exitWithContactWindowOpen()
{
    actionOf(window(), "Contact")->trigger();
    QVERIFY(window().existingContactWindow());
    buttonOf(window(), "cmdExit")->click();
    QCOMPARE(services().boxes.size(), 1);
    QCOMPARE(services().endProgramCalls, 1);
}

void MainWindowCommandsTest::contactUsTwiceGivesOneWindow()
{
    actionOf(window(), "Contact")->trigger();
    QPointer<frmContact> first = window().existingContactWindow();
    QVERIFY(first);
    QVERIFY(QTest::qWaitForWindowActive(first));
    // The main window is made active again, so that the second command has to bring the contact
    // window forward and cannot pass because it was in front already.
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));

    actionOf(window(), "Contact")->trigger();
    QCOMPARE(window().existingContactWindow(), first.data());
    QVERIFY(QTest::qWaitForWindowActive(first));
    // Counted among all top-level windows, since a second contact window that the main window did
    // not keep track of would escape the pointer comparison above.
    int contactWindows = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        contactWindows += qobject_cast<frmContact *>(top) ? 1 : 0;
    QCOMPARE(contactWindows, 1);
}

void MainWindowCommandsTest::contactWindowTexts()
{
    actionOf(window(), "Contact")->trigger();
    frmContact *contact = window().existingContactWindow();
    QCOMPARE(labelOf(*contact, "Label1")->text(), QStringLiteral("Feel free to contact us for any Questions, Queries, or Comments."));
    QVERIFY(labelOf(*contact, "Label2")->text().startsWith(QStringLiteral("Brenholm ")));
    // Checks the shape of the line and not the exact numbers; the anchors require the three parts
    // together, in this order, with nothing before or after them.
    QVERIFY(labelOf(*contact, "Label3")->text().contains(QRegularExpression(
        QStringLiteral("^Tel: \\(\\d{3}\\) 555-01\\d\\d Fax: \\(\\d{3}\\) 555-01\\d\\d E-Mail: \\S+@\\S*example\\.com$"))));
    for (QLabel *label : {labelOf(*contact, "Label1"), labelOf(*contact, "Label2"), labelOf(*contact, "Label3"), labelOf(*contact, "Label4")}) {
        QVERIFY(label->wordWrap());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

void MainWindowCommandsTest::hiddenContactWindowIsShownUnchanged()
{
    // As printing does: the window is made but not shown.
    frmContact *hidden = &window().contactWindow();
    QVERIFY(!hidden->isVisible());
    const QString address = labelOf(*hidden, "Label2")->text();
    const QSize size = hidden->size();

    actionOf(window(), "Contact")->trigger();
    QCOMPARE(window().existingContactWindow(), hidden);
    QVERIFY(hidden->isVisible());
    QCOMPARE(labelOf(*hidden, "Label2")->text(), address);
    // Showing the window must not lay it out afresh, so its size from before it was shown still
    // holds.
    QCOMPARE(hidden->size(), size);
}

void MainWindowCommandsTest::closingContactWindowLeavesMainWindow()
{
    m_fixture.fillFirstExample();
    buttonOf(window(), "cmdCalc")->click();
    const QStringList typed = m_fixture.boxTexts();

    actionOf(window(), "Contact")->trigger();
    // A QPointer becomes null when its object is destroyed, so the window's end can be observed
    // without touching a dangling pointer.
    QPointer<frmContact> contact = window().existingContactWindow();
    QVERIFY(QTest::qWaitForWindowActive(contact));
    contact->close();
    QTRY_VERIFY(contact.isNull()); // destroyed on close

    QVERIFY(window().isVisible());
    QCOMPARE(m_fixture.boxTexts(), typed);
    QCOMPARE(resultsOf(window())->text(), firstExampleTable);

    // Contact Us must work again after the close, which needs a new window, as the first no longer
    // exists.
    actionOf(window(), "Contact")->trigger();
    QVERIFY(window().existingContactWindow());
    QVERIFY(window().existingContactWindow()->isVisible());
}

void MainWindowCommandsTest::buttonsWorkWithContactWindowOpen()
{
    actionOf(window(), "Contact")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(window().existingContactWindow()));
    m_fixture.fillFirstExample();
    QTest::mouseClick(buttonOf(window(), "cmdCalc"), Qt::LeftButton);
    QCOMPARE(resultsOf(window())->text(), firstExampleTable);
}

// A contact window that was made but never shown offers the user nothing to close, so it has to go
// along with the main window.
void MainWindowCommandsTest::closingMainWindowClosesHiddenContactWindow()
{
    QPointer<frmContact> contact = &window().contactWindow();
    QVERIFY(window().close());
    QTRY_VERIFY(contact.isNull());
}

// The opposite case to the hidden window: one the user can see stays open until the user closes
// it.
void MainWindowCommandsTest::closingMainWindowKeepsShownContactWindow()
{
    actionOf(window(), "Contact")->trigger();
    QPointer<frmContact> contact = window().existingContactWindow();
    QVERIFY(window().close());
    // Lets queued events and deferred deletions run, so a contact window already marked for
    // deletion would be gone before the checks below.
    QTest::qWait(0);
    QVERIFY(contact);
    QVERIFY(contact->isVisible());
}

void MainWindowCommandsTest::startShowsNoOtherWindow()
{
    QVERIFY(!window().existingContactWindow());
    QStringList visible;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // Hidden top-level windows may exist without harm, so only those on the screen are listed.
        // Comparing names and not a count tells which window is the extra one when this fails.
        if (top->isVisible())
            visible.append(top->objectName());
    }
    QCOMPARE(visible, QStringList{QStringLiteral("frmEnergySavings")});
}

ENERGY_WIDGETS_TEST_MAIN(MainWindowCommandsTest)
#include "tst_main_window_commands.moc"
