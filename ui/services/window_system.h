#pragma once

// What the window system the program runs on changes in how it behaves.
// This is the one place that knows which it is (Qt's platform plugin);
// everything else asks the questions below.
//
// Wayland differs from X11 and Windows in three ways that matter here:
// Qt's Wayland plugin answers the compositor's frames on a thread of its
// own, which the close of a window and the end of the program must allow
// for, and a Wayland client cannot place its own windows.

// Whether Qt's platform plugin answers the window system's frames on a
// thread of its own (only its Wayland plugin does): a window then closes
// only once its last frame is answered (after_last_frame.h).
bool framesAnsweredOnAThreadOfTheirOwn();

// Whether destroying the windows after the event loop has returned is unsafe,
// so that the process ends before it (program_exit.h). On Wayland, where a
// frame answer on the plugin's thread can still reach a destroyed window.
bool windowTeardownUnsafe();

// Whether a window of this program can choose its own place on the screen.
// Not on Wayland: a Wayland client cannot place its windows, the compositor
// puts each where it sees fit, and Qt reports every window at (0,0) of its
// screen, so a place computed against that would mean nothing.
bool windowsPlaceThemselves();

// Before the application object exists: keeps out of the log two warnings
// of Qt 6.8 about races its protocols allow, which users would take for
// errors of the program: the compositor's text-input "leave" for a box or
// window the program has just closed (the surface is gone, so Qt's Wayland
// plugin sees none), and a screen reader asking about such a box after it
// has gone. Nothing is lost either way. QT_LOGGING_RULES, read after these
// rules, can show them again.
void quietenProtocolRaceWarnings();
