#include "ui/services/printing/window_printer.h"

#include "ui/services/printing/background_wait.h"
#include "ui/services/printing/cups_library.h"
#include "ui/services/printing/focus_and_selections_set_aside.h"
#include "ui/services/printing/page_placement.h"
#include "ui/services/printing/print_service_session.h"

#include <QBuffer>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <algorithm>
#include <memory>

// Qt's own print engine hands jobs to CUPS but drops its answer, so a queue
// that refuses a job would still look printed. The page is therefore drawn
// into a PDF in memory and submitted through the CUPS API, which answers
// with a job id or the reason for refusing. libcups is loaded at the first
// print (cups_library.h); the CUPS header is used for its types only.
//
// The printer service is asked on threads of their own, and the window is
// drawn in between on this one (background_wait.h): a service that hangs
// can then neither freeze the windows nor hold a print longer than its
// limit.

namespace {

constexpr int printerDotsPerInch = 600;
constexpr qreal pageMarginMillimetres = 12.7;

// The page for the printer's default paper (`paper`, from the printer
// service), with the margins it cannot print into, never narrower than
// those of the fallback page; the fallback page when the service does not
// say.
QPageLayout pageLayoutFor(const std::optional<cups_size_t> &paper)
{
    if (!paper)
        return fallbackPageLayout();

    // CUPS gives sizes in hundredths of a millimetre.
    auto millimetres = [](int hundredths) { return std::max(hundredths / 100.0, pageMarginMillimetres); };
    const QPageSize size(QSizeF(paper->width / 100.0, paper->length / 100.0), QPageSize::Millimeter,
                         QString::fromUtf8(paper->media), QPageSize::FuzzyMatch);
    return QPageLayout(size, QPageLayout::Portrait,
                       QMarginsF(millimetres(paper->left), millimetres(paper->top),
                                 millimetres(paper->right), millimetres(paper->bottom)),
                       QPageLayout::Millimeter);
}

// The busy cursor over every window of the program while it lives.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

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

// Lends `widget` another palette while it lives, then gives it its own back
// (the roles it set itself, the rest again inherited). Palette changes are
// painted only when events are next handled, so as long as none are
// handled meanwhile, the screen never shows the lent palette.
class LentPalette
{
public:
    LentPalette(QWidget &widget, const QPalette &palette) : m_widget(widget), m_own(widget.palette())
    {
        m_widget.setPalette(palette);
    }
    ~LentPalette() { m_widget.setPalette(m_own); }
    LentPalette(const LentPalette &) = delete;
    LentPalette &operator=(const LentPalette &) = delete;

private:
    QWidget &m_widget;
    // Its resolve mask tells the roles the widget set itself.
    const QPalette m_own;
};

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

std::optional<QByteArray> renderWindowImage(QWidget &clientArea, const QPageLayout &page,
                                            const std::optional<QPalette> &look)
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
        // The window's pixels are laid out at its screen's logical DPI, the
        // one its fonts are sized by: so many of them make an inch.
        const QSizeF windowInches(imageSize.width() / qreal(clientArea.logicalDpiX()),
                                  imageSize.height() / qreal(clientArea.logicalDpiY()));
        const QRectF place = windowPlaceOnPage(windowInches, writer.pageLayout(), writer.resolution());
        painter.translate(place.topLeft());
        painter.scale(place.width() / imageSize.width(), place.height() / imageSize.height());
        std::optional<LentPalette> lent;
        if (look)
            lent.emplace(clientArea, *look);
        const FocusAndSelectionsSetAside typedOnly(clientArea);
        clientArea.render(&painter, QPoint(), QRegion(),
                          QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (!painter.end())
            return std::nullopt;
    }
    if (pdf.isEmpty())
        return std::nullopt;
    return pdf;
}

WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle,
                                    const std::optional<QPalette> &look)
{
    return printWindowImage(clientArea, jobTitle, systemCupsFunctions(), printServiceWaitLimit, look);
}

WindowPrintOutcome printWindowImage(QWidget &clientArea, const QString &jobTitle,
                                    const CupsFunctions *cups, std::chrono::milliseconds waitLimit,
                                    const std::optional<QPalette> &look)
{
    if (!cups)
        return WindowPrintOutcome::NoPrintingLibrary;

    const BusyCursor busy;
    const QDeadlineTimer deadline(waitLimit, Qt::PreciseTimer);
    // Shared with the threads that talk to the printer service; a thread
    // that is still waiting when this print gives up keeps the session
    // until it ends.
    const auto session = std::make_shared<PrintServiceSession>(*cups, deadline);

    // A session that gave up at the deadline may end just before this
    // thread sees it pass: the same outcome.
    if (!runInBackgroundUntil([session] { session->findDefaultPrinter(); }, deadline)
        || session->gaveUpWaiting())
        return WindowPrintOutcome::NoAnswerInTime;
    if (!session->hasDefaultPrinter())
        return WindowPrintOutcome::NoDefaultPrinter;

    // Drawn here: widgets belong to this thread.
    const std::optional<QByteArray> pdf = renderWindowImage(clientArea, pageLayoutFor(session->defaultPaper()), look);
    if (!pdf)
        return WindowPrintOutcome::CouldNotRender;

    if (!runInBackgroundUntil([session, pdf = *pdf, title = jobTitle.toUtf8()] { session->submit(pdf, title); },
                              deadline)
        || session->gaveUpWaiting())
        return WindowPrintOutcome::NoAnswerInTime;
    return session->jobAccepted() ? WindowPrintOutcome::Printed
                                  : WindowPrintOutcome::RefusedByPrinterService;
}
