#include "print_command.h"

// Placeholder until the printing service is in place: prints nothing.
void runPrintCommand(frmEnergySavings &)
{
}
