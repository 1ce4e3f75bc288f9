#pragma once

#include "ui/services/printing/cups_library.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <cups/cups.h>

#include <memory>
#include <optional>

// One print's conversation with the printer service: a connection of its
// own to the server that libcups's default connection would reach
// (CUPS_SERVER or the client configuration), the default printer found
// through it, and the job sent through it. Its calls wait for the service;
// they are meant for a thread of their own (background_wait.h), and none of
// them touches Qt's widgets.
//
// Unlike libcups's default connection, which waits for an answer for a
// minute and more, every wait on this connection ends once `deadline` has
// passed (within a fraction of a second), so a session whose print was
// given up as unanswered soon ends by itself.
class PrintServiceSession
{
public:
    PrintServiceSession(const CupsFunctions &cups, const QDeadlineTimer &deadline);
    ~PrintServiceSession();
    PrintServiceSession(const PrintServiceSession &) = delete;
    PrintServiceSession &operator=(const PrintServiceSession &) = delete;

    // Connects and looks up the default printer and its default paper.
    void findDefaultPrinter();
    // Whether findDefaultPrinter() found one.
    bool hasDefaultPrinter() const { return m_dest != nullptr; }
    // The paper that the default printer prints on by default (the user's
    // own choice from the lpoptions files first, else the queue's default),
    // in hundredths of a millimetre with the margins it cannot print into;
    // nothing when the printer service does not say.
    const std::optional<cups_size_t> &defaultPaper() const { return m_paper; }

    // Sends `pdf` as one job named `title` to the default printer.
    void submit(const QByteArray &pdf, const QByteArray &title);
    // Whether the queue took the job that submit() sent.
    bool jobAccepted() const { return m_jobAccepted; }

    // Whether a wait for the printer service was cut short at the deadline.
    bool gaveUpWaiting() const { return m_gaveUpWaiting; }

private:
    static int keepWaiting(http_t *http, void *session);

    struct DestDeleter {
        decltype(&cupsFreeDests) freeDests;
        void operator()(cups_dest_t *dest) const { freeDests(1, dest); }
    };

    // A copy: the session may outlive the caller's functions.
    const CupsFunctions m_cups;
    const QDeadlineTimer m_deadline;
    http_t *m_http = nullptr;
    std::unique_ptr<cups_dest_t, DestDeleter> m_dest;
    std::optional<cups_size_t> m_paper;
    bool m_jobAccepted = false;
    bool m_gaveUpWaiting = false;
};
