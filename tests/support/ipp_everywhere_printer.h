#pragma once

#include "tests/support/private_system_bus.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// A driverless printer for the print tests: CUPS's own IPP Everywhere
// printer (ippeveprinter), greyscale, taking PWG raster and Apple raster
// (URF) as most driverless printers do, with its built-in paper list (Letter, Legal, A4, envelopes) and Letter as its own
// default. It listens on the loopback interface alone, on a port that was
// free, and keeps every document it is sent in a folder of its own, prints
// nothing and advertises nothing. The system bus it needs to start is a
// private one (private_system_bus.h).
//
// It is stopped through its process id when the object goes (or earlier
// through stop()), and also when the test program dies.
class IppEverywherePrinter
{
public:
    // `rootFolder` holds its documents, its log and the private bus's files.
    explicit IppEverywherePrinter(QString rootFolder);
    ~IppEverywherePrinter();
    IppEverywherePrinter(const IppEverywherePrinter &) = delete;
    IppEverywherePrinter &operator=(const IppEverywherePrinter &) = delete;

    // Starts the bus and the printer, and waits until the printer takes
    // connections. On failure, error() says why.
    bool start();
    void stop();
    QString error() const { return m_error; }

    // The printer's address, as a CUPS queue's device URI.
    QString uri() const;

    // The documents the printer kept, in the order it received them.
    QStringList documents() const;
    // Deletes the kept documents.
    void forgetDocuments();

private:
    bool startOnFreePort();
    QString path(const QString &name) const;

    QString m_rootFolder;
    PrivateSystemBus m_bus;
    QProcess m_printer;
    quint16 m_port = 0;
    QString m_error;
};
