// Message boxes and contact windows opened and closed hundreds of times in
// a row, each within a few frames of its last repaint: the pace at which a
// compositor's answer to a window's frame may still be on its way while the
// window closes. Run on Wayland compositors (tests/desktop), with those
// answers made slow on purpose, a process that mishandles them crashes here
// or corrupts its heap. The keyboard must also come back to the window after
// every box, and each box must get the keyboard when it opens.

#include "tests/support/widgets_test_main.h"
#include "tests/support/window_teardown.h"
#include "ui/services/qt_window_services.h"
#include "ui/windows/frm_contact.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>

#include <functional>
#include <memory>

namespace {

// How many boxes one run opens and closes (ENERGY_BOX_CYCLES to change it).
int boxCycles()
{
    bool ok = false;
    const int cycles = qEnvironmentVariableIntValue("ENERGY_BOX_CYCLES", &ok);
    return ok && cycles > 0 ? cycles : 300;
}

// Whether Qt's Wayland plugin is answering a frame callback right now, where
// the test runs with those answers made slow (tests/support/
// slow_frame_answers.cpp); elsewhere never.
bool frameAnswerUnderWay()
{
    using UnderWay = int (*)();
    static const auto underWay =
        reinterpret_cast<UnderWay>(dlsym(RTLD_DEFAULT, "energy_frame_answers_under_way"));
    return underWay && underWay() > 0;
}

// How long a window manager or compositor may take to activate a window
// on a loaded machine; mutter takes 0.1 to 0.6 s when it is not.
constexpr int activationLimitMs = 10000;

// Runs `then` as soon as Qt answers a frame callback, or after `limitMs`
// where no answer comes or answers cannot be seen.
void duringFrameAnswer(QObject *context, int limitMs, const std::function<void()> &then)
{
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    auto *timer = new QTimer(context);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, limitMs, then] {
        if (!frameAnswerUnderWay() && waited->elapsed() < limitMs)
            return;
        timer->deleteLater();
        then();
    });
    timer->start();
}

// Runs `step` each millisecond until it returns true.
void poll(QObject *context, const std::function<bool()> &step)
{
    auto *timer = new QTimer(context);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        if (step())
            timer->deleteLater();
    });
    timer->start();
}

} // namespace

class BoxCloseRaceTest : public QObject
{
    Q_OBJECT

private slots:
    void boxesOpenedAndClosedQuickly();
    void contactWindowsOpenedAndClosedQuickly();
};

void BoxCloseRaceTest::boxesOpenedAndClosedQuickly()
{
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Owner"));
    auto *layout = new QVBoxLayout(&owner);
    auto *entry = new QLineEdit(QStringLiteral("1,000,000"), &owner);
    layout->addWidget(entry);
    owner.resize(400, 200);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &owner, 10000);
    entry->setFocus();

    QtWindowServices services;
    QRandomGenerator random(20261214);
    const int cycles = boxCycles();
    int boxesNotActive = 0;
    int keyboardNotBack = 0;

    for (int cycle = 0; cycle < cycles; ++cycle) {
        // Once the box is on the screen and has the keyboard, its OK button
        // is pressed and drawn pressed, and let go (which dismisses the box)
        // while Qt answers a frame callback, or after up to two frames.
        QElapsedTimer shown;
        poll(&owner, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return false;
            if (!shown.isValid())
                shown.start();
            if (QApplication::activeWindow() != box && shown.elapsed() < activationLimitMs)
                return false;
            if (QApplication::activeWindow() != box)
                ++boxesNotActive;
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            QTest::keyPress(ok, Qt::Key_Space);
            duringFrameAnswer(ok, random.bounded(40), [ok] { QTest::keyRelease(ok, Qt::Key_Space); });
            return true;
        });
        services.showMessageBox(&owner, QStringLiteral("Box %1 of %2").arg(cycle + 1).arg(cycles),
                                MessageIcon::Information);
        QCOMPARE(entry->text(), QStringLiteral("1,000,000"));
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; }, activationLimitMs))
            ++keyboardNotBack;
        if (QApplication::focusWidget() != entry)
            ++keyboardNotBack;
        qInfo("box %d of %d closed", cycle + 1, cycles);
    }
    hideWindowsAfterLastFrame();
    QCOMPARE(boxesNotActive, 0);
    QCOMPARE(keyboardNotBack, 0);
}

void BoxCloseRaceTest::contactWindowsOpenedAndClosedQuickly()
{
    QRandomGenerator random(20261215);
    const int cycles = boxCycles() / 2;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        QPointer<frmContact> contact = new frmContact;
        contact->show();
        QVERIFY(QTest::qWaitForWindowExposed(contact.data()));
        // Repainted, then closed while Qt answers a frame callback, or
        // after up to two frames, as by its close button.
        contact->repaint();
        duringFrameAnswer(contact, random.bounded(40), [&contact] { contact->close(); });
        QVERIFY(QTest::qWaitFor([&contact] { return contact.isNull(); }, 5000));
        qInfo("contact window %d of %d closed", cycle + 1, cycles);
    }
}

ENERGY_WIDGETS_TEST_MAIN(BoxCloseRaceTest)
#include "tst_box_close_race.moc"
