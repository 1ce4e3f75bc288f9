#pragma once

#include <QProcess>
#include <QString>

// DNS-SD of its own for a test: a private D-Bus bus standing in for the
// system bus, and on it an Avahi daemon that sees only the loopback
// interface and publishes nothing. CUPS's IPP Everywhere printer
// (ippeveprinter) will not start without a DNS-SD service to talk to, even
// when it advertises nothing.
//
// The daemon runs in a mount namespace of its own with an empty /run, so
// that its PID file and socket never meet those of the machine's own Avahi
// daemon. Programs reach the bus through systemBusAddress(), handed to them
// as DBUS_SYSTEM_BUS_ADDRESS. Both daemons are stopped through their
// process ids when the object goes (or earlier through stop()), and also
// when the test program dies.
class PrivateDnsSd
{
public:
    explicit PrivateDnsSd(QString rootFolder);
    ~PrivateDnsSd();
    PrivateDnsSd(const PrivateDnsSd &) = delete;
    PrivateDnsSd &operator=(const PrivateDnsSd &) = delete;

    // Starts the bus, then Avahi on it, and waits until Avahi is ready. On
    // failure, error() says why.
    bool start();
    // Ends Avahi, then the bus.
    void stop();
    QString error() const { return m_error; }

    // The address of the private bus, for DBUS_SYSTEM_BUS_ADDRESS.
    QString systemBusAddress() const { return m_busAddress; }

private:
    bool startBus();
    bool startAvahi();
    QString path(const QString &name) const;

    QString m_rootFolder;
    QProcess m_bus;
    QProcess m_avahi;
    QString m_busAddress;
    QString m_error;
};
