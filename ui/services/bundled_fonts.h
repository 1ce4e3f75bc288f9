#pragma once

// The fonts the program carries with it where the system has none of its
// own to offer, made known to Qt before the first window asks for one.
//
// On the desktop the windows' fonts come from the machine: nothing is
// carried and this does nothing. In the browser the page can only draw
// what travels with it: the faces the windows draw in on Debian, Liberation
// Sans (regular and bold, for MS Sans Serif and Arial) and Liberation Sans
// Narrow bold (for Arial Narrow, the bold heading), and DejaVu Sans, Qt's
// own default face, in which the menu bar and the message boxes are drawn
// as on Debian.
//
// Call once, after the application object exists and before any window.
void registerBundledFonts();
