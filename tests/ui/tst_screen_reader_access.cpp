// What the calculator and contact windows tell screen readers beyond the
// names and roles of their controls: the notices they announce (results,
// payback, Reset, the empty box that stops a calculation), entry boxes read
// whole, and the contact details as the contact window's description. Read
// through Qt's accessibility interfaces, as the platform's bridge reads them.

#include "resources/company_details.h"
#include "tests/support/main_window_fixture.h"

#include <QAccessible>
#include <QEvent>
#include <QAccessibleTextInterface>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <utility>

namespace {

// Records what the window's notice for screen readers says each time it
// appears. A notification is announced as it is shown (the accessibility
// bridge reports the show); the platform of these tests runs no bridge, so
// the showing itself is watched.
class NoticeWatch : public QObject
{
public:
    // QObject drops the filter when either side is destroyed, so the watch may go before the
    // notice does, as in cleanup().
    explicit NoticeWatch(QWidget *notice) : m_notice(notice) { notice->installEventFilter(this); }

    // One entry for each time the notice is shown, in order. A text changed while the notice stays
    // visible adds nothing.
    QStringList announced;
    // Collected here because a failed check inside the event filter could not end the running
    // test; cleanup() compares the list with an empty one.
    QStringList roleErrors;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The name is read at the moment of the show, so the window must set the text before it
        // shows the notice; a text set afterwards would be recorded as the old one.
        if (watched == m_notice && event->type() == QEvent::Show) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_notice);
            if (accessible == nullptr || accessible->role() != QAccessible::Notification)
                roleErrors.append(QStringLiteral("shown without the role of a notification"));
            else
                announced.append(accessible->text(QAccessible::Name));
        }
        // False passes the event on, so watching does not change how the notice behaves.
        return false;
    }

private:
    QWidget *m_notice;
};

} // namespace

// Every test gets a newly opened window and a new watch from init(), acts on the window through
// its controls or accessibility interfaces, and compares what was announced with what is on
// screen. Role errors gathered during the test are judged in cleanup().
class ScreenReaderAccessTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The window has to exist before its notice can be found. Watching starts only afterwards,
        // so a notice shown during opening would not be counted.
        m_fixture.open();
        auto *notice = window().findChild<QWidget *>(QStringLiteral("screenReaderNotice"));
        QVERIFY(notice);
        m_watch = std::make_unique<NoticeWatch>(notice);
    }
    void cleanup()
    {
        // The watch is missing when init() stopped at its QVERIFY.
        if (m_watch)
            QCOMPARE(m_watch->roleErrors, QStringList());
        // Dropped before the window closes, as it holds a plain pointer to a widget of that
        // window.
        m_watch.reset();
        m_fixture.close();
    }

    void noticeIsInvisibleAndTakesNoFocus();
    void commandsAnnounceWithoutMovingFocus_data();
    void commandsAnnounceWithoutMovingFocus();
    void emptyBoxIsToldAndNothingVisibleChanges_data();
    void emptyBoxIsToldAndNothingVisibleChanges();
    void resetIsAnnouncedWithFocusInSize_data();
    void resetIsAnnouncedWithFocusInSize();
    void failureBoxIsNoNotice();
    void entryBoxTextIsOneAttributeRun_data();
    void entryBoxTextIsOneAttributeRun();
    void entryBoxEditedThroughAccessibilityKeepsItsRules_data();
    void entryBoxEditedThroughAccessibilityKeepsItsRules();
    void contactWindowDescribesItsDetails();

private:
    // Valid only while the fixture is open, that is between init() and cleanup().
    frmEnergySavings &window() { return *m_fixture.window; }
    QPushButton *button(const QString &name) { return window().findChild<QPushButton *>(name); }
    static QWidget *focused() { return QApplication::focusWidget(); }

    // A reference, not a copy, so a test can clear the list to discard notices caused by its own
    // preparation.
    QStringList &announced() { return m_watch->announced; }

    MainWindowFixture m_fixture;
    std::unique_ptr<NoticeWatch> m_watch;
};

