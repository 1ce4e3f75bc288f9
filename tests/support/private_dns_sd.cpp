#include "tests/support/private_dns_sd.h"

#include "tests/support/test_daemon.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <unistd.h>

#include <chrono>
#include <utility>

namespace {

constexpr std::chrono::seconds startLimit{30};

// Anyone may connect, own any name and send anything: nobody but the test
// knows the bus's address. It listens on an abstract socket with a random
// name, so the build tree's path length does not matter.
const char *const busConfiguration = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)";

// Avahi on the loopback interface alone, with nothing published, no
// reflector and no wide-area (unicast DNS) look-ups: nothing leaves the
// machine.
const char *const avahiConfiguration = R"([server]
allow-interfaces=lo
use-ipv4=yes
use-ipv6=no
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
disable-publishing=yes
publish-addresses=no
publish-hinfo=no
publish-workstation=no
publish-domain=no
[reflector]
enable-reflector=no
)";

// What Avahi writes to its standard error once it serves its clients.
const QByteArray avahiReady = "Server startup complete";

QString logOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
}

} // namespace

PrivateDnsSd::PrivateDnsSd(QString rootFolder) : m_rootFolder(std::move(rootFolder)) {}

PrivateDnsSd::~PrivateDnsSd()
{
    stop();
}

QString PrivateDnsSd::path(const QString &name) const
{
    return m_rootFolder + QLatin1Char('/') + name;
}

bool PrivateDnsSd::start()
{
    QDir(m_rootFolder).removeRecursively();
    if (!QDir().mkpath(m_rootFolder)) {
        m_error = QStringLiteral("cannot create %1").arg(m_rootFolder);
        return false;
    }
    return startBus() && startAvahi();
}

bool PrivateDnsSd::startBus()
{
    if (!writeWholeFile(path(QStringLiteral("bus.conf")), busConfiguration)) {
        m_error = QStringLiteral("cannot write %1").arg(path(QStringLiteral("bus.conf")));
        return false;
    }
    m_bus.setProgram(QStringLiteral("dbus-daemon"));
    m_bus.setArguments({QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                        QStringLiteral("--config-file=") + path(QStringLiteral("bus.conf"))});
    m_bus.setStandardErrorFile(path(QStringLiteral("bus.log")));
    endWithTestProgram(m_bus);
    m_bus.start(QIODevice::ReadOnly);
    if (!m_bus.waitForStarted()) {
        m_error = QStringLiteral("cannot start dbus-daemon (package dbus-daemon): %1").arg(m_bus.errorString());
        return false;
    }
    // The bus prints its address once it listens.
    const QDeadlineTimer deadline(startLimit);
    while (!m_bus.canReadLine() && m_bus.state() == QProcess::Running && !deadline.hasExpired())
        m_bus.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (m_busAddress.isEmpty()) {
        m_error = QStringLiteral("the private D-Bus bus did not start: %1").arg(logOf(path(QStringLiteral("bus.log"))));
        return false;
    }
    return true;
}

bool PrivateDnsSd::startAvahi()
{
    const QString configuration = path(QStringLiteral("avahi-daemon.conf"));
    const QString log = path(QStringLiteral("avahi.log"));
    if (!writeWholeFile(configuration, avahiConfiguration)) {
        m_error = QStringLiteral("cannot write %1").arg(configuration);
        return false;
    }
    // An empty /run of its own for Avahi's PID file and socket. Mounting
    // needs root, or else a user namespace in which the user is root.
    QStringList arguments;
    if (::geteuid() != 0)
        arguments << QStringLiteral("--user") << QStringLiteral("--map-root-user");
    arguments << QStringLiteral("--mount") << QStringLiteral("sh") << QStringLiteral("-c")
              << QStringLiteral("mount -t tmpfs tmpfs /run && mkdir /run/avahi-daemon && exec avahi-daemon "
                                "--no-drop-root --no-chroot --no-rlimits --no-proc-title -f \"$1\"")
              << QStringLiteral("sh") << configuration;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_busAddress);
    m_avahi.setProcessEnvironment(environment);
    m_avahi.setProgram(QStringLiteral("unshare"));
    m_avahi.setArguments(arguments);
    m_avahi.setProcessChannelMode(QProcess::MergedChannels);
    m_avahi.setStandardOutputFile(log);
    endWithTestProgram(m_avahi);
    m_avahi.start();
    if (!m_avahi.waitForStarted()) {
        m_error = QStringLiteral("cannot start unshare (package util-linux): %1").arg(m_avahi.errorString());
        return false;
    }
    const QDeadlineTimer deadline(startLimit);
    while (!deadline.hasExpired()) {
        if (m_avahi.state() != QProcess::Running) {
            m_error = QStringLiteral("avahi-daemon (package avahi-daemon) ended at start: %1").arg(logOf(log));
            return false;
        }
        if (logOf(log).toUtf8().contains(avahiReady))
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("avahi-daemon did not get ready: %1").arg(logOf(log));
    return false;
}

void PrivateDnsSd::stop()
{
    stopDaemon(m_avahi);
    stopDaemon(m_bus);
}
