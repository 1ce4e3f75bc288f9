// Waiting on the user-interface thread for a task on a thread of its own,
// until a deadline: the caller gets the task's result when it ends in time,
// the event loop runs meanwhile, and a task that does not end in time is
// left running without holding up the caller or the end of the program.

#include "ui/services/printing/background_wait.h"

#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

class TestBackgroundWait : public QObject
{
    Q_OBJECT

private slots:
    void taskEndingInTimeIsWaitedFor();
    void taskOutlivingTheDeadlineIsLeftRunning();
    void deadlineAlreadyPassedWaitsForNothing();
};

void TestBackgroundWait::taskEndingInTimeIsWaitedFor()
{
    const auto answer = std::make_shared<int>(0);
    const bool ended = runInBackgroundUntil(
        [answer] {
            std::this_thread::sleep_for(300ms);
            *answer = 42;
        },
        QDeadlineTimer(60s));
    QVERIFY(ended);
    QCOMPARE(*answer, 42);
}

void TestBackgroundWait::taskOutlivingTheDeadlineIsLeftRunning()
{
    // Ticks of a timer of this thread: the event loop runs while it waits.
    int ticks = 0;
    QTimer tick;
    tick.setInterval(20);
    connect(&tick, &QTimer::timeout, this, [&ticks] { ++ticks; });
    tick.start();

    // This task never ends (it waits for a promise that it holds itself):
    // the program ends below while it still waits, and the test run would
    // hang or crash if that were not safe.
    const auto started = std::make_shared<std::atomic<bool>>(false);
    const bool ended = runInBackgroundUntil(
        [never = std::make_shared<std::promise<void>>(), started] {
            *started = true;
            never->get_future().wait();
        },
        QDeadlineTimer(500ms));
    QVERIFY(!ended);
    QVERIFY(*started);
    QVERIFY2(ticks > 0, "the timer ticked while the caller waited");
}

void TestBackgroundWait::deadlineAlreadyPassedWaitsForNothing()
{
    const auto release = std::make_shared<std::promise<void>>();
    const bool ended = runInBackgroundUntil([future = release->get_future().share()] { future.wait(); },
                                            QDeadlineTimer(0));
    QVERIFY(!ended);
    release->set_value();
}

QTEST_MAIN(TestBackgroundWait)
#include "tst_background_wait.moc"
