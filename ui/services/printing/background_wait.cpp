#include "ui/services/printing/background_wait.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// What the task's thread and the waiting thread share. Either may be the
// last to let go of it.
struct Completion {
    std::mutex mutex;
    bool ended = false;
    // The loop that waits for the task, while one does; only touched with
    // the mutex held, so the task's thread never posts to a loop that is gone.
    QEventLoop *waiting = nullptr;
};

} // namespace

bool runInBackgroundUntil(std::function<void()> task, const QDeadlineTimer &deadline)
{
    const auto completion = std::make_shared<Completion>();
    try {
        std::thread([task = std::move(task), completion]() mutable {
            task();
            // What the task holds goes before the caller is told, so that
            // it does not stay with a thread that has nothing left to do.
            task = nullptr;
            const std::lock_guard lock(completion->mutex);
            completion->ended = true;
            if (completion->waiting)
                QMetaObject::invokeMethod(completion->waiting, &QEventLoop::quit, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error &) {
        return false;
    }

    QEventLoop loop;
    {
        const std::lock_guard lock(completion->mutex);
        if (completion->ended)
            return true;
        completion->waiting = &loop;
    }
    if (!deadline.hasExpired()) {
        QTimer limit;
        limit.setSingleShot(true);
        // A coarse timer may fire up to a twentieth early.
        limit.setTimerType(Qt::PreciseTimer);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const std::lock_guard lock(completion->mutex);
    completion->waiting = nullptr;
    return completion->ended;
}
