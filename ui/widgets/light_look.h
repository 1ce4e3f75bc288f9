#pragma once

class QPalette;

// The program's light look: the colours it shows where no style brings
// its own (black text on light grey windows, white boxes and 3-D
// highlights, the web address in pure blue), whatever the style on screen.
// Printing draws the windows in it, so a page looks like paper also when
// the screen has a dark style.
QPalette lightLook();
