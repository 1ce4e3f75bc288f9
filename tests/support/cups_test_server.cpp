/*
 * Runs a cupsd process for the print tests and drives it through the CUPS command-line tools and
 * libcups. start() clears the root folder, writes two configuration files, launches cupsd and
 * polls its socket; the queue and job methods need that to have succeeded. Changes go through
 * runTool(), which points the tools at this socket, while jobs() and queueAttributeValues() open a
 * libcups connection per call. start(), runTool() and the waiting methods put the reason for a
 * failure in m_error. The functions for PDF files at the end need no scheduler.
 */
#include "tests/support/cups_test_server.h"

#include "tests/support/test_daemon.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int startSeconds = 30;
constexpr int jobSeconds = 60;
// Also the timeout of the libcups connections that read jobs and attributes, and the longest wait
// for the PPD of an everywhere queue.
constexpr int toolSeconds = 60;

// The generic PDF printer of cups-filters: its filter passes PDF on as PDF.
const char *const pdfPrinterModel = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// Gives an empty text when the program cannot start, takes longer than toolSeconds or ends with an
// error, so callers cannot tell these from a run that printed nothing.
QString standardOutputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(toolSeconds * 1000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Filters run as the unprivileged user lp and must reach the spool and the
// drivers. When the build tree lies below a folder that others may not
// enter (a home folder, say), the scheduler's folders go to the temporary
// folder instead, under a name tied to the build tree.
QString reachableRootFolder(const QString &preferred)
{
    // The walk starts at the parent, since the folder itself is made later by
    // writeConfiguration(), which also sets its permissions. Ancestors that do not exist yet are
    // passed over. With /home/user closed to others, a root folder anywhere below it is replaced.
    QFileInfo ancestor(QFileInfo(preferred).absolutePath());
    for (; !ancestor.isRoot(); ancestor = QFileInfo(ancestor.absolutePath())) {
        if (ancestor.exists() && !(ancestor.permissions() & QFile::ExeOther)) {
            // The same preferred path gives the same 12 hex digits on each run, so a later run
            // finds and clears the folder of an earlier one, while two build trees get different
            // folders.
            const QByteArray key = QCryptographicHash::hash(preferred.toUtf8(),
                                                            QCryptographicHash::Md5).toHex().left(12);
            return QDir::tempPath() + QStringLiteral("/energy-print-") + QString::fromLatin1(key);
        }
    }
    return preferred;
}

} // namespace

CupsTestServer::CupsTestServer(const QString &rootFolder, QString socketPath)
    : m_rootFolder(reachableRootFolder(rootFolder)), m_socketPath(std::move(socketPath))
{
}

CupsTestServer::~CupsTestServer()
{
    stop();
}

QString CupsTestServer::folder(const QString &name) const
{
    return m_rootFolder + QLatin1Char('/') + name;
}

QString CupsTestServer::queueOutputFile() const
{
    return folder(QStringLiteral("output/job.pdf"));
}

// Starts from nothing: whatever an earlier run left in the root folder, logs and printed output
// included, is deleted, so nothing else may be kept there. A leftover socket file goes too. The
// scheduler must not be running at this point.
bool CupsTestServer::writeConfiguration()
{
    QDir(m_rootFolder).removeRecursively();
    QFile::remove(m_socketPath);
    for (const char *name : {"etc", "spool", "spool/temp", "cache", "state", "log", "output"}) {
        if (!QDir().mkpath(folder(QString::fromLatin1(name)))) {
            m_error = QStringLiteral("cannot create %1").arg(folder(QString::fromLatin1(name)));
            return false;
        }
    }
    QDir().mkpath(QFileInfo(m_socketPath).absolutePath());
    // Whatever the umask: filters, running as user lp, enter this folder.
    QFile::setPermissions(m_rootFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                            | QFile::ReadGroup | QFile::ExeGroup
                                            | QFile::ReadOther | QFile::ExeOther);

    // Administration without a password is what lets lpadmin and cupsreject run unattended from
    // the tests. With the private values set to none, the scheduler does not hide job titles from
    // whoever asks, and jobs() reads them.
    const QByteArray schedulerConfiguration = QStringLiteral(
        "Listen %1\n"
        "LogLevel debug\n"
        "Browsing No\n"
        "WebInterface No\n"
        "DefaultAuthType None\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n"
        "  JobPrivateAccess all\n  JobPrivateValues none\n"
        "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
        "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
        "</Policy>\n").arg(m_socketPath).toUtf8();
    // FileDevice must be on, as cupsd otherwise refuses the file: address that addPdfQueue() gives
    // its queue. The arguments are filled in by one call of arg(), so the log folder can serve
    // three lines as %6, and a percent sign within a path is not taken for a place marker.
    const QByteArray filesConfiguration = QStringLiteral(
        "FileDevice Yes\n"
        "ServerRoot %1\n"
        "RequestRoot %2\n"
        "TempDir %3\n"
        "CacheDir %4\n"
        "StateDir %5\n"
        "AccessLog %6/access_log\n"
        "ErrorLog %6/error_log\n"
        "PageLog %6/page_log\n")
        .arg(folder(QStringLiteral("etc")), folder(QStringLiteral("spool")),
             folder(QStringLiteral("spool/temp")), folder(QStringLiteral("cache")),
             folder(QStringLiteral("state")), folder(QStringLiteral("log")))
        .toUtf8();
    if (!writeWholeFile(folder(QStringLiteral("etc/cupsd.conf")), schedulerConfiguration)
        || !writeWholeFile(folder(QStringLiteral("etc/cups-files.conf")), filesConfiguration)) {
        m_error = QStringLiteral("cannot write the configuration into %1").arg(folder("etc"));
        return false;
    }
    return true;
}

