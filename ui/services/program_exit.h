#pragma once

// Ends the process with `status` once the event loop has returned and every
// window is hidden, before the windows are destroyed, where destroying them
// is not safe; elsewhere it returns and the program ends as usual.
//
// Qt 6.4's Wayland plugin answers the compositor's frame callbacks on a
// thread of its own, and at exit it can still run such a callback for a
// window that the program has just destroyed: seen as "QMutex: destroying
// locked mutex", then a corrupted heap and an abort, or a hang in which the
// process never ends, in about one exit in twenty on GNOME's compositor.
// Nothing is left to save at that point (the program keeps no files), so on
// Wayland the process ends there, its output flushed.
void endBeforeWindowTeardown(int status);
