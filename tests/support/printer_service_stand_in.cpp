/*
 * Relays between clients of a local socket and a scheduler's socket, on a thread of its own. Bytes
 * from a client are gathered until the hold-back is over and the upstream connection stands, then
 * written on; replies go straight back. A connection stalls, with no answer, once its data
 * contains the set text, or at its first data when no scheduler socket is given. The calling
 * thread reads the counters as atomics and the listening result under a mutex.
 */
#include "tests/support/printer_service_stand_in.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <utility>

// The listening socket and every connection live on this thread, in its
// event loop.
class PrinterServiceStandIn::Service : public QThread
{
public:
    Service(QString socketPath, Behaviour behaviour)
        : m_socketPath(std::move(socketPath)), m_behaviour(std::move(behaviour))
    {
    }

    ~Service() override
    {
        // The thread must have ended before the members go, since run() and its handlers use them.
        quit();
        wait();
    }

    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    bool startListening()
    {
        start();
        // Blocks until run() has stored its result. Each run releases the semaphore once, so a
        // second call while it serves would wait forever.
        m_ready.acquire();
        const QMutexLocker lock(&m_mutex);
        return m_listening;
    }

    QString error() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_error;
    }

    std::atomic<int> connections{0};
    std::atomic<int> stalled{0};

protected:
    void run() override
    {
        QLocalServer server;
        // A socket file left by an earlier run would make listen() fail.
        QLocalServer::removeServer(m_socketPath);
        const bool listening = server.listen(m_socketPath);
        {
            const QMutexLocker lock(&m_mutex);
            m_listening = listening;
            if (!listening)
                m_error = QStringLiteral("cannot listen on %1: %2").arg(m_socketPath, server.errorString());
        }
        // Released on failure too, or startListening() would never return.
        m_ready.release();
        if (!listening)
            return;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, this] {
            while (QLocalSocket *client = server.nextPendingConnection())
                take(client);
        });
        exec();
        // The connections are the server's children and close with it.
    }

private:
    // One connection from the code under test; a child of its socket.
    struct Connection : QObject {
        using QObject::QObject;
        QLocalSocket *upstream = nullptr;
        // Client bytes not yet written upstream.
        QByteArray pending;
        // The end of what came so far, for a text split across reads.
        QByteArray tail;
        bool stalled = false;
    };

    void take(QLocalSocket *client)
    {
        ++connections;
        // As the client's child and the context of the handlers, it takes them and the hold-back
        // timer with it when the client goes.
        auto *connection = new Connection(client);
        QObject::connect(client, &QLocalSocket::readyRead, connection,
                         [this, client, connection] { receive(*client, *connection); });
        if (m_behaviour.schedulerSocket.isEmpty())
            return;
        QTimer::singleShot(m_behaviour.holdBack, connection,
                           [this, client, connection] { passOn(*client, *connection); });
    }

    void receive(QLocalSocket &client, Connection &connection)
    {
        const QByteArray data = client.readAll();
        if (connection.stalled)
            return;
        const QByteArray &stallAt = m_behaviour.stallAt;
        const QByteArray seen = connection.tail + data;
        const bool stallHere = m_behaviour.schedulerSocket.isEmpty()
            || (!stallAt.isEmpty() && seen.contains(stallAt));
        if (stallHere) {
            // The read that completes the text is dropped whole, as are later ones, so a
            // connection counts once; earlier reads may already have gone upstream.
            connection.stalled = true;
            ++stalled;
            return;
        }
        // One byte less than the text is enough: for a text of 9 bytes, 8 are kept, so one split 6
        // and 3 is still found.
        if (!stallAt.isEmpty())
            connection.tail = seen.right(stallAt.size() - 1);
        connection.pending += data;
        flush(connection);
    }

    void passOn(QLocalSocket &client, Connection &connection)
    {
        auto *upstream = new QLocalSocket(&connection);
        connection.upstream = upstream;
        QObject::connect(upstream, &QLocalSocket::connected, &connection, [this, &connection] { flush(connection); });
        QObject::connect(upstream, &QLocalSocket::readyRead, &connection,
                         [upstream, &client] { client.write(upstream->readAll()); });
        QObject::connect(upstream, &QLocalSocket::disconnected, &client, &QLocalSocket::disconnectFromServer);
        QObject::connect(&client, &QLocalSocket::disconnected, upstream, &QLocalSocket::disconnectFromServer);
        // Connected last, so that no signal comes before its handler is in place.
        upstream->connectToServer(m_behaviour.schedulerSocket);
    }

    static void flush(Connection &connection)
    {
        // Called on new data and again on connecting; whichever comes too early leaves the bytes
        // pending, in order.
        if (!connection.upstream || connection.upstream->state() != QLocalSocket::ConnectedState
            || connection.pending.isEmpty())
            return;
        connection.upstream->write(connection.pending);
        connection.pending.clear();
    }

    const QString m_socketPath;
    const Behaviour m_behaviour;
    QSemaphore m_ready;
    mutable QMutex m_mutex;
    bool m_listening = false;
    QString m_error;
};

PrinterServiceStandIn::PrinterServiceStandIn(QString socketPath, Behaviour behaviour)
    : m_service(std::make_unique<Service>(std::move(socketPath), std::move(behaviour)))
{
}

// Defaulted here, where Service is complete; destroying it stops the thread.
PrinterServiceStandIn::~PrinterServiceStandIn() = default;

bool PrinterServiceStandIn::start()
{
    return m_service->startListening();
}

QString PrinterServiceStandIn::error() const
{
    return m_service->error();
}

int PrinterServiceStandIn::connectionsTaken() const
{
    return m_service->connections;
}

int PrinterServiceStandIn::requestsStalled() const
{
    return m_service->stalled;
}
