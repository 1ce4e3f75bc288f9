// Keyboard handling of the calculator window, with real key events: tab
// order, Enter, Space, Esc, the Alt access keys, Ctrl+P, and where the focus
// goes when the window becomes active again.

#include "tests/support/main_window_fixture.h"
#include "tests/support/widgets_test_main.h"
#include "ui/services/qt_window_services.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

class MainWindowKeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture.open(); }
    void cleanup() { m_fixture.close(); }

    void firstShowingPutsFocusInSize();
    void tabOrder();
    void backtabGoesTheOtherWay();
    void enterInSingleLineBoxRunsCalculate_data();
    void enterInSingleLineBoxRunsCalculate();
    void enterInCommentsStartsNewLine();
    void focusedButtonTakesEnterAndSpace_data();
    void focusedButtonTakesEnterAndSpace();
    void escapeRunsExitFromAnywhere_data();
    void escapeRunsExitFromAnywhere();
    void altKeys_data();
    void altKeys();
    void ctrlPRunsPrint();
    void escapeInOpenMenuOnlyClosesMenu();
    void f10OpensFileMenu();
    void f10KeysStayInMenuBar_data();
    void f10KeysStayInMenuBar();
    void menuBarLeftWhileWindowInactiveGivesKeyboardBack();
    void comingBackFromContactWindowFocusesSize();
    void closingOwnMessageBoxKeepsFocus();
    void failureBoxLeavesFocusInNamedBox();
    void keyboardComesBackAfterBoxWithoutWindowManager_data();
    void keyboardComesBackAfterBoxWithoutWindowManager();

private:
    frmEnergySavings &window() { return *m_fixture.window; }
    RecordingWindowServices &services() { return m_fixture.services; }
    static QWidget *focused() { return QApplication::focusWidget(); }
    // Stands for the window system closing the open menu, in a list of keys.
    static constexpr int WindowSystemClosesMenu = -1;
    // Presses `key` where a user's key goes: into the open menu if there is
    // one, else into the widget with the focus (waiting for the keyboard to
    // come back to the window, where a closed menu hands it back later).
    static void pressKey(int key)
    {
        if (key == WindowSystemClosesMenu) {
            QWidget *menu = QApplication::activePopupWidget();
            QVERIFY(menu != nullptr);
            // A close asked of the menu's window, as Qt's Wayland plugin asks
            // when the compositor dismisses a popup.
            QVERIFY(menu->windowHandle()->close());
            QTRY_VERIFY(!menu->isVisible());
            return;
        }
        auto keyTarget = [] {
            QWidget *popup = QApplication::activePopupWidget();
            return popup ? popup : focused();
        };
        QTRY_VERIFY(keyTarget() != nullptr);
        QTest::keyClick(keyTarget(), Qt::Key(key));
    }
    // The window system hands activation back to the window a closed box
    // belonged to (the offscreen platform leaves that to the program). On
    // Wayland the window may seem active before it is: the compositor's word
    // that it lost activation to the box may be applied by Qt only after a
    // box closed at once has gone, and the window becomes active again a
    // moment later (seen on KWin). So the focus after a box is waited for.
    static void comeBackAfterBox(QWidget &window)
    {
        window.activateWindow();
        QVERIFY(waitForWindowActive(&window));
    }

    MainWindowFixture m_fixture;
};

void MainWindowKeyboardTest::firstShowingPutsFocusInSize()
{
    QCOMPARE(focused(), boxOf(window(), "txtSize"));
}

void MainWindowKeyboardTest::tabOrder()
{
    const QStringList expected = {"txtRate", "txtEfficiency", "txtHours", "txtDays", "txtCost", "txtComments",
                                  "cmdCalc", "cmdRecovery", "cmdReset", "cmdHelp", "cmdExit", "txtSize"};
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        visited.append(focused()->objectName());
    }
    QCOMPARE(visited, expected);
}

void MainWindowKeyboardTest::backtabGoesTheOtherWay()
{
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), buttonOf(window(), "cmdExit"));
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), buttonOf(window(), "cmdHelp"));
}

void MainWindowKeyboardTest::enterInSingleLineBoxRunsCalculate_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");

    for (const char *box : {"txtSize", "txtRate", "txtEfficiency", "txtHours", "txtDays", "txtCost"})
        QTest::newRow(qPrintable(QStringLiteral("Return in %1").arg(QLatin1String(box))))
            << QString::fromLatin1(box) << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in txtRate") << QStringLiteral("txtRate") << int(Qt::Key_Enter);
}