void ScreenReaderAccessTest::noticeIsInvisibleAndTakesNoFocus()
{
    m_fixture.fillFirstExample();
    // A calculation brings the notice up, so the checks below meet it while shown: visible to
    // accessibility, yet with an empty size and so nothing to paint.
    buttonOf(window(), "cmdCalc")->click();
    auto *notice = window().findChild<QWidget *>(QStringLiteral("screenReaderNotice"));
    QVERIFY(notice->isVisible());
    QVERIFY(notice->size().isEmpty());
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    // Tab still visits the twelve stops only.
    QStringList visited;
    // Twelve presses go once round: the first leads to txtRate and the last comes back to txtSize.
    // A notice that took part in the tab order would push a name out of place. Each key goes to
    // the widget focused at that moment.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        visited.append(focused()->objectName());
    }
    QCOMPARE(visited, QStringList({"txtRate", "txtEfficiency", "txtHours", "txtDays", "txtCost", "txtComments",
                                   "cmdCalc", "cmdRecovery", "cmdReset", "cmdHelp", "cmdExit", "txtSize"}));
}

void ScreenReaderAccessTest::commandsAnnounceWithoutMovingFocus_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("notices");

    QTest::newRow("Calculate: the savings table") << QStringList{"cmdCalc"} << QStringList{firstExampleTable};
    QTest::newRow("Cost Recovery: the payback") << QStringList{"cmdRecovery"} << QStringList{firstExamplePayback};
    // The second notice has the same text as the first, so it is recorded only if the notice is
    // shown anew rather than left standing.
    QTest::newRow("Calculate twice: the table twice")
        << QStringList{"cmdCalc", "cmdCalc"} << QStringList{firstExampleTable, firstExampleTable};
    QTest::newRow("Calculate, then Cost Recovery: the table, then the payback")
        << QStringList{"cmdCalc", "cmdRecovery"} << QStringList{firstExampleTable, firstExamplePayback};
}

void ScreenReaderAccessTest::commandsAnnounceWithoutMovingFocus()
{
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, notices);

    m_fixture.fillFirstExample();
    // click() does not move the focus in Qt, so any change from txtCost would come from the
    // command itself.
    boxOf(window(), "txtCost")->setFocus();
    for (const QString &name : buttons)
        button(name)->click();
    QCOMPARE(announced(), notices);
    // The results panel keeps only the latest text, which must be the same string as the last
    // notice.
    QCOMPARE(resultsOf(window())->text(), notices.last());
    // The focus stays where the user was.
    QCOMPARE(focused(), boxOf(window(), "txtCost"));
}

void ScreenReaderAccessTest::emptyBoxIsToldAndNothingVisibleChanges_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("notice");

    // Entries run from the top: Size, Rate, Efficiency, Hours, Days, Cost.
    QTest::newRow("Calculate, Size empty")
        << "cmdCalc" << QStringList{"", "10", "80", "24", "365", ""} << "Size of Exchanger is empty";
    // Two of the needed boxes are empty, the second and the fifth entry, but a single notice is
    // expected, naming Rate.
    QTest::newRow("Calculate, Rate and Days empty: the first from the top")
        << "cmdCalc" << QStringList{"1,000,000", "", "80", "24", "", ""} << "Rate of Energy is empty";
    QTest::newRow("Calculate, Efficiency empty")
        << "cmdCalc" << QStringList{"1,000,000", "10", "", "24", "365", ""} << "Boiler efficiency is empty";
    QTest::newRow("Calculate, Hours empty")
        << "cmdCalc" << QStringList{"1,000,000", "10", "80", "", "365", ""} << "Number of hours running per day is empty";
    QTest::newRow("Calculate, every box empty")
        << "cmdCalc" << QStringList{"", "", "", "", "", ""} << "Size of Exchanger is empty";
    QTest::newRow("Cost Recovery, Cost empty")
        << "cmdRecovery" << QStringList{"1,000,000", "10", "80", "24", "365", ""} << "Cost of Exchanger is empty";
    // Days stands above Cost, so it is the one named although Cost is empty too.
    QTest::newRow("Cost Recovery, Days and Cost empty")
        << "cmdRecovery" << QStringList{"1,000,000", "10", "80", "24", "", ""} << "Number of days used per year is empty";
}

