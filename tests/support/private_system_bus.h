#pragma once

#include <QProcess>
#include <QString>

// A private D-Bus bus standing in for the system bus, for a test's
// daemons. CUPS's IPP Everywhere printer (ippeveprinter) does not start
// without a system bus, where it would reach Avahi for DNS-SD; with a bus
// and no Avahi on it, it waits for Avahi and serves meanwhile, which is all
// a test needs of it (it advertises nothing).
//
// Programs reach the bus through address(), handed to them as
// DBUS_SYSTEM_BUS_ADDRESS. The bus is stopped through its process id when
// the object goes (or earlier through stop()), and also when the test
// program dies.
class PrivateSystemBus
{
public:
    // `rootFolder` holds its configuration and log.
    explicit PrivateSystemBus(QString rootFolder);
    ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus &) = delete;
    PrivateSystemBus &operator=(const PrivateSystemBus &) = delete;

    // Starts the bus and waits until it listens. On failure, error() says
    // why.
    bool start();
    void stop();
    QString error() const { return m_error; }

    QString address() const { return m_address; }

private:
    QString path(const QString &name) const;

    QString m_rootFolder;
    QProcess m_bus;
    QString m_address;
    QString m_error;
};
