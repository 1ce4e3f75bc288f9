#pragma once

class frmEnergySavings;

// Print (File > Print, Ctrl+P): prints the main window, then the contact window.
void runPrintCommand(frmEnergySavings &window);
