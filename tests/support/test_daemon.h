#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// What the print tests' private daemons (the CUPS scheduler, the D-Bus bus,
// the IPP Everywhere printer) share.

// Makes `process`, once started, end with the test program, even when that
// one crashes: it gets SIGTERM when its parent dies.
void endWithTestProgram(QProcess &process);

// Ends a started daemon through its own process id (SIGTERM, so it shuts
// down cleanly; SIGKILL when it does not within half a minute) and waits
// for it to go.
void stopDaemon(QProcess &process);

// Writes `content` to `path`, replacing what was there.
bool writeWholeFile(const QString &path, const QByteArray &content);