void ScreenReaderAccessTest::emptyBoxIsToldAndNothingVisibleChanges()
{
    QFETCH(QString, buttonName);
    QFETCH(QStringList, entries);
    QFETCH(QString, notice);

    m_fixture.fill(entries);
    boxOf(window(), "txtRate")->setFocus();
    // Taken after the focus is set, so both pictures show the same focused box and a difference
    // can only come from the click.
    const QImage before = window().grab().toImage();
    button(buttonName)->click();
    QCOMPARE(announced(), QStringList{notice});
    QCOMPARE(window().grab().toImage(), before);
    QCOMPARE(focused(), boxOf(window(), "txtRate"));
    // The fixture's services record the message boxes; an empty list means the notice was the only
    // answer.
    QVERIFY(m_fixture.services.boxes.isEmpty());
}

void ScreenReaderAccessTest::resetIsAnnouncedWithFocusInSize_data()
{
    QTest::addColumn<QString>("from");
    // The txtSize row covers the case where the focus is already where Reset puts it, so that no
    // focus change could do the announcing.
    for (const char *name : {"txtRate", "txtSize", "txtComments", "cmdReset"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void ScreenReaderAccessTest::resetIsAnnouncedWithFocusInSize()
{
    QFETCH(QString, from);

    m_fixture.fillFirstExample();
    buttonOf(window(), "cmdCalc")->click();
    // Discards the notice of the calculation above, leaving only that of Reset to compare.
    announced().clear();
    window().findChild<QWidget *>(from)->setFocus();
    QTest::keyClick(focused(), Qt::Key_R, Qt::AltModifier);
    // Polled, because Qt clicks a button pressed by its shortcut only after a short delay. The
    // notice names the box that receives the focus in the same text.
    QTRY_COMPARE(announced(), QStringList{QStringLiteral("Entries cleared. Size of Exchanger")});
    // Reset itself is as before: every box empty, the focus in Size, the
    // panel keeps the last results.
    QCOMPARE(m_fixture.boxTexts(), QStringList(7));
    QCOMPARE(focused(), boxOf(window(), "txtSize"));
    QCOMPARE(resultsOf(window())->text(), firstExampleTable);
}

void ScreenReaderAccessTest::failureBoxIsNoNotice()
{
    // The failure box speaks for itself; no notice is added to it.
    m_fixture.fill({"1,000,000", "abc", "80", "24", "365", ""});
    buttonOf(window(), "cmdCalc")->click();
    QCOMPARE(m_fixture.services.boxes.size(), 1);
    QCOMPARE(announced(), QStringList());
}

void ScreenReaderAccessTest::entryBoxTextIsOneAttributeRun_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");

    QTest::newRow("Size 1000000") << "txtSize" << "1000000";
    QTest::newRow("Rate abc") << "txtRate" << "abc";
    QTest::newRow("Efficiency 80") << "txtEfficiency" << "80";
    QTest::newRow("Hours 24") << "txtHours" << "24";
    QTest::newRow("Days 365") << "txtDays" << "365";
    QTest::newRow("Cost 219,000") << "txtCost" << "219,000";
    // Seven characters, blanks at both ends included: the expected run is 0 to 7, so nothing may
    // be trimmed.
    QTest::newRow("Size with blanks") << "txtSize" << " 1 000 ";
    QTest::newRow("Size one character") << "txtSize" << "7";
    // With length 0 the offset loop still runs once, at offset 0, and expects the run 0 to 0.
    QTest::newRow("Size empty") << "txtSize" << "";
    QTest::newRow("Comments north wing") << "txtComments" << "north wing";
}

void ScreenReaderAccessTest::entryBoxTextIsOneAttributeRun()
{
    QFETCH(QString, box);
    QFETCH(QString, text);

    auto *widget = window().findChild<QWidget *>(box);
    // Typed rather than set, so the text passes through the box's own input handling; a character
    // refused there would fail the comparisons below.
    QTest::keyClicks(widget, text);
    // Needed for the focused state checked below, as key events sent straight to a widget do not
    // focus it.
    widget->setFocus();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QAccessibleTextInterface *textInterface = accessible->textInterface();
    QVERIFY(textInterface);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().editable);
    QVERIFY(accessible->state().focused);
    const int length = int(text.size());
    QCOMPARE(textInterface->characterCount(), length);
    QCOMPARE(textInterface->text(0, length), text);
    // A screen reader builds the line it speaks from the attribute runs: at
    // every offset, the cursor's at the end included, the run is the whole text.
    for (int offset = 0; offset <= length; ++offset) {
        // No valid offset is -2, so a call that leaves its outputs untouched fails. Starting from
        // 0 would hide that, since 0 is the expected start.
        int start = -2;
        int end = -2;
        textInterface->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, length));
    }
    int start = -2;
    int end = -2;
    // The box counts as one line, so asking for the line at offset 0 must give the whole text.
    QCOMPARE(textInterface->textAtOffset(0, QAccessible::LineBoundary, &start, &end), text);
}

