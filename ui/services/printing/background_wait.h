#pragma once

#include <QDeadlineTimer>

#include <functional>

// Runs `task` on a thread of its own and waits for it on the user-interface
// thread until it has ended or `deadline` has passed; true when it ended in
// time. Meanwhile the user-interface thread runs a local event loop that
// takes no user input (keys, clicks, closing a window), as a modal box
// would, but keeps the windows painted and answers the window manager, so
// the program never looks dead while it waits.
//
// A task that does not end in time keeps running on its own and ends when
// it ends; it must therefore own everything it uses (capture by value or
// through shared pointers, never references to the caller's objects), and
// must touch no widget: widgets belong to the user-interface thread. Its
// thread is detached and never joined, so the program can end while it
// still runs. When the task ends in time, everything it wrote is visible to
// the caller. False too when no thread could be started.
bool runInBackgroundUntil(std::function<void()> task, const QDeadlineTimer &deadline);
