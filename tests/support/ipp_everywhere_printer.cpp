#include "tests/support/ipp_everywhere_printer.h"

#include "tests/support/test_daemon.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

constexpr std::chrono::seconds startLimit{30};
// A port found free may be taken by someone else before the printer binds
// it; then another one is tried.
constexpr int portAttempts = 5;

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool takesConnections(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

// The job id at the start of a kept document's name ("12-title.pwg").
int jobIdOf(const QString &fileName)
{
    return fileName.section(QLatin1Char('-'), 0, 0).toInt();
}

} // namespace

IppEverywherePrinter::IppEverywherePrinter(QString rootFolder)
    : m_rootFolder(std::move(rootFolder)), m_bus(m_rootFolder + QStringLiteral("/bus"))
{
}

IppEverywherePrinter::~IppEverywherePrinter()
{
    stop();
}

QString IppEverywherePrinter::path(const QString &name) const
{
    return m_rootFolder + QLatin1Char('/') + name;
}

QString IppEverywherePrinter::uri() const
{
    return QStringLiteral("ipp://127.0.0.1:%1/ipp/print").arg(m_port);
}

bool IppEverywherePrinter::start()
{
    QDir(m_rootFolder).removeRecursively();
    if (!QDir().mkpath(path(QStringLiteral("documents")))) {
        m_error = QStringLiteral("cannot create %1").arg(path(QStringLiteral("documents")));
        return false;
    }
    if (!m_bus.start()) {
        m_error = m_bus.error();
        return false;
    }
    for (int attempt = 0; attempt < portAttempts; ++attempt) {
        if (startOnFreePort())
            return true;
    }
    return false;
}

bool IppEverywherePrinter::startOnFreePort()
{
    m_port = freeLoopbackPort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free port on the loopback interface");
        return false;
    }
    const QString log = path(QStringLiteral("ippeveprinter.log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    m_printer.setProcessEnvironment(environment);
    m_printer.setProgram(QStringLiteral("ippeveprinter"));
    // -f: the two raster formats of driverless printers (CUPS 2.4.10 makes
    // no queue for a printer of PWG raster alone). -n localhost: listen on
    // the loopback addresses alone. -c: "print"
    // each document with a command that does nothing, at once, instead of
    // the printer's simulated print time; -k keeps the documents.
    m_printer.setArguments({QStringLiteral("-r"), QStringLiteral("off"),
                            QStringLiteral("-f"), QStringLiteral("image/pwg-raster,image/urf"),
                            QStringLiteral("-c"), QStringLiteral("/bin/true"),
                            QStringLiteral("-k"),
                            QStringLiteral("-d"), path(QStringLiteral("documents")),
                            QStringLiteral("-n"), QStringLiteral("localhost"),
                            QStringLiteral("-p"), QString::number(m_port),
                            QStringLiteral("-v"),
                            QStringLiteral("Brenholm Test Everywhere")});
    m_printer.setProcessChannelMode(QProcess::MergedChannels);
    m_printer.setStandardOutputFile(log, QIODevice::Append);
    endWithTestProgram(m_printer);
    m_printer.start();
    if (!m_printer.waitForStarted()) {
        m_error = QStringLiteral("cannot start ippeveprinter (package cups-ipp-utils): %1")
                      .arg(m_printer.errorString());
        return false;
    }
    const QDeadlineTimer deadline(startLimit);
    while (!deadline.hasExpired()) {
        if (m_printer.state() != QProcess::Running) {
            m_error = QStringLiteral("ippeveprinter ended at start; see %1").arg(log);
            return false;
        }
        // Taking connections, and still running: the port is its own.
        if (takesConnections(m_port) && m_printer.state() == QProcess::Running)
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("ippeveprinter did not listen on port %1; see %2").arg(m_port).arg(log);
    stopDaemon(m_printer);
    return false;
}

void IppEverywherePrinter::stop()
{
    stopDaemon(m_printer);
    m_bus.stop();
}

QStringList IppEverywherePrinter::documents() const
{
    const QDir folder(path(QStringLiteral("documents")));
    QStringList names;
    const QStringList files = folder.entryList(QDir::Files);
    for (const QString &name : files) {
        // Beside each document lies the output of the command that
        // "printed" it ("12-title.prn").
        if (!name.endsWith(QLatin1String(".prn")))
            names.append(name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return jobIdOf(a) < jobIdOf(b); });
    QStringList paths;
    for (const QString &name : std::as_const(names))
        paths.append(folder.filePath(name));
    return paths;
}

void IppEverywherePrinter::forgetDocuments()
{
    const QStringList kept = documents();
    for (const QString &document : kept)
        QFile::remove(document);
}
