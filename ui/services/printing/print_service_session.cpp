#include "ui/services/printing/print_service_session.h"

#include <sys/socket.h>

#include <algorithm>

namespace {

// How often a wait on the connection asks whether to go on waiting
// (keepWaiting()): the most that a session runs on after its deadline.
constexpr double waitSliceSeconds = 0.25;
// libcups's own limit for connecting to the server, kept when the deadline
// leaves more.
constexpr qint64 connectMilliseconds = 30000;

bool isSuccessful(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

PrintServiceSession::PrintServiceSession(const CupsFunctions &cups, const QDeadlineTimer &deadline)
    : m_cups(cups), m_deadline(deadline), m_dest(nullptr, DestDeleter{cups.freeDests})
{
}

PrintServiceSession::~PrintServiceSession()
{
    m_dest.reset();
    if (m_http)
        m_cups.close(m_http);
}

int PrintServiceSession::keepWaiting(http_t * /*http*/, void *session)
{
    auto &self = *static_cast<PrintServiceSession *>(session);
    if (!self.m_deadline.hasExpired())
        return 1;
    self.m_gaveUpWaiting = true;
    return 0;
}

void PrintServiceSession::findDefaultPrinter()
{
    const int connectLimit = static_cast<int>(
        std::clamp<qint64>(m_deadline.remainingTime(), 1, connectMilliseconds));
    m_http = m_cups.connect(m_cups.server(), m_cups.port(), nullptr, AF_UNSPEC, m_cups.encryption(),
                            1, connectLimit, nullptr);
    if (!m_http) {
        m_gaveUpWaiting = m_deadline.hasExpired();
        return;
    }
    m_cups.setTimeout(m_http, waitSliceSeconds, &PrintServiceSession::keepWaiting, this);

    m_dest.reset(m_cups.getNamedDest(m_http, nullptr, nullptr));
    if (!m_dest)
        return;

    cups_dest_t &dest = *m_dest;
    cups_dinfo_t *info = m_cups.copyDestInfo(m_http, &dest);
    // cupsGetDestMediaDefault() would answer Letter for a queue set up for
    // another paper, so the default is looked up by name.
    const char *mediaName = m_cups.getOption("media", dest.num_options, dest.options);
    if (!mediaName && info) {
        if (ipp_attribute_t *queueDefault = m_cups.findDestDefault(m_http, &dest, info, "media"))
            mediaName = m_cups.getIppString(queueDefault, 0, nullptr);
    }
    cups_size_t media{};
    const bool known = info && mediaName
        && m_cups.getDestMediaByName(m_http, &dest, info, mediaName, CUPS_MEDIA_FLAGS_DEFAULT, &media)
        && media.width > 0 && media.length > 0;
    if (info)
        m_cups.freeDestInfo(info);
    if (known)
        m_paper = media;
}

void PrintServiceSession::submit(const QByteArray &pdf, const QByteArray &title)
{
    if (!m_dest)
        return;
    const cups_dest_t &dest = *m_dest;
    const int jobId = m_cups.createJob(m_http, dest.name, title.constData(), dest.num_options, dest.options);
    if (jobId <= 0)
        return;

    bool sent = false;
    if (m_cups.startDocument(m_http, dest.name, jobId, title.constData(), CUPS_FORMAT_PDF, 1)
        == HTTP_STATUS_CONTINUE) {
        sent = m_cups.writeRequestData(m_http, pdf.constData(), static_cast<size_t>(pdf.size()))
            == HTTP_STATUS_CONTINUE;
    }
    // Reads the server's answer to the document, also after a broken transfer.
    m_jobAccepted = isSuccessful(m_cups.finishDocument(m_http, dest.name)) && sent;
    if (!m_jobAccepted)
        m_cups.cancelJob2(m_http, dest.name, jobId, 0);
}
