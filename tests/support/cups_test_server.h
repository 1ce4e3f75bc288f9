#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The states of the printer service that the print tests start from.
enum class PrinterSetup {
    DefaultAccepting, // one queue, the default, taking jobs
    NoPrinter,        // no queue at all
    QueueNotDefault,  // one queue, but no default printer
    DefaultRejecting, // one queue, the default, refusing new jobs
};
Q_DECLARE_METATYPE(PrinterSetup)

// What a test queue does with a new job: keep it until printHeldJob(), or
// print it at once.
enum class NewJobs { Held, Printed };

// A private CUPS scheduler for the print tests: its own configuration,
// spool, cache, state and log folders, listening only on a Unix socket, so
// that no system printer service is used or changed. Its queue writes every
// job it prints, as PDF, to one file (a `file:` device behind the generic
// PDF driver of cups-filters).
//
// The code under test finds the server through CUPS_SERVER, which the test
// registration sets to socketPath() (or to a stand-in in front of it,
// printer_service_stand_in.h); the command-line tools started here and the
// list of jobs always go to socketPath(). The scheduler is stopped through its process id when the
// object goes (or earlier through stop()), and also when the test program
// dies, so it never outlives the test.
class CupsTestServer
{
public:
    // One job of a queue, as the scheduler lists it.
    struct Job {
        int id = 0;
        QString title;
        bool completed = false;
    };

    // `rootFolder` holds everything the scheduler writes (unless user lp
    // could not reach it there, see the source); `socketPath` is where it
    // listens.
    CupsTestServer(const QString &rootFolder, QString socketPath);
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer &) = delete;
    CupsTestServer &operator=(const CupsTestServer &) = delete;

    // Writes a fresh configuration, starts cupsd in the foreground and waits
    // until it takes connections. On failure, error() says why.
    bool start();
    // Ends the scheduler by its process id and waits for it to go.
    void stop();
    QString error() const { return m_error; }

    QString socketPath() const { return m_socketPath; }
    // The file that the queue of addPdfQueue() writes each printed job to.
    QString queueOutputFile() const;

    // Installs `queue` (replacing one of the same name), accepting and
    // enabled. Held new jobs wait until printHeldJob(), so that each job's
    // output can be taken from queueOutputFile() on its own.
    bool addPdfQueue(const QString &queue, NewJobs newJobs);
    // Installs `queue` (replacing one of the same name) for the driverless
    // printer at `printerUri` as CUPS sets up an IPP Everywhere printer
    // (lpadmin -m everywhere, its PPD made from what the printer says of
    // itself), accepting and enabled, holding new jobs as addPdfQueue()
    // does. Returns once the queue's PPD is made.
    bool addEverywhereQueue(const QString &queue, const QString &printerUri, NewJobs newJobs);
    // Whether the queue takes documents of the MIME type `documentFormat`
    // ("application/pdf"): whether this CUPS's filters make from them what
    // the queue's printer takes.
    bool queueTakes(const QString &queue, const QString &documentFormat) const;
    bool makeDefault(const QString &queue);
    // Removes the queue if it exists; a default queue stops being the default.
    bool removeQueue(const QString &queue);
    // Sets the queue's default paper to a page size of its PPD ("A4", "Letter").
    bool setDefaultPaper(const QString &queue, const QString &pageSize);
    // Makes the queue refuse new jobs (cupsreject).
    bool rejectJobs(const QString &queue);
    // Brings the printer service into `setup`, with `queue` as its one
    // queue (added as by addPdfQueue()). NoPrinter adds nothing: the queue
    // must be gone already. On failure, error() says which step failed.
    bool setUpPrinter(PrinterSetup setup, const QString &queue, NewJobs newJobs);

    // The jobs of `queue`, oldest first, held, pending and completed.
    QList<Job> jobs(const QString &queue) const;
    // The document of a held job as the scheduler received it.
    QString documentOfJob(int jobId) const;
    // Lets a held job print and waits until it is completed; the output of
    // a queue of addPdfQueue() is then in queueOutputFile().
    bool printHeldJob(const QString &queue, int jobId);

private:
    bool writeConfiguration();
    bool waitUntilListening();
    // The first value of a queue's attribute as a text; empty when the
    // queue does not have it.
    QString queueAttribute(const QString &queue, const char *name) const;
    // Every value of it, as texts.
    QStringList queueAttributeValues(const QString &queue, const char *name) const;
    bool runTool(const QString &program, const QStringList &arguments);
    QString folder(const QString &name) const;

    QString m_rootFolder;
    QString m_socketPath;
    QProcess m_cupsd;
    QString m_error;
};

// The text of every page of a PDF file, as pdftotext extracts it in reading
// order; empty when the file is missing or not a PDF.
QString pdfText(const QString &pdfPath);

// The number of pages of a PDF file (pdfinfo), 0 when it cannot be read.
int pdfPageCount(const QString &pdfPath);

// The size of the first page of a PDF file in points (pdfinfo), empty when
// it cannot be read.
QSizeF pdfPageSize(const QString &pdfPath);

// The first page of a PDF file drawn as pixels at `dotsPerInch` (pdftoppm),
// as it comes out of a colour printer; a null image when it cannot be read.
QImage pdfPageImage(const QString &pdfPath, int dotsPerInch);
