#pragma once

#include "tests/support/modal_box_watch.h"
#include "tests/support/recording_window_services.h"
#include "tests/support/window_parts.h"
#include "tests/support/window_teardown.h"
#include "ui/windows/entry_boxes.h"
#include "ui/windows/frm_energy_savings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>

// The six entry boxes of the calculator window in the order the user fills
// them in: size, rate, efficiency, hours, days, cost.
inline QList<QLineEdit *> entryBoxesOf(const frmEnergySavings &window)
{
    QList<QLineEdit *> boxes;
    for (const EntryBox &entry : entryBoxes)
        boxes.append(window.findChild<QLineEdit *>(QLatin1String(entry.objectName)));
    return boxes;
}

// Sets the texts of the six entry boxes, in the order of entryBoxesOf(); the
// comments stay as they are.
inline void fillEntries(const frmEnergySavings &window, const QStringList &texts)
{
    const QList<QLineEdit *> boxes = entryBoxesOf(window);
    QCOMPARE(texts.size(), boxes.size());
    for (qsizetype i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(texts[i]);
}

// Types the texts into the six entry boxes with key events, in the order of
// entryBoxesOf().
inline void typeEntries(const frmEnergySavings &window, const QStringList &texts)
{
    const QList<QLineEdit *> boxes = entryBoxesOf(window);
    QCOMPARE(texts.size(), boxes.size());
    for (qsizetype i = 0; i < boxes.size(); ++i)
        QTest::keyClicks(boxes[i], texts[i]);
}

// The texts of the six entry boxes and of the comments.
inline QStringList boxTextsOf(const frmEnergySavings &window)
{
    QStringList texts;
    for (const QLineEdit *box : entryBoxesOf(window))
        texts.append(box->text());
    texts.append(commentsOf(window)->toPlainText());
    return texts;
}

// What the user could see of the main window, to compare before and after.
struct MainWindowState
{
    QStringList boxes;
    QString results;
    QWidget *focus = nullptr;
    bool operator==(const MainWindowState &) const = default;
};

inline MainWindowState stateOf(const frmEnergySavings &window)
{
    return {boxTextsOf(window), resultsOf(window)->text(), window.focusWidget()};
}

// Whether a program can make one of its windows the active one by asking
// (QWidget::activateWindow()). Not on Wayland: there the compositor alone
// hands out activation. weston 10 has no protocol to ask for it; GNOME's
// compositor (mutter) takes a request only when it comes with the user's
// latest key press or click, which a test's synthetic keys are not. Tests
// that switch windows by asking are skipped there.
inline bool windowsActivateOnRequest()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Whether the window system activates each new window and, when a box
// closes, the window it belonged to, at once, and leaves a menu bar's
// keyboard navigation alone while its menus open and close: X11 window
// managers and Qt's offscreen platform (where the program asks for it
// itself), GNOME's compositor mutter and KDE Plasma's compositor KWin. Not
// weston: it takes the keyboard from the window while a menu is open and
// hands it back a little later, which Qt 6.4's menu bar may take for leaving
// the window, and it activates the window after a box at a moment of its
// own.
inline bool activationFollowsWindows()
{
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    return windowsActivateOnRequest() || desktops.contains(QLatin1String("GNOME"))
        || desktops.contains(QLatin1String("KDE"));
}

// A shown calculator window in a US-English locale, with recording window
// services. A real modal box that turns up is closed and fails the test.
struct MainWindowFixture
{
    // How far open() waits: until the window is on the screen, or until it
    // is also the active window with the keyboard.
    enum class WaitUntil { Exposed, Active };

    void open(WaitUntil until = WaitUntil::Active)
    {
        watch = std::make_unique<ModalBoxWatch>();
        window = std::make_unique<frmEnergySavings>(services, LocaleConventions(QStringLiteral("en_US")));
        window->show();
        if (until == WaitUntil::Exposed) {
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            return;
        }
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Exposed and asked to be active is not yet active everywhere: a
        // Wayland compositor activates a new window a little later, and until
        // then no key reaches it. Typing starts once the window is the
        // active one and a box in it has the keyboard.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window.get(), activationTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr, activationTimeout);
    }

    // How long open() waits for a window manager or compositor to activate
    // the window; far more than any of them takes.
    static constexpr int activationTimeout = 10000;

    // Fails when a real modal box appeared during the test.
    void close()
    {
        hideWindowsAfterLastFrame();
        window.reset();
        const QStringList seen = watch->seen;
        watch.reset();
        services = RecordingWindowServices();
        QVERIFY2(seen.isEmpty(), qPrintable(QStringLiteral("unexpected modal box: ") + seen.join(QLatin1String(" | "))));
    }

    // The six entry boxes, in the order of entryBoxesOf().
    void fill(const QStringList &entries) { fillEntries(*window, entries); }

    // The first worked example: yearly savings of $109,500.00, payback 2 years.
    void fillFirstExample() { fill({"1,000,000", "10", "80", "24", "365", "219,000"}); }

    QStringList boxTexts() const { return boxTextsOf(*window); }

    RecordingWindowServices services;
    std::unique_ptr<ModalBoxWatch> watch;
    std::unique_ptr<frmEnergySavings> window;
};

// Waits until `window` is the active window, as QTest::qWaitForWindowActive()
// does, also on Wayland, where Qt 6.4 does not report that windows can be
// activated and qWaitForWindowActive() only waits for the window to show.
[[nodiscard]] inline bool waitForWindowActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; },
                           MainWindowFixture::activationTimeout);
}

// Shows `window` with a quote typed in, Calculate pressed and the focus
// left in txtRate: the state a print must leave exactly as it was.
inline void showFilledInForPrinting(frmEnergySavings &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    typeEntries(window, {"125000", "4.75", "85", "24", "365", "9500"});
    // Typed as the user types it, into the box with the focus: a box typed
    // into without it would keep drawing its text cursor after the keys.
    commentsOf(window)->setFocus();
    QTest::keyClicks(commentsOf(window), QStringLiteral("Quote for boiler house two"));
    QTest::mouseClick(buttonOf(window, "cmdCalc"), Qt::LeftButton);
    QVERIFY(resultsOf(window)->text().contains(QStringLiteral("Cost Savings:")));
    boxOf(window, "txtRate")->setFocus();
    QCOMPARE(window.focusWidget(), boxOf(window, "txtRate"));
}

inline const QString firstExampleTable = QStringLiteral(
    "Cost Savings:\nFor One Year:    $109,500.00\nFor 5 Years:      $547,500.00\n"
    "For 10 Years:      $1,095,000.00\nFor 15 Years:      $1,642,500.00");
inline const QString firstExamplePayback = QStringLiteral(
    "The cost of the exchanger will be\nrecovered by the energy savings in: 2.00 years.");
