/*
 * Writes a bus configuration into the root folder, runs dbus-daemon on it as a child process and
 * reads the bus's address from its standard output. start() must succeed before the address means
 * anything, and each step that fails leaves its reason in m_error. The child belongs to the
 * object, so stop(), also run on destruction, ends it.
 */
#include "tests/support/private_system_bus.h"

#include "tests/support/test_daemon.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <chrono>
#include <utility>

namespace {

constexpr std::chrono::seconds startLimit{30};

// Anyone may connect, own any name and send anything: nobody but the test
// knows the bus's address, an abstract socket of a random name (%1), which
// leaves no file behind and does not depend on the build tree's path.
const char *const busConfiguration = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:abstract=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateSystemBus::PrivateSystemBus(QString rootFolder) : m_rootFolder(std::move(rootFolder)) {}

PrivateSystemBus::~PrivateSystemBus()
{
    stop();
}

QString PrivateSystemBus::path(const QString &name) const
{
    return m_rootFolder + QLatin1Char('/') + name;
}

bool PrivateSystemBus::start()
{
    const QString configuration = path(QStringLiteral("bus.conf"));
    const QString log = path(QStringLiteral("bus.log"));
    // A fresh random name for each start, so that buses of tests running at the same time do not
    // collide.
    const QString socketName = QStringLiteral("energy-test-bus-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(m_rootFolder)
        || !writeWholeFile(configuration, QString::fromLatin1(busConfiguration).arg(socketName).toUtf8())) {
        m_error = QStringLiteral("cannot write %1").arg(configuration);
        return false;
    }
    m_bus.setProgram(QStringLiteral("dbus-daemon"));
    m_bus.setArguments({QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                        QStringLiteral("--config-file=") + configuration});
    m_bus.setStandardErrorFile(log);
    // Has to come before start(), as the hook it installs runs in the child while that is being
    // launched.
    endWithTestProgram(m_bus);
    m_bus.start(QIODevice::ReadOnly);
    if (!m_bus.waitForStarted()) {
        m_error = QStringLiteral("cannot start dbus-daemon (package dbus-daemon): %1").arg(m_bus.errorString());
        return false;
    }
    // The bus prints its address once it listens.
    const QDeadlineTimer deadline(startLimit);
    // One wait may bring only part of the line, so it goes on until a whole line is there, the bus
    // has ended or 30 seconds are over.
    while (!m_bus.canReadLine() && m_bus.state() == QProcess::Running && !deadline.hasExpired())
        m_bus.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    // No output means that the bus ended or stayed silent; its standard error, kept in the log
    // file, tells why.
    if (m_address.isEmpty()) {
        QFile errors(log);
        errors.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("the private D-Bus bus did not start: %1")
                      .arg(QString::fromLocal8Bit(errors.readAll()).trimmed());
        return false;
    }
    return true;
}

void PrivateSystemBus::stop()
{
    stopDaemon(m_bus);
}
