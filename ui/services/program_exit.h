#pragma once

// Ends the program's event loop with `status`, its windows hidden: on the
// desktop main()'s QApplication::exec() then returns and the program ends
// as usual. In a browser the event loop is the browser's own and exec()
// never returns: the program ends there, once the current event is done,
// and its page says so (nothing of its windows stays on the page).
void endEventLoop(int status);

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

// Ends the process with `status` once main() has destroyed the windows and
// the application object, in a program built with MinGW-w64 (Windows);
// elsewhere it returns and the program ends as usual. Each system has a
// file of its own, which the build picks.
//
// MinGW's C++ runtime runs the destructors of the user-interface thread's
// thread_local objects last of all, when Windows unloads libstdc++'s DLL at
// exit, after Qt Core's DLL has already been unloaded and its globals torn
// down. Qt Core keeps its animation timers (QUnifiedTimer, QAnimationTimer,
// made by the first animation of the Windows style) and the regular
// expressions' JIT stack in such objects, and their destructors then run
// against a Qt that is gone: under Wine, about one walk of the packaged
// program in forty ended after the farewell box with "terminate called
// after throwing an instance of 'std::bad_alloc'" and status 3, thrown
// while libstdc++'s DLL was unloaded. What the program made is gone by then
// and nothing is left to save (it keeps no files), so the process ends
// there, its output flushed, without unloading its DLLs.
void endBeforeLibraryUnload(int status);