void ScreenReaderAccessTest::entryBoxEditedThroughAccessibilityKeepsItsRules_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("after");

    QTest::newRow("whole text replaced") << "txtSize" << "100" << 0 << 3 << "1000000" << "1000000";
    // Equal offsets remove nothing: "0" goes in between "1" and "5", giving "105".
    QTest::newRow("inserted in the middle") << "txtRate" << "15" << 1 << 1 << "0" << "105";
    // The end offset is exclusive: characters 3 to 5 of "219000" go and "219" remains.
    QTest::newRow("deleted at the end") << "txtCost" << "219000" << 3 << 6 << "" << "219";
    // The length limit holds for this route too: of "36500" only "365" is kept.
    QTest::newRow("Days takes three characters") << "txtDays" << "" << 0 << 0 << "36500" << "365";
    // The text is one character long, so 5 and 9 both count as its end and "4" is appended to "2".
    QTest::newRow("offsets beyond the text") << "txtHours" << "2" << 5 << 9 << "4" << "24";
    // An end before the start removes nothing, and "3" goes in at the start offset 2. Swapping the
    // offsets would have replaced the whole text and left "3".
    QTest::newRow("offsets the wrong way round") << "txtSize" << "12" << 2 << 0 << "3" << "123";
}

void ScreenReaderAccessTest::entryBoxEditedThroughAccessibilityKeepsItsRules()
{
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, replacement);
    QFETCH(QString, after);

    auto *entry = window().findChild<QLineEdit *>(box);
    entry->setText(before);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(entry);
    QVERIFY(accessible && accessible->editableTextInterface());
    accessible->editableTextInterface()->replaceText(from, to, replacement);
    QCOMPARE(entry->text(), after);
    // What a screen reader is told must follow the edit, not just the box.
    QCOMPARE(accessible->text(QAccessible::Value), after);
}

void ScreenReaderAccessTest::contactWindowDescribesItsDetails()
{
    actionOf(window(), "Contact")->trigger();
    frmContact *contact = window().existingContactWindow();
    // The window is expected only once the Contact action has run; the check stops the test before
    // a null pointer is used.
    QVERIFY(contact);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(contact);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Brenholm - Contact Us"));
    // What the four labels show, in their order on screen.
    const QStringList expected = {
        QStringLiteral("Feel free to contact us for any Questions, Queries, or Comments."),
        QStringLiteral("Brenholm ") + CompanyDetails::postalAddress(),
        QStringLiteral("Tel: %1 Fax: %2 E-Mail: %3")
            .arg(CompanyDetails::telephone(), CompanyDetails::fax(), CompanyDetails::email()),
        QStringLiteral("Website: ") + CompanyDetails::webAddress(),
    };
    QCOMPARE(accessible->text(QAccessible::Description).split(QLatin1Char('\n')), expected);
    // The labels themselves still take no focus.
    for (const QLabel *label : {labelOf(*contact, "Label1"), labelOf(*contact, "Label2"), labelOf(*contact, "Label3"), labelOf(*contact, "Label4")})
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

// Widgets and QApplication::focusWidget() need a full QApplication, which this macro creates.
QTEST_MAIN(ScreenReaderAccessTest)
#include "tst_screen_reader_access.moc"
