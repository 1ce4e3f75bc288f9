/*
 * Derives each answer about the window system from Qt's platform name, which is empty until the
 * application object exists.
 */
#include "ui/services/window_system.h"

#include <QGuiApplication>
#include <QLoggingCategory>

namespace {

bool onWayland()
{
    // By prefix, so "wayland-egl" counts too.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

bool framesAnsweredOnAThreadOfTheirOwn()
{
    return onWayland();
}

bool windowTeardownUnsafe()
{
    return onWayland();
}

bool windowsPlaceThemselves()
{
    return !onWayland();
}

void quietenProtocolRaceWarnings()
{
    // A later setFilterRules() call would replace both rules.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false\n"
                                                    "qt.accessibility.atspi.warning=false"));
}