void MainWindowKeyboardTest::enterInSingleLineBoxRunsCalculate()
{
    QFETCH(QString, box);
    QFETCH(int, key);

    m_fixture.fillFirstExample();
    auto *entry = window().findChild<QLineEdit *>(box);
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key(key));
    QCOMPARE(resultsOf(window())->text(), firstExampleTable);
    QCOMPARE(focused(), entry);
}

void MainWindowKeyboardTest::enterInCommentsStartsNewLine()
{
    m_fixture.fillFirstExample();
    commentsOf(window())->setFocus();
    QTest::keyClicks(commentsOf(window()), QStringLiteral("north"));
    QTest::keyClick(commentsOf(window()), Qt::Key_Return);
    QTest::keyClicks(commentsOf(window()), QStringLiteral("wing"));
    QCOMPARE(commentsOf(window())->toPlainText(), QStringLiteral("north\nwing"));
    QCOMPARE(resultsOf(window())->text(), QString());
}

void MainWindowKeyboardTest::focusedButtonTakesEnterAndSpace_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("boxesEmptied");
    QTest::addColumn<int>("boxesShown");

    QTest::newRow("Enter on Cost Recovery") << "cmdRecovery" << int(Qt::Key_Return) << firstExamplePayback << false << 0;
    QTest::newRow("Space on Cost Recovery") << "cmdRecovery" << int(Qt::Key_Space) << firstExamplePayback << false << 0;
    QTest::newRow("Enter on Reset does not calculate") << "cmdReset" << int(Qt::Key_Return) << QString() << true << 0;
    QTest::newRow("Enter on Help") << "cmdHelp" << int(Qt::Key_Return) << QString() << false << 1;
    QTest::newRow("Enter on Calculate") << "cmdCalc" << int(Qt::Key_Return) << firstExampleTable << false << 0;
}

void MainWindowKeyboardTest::focusedButtonTakesEnterAndSpace()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, panel);
    QFETCH(bool, boxesEmptied);
    QFETCH(int, boxesShown);

    m_fixture.fillFirstExample();
    auto *pushButton = window().findChild<QPushButton *>(button);
    pushButton->setFocus();
    QTest::keyClick(pushButton, Qt::Key(key));
    QCOMPARE(resultsOf(window())->text(), panel);
    QCOMPARE(boxOf(window(), "txtSize")->text().isEmpty(), boxesEmptied);
    QCOMPARE(services().boxes.size(), boxesShown);
}

