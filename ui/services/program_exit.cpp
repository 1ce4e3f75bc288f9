/*
 * Ends the process on Wayland without running destructors or exit handlers, flushing output first.
 */
#include "ui/services/program_exit.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

void endBeforeWindowTeardown(int status)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}
