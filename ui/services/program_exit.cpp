/*
 * Skips window destruction at exit where it is unsafe.
 */
#include "ui/services/program_exit.h"

#include "ui/services/window_system.h"

#include <cstdio>
#include <cstdlib>

void endBeforeWindowTeardown(int status)
{
    if (!windowTeardownUnsafe())
        return;
    // _Exit() need not flush stdio itself.
    std::fflush(nullptr);
    std::_Exit(status);
}
