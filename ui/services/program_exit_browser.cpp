#include "ui/services/program_exit.h"

#include <QCoreApplication>

#include <emscripten.h>

#include <cstdint>
#include <cstdio>

namespace {

// From the browser's own event loop, with no event of the program's under
// way: the program ends, and Qt's loader tells the page (its onExit).
void endProgramNow(void *status)
{
    std::fflush(nullptr);
    emscripten_force_exit(static_cast<int>(reinterpret_cast<std::intptr_t>(status)));
}

} // namespace

void endEventLoop(int status)
{
    QCoreApplication::exit(status);
    emscripten_async_call(endProgramNow, reinterpret_cast<void *>(static_cast<std::intptr_t>(status)), 0);
}

void endBeforeLibraryUnload(int)
{
}