bool CupsTestServer::start()
{
    if (!writeConfiguration())
        return false;

    m_cupsd.setProgram(QStringLiteral("/usr/sbin/cupsd"));
    // With -f cupsd stays in the foreground, so m_cupsd remains the scheduler's own process and
    // stop() reaches it. Without it cupsd would fork and the process started here would end.
    m_cupsd.setArguments({QStringLiteral("-f"),
                          QStringLiteral("-c"), folder(QStringLiteral("etc/cupsd.conf")),
                          QStringLiteral("-s"), folder(QStringLiteral("etc/cups-files.conf"))});
    m_cupsd.setStandardOutputFile(folder(QStringLiteral("log/cupsd-output")));
    // Both streams share one file. Append keeps the opening of the second from truncating what the
    // first has written.
    m_cupsd.setStandardErrorFile(folder(QStringLiteral("log/cupsd-output")), QIODevice::Append);
    endWithTestProgram(m_cupsd);
    m_cupsd.start();
    if (!m_cupsd.waitForStarted()) {
        m_error = QStringLiteral("cannot start /usr/sbin/cupsd (package cups-daemon): %1")
                      .arg(m_cupsd.errorString());
        return false;
    }
    return waitUntilListening();
}

bool CupsTestServer::waitUntilListening()
{
    const QByteArray socket = m_socketPath.toUtf8();
    QDeadlineTimer deadline{std::chrono::seconds(startSeconds)};
    while (!deadline.hasExpired()) {
        if (m_cupsd.state() != QProcess::Running) {
            m_error = QStringLiteral("cupsd ended at start; see %1 and %2")
                          .arg(folder(QStringLiteral("log/cupsd-output")),
                               folder(QStringLiteral("log/error_log")));
            return false;
        }
        // A host that begins with a slash is taken by libcups as the path of a Unix socket, so the
        // port of 0 plays no part. The connection is closed at once: being accepted is all that is
        // asked here.
        if (http_t *http = httpConnect2(socket.constData(), 0, nullptr, AF_UNSPEC,
                                        HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr)) {
            httpClose(http);
            return true;
        }
        QThread::msleep(50);
    }
    m_error = QStringLiteral("cupsd did not listen on %1").arg(m_socketPath);
    return false;
}

// The destructor calls this as well, so after an explicit stop() stopDaemon() is handed a process
// that has already ended.
void CupsTestServer::stop()
{
    stopDaemon(m_cupsd);
}

bool CupsTestServer::runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    // Merged, so that what a tool writes to its standard error ends up in m_error beside its
    // ordinary output.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    // Whatever the code under test is pointed at: the tools go to this scheduler.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), m_socketPath);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // False both when the tool could not be started and when it ran out of time; the exit status
    // and code count only after a true result.
    const bool finished = tool.waitForFinished(toolSeconds * 1000);
    const QByteArray output = tool.readAll();
    if (finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        return true;
    m_error = QStringLiteral("%1 %2 failed: %3")
                  .arg(program, arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(output));
    return false;
}

