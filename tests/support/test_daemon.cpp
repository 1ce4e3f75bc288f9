/*
 * Ties child processes to the test's lifetime and writes their files.
 */
#include "tests/support/test_daemon.h"

#include <QFile>

#include <sys/prctl.h>

#include <csignal>

void endWithTestProgram(QProcess &process)
{
    // Runs in the child before the program is executed, so set it before start().
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void stopDaemon(QProcess &process)
{
    // Also covers a process that was never started, so stopping twice is harmless.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(30 * 1000)) {
        process.kill();
        process.waitForFinished();
    }
}

bool writeWholeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
