// Ctrl+P to a driverless printer, as most printers sold today are set up:
// an IPP Everywhere printer (CUPS's own ippeveprinter: greyscale, PWG
// raster and Apple raster) behind a queue made with `lpadmin -m
// everywhere`. Both windows must reach the printer, calculator first, in
// one of the printer's formats (whichever this CUPS chooses), on the
// queue's paper, with their texts in ink where the windows show them.

#include "tests/support/cups_test_server.h"
#include "tests/support/ipp_everywhere_printer.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/raster_page.h"
#include "ui/windows/frm_contact.h"
#include "ui/windows/frm_energy_savings.h"
#include "ui/widgets/light_look.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

const QString queueName = QStringLiteral("everywhere");

// Below this the printer puts ink on the paper (255 is bare paper); below
// the second, dark ink, as text is printed.
constexpr int paperShade = 250;
constexpr int darkInk = 128;

// The box around every dot darker than bare paper of a greyscale image.
QRect inkBox(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *row = page.constScanLine(y);
        int left = 0;
        while (left < page.width() && row[left] >= paperShade)
            ++left;
        if (left == page.width())
            continue;
        int right = page.width() - 1;
        while (row[right] >= paperShade)
            --right;
        box |= QRect(left, y, right - left + 1, 1);
    }
    return box;
}

int darkDotsIn(const QImage &page, const QRect &area)
{
    const QRect inside = area & page.rect();
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar *row = page.constScanLine(y);
        count += int(std::count_if(row + inside.left(), row + inside.right() + 1,
                                   [](uchar dot) { return dot < darkInk; }));
    }
    return count;
}

int medianShadeIn(const QImage &page, const QRect &area)
{
    std::array<qint64, 256> dotsOfShade{};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *row = page.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            ++dotsOfShade[row[x]];
    }
    qint64 darker = 0;
    const qint64 half = qint64(area.width()) * area.height() / 2;
    for (int shade = 0; shade < 256; ++shade) {
        darker += dotsOfShade[shade];
        if (darker > half)
            return shade;
    }
    return 255;
}

// What the window shows as text, with where it shows it: inside the
// widget's frame, if it has one.
struct TextOnWindow {
    QString text;
    QRect place;
};

QList<TextOnWindow> textsOn(QWidget &window)
{
    QList<TextOnWindow> texts;
    const auto widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(&window))
            continue;
        QString text;
        if (const auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (const auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (const auto *box = qobject_cast<QLineEdit *>(widget))
            text = box->text();
        else if (const auto *comments = qobject_cast<QPlainTextEdit *>(widget))
            text = comments->toPlainText();
        if (!text.trimmed().isEmpty())
            texts.append({text.simplified(), widget->rect().adjusted(3, 3, -3, -3).translated(widget->mapTo(&window, QPoint(0, 0)))});
    }
    return texts;
}

// The window as the printer gets it, in the program's light look, in
// greyscale, one pixel a device-independent pixel.
QImage printedLook(QWidget &window)
{
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const QPalette own = window.palette();
    window.setPalette(lightLook());
    window.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    window.setPalette(own);
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// Where a window's image lies on a page, found from its ink: the box of
// ink around the window as drawn here, and the same box on the page.
class WindowOnPage
{
public:
    WindowOnPage(const QRect &windowInk, const QRect &pageInk)
        : m_windowInk(windowInk), m_pageInk(pageInk),
          m_across(double(pageInk.width()) / windowInk.width()),
          m_down(double(pageInk.height()) / windowInk.height())
    {
    }

    // How much wider than high the ink on the page is, against the window
    // drawn here: 1 when the window is printed whole, its proportions kept.
    double proportions() const { return m_across / m_down; }

    QRect place(const QRect &inWindow) const
    {
        const QPointF topLeft = m_pageInk.topLeft()
            + QPointF((inWindow.left() - m_windowInk.left()) * m_across,
                      (inWindow.top() - m_windowInk.top()) * m_down);
        return QRectF(topLeft, QSizeF(inWindow.width() * m_across, inWindow.height() * m_down)).toAlignedRect();
    }

private:
    QRect m_windowInk;
    QRect m_pageInk;
    double m_across;
    double m_down;
};

} // namespace

class TestDriverlessPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bothWindowsReachThePrinterOnTheQueuesPaper_data();
    void bothWindowsReachThePrinterOnTheQueuesPaper();

private:
    CupsTestServer m_server{QStringLiteral(PRINT_TEST_CUPS_ROOT), qEnvironmentVariable("CUPS_SERVER")};
    IppEverywherePrinter m_printer{QStringLiteral(PRINT_TEST_CUPS_ROOT "-printer")};
};

void TestDriverlessPrinting::initTestCase()
{
    QVERIFY2(!m_server.socketPath().isEmpty(),
             "CUPS_SERVER must name the test scheduler's socket; run this test through ctest");
    QVERIFY2(m_printer.start(), qPrintable(m_printer.error()));
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    QVERIFY2(m_server.addEverywhereQueue(queueName, m_printer.uri(), NewJobs::Held), qPrintable(m_server.error()));
    // CUPS gives the queue the printer's Apple raster alone; the filter
    // that makes it (rastertopwg) comes with the package cups.
    QVERIFY2(m_server.queueTakes(queueName, QStringLiteral("application/pdf")),
             "the queue takes no PDF: no filter here makes what the printer takes");
    QVERIFY2(m_server.makeDefault(queueName), qPrintable(m_server.error()));
    QDir().mkpath(QStringLiteral(PRINT_TEST_OUTPUT_FOLDER));
}