bool CupsTestServer::addPdfQueue(const QString &queue, NewJobs newJobs)
{
    // The result is ignored, because lpadmin -x fails for a queue that does not exist, the usual
    // case on a fresh scheduler. That failure still writes to m_error, so error() means something
    // only after a method has returned false.
    removeQueue(queue);
    QStringList arguments{QStringLiteral("-p"), queue,
                          QStringLiteral("-v"), QStringLiteral("file://") + queueOutputFile(),
                          QStringLiteral("-P"), QString::fromLatin1(pdfPrinterModel),
                          QStringLiteral("-E")};
    if (newJobs == NewJobs::Held)
        arguments << QStringLiteral("-o") << QStringLiteral("job-hold-until-default=indefinite");
    return runTool(QStringLiteral("lpadmin"), arguments);
}

bool CupsTestServer::addEverywhereQueue(const QString &queue, const QString &printerUri, NewJobs newJobs)
{
    removeQueue(queue);
    QStringList arguments{QStringLiteral("-p"), queue, QStringLiteral("-v"), printerUri,
                          QStringLiteral("-m"), QStringLiteral("everywhere"), QStringLiteral("-E")};
    if (newJobs == NewJobs::Held)
        arguments << QStringLiteral("-o") << QStringLiteral("job-hold-until-default=indefinite");
    if (!runTool(QStringLiteral("lpadmin"), arguments))
        return false;
    // The scheduler asks the printer and writes the queue's PPD in the
    // background, after lpadmin has returned; a default set before would be
    // overwritten. Once the PPD is in use, the queue has a default paper.
    QDeadlineTimer deadline{std::chrono::seconds(toolSeconds)};
    while (!deadline.hasExpired()) {
        // An empty answer also covers a failed connection or request, so such a failure is simply
        // tried again until the deadline.
        if (!queueAttribute(queue, "media-default").isEmpty())
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the scheduler made no PPD for %1 from %2; see %3")
                  .arg(queue, printerUri, folder(QStringLiteral("log/error_log")));
    return false;
}

QString CupsTestServer::queueAttribute(const QString &queue, const char *name) const
{
    // value(0) gives an empty text for an empty list, so a missing attribute needs no check of its
    // own.
    return queueAttributeValues(queue, name).value(0);
}

bool CupsTestServer::queueTakes(const QString &queue, const QString &documentFormat) const
{
    return queueAttributeValues(queue, "document-format-supported").contains(documentFormat);
}

// An empty list can mean no connection, a failed request or an attribute the queue lacks. Values
// that are not texts, such as numbers, are left out, as ippGetString() gives null for them.
QStringList CupsTestServer::queueAttributeValues(const QString &queue, const char *name) const
{
    const QByteArray socket = m_socketPath.toUtf8();
    http_t *http = httpConnect2(socket.constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                toolSeconds * 1000, nullptr);
    if (!http)
        return {};
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const QByteArray uri = QStringLiteral("ipp://localhost/printers/%1").arg(queue).toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
    // cupsDoRequest() frees the request, so only the response is deleted below. The response may
    // be null, which the ipp functions used here accept: no attribute is found, the count is 0 and
    // the list stays empty.
    ipp_t *response = cupsDoRequest(http, request, "/");
    ipp_attribute_t *attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    QStringList result;
    for (int i = 0; i < ippGetCount(attribute); ++i) {
        if (const char *value = ippGetString(attribute, i, nullptr))
            result.append(QString::fromUtf8(value));
    }
    ippDelete(response);
    httpClose(http);
    return result;
}

bool CupsTestServer::makeDefault(const QString &queue)
{
    return runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue});
}

bool CupsTestServer::removeQueue(const QString &queue)
{
    return runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
}

bool CupsTestServer::setDefaultPaper(const QString &queue, const QString &pageSize)
{
    return runTool(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), queue, QStringLiteral("-o"), QStringLiteral("PageSize=") + pageSize});
}

QString CupsTestServer::documentOfJob(int jobId) const
{
    // The scheduler pads the job number to five digits and adds the number of the document within
    // the job: job 7 is d00007-001. Jobs with several documents have further files, which this
    // does not name.
    return folder(QStringLiteral("spool/d%1-001").arg(jobId, 5, 10, QLatin1Char('0')));
}

bool CupsTestServer::rejectJobs(const QString &queue)
{
    return runTool(QStringLiteral("cupsreject"), {queue});
}

