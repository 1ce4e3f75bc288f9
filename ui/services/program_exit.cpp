#include "ui/services/program_exit.h"

#include "ui/services/window_system.h"

#include <cstdio>
#include <cstdlib>

#ifdef __MINGW32__
#include <windows.h>
#endif

void endBeforeWindowTeardown(int status)
{
    if (!windowTeardownUnsafe())
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

void endBeforeLibraryUnload(int status)
{
#ifdef __MINGW32__
    std::fflush(nullptr);
    // Unlike exit() and ExitProcess(), which unload the DLLs, this ends the
    // process at once; its status is the program's.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
#else
    (void)status;
#endif
}
