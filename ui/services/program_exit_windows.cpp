#include "ui/services/program_exit.h"

#include <QCoreApplication>

#include <cstdio>

#include <windows.h>

void endEventLoop(int status)
{
    QCoreApplication::exit(status);
}

void endBeforeLibraryUnload(int status)
{
    std::fflush(nullptr);
    // Unlike exit() and ExitProcess(), which unload the DLLs, this ends the
    // process at once; its status is the program's.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
}