// Each setup is the one before it plus a step: add the queue, make it the default, refuse jobs.
// Since addPdfQueue() removes the queue first, one that was the default earlier does not stay so
// for QueueNotDefault.
bool CupsTestServer::setUpPrinter(PrinterSetup setup, const QString &queue, NewJobs newJobs)
{
    if (setup == PrinterSetup::NoPrinter)
        return true;
    if (!addPdfQueue(queue, newJobs))
        return false;
    if (setup == PrinterSetup::QueueNotDefault)
        return true;
    if (!makeDefault(queue))
        return false;
    // For DefaultAccepting the left side is already true and rejectJobs() is not run; for
    // DefaultRejecting its result is the answer.
    return setup != PrinterSetup::DefaultRejecting || rejectJobs(queue);
}

QList<CupsTestServer::Job> CupsTestServer::jobs(const QString &queue) const
{
    QList<Job> result;
    // Asked on a connection to this scheduler, whatever CUPS_SERVER names.
    const QByteArray socket = m_socketPath.toUtf8();
    http_t *http = httpConnect2(socket.constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                toolSeconds * 1000, nullptr);
    if (!http)
        return result;
    cups_job_t *list = nullptr;
    const QByteArray name = queue.toUtf8();
    // The 0 asks for the jobs of all users, not just the current one. On failure the count is
    // negative or 0, so the loop is skipped and the result is empty, as it is for a queue without
    // jobs.
    const int count = cupsGetJobs2(http, &list, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    httpClose(http);
    for (int i = 0; i < count; ++i) {
        // Titles are copied into QStrings before cupsFreeJobs() releases the list. Cancelled and
        // aborted jobs count as not completed, so printHeldJob() waits for them until its
        // deadline.
        result.append(Job{list[i].id, QString::fromUtf8(list[i].title),
                          list[i].state == IPP_JSTATE_COMPLETED});
    }
    cupsFreeJobs(count, list);
    std::sort(result.begin(), result.end(),
              [](const Job &a, const Job &b) { return a.id < b.id; });
    return result;
}

bool CupsTestServer::printHeldJob(const QString &queue, int jobId)
{
    // Removed before the job is released, so that a file found afterwards cannot be the output of
    // an earlier job.
    QFile::remove(queueOutputFile());
    if (!runTool(QStringLiteral("lp"), {QStringLiteral("-i"), QString::number(jobId),
                                        QStringLiteral("-H"), QStringLiteral("resume")}))
        return false;
    QDeadlineTimer deadline{std::chrono::seconds(jobSeconds)};
    while (!deadline.hasExpired()) {
        const QList<Job> all = jobs(queue);
        const auto job = std::find_if(all.cbegin(), all.cend(),
                                      [jobId](const Job &j) { return j.id == jobId; });
        if (job != all.cend() && job->completed)
            return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("job %1 did not complete; see %2")
                  .arg(jobId).arg(folder(QStringLiteral("log/error_log")));
    return false;
}

QString pdfText(const QString &pdfPath)
{
    return standardOutputOf(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
}

int pdfPageCount(const QString &pdfPath)
{
    // With MultilineOption ^ and $ match at each line of pdfinfo's output, so the line may stand
    // anywhere in it: "Pages:   3" gives 3.
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                              QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match =
        pagesLine.match(standardOutputOf(QStringLiteral("pdfinfo"), {pdfPath}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QSizeF pdfPageSize(const QString &pdfPath)
{
    static const QRegularExpression sizeLine(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                             QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match =
        sizeLine.match(standardOutputOf(QStringLiteral("pdfinfo"), {pdfPath}));
    // "Page size: 595.276 x 841.89 pts (A4)" gives 595.276 by 841.89. Without a match the result
    // is a default QSizeF, -1 by -1, for which isEmpty() holds.
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QImage pdfPageImage(const QString &pdfPath, int dotsPerInch)
{
    // -singlefile draws one page and adds no page number to the name, so job.pdf becomes
    // job.pdf.page.png. The image lands beside the PDF, whose folder must be writable, and stays
    // there until the next call overwrites it.
    const QString prefix = pdfPath + QStringLiteral(".page");
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                               QStringLiteral("-r"), QString::number(dotsPerInch), pdfPath, prefix});
    if (!process.waitForFinished(toolSeconds * 1000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}