void MainWindowKeyboardTest::escapeRunsExitFromAnywhere_data()
{
    QTest::addColumn<QString>("control");
    for (const char *name : {"txtSize", "txtEfficiency", "txtCost", "txtComments", "cmdCalc", "cmdHelp", "cmdExit"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void MainWindowKeyboardTest::escapeRunsExitFromAnywhere()
{
    QFETCH(QString, control);

    auto *widget = window().findChild<QWidget *>(control);
    widget->setFocus();
    QCOMPARE(focused(), widget);
    QTest::keyClick(widget, Qt::Key_Escape);
    QCOMPARE(services().boxes.size(), 1);
    QCOMPARE(services().boxes.first().caption, QStringLiteral("Thank You"));
    QCOMPARE(services().endProgramCalls, 1);
}

void MainWindowKeyboardTest::altKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("boxesEmptied");
    QTest::addColumn<QString>("boxCaption");
    QTest::addColumn<int>("endProgramCalls");

    QTest::newRow("Alt+C calculates") << int(Qt::Key_C) << firstExampleTable << false << QString() << 0;
    QTest::newRow("Alt+O recovers the cost") << int(Qt::Key_O) << firstExamplePayback << false << QString() << 0;
    QTest::newRow("Alt+R resets") << int(Qt::Key_R) << QString() << true << QString() << 0;
    QTest::newRow("Alt+H helps") << int(Qt::Key_H) << QString() << false << QStringLiteral("Help - Average Values") << 0;
    QTest::newRow("Alt+X exits") << int(Qt::Key_X) << QString() << false << QStringLiteral("Thank You") << 1;
}

void MainWindowKeyboardTest::altKeys()
{
    QFETCH(int, key);
    QFETCH(QString, panel);
    QFETCH(bool, boxesEmptied);
    QFETCH(QString, boxCaption);
    QFETCH(int, endProgramCalls);

    m_fixture.fillFirstExample();
    boxOf(window(), "txtRate")->setFocus();
    QTest::keyClick(boxOf(window(), "txtRate"), Qt::Key(key), Qt::AltModifier);
    // Access keys press their button with a short animated click.
    QTRY_COMPARE(resultsOf(window())->text(), panel);
    QTRY_COMPARE(boxOf(window(), "txtSize")->text().isEmpty(), boxesEmptied);
    QTRY_COMPARE(services().boxes.size(), boxCaption.isEmpty() ? 0 : 1);
    if (!boxCaption.isEmpty())
        QCOMPARE(services().boxes.first().caption, boxCaption);
    QCOMPARE(services().endProgramCalls, endProgramCalls);
    QCOMPARE(boxOf(window(), "txtRate")->text(), boxesEmptied ? QString() : QStringLiteral("10"));
}

void MainWindowKeyboardTest::ctrlPRunsPrint()
{
    // Only the key is under test here; printing itself is tested on its own.
    QObject::disconnect(actionOf(window(), "Print"), &QAction::triggered, &window(), nullptr);
    QSignalSpy printed(actionOf(window(), "Print"), &QAction::triggered);
    QTest::keyClick(boxOf(window(), "txtCost"), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(boxOf(window(), "txtCost")->text(), QString());
}

void MainWindowKeyboardTest::escapeInOpenMenuOnlyClosesMenu()
{
    boxOf(window(), "txtRate")->setFocus();
    QTest::keyClick(boxOf(window(), "txtRate"), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(menuOf(window(), "File")->isVisible());
    QTest::keyClick(menuOf(window(), "File"), Qt::Key_Escape);
    QTRY_VERIFY(!menuOf(window(), "File")->isVisible());
    QVERIFY(services().boxes.isEmpty());
    QCOMPARE(services().endProgramCalls, 0);
}

void MainWindowKeyboardTest::f10OpensFileMenu()
{
    boxOf(window(), "txtRate")->setFocus();
    QTest::keyClick(boxOf(window(), "txtRate"), Qt::Key_F10);
    QTRY_VERIFY(menuOf(window(), "File")->isVisible());
    QCOMPARE(window().menuBar()->activeAction(), menuOf(window(), "File")->menuAction());
    // Its item is reached from the keyboard as with Alt+F.
    QCOMPARE(menuOf(window(), "File")->actions(), QList<QAction *>{actionOf(window(), "Print")});
    QTest::keyClick(menuOf(window(), "File"), Qt::Key_Escape);
    QTRY_VERIFY(!menuOf(window(), "File")->isVisible());
    QVERIFY(services().boxes.isEmpty());
    QCOMPARE(boxOf(window(), "txtRate")->text(), QString());
}

void MainWindowKeyboardTest::f10KeysStayInMenuBar_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("contactShown");

    // Contact Us is a command on the bar itself, next to File.
    QTest::newRow("F10, Right, Enter opens the contact window")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return} << true;
    QTest::newRow("F10, Down, Right, Enter opens the contact window")
        << QList<int>{Qt::Key_F10, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return} << true;
    QTest::newRow("F10, Right, Space opens the contact window")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Space} << true;
    QTest::newRow("F10, Right, Left, Right, keypad Enter opens the contact window")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Enter} << true;
    // Esc closes the menu, then leaves the bar; it never reaches Exit.
    QTest::newRow("F10, Esc, Esc leaves the menu bar")
        << QList<int>{Qt::Key_F10, Qt::Key_Escape, Qt::Key_Escape} << false;
    QTest::newRow("F10, Right, Esc leaves the menu bar")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Escape} << false;
    QTest::newRow("F10, Right, Left, Esc, Esc leaves the menu bar")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Left, Qt::Key_Escape, Qt::Key_Escape} << false;
    // A Wayland compositor closes a menu whose grab comes after a newer key
    // (F10 and Right typed ahead, before the menu was on the screen): the bar
    // keeps the keyboard, its menu's title highlighted, as after Esc.
    QTest::newRow("F10, menu closed by the window system, Right, Enter opens the contact window")
        << QList<int>{Qt::Key_F10, WindowSystemClosesMenu, Qt::Key_Right, Qt::Key_Return} << true;
    QTest::newRow("F10, menu closed by the window system, Esc leaves the menu bar")
        << QList<int>{Qt::Key_F10, WindowSystemClosesMenu, Qt::Key_Escape} << false;
    QTest::newRow("F10, menu closed by the window system, Right, Esc leaves the menu bar")
        << QList<int>{Qt::Key_F10, WindowSystemClosesMenu, Qt::Key_Right, Qt::Key_Escape} << false;
    QTest::newRow("F10, menu closed by the window system, Enter, Esc, Esc leaves the menu bar")
        << QList<int>{Qt::Key_F10, WindowSystemClosesMenu, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Escape}
        << false;
}

