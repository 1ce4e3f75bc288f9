/*
 * Ends the event loop through Qt; library unloading needs no step here.
 */
#include "ui/services/program_exit.h"

#include <QCoreApplication>

void endEventLoop(int status)
{
    QCoreApplication::exit(status);
}

void endBeforeLibraryUnload(int)
{
}
