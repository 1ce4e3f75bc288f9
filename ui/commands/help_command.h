#pragma once

class QWidget;
class WindowServices;

// Help: shows the box of typical input values. Touches no box, focus or result.
void runHelpCommand(WindowServices &services, QWidget *owner);