void MainWindowKeyboardTest::f10KeysStayInMenuBar()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, contactShown);
    // weston takes the keyboard from the window while a menu is open and
    // hands it back a little after the menu has closed; Qt 6.4's menu bar may
    // take that for leaving the window and end its keyboard navigation, after
    // which the next key reaches the window instead.
    if (!activationFollowsWindows())
        QSKIP("This Wayland compositor may end the menu bar's keyboard navigation when a menu closes");

    // No key on the way may run Calculate (Enter) or Exit (Esc) instead.
    m_fixture.fillFirstExample();
    boxOf(window(), "txtRate")->setFocus();
    for (const int key : keys) {
        pressKey(key);
        QTest::qWait(0);
    }
    QCOMPARE(resultsOf(window())->text(), QString());
    QVERIFY(services().boxes.isEmpty());
    QCOMPARE(services().endProgramCalls, 0);
    QCOMPARE(m_fixture.boxTexts(), QStringList({"1,000,000", "10", "80", "24", "365", "219,000", ""}));
    frmContact *contact = window().existingContactWindow();
    QCOMPARE(contact != nullptr && contact->isVisible(), contactShown);
    QVERIFY(!menuOf(window(), "File")->isVisible());
    if (!contactShown) {
        // Back in the box the user left, whose keys work again: Esc now exits.
        QTRY_COMPARE(focused(), boxOf(window(), "txtRate"));
        QCOMPARE(window().menuBar()->activeAction(), nullptr);
        QTest::keyClick(focused(), Qt::Key_Escape);
        QCOMPARE(services().endProgramCalls, 1);
    }
}

void MainWindowKeyboardTest::menuBarLeftWhileWindowInactiveGivesKeyboardBack()
{
    if (!activationFollowsWindows())
        QSKIP("Switches windows by asking for activation, which this Wayland compositor does not take");
    // F10, Right: Contact Us highlighted on the bar, which holds the keyboard.
    boxOf(window(), "txtRate")->setFocus();
    pressKey(Qt::Key_F10);
    pressKey(Qt::Key_Right);
    QTRY_VERIFY(!menuOf(window(), "File")->isVisible());
    QCOMPARE(window().menuBar()->activeAction(), actionOf(window(), "Contact"));

    // The next key, Esc, reaches the bar while the window is not the active
    // one: as on KWin, which may give the keyboard to no window when a menu
    // closes and back to the window only with that key, before Qt has made
    // the window active again. A window of the kind the calculator comes
    // back from without moving the focus (a box) stands in for no window.
    QDialog other;
    other.show();
    other.activateWindow();
    QVERIFY(waitForWindowActive(&other));
    QCOMPARE(window().menuBar()->activeAction(), actionOf(window(), "Contact"));
    QTest::keyClick(window().menuBar(), Qt::Key_Escape);
    QCOMPARE(window().menuBar()->activeAction(), nullptr);

    // Back in the window, the keyboard is in the box the user left, not on
    // the bar, and Esc (never run on the bar) now exits.
    if (windowsActivateOnRequest())
        window().activateWindow();
    else
        other.close();
    QVERIFY(waitForWindowActive(&window()));
    QTRY_COMPARE(focused(), boxOf(window(), "txtRate"));
    QVERIFY(!window().existingContactWindow());
    QCOMPARE(services().endProgramCalls, 0);
    QTest::keyClick(focused(), Qt::Key_Escape);
    QCOMPARE(services().endProgramCalls, 1);
}

void MainWindowKeyboardTest::comingBackFromContactWindowFocusesSize()
{
    if (!activationFollowsWindows())
        QSKIP("Switches windows by asking for activation, which this Wayland compositor does not take");
    boxOf(window(), "txtDays")->setFocus();
    QCOMPARE(focused(), boxOf(window(), "txtDays"));

    actionOf(window(), "Contact")->trigger();
    QPointer<frmContact> contact = window().existingContactWindow();
    QVERIFY(contact);
    QVERIFY(waitForWindowActive(contact));

    // Back by asking for the calculator where the program can; on mutter,
    // which takes no request without the user's own key or click, by
    // closing the contact window, after which mutter activates the
    // calculator.
    if (windowsActivateOnRequest())
        window().activateWindow();
    else
        contact->close();
    QVERIFY(waitForWindowActive(&window()));
    QTRY_COMPARE(focused(), boxOf(window(), "txtSize"));
}

