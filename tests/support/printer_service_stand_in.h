#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>

// A stand-in for the printer service, for the print tests: it listens on a
// Unix socket of its own, which CUPS_SERVER names to the code under test,
// and takes every connection at once. Then, by its behaviour, it never
// answers (a service that hangs), or passes each connection on to the real
// scheduler, after holding it back for a while (a slow service), and may
// stop answering for good at a request that carries a given text (a service
// that hangs at a certain job). It runs on a thread of its own, so it keeps
// serving while the thread under test waits.
class PrinterServiceStandIn
{
public:
    struct Behaviour {
        // The scheduler's socket to pass connections on to; empty: no
        // request is ever answered.
        QString schedulerSocket;
        // How long each connection is held before it is passed on.
        std::chrono::milliseconds holdBack{0};
        // A request that carries this text is never passed on, nor is
        // anything after it on its connection.
        QByteArray stallAt;
    };

    PrinterServiceStandIn(QString socketPath, Behaviour behaviour);
    // Closes every connection and stops listening.
    ~PrinterServiceStandIn();
    PrinterServiceStandIn(const PrinterServiceStandIn &) = delete;
    PrinterServiceStandIn &operator=(const PrinterServiceStandIn &) = delete;

    // Starts listening (replacing a socket file left at the path); on
    // failure, error() says why.
    bool start();
    QString error() const;

    // Connections taken so far.
    int connectionsTaken() const;
    // Requests held back for good so far (at most one per connection).
    int requestsStalled() const;

private:
    class Service;
    std::unique_ptr<Service> m_service;
};
