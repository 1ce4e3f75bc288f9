#pragma once

// Makes a screen reader that comes late hear the window it meets: once Qt's
// bridge to the screen readers is active, the active window and the widget
// with the keyboard are told to them again. Qt joins the accessibility bus
// asynchronously, at the start of the program or whenever a screen reader
// is started, and what happened before is lost: on a loaded machine the
// calculator can be active, its Size box in the keyboard, before Qt's
// bridge is ready, and Orca then says nothing of it until the next key.
//
// Call once, after the application object exists.
void retellActiveWindowToLateScreenReaders();