void MainWindowKeyboardTest::closingOwnMessageBoxKeepsFocus()
{
    if (!activationFollowsWindows())
        QSKIP("Switches windows by asking for activation, which this Wayland compositor does not take");
    // A real box, closed by the watch as a user would; Help shows one.
    QtWindowServices realServices;
    frmEnergySavings other(realServices, LocaleConventions(QStringLiteral("en_US")));
    other.show();
    other.activateWindow();
    QVERIFY(waitForWindowActive(&other));
    QCOMPARE(focused(), boxOf(other, "txtSize"));

    boxOf(other, "txtHours")->setFocus();
    QTest::keyClick(boxOf(other, "txtHours"), Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(m_fixture.watch->captions, QStringList{QStringLiteral("Help - Average Values")});
    comeBackAfterBox(other);
    QTRY_COMPARE(focused(), boxOf(other, "txtHours"));
    m_fixture.watch->seen.clear();
}

void MainWindowKeyboardTest::failureBoxLeavesFocusInNamedBox()
{
    if (!activationFollowsWindows())
        QSKIP("Switches windows by asking for activation, which this Wayland compositor does not take");
    QtWindowServices realServices;
    frmEnergySavings other(realServices, LocaleConventions(QStringLiteral("en_US")));
    other.show();
    other.activateWindow();
    QVERIFY(waitForWindowActive(&other));

    fillEntries(other, {"150,000", "30", "0", "16", "250", ""});
    boxOf(other, "txtCost")->setFocus();
    QTest::keyClick(boxOf(other, "txtCost"), Qt::Key_Return);

    QCOMPARE(m_fixture.watch->captions, QStringList{QStringLiteral("Brenholm Energy Savings Calculator")});
    comeBackAfterBox(other);
    QTRY_COMPARE(focused(), boxOf(other, "txtEfficiency"));
    QCOMPARE(boxOf(other, "txtEfficiency")->selectedText(), QStringLiteral("0"));
    m_fixture.watch->seen.clear();
}

void MainWindowKeyboardTest::keyboardComesBackAfterBoxWithoutWindowManager_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("efficiency");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("selectedAfter");

    QTest::newRow("Help by Alt+H from txtHours")
        << "txtHours" << int(Qt::Key_H) << int(Qt::AltModifier) << "80" << "txtHours" << QString();
    QTest::newRow("Help by Space on cmdHelp")
        << "cmdHelp" << int(Qt::Key_Space) << int(Qt::NoModifier) << "80" << "cmdHelp" << QString();
    QTest::newRow("Help by Alt+H from txtComments")
        << "txtComments" << int(Qt::Key_H) << int(Qt::AltModifier) << "80" << "txtComments" << QString();
    QTest::newRow("failure box by Enter in txtCost: the named box")
        << "txtCost" << int(Qt::Key_Return) << int(Qt::NoModifier) << "0" << "txtEfficiency" << "0";
}

void MainWindowKeyboardTest::keyboardComesBackAfterBoxWithoutWindowManager()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, efficiency);
    QFETCH(QString, focusAfter);
    QFETCH(QString, selectedAfter);
    if (!activationFollowsWindows())
        QSKIP("Which window is active after a box closes is this Wayland compositor's choice, at a moment of its own");

    // Each box the window asks for is shown for real, and dismissed as a
    // user would; the offscreen platform, like an X server without a window
    // manager, activates no window by itself when a box goes.
    QtWindowServices realServices;
    services().whileBoxShown = [&] {
        const RecordingWindowServices::Box &box = services().boxes.last();
        realServices.showMessageBox(&window(), box.text, box.icon, box.caption);
    };
    m_fixture.fill({"1,000,000", "10", efficiency, "24", "365", ""});
    auto *widget = window().findChild<QWidget *>(control);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(m_fixture.watch->seen.size(), 1);

    // The window is the active one again, the focus where it belongs (a
    // Wayland compositor may hand activation to the box and back after the
    // box has already gone) ...
    QTRY_COMPARE(QApplication::activeWindow(), &window());
    QTRY_COMPARE(focused(), window().findChild<QWidget *>(focusAfter));
    if (!selectedAfter.isEmpty())
        QCOMPARE(window().findChild<QLineEdit *>(focusAfter)->selectedText(), selectedAfter);
    // ... and the keys work without a click: Alt+R resets. (A window
    // manager may still pass activation on once more after the box has gone,
    // as openbox did on a busy machine: the window is then inactive for a
    // moment, and the focus lands in Size when it is active again.)
    QTest::keyClick(focused(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(m_fixture.boxTexts(), QStringList(7));
    QTRY_COMPARE(focused(), boxOf(window(), "txtSize"));
    m_fixture.watch->seen.clear();
}

ENERGY_WIDGETS_TEST_MAIN(MainWindowKeyboardTest)
#include "tst_main_window_keyboard.moc"
