#include "ui/services/after_last_frame.h"

#include "ui/services/window_system.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <utility>

namespace {

// How long a window waits for the answer to its last frame at most.
constexpr std::chrono::milliseconds lastFrameWaitLimit{3000};

// Watches one window's native window for the update that says its last
// frame has been answered, then runs `then` and goes.
class LastFrameWatch final : public QObject
{
public:
    LastFrameWatch(QWidget &window, QWindow &native, std::function<void()> then)
        : QObject(&window), m_window(&window), m_native(&native), m_then(std::move(then))
    {
        m_native->installEventFilter(this);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &LastFrameWatch::finish);
        m_timer.start(lastFrameWaitLimit);
        m_native->requestUpdate();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_native || event->type() != QEvent::UpdateRequest)
            return false;
        finish();
        // The window paints no more: the update is not passed on.
        return true;
    }

private:
    void finish()
    {
        if (!m_then)
            return;
        m_timer.stop();
        if (m_native) {
            m_native->removeEventFilter(this);
            // Returns once the frame thread has let go of the window.
            m_native->requestUpdate();
        }
        const std::function<void()> then = std::exchange(m_then, nullptr);
        const QPointer<QWidget> window = m_window;
        deleteLater();
        then();
        if (window)
            window->setUpdatesEnabled(true);
    }

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_native;
    std::function<void()> m_then;
    QTimer m_timer;
};

// Holds back each close of a window's native window until its last frame
// has been answered, then closes it again.
class CloseAfterLastFrame final : public QObject
{
public:
    explicit CloseAfterLastFrame(QWidget &window) : QObject(&window), m_window(window)
    {
        // The native window exists once the window is first shown.
        m_window.installEventFilter(this);
        watchNativeWindow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window) {
            if (event->type() == QEvent::Show)
                watchNativeWindow();
            return false;
        }
        if (watched != m_native || event->type() != QEvent::Close)
            return false;
        if (m_lastFrameAnswered || !framesAnsweredOnAThreadOfTheirOwn() || !m_window.isVisible()
            || !m_native->handle()) {
            m_lastFrameAnswered = false;
            return false;
        }
        event->ignore();
        if (!m_waiting) {
            m_waiting = true;
            runAfterLastFrame(m_window, [this] {
                m_waiting = false;
                m_lastFrameAnswered = true;
                if (m_native)
                    m_native->close();
                m_lastFrameAnswered = false;
            });
        }
        return true;
    }

private:
    void watchNativeWindow()
    {
        QWindow *native = m_window.windowHandle();
        if (!native || native == m_native)
            return;
        if (m_native)
            m_native->removeEventFilter(this);
        m_native = native;
        m_native->installEventFilter(this);
    }

    QWidget &m_window;
    QPointer<QWindow> m_native;
    // Whether the window waits for the answer to its last frame, to close then.
    bool m_waiting = false;
    // Whether that answer has come: the close now under way goes through.
    bool m_lastFrameAnswered = false;
};

} // namespace

void awaitLateFrameAnswers()
{
    // Qt's Wayland plugin reads it as each native window is made. 0: no
    // time limit.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"))
        qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "0");
}

void runAfterLastFrame(QWidget &window, std::function<void()> then)
{
    QWindow *native = window.windowHandle();
    if (!framesAnsweredOnAThreadOfTheirOwn() || !window.isVisible() || !native || !native->handle()) {
        then();
        return;
    }
    // No new frame from here on, so the answer awaited is the last one.
    window.setUpdatesEnabled(false);
    new LastFrameWatch(window, *native, std::move(then));
}

void closeOnlyAfterLastFrame(QWidget &window)
{
    new CloseAfterLastFrame(window);
}
