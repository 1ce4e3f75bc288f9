#pragma once

#include <functional>

class QWidget;

// Qt 6.4's Wayland plugin hears a compositor's answer to a window's frame (a
// frame callback) on a thread of its own, and handles it on the window's
// native part without a lock that keeps that part alive. A window closed,
// hidden or destroyed as an answer comes in is freed under that thread: its
// answer destroyed twice, "QMutex: destroying locked mutex", then a crash or
// a corrupted heap. A window is safe to let go once no frame of it awaits an
// answer and the thread is done with the last one; the functions below wait
// for that moment.
//
// They ask the window for an update, which Qt delivers only once no frame
// of the window awaits its answer, and stop the window painting meanwhile,
// so that no new frame is sent. Asking once more at that moment returns
// only when the frame thread has let go of the window, as it takes the lock
// that thread holds while it handles an answer. A window whose answer never
// comes (a compositor may stop answering a window it does not show) is let
// go after three seconds all the same. Elsewhere than on Wayland nothing
// waits.

// Keeps Qt's Wayland plugin delivering a window's updates however late the
// compositor answers its frames. By default the plugin takes a window whose
// answer is over 100 ms late (a busy compositor, a loaded machine) for one
// not shown and drops the update asked of it meanwhile, so a window could
// not learn that its answer has come. Called before the first window is
// made; a QT_WAYLAND_FRAME_CALLBACK_TIMEOUT set by the user is kept.
void awaitLateFrameAnswers();

// Runs `then` once no frame of the top-level `window` awaits an answer, and
// at once when the window shows nothing or the program does not run on
// Wayland. The window paints nothing until
// `then` has run; `then` may close, hide or destroy it.
void runAfterLastFrame(QWidget &window, std::function<void()> then);

// From now on, however the top-level `window` is closed (by the program,
// the user, a button of a dialog or the window system), it closes once its
// last frame has been answered (runAfterLastFrame()): usually a frame
// later, and until then it stays as it was.
void closeOnlyAfterLastFrame(QWidget &window);