void TestDriverlessPrinting::bothWindowsReachThePrinterOnTheQueuesPaper_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QSize>("paperPoints");

    // The printer's own default is Letter; the queue's default decides.
    QTest::newRow("A4") << QStringLiteral("A4") << QSize(595, 842);
    QTest::newRow("Letter") << QStringLiteral("Letter") << QSize(612, 792);
}

void TestDriverlessPrinting::bothWindowsReachThePrinterOnTheQueuesPaper()
{
    QFETCH(QString, paper);
    QFETCH(QSize, paperPoints);
    QVERIFY2(m_server.setDefaultPaper(queueName, paper), qPrintable(m_server.error()));
    m_printer.forgetDocuments();
    const qsizetype jobsBefore = m_server.jobs(queueName).size();

    RecordingWindowServices services;
    frmEnergySavings window(services, LocaleConventions(QStringLiteral("en_US")));
    showFilledInForPrinting(window);
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);

    QCOMPARE(services.boxes.size(), 1);
    QCOMPARE(services.boxes[0].text, QStringLiteral("The form was sent to your default printer."));
    QVERIFY(window.existingContactWindow());
    // This print's jobs: those after the earlier rows' ones.
    const QList<CupsTestServer::Job> jobs = m_server.jobs(queueName).mid(jobsBefore);
    QCOMPARE(jobs.size(), 2);
    // Each drawn by the program on the queue's paper, else CUPS would fit
    // it to the paper, at another size; then let through to the printer.
    for (const CupsTestServer::Job &job : jobs) {
        const QSizeF drawn = pdfPageSize(m_server.documentOfJob(job.id));
        QVERIFY2(qAbs(drawn.width() - paperPoints.width()) < 1 && qAbs(drawn.height() - paperPoints.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2 pt").arg(drawn.width()).arg(drawn.height())));
        QVERIFY2(m_server.printHeldJob(queueName, job.id), qPrintable(m_server.error()));
    }

    // What each page must show, in the order printed: each window at its
    // true size, 9315 and 5220 twips (6.47 and 3.63 in) wide, on A4 and on
    // Letter alike, give or take the printer's dots.
    const struct {
        const char *name;
        QWidget *window;
        double narrowestInches;
        double widestInches;
    } pages[] = {{"calculator", window.centralWidget(), 6.42, 6.52},
                 {"contact", window.existingContactWindow(), 3.58, 3.68}};
    const QStringList documents = m_printer.documents();
    QCOMPARE(documents.size(), qsizetype(std::size(pages)));
    for (qsizetype i = 0; i < documents.size(); ++i) {
        QWidget &printed = *pages[i].window;
        QFile file(documents[i]);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(documents[i]));
        const RasterDocument raster = readPrinterRaster(file.readAll());
        QVERIFY2(raster.error.isEmpty(), qPrintable(documents[i] + QStringLiteral(": ") + raster.error));
        QCOMPARE(raster.pages.size(), 1);
        const RasterPage &page = raster.pages[0];
        QCOMPARE(page.paperPoints, paperPoints);
        QVERIFY(page.dotsPerInch.width() > 0 && page.dotsPerInch.height() > 0);
        // For a look after the run, at 100 dpi.
        page.pixels.scaled(page.pixels.size() * 100 / page.dotsPerInch.width(), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation)
            .save(QStringLiteral(PRINT_TEST_OUTPUT_FOLDER "/driverless-%1-%2.png").arg(paper, pages[i].name));

        // The window's image, whole and in its proportions, near the top of
        // the page and centred across it.
        const QRect pageInk = inkBox(page.pixels);
        QVERIFY2(!pageInk.isEmpty(), "a blank page");
        const WindowOnPage onPage(inkBox(printedLook(printed)), pageInk);
        QVERIFY2(qAbs(onPage.proportions() - 1.0) < 0.02, qPrintable(QString::number(onPage.proportions())));
        const QRect windowOnPage = onPage.place(printed.rect());
        QVERIFY2(windowOnPage.top() < page.pixels.height() / 4, qPrintable(QString::number(windowOnPage.top())));
        QVERIFY(qAbs(windowOnPage.center().x() - page.pixels.width() / 2) < page.dotsPerInch.width() / 4);

        const double inchesWide = double(windowOnPage.width()) / page.dotsPerInch.width();
        qInfo("%s window on %s: %.2f x %.2f in at %d x %d dpi, %d bits a dot, sent as %s", pages[i].name,
              qPrintable(paper), inchesWide, double(windowOnPage.height()) / page.dotsPerInch.height(),
              page.dotsPerInch.width(), page.dotsPerInch.height(), page.bitsPerPixel,
              qPrintable(QFileInfo(documents[i]).suffix()));
        QVERIFY2(inchesWide >= pages[i].narrowestInches && inchesWide <= pages[i].widestInches,
                 qPrintable(QString::number(inchesWide)));

        // Readable: light paper-grey behind the texts, and dark ink where
        // the window shows each of them.
        const int shade = medianShadeIn(page.pixels, pageInk);
        QVERIFY2(shade >= 200, qPrintable(QString::number(shade)));
        QStringList missing;
        const QList<TextOnWindow> texts = textsOn(printed);
        QVERIFY(!texts.isEmpty());
        for (const TextOnWindow &text : texts) {
            if (darkDotsIn(page.pixels, onPage.place(text.place)) == 0)
                missing.append(text.text);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no ink for: ") + missing.join(QStringLiteral(" | "))));
    }
}

QTEST_MAIN(TestDriverlessPrinting)
#include "tst_driverless_printing.moc"
