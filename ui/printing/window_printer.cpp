#include "ui/printing/window_printer.h"

#include "ui/printing/cups_library.h"

#include <QBuffer>
#include <QLayout>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

#include <algorithm>
#include <memory>

// Qt's own print engine hands jobs to CUPS but drops its answer, so a queue
// that refuses a job would still look printed. The page is therefore drawn
// into a PDF in memory and submitted through the CUPS API, which answers
// with a job id or the reason for refusing. libcups is loaded at the first
// print (cups_library.h); the CUPS header is used for its types only.

namespace {

constexpr int printerDotsPerInch = 600;
constexpr qreal pageMarginMillimetres = 12.7;

struct DestDeleter {
    decltype(&cupsFreeDests) freeDests;
    void operator()(cups_dest_t *dest) const { freeDests(1, dest); }
};
using DestPointer = std::unique_ptr<cups_dest_t, DestDeleter>;

// The paper that `dest` prints on by default (the user's own choice from
// the lpoptions files first, else the queue's default) with the margins it
// cannot print into, never narrower than those of the fallback page; the
// fallback page when the printer service does not say.
QPageLayout pageLayoutOf(const CupsFunctions &cups, cups_dest_t &dest)
{
    cups_dinfo_t *info = cups.copyDestInfo(CUPS_HTTP_DEFAULT, &dest);
    // cupsGetDestMediaDefault() would answer Letter for a queue set up for
    // another paper, so the default is looked up by name.
    const char *mediaName = cups.getOption("media", dest.num_options, dest.options);
    if (!mediaName && info) {
        if (ipp_attribute_t *queueDefault = cups.findDestDefault(CUPS_HTTP_DEFAULT, &dest, info, "media"))
            mediaName = cups.getIppString(queueDefault, 0, nullptr);
    }
    cups_size_t media{};
    const bool known = info && mediaName
        && cups.getDestMediaByName(CUPS_HTTP_DEFAULT, &dest, info, mediaName, CUPS_MEDIA_FLAGS_DEFAULT, &media)
        && media.width > 0 && media.length > 0;
    if (info)
        cups.freeDestInfo(info);
    if (!known)
        return fallbackPageLayout();

    // CUPS gives sizes in hundredths of a millimetre.
    auto millimetres = [](int hundredths) { return std::max(hundredths / 100.0, pageMarginMillimetres); };
    const QPageSize paper(QSizeF(media.width / 100.0, media.length / 100.0), QPageSize::Millimeter,
                          QString::fromUtf8(media.media), QPageSize::FuzzyMatch);
    return QPageLayout(paper, QPageLayout::Portrait,
                       QMarginsF(millimetres(media.left), millimetres(media.top),
                                 millimetres(media.right), millimetres(media.bottom)),
                       QPageLayout::Millimeter);
}

// A window that was created but never shown has not been polished or laid
// out yet; bring it into the state it would have on screen, as show() would.
void prepareForRendering(QWidget &clientArea)
{
    QWidget *window = clientArea.window();
    window->ensurePolished();
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    if (QLayout *layout = window->layout())
        layout->activate();
    // Parents come before their children in this list, so each layout is
    // activated after the geometry of its widget is settled.
    const auto descendants = window->findChildren<QWidget *>();
    for (QWidget *child : descendants) {
        if (QLayout *layout = child->layout())
            layout->activate();
    }
}

bool isSuccessful(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Sends the document as one job to `dest`; true when the queue took it.
bool submitPdf(const CupsFunctions &cups, const cups_dest_t &dest, const QByteArray &pdf,
               const QByteArray &title)
{
    const int jobId = cups.createJob(CUPS_HTTP_DEFAULT, dest.name, title.constData(),
                                     dest.num_options, dest.options);
    if (jobId <= 0)
        return false;

    bool sent = false;
    if (cups.startDocument(CUPS_HTTP_DEFAULT, dest.name, jobId, title.constData(),
                           CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE) {
        sent = cups.writeRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                                     static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE;
    }
    // Reads the server's answer to the document, also after a broken transfer.
    const bool accepted = isSuccessful(cups.finishDocument(CUPS_HTTP_DEFAULT, dest.name)) && sent;
    if (!accepted)
        cups.cancelJob2(CUPS_HTTP_DEFAULT, dest.name, jobId, 0);
    return accepted;
}

} // namespace

QPageLayout fallbackPageLayout()
{
    const QPageSize paper(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                              ? QPageSize::Letter
                              : QPageSize::A4);
    return QPageLayout(paper, QPageLayout::Portrait,
                       QMarginsF(pageMarginMillimetres, pageMarginMillimetres,
                                 pageMarginMillimetres, pageMarginMillimetres),
                       QPageLayout::Millimeter);
}

std::optional<QByteArray> renderWindowImage(QWidget &clientArea, const QPageLayout &page)
{
    prepareForRendering(clientArea);
    const QSize imageSize = clientArea.size();
    if (imageSize.isEmpty())
        return std::nullopt;

    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(printerDotsPerInch);
        writer.setTitle(clientArea.window()->windowTitle());
        if (!writer.setPageLayout(page))
            return std::nullopt;

        QPainter painter;
        if (!painter.begin(&writer))
            return std::nullopt;
        // The painter's origin is the top left corner of the printable area;
        // the image is centred across it and starts at its top.
        const qreal scale = std::min(qreal(writer.width()) / imageSize.width(),
                                     qreal(writer.height()) / imageSize.height());
        painter.translate((writer.width() - imageSize.width() * scale) / 2.0, 0.0);
        painter.scale(scale, scale);
        clientArea.render(&painter, QPoint(), QRegion(),
                          QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (!painter.end())
            return std::nullopt;
    }
    if (pdf.isEmpty())
        return std::nullopt;
    return pdf;
}

WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle)
{
    return printWindowImage(clientArea, jobTitle, systemCupsFunctions());
}

WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle,
                                    const CupsFunctions *cups)
{
    if (!cups)
        return WindowPrintOutcome::NoPrintingLibrary;

    const DestPointer dest(cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr),
                           DestDeleter{cups->freeDests});
    if (!dest)
        return WindowPrintOutcome::NoDefaultPrinter;

    const std::optional<QByteArray> pdf = renderWindowImage(clientArea, pageLayoutOf(*cups, *dest));
    if (!pdf)
        return WindowPrintOutcome::CouldNotRender;

    return submitPdf(*cups, *dest, *pdf, jobTitle.toUtf8())
        ? WindowPrintOutcome::Printed
        : WindowPrintOutcome::RefusedByPrinterService;
}
