// The "print window image" service against a real CUPS scheduler: what it
// reports for each state of the printer service, and how the image lands
// on the page.

#include "tests/support/cups_test_server.h"
#include "ui/services/printing/window_printer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QString queueName = QStringLiteral("testpdf");
const QString jobTitle = QStringLiteral("Window image test");

// A word that pdftotext found, with its box in points (origin top left).
struct WordBox {
    QString text;
    QRectF box;
};

struct PdfLayout {
    QSizeF page;
    QList<WordBox> words;
};

// The page size and word boxes of the first page of a PDF (pdftotext -bbox).
PdfLayout pdfLayout(const QString &pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    process.waitForFinished(60 * 1000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());

    PdfLayout layout;
    static const QRegularExpression pageTag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpressionMatch page = pageTag.match(html);
    if (page.hasMatch())
        layout.page = QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble());
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = wordTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch word = it.next();
        layout.words.append(WordBox{word.captured(5),
                                    QRectF(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                                           QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()))});
    }
    return layout;
}

std::optional<QRectF> boxOf(const PdfLayout &layout, const QString &text)
{
    for (const WordBox &word : layout.words) {
        if (word.text == text)
            return word.box;
    }
    return std::nullopt;
}

QString writePdf(const QByteArray &pdf, const QString &name)
{
    QString path = QStringLiteral(PRINT_TEST_OUTPUT_FOLDER "/") + name;
    QDir().mkpath(QStringLiteral(PRINT_TEST_OUTPUT_FOLDER));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(pdf) != pdf.size())
        return {};
    return path;
}

} // namespace

Q_DECLARE_METATYPE(WindowPrintOutcome)

class TestWindowPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void reportsWhatBecameOfTheJob_data();
    void reportsWhatBecameOfTheJob();
    void pageIsThePrintersDefaultPaper_data();
    void pageIsThePrintersDefaultPaper();
    void widgetWithoutAreaIsNotSent();
    void hiddenWindowIsRenderedAndStaysHidden();
    void imageFillsThePageKeepingItsProportions_data();
    void imageFillsThePageKeepingItsProportions();
    void lentLookIsDrawnAndGivenBack_data();
    void lentLookIsDrawnAndGivenBack();

private:
    CupsTestServer m_server{QStringLiteral(PRINT_TEST_CUPS_ROOT), qEnvironmentVariable("CUPS_SERVER")};
};

void TestWindowPrinter::initTestCase()
{
    QVERIFY2(!m_server.socketPath().isEmpty(),
             "CUPS_SERVER must name the test scheduler's socket; run this test through ctest");
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

void TestWindowPrinter::init()
{
    m_server.removeQueue(queueName);
}

void TestWindowPrinter::reportsWhatBecameOfTheJob_data()
{
    QTest::addColumn<PrinterSetup>("setup");
    QTest::addColumn<WindowPrintOutcome>("expected");
    QTest::addColumn<int>("jobsQueued");

    QTest::newRow("default queue accepting jobs: printed")
        << PrinterSetup::DefaultAccepting << WindowPrintOutcome::Printed << 1;
    QTest::newRow("no printer installed: no default printer")
        << PrinterSetup::NoPrinter << WindowPrintOutcome::NoDefaultPrinter << 0;
    QTest::newRow("a queue, but none is the default: no default printer")
        << PrinterSetup::QueueNotDefault << WindowPrintOutcome::NoDefaultPrinter << 0;
    QTest::newRow("default queue rejecting jobs: refused")
        << PrinterSetup::DefaultRejecting << WindowPrintOutcome::RefusedByPrinterService << 0;
}

void TestWindowPrinter::reportsWhatBecameOfTheJob()
{
    QFETCH(PrinterSetup, setup);
    QFETCH(WindowPrintOutcome, expected);
    QFETCH(int, jobsQueued);

    QVERIFY2(m_server.setUpPrinter(setup, queueName, NewJobs::Held), qPrintable(m_server.error()));

    QWidget window;
    window.resize(400, 300);
    QLabel label(QStringLiteral("Outcome test"), &window);

    QCOMPARE(printWindowImage(window, jobTitle), expected);

    const QList<CupsTestServer::Job> jobs = m_server.jobs(queueName);
    QCOMPARE(jobs.size(), jobsQueued);
    if (jobsQueued > 0)
        QCOMPARE(jobs.first().title, jobTitle);
}

void TestWindowPrinter::pageIsThePrintersDefaultPaper_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QSizeF>("pagePoints");

    QTest::newRow("queue on A4 paper") << QStringLiteral("A4") << QSizeF(595.3, 841.9);
    QTest::newRow("queue on Letter paper") << QStringLiteral("Letter") << QSizeF(612, 792);
}

void TestWindowPrinter::pageIsThePrintersDefaultPaper()
{
    QFETCH(QString, paper);
    QFETCH(QSizeF, pagePoints);
    QVERIFY2(m_server.addPdfQueue(queueName, NewJobs::Held), qPrintable(m_server.error()));
    QVERIFY2(m_server.setDefaultPaper(queueName, paper), qPrintable(m_server.error()));
    QVERIFY2(m_server.makeDefault(queueName), qPrintable(m_server.error()));
    QWidget window;
    window.resize(400, 300);
    QLabel label(QStringLiteral("Paper test"), &window);

    QCOMPARE(printWindowImage(window, jobTitle), WindowPrintOutcome::Printed);

    const QList<CupsTestServer::Job> jobs = m_server.jobs(queueName);
    QCOMPARE(jobs.size(), 1);
    const QSizeF sent = pdfPageSize(m_server.documentOfJob(jobs.first().id));
    QVERIFY2(qAbs(sent.width() - pagePoints.width()) < 1 && qAbs(sent.height() - pagePoints.height()) < 1,
             qPrintable(QStringLiteral("page of %1 x %2 points").arg(sent.width()).arg(sent.height())));
}

void TestWindowPrinter::widgetWithoutAreaIsNotSent()
{
    QVERIFY2(m_server.setUpPrinter(PrinterSetup::DefaultAccepting, queueName, NewJobs::Held), qPrintable(m_server.error()));
    QWidget window;
    window.resize(400, 300);
    QWidget empty(&window);
    empty.setGeometry(10, 10, 0, 0);

    QCOMPARE(printWindowImage(empty, jobTitle), WindowPrintOutcome::CouldNotRender);
    QVERIFY(m_server.jobs(queueName).isEmpty());
}

void TestWindowPrinter::hiddenWindowIsRenderedAndStaysHidden()
{
    // Never shown: neither polished nor laid out until it is printed.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Laid out while hidden")));
    layout->addWidget(new QLabel(QStringLiteral("Second line of the hidden window")));

    const std::optional<QByteArray> pdf = renderWindowImage(window);
    QVERIFY(pdf);
    QVERIFY(!window.isVisible());

    const QString path = writePdf(*pdf, QStringLiteral("hidden-window.pdf"));
    QCOMPARE(pdfPageCount(path), 1);
    const QString text = pdfText(path).simplified();
    QVERIFY2(text.contains(QStringLiteral("Laid out while hidden")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Second line of the hidden window")), qPrintable(text));
}

void TestWindowPrinter::imageFillsThePageKeepingItsProportions_data()
{
    QTest::addColumn<QSize>("windowSize");

    QTest::newRow("window about as wide as high") << QSize(621, 601);
    QTest::newRow("window much wider than the page") << QSize(2400, 300);
    QTest::newRow("window much higher than the page") << QSize(300, 2400);
}

void TestWindowPrinter::imageFillsThePageKeepingItsProportions()
{
    QFETCH(QSize, windowSize);

    // A marker word in the top left and one in the bottom right corner.
    const QSize markerSize(120, 30);
    QWidget window;
    window.setFixedSize(windowSize);
    QLabel topLeft(QStringLiteral("TopLeftMarker"), &window);
    topLeft.setGeometry(QRect(QPoint(0, 0), markerSize));
    QLabel bottomRight(QStringLiteral("BottomRightMarker"), &window);
    bottomRight.setGeometry(QRect(QPoint(windowSize.width() - markerSize.width(),
                                         windowSize.height() - markerSize.height()),
                                  markerSize));

    const std::optional<QByteArray> pdf = renderWindowImage(window);
    QVERIFY(pdf);
    const QString path = writePdf(*pdf, QStringLiteral("proportions.pdf"));
    QCOMPARE(pdfPageCount(path), 1);
    const PdfLayout layout = pdfLayout(path);
    QVERIFY(!layout.page.isEmpty());
    const std::optional<QRectF> first = boxOf(layout, QStringLiteral("TopLeftMarker"));
    const std::optional<QRectF> last = boxOf(layout, QStringLiteral("BottomRightMarker"));
    QVERIFY2(first && last, "both marker words are on the page");

    const QRectF page(QPointF(0, 0), layout.page);
    QVERIFY(page.contains(*first));
    QVERIFY(page.contains(*last));

    // Both markers moved by the same scale in both directions.
    const qreal scaleAcross = (last->left() - first->left()) / (windowSize.width() - markerSize.width());
    const qreal scaleDown = (last->top() - first->top()) / (windowSize.height() - markerSize.height());
    QVERIFY2(qAbs(scaleAcross / scaleDown - 1.0) < 0.02,
             qPrintable(QStringLiteral("scale across %1, down %2").arg(scaleAcross).arg(scaleDown)));

    // Scaled to fit: the image fills most of the page in its limiting direction.
    const qreal fillAcross = scaleAcross * windowSize.width() / layout.page.width();
    const qreal fillDown = scaleDown * windowSize.height() / layout.page.height();
    QVERIFY2(std::max(fillAcross, fillDown) > 0.8 && fillAcross <= 1.0 && fillDown <= 1.0,
             qPrintable(QStringLiteral("fills %1 across, %2 down").arg(fillAcross).arg(fillDown)));
}

void TestWindowPrinter::lentLookIsDrawnAndGivenBack_data()
{
    QTest::addColumn<bool>("ownBackground");
    QTest::addColumn<bool>("insideAWindow");

    QTest::newRow("a window with no colours of its own") << false << false;
    QTest::newRow("a window that sets its own background") << true << false;
    QTest::newRow("the client area inside a window") << false << true;
}

void TestWindowPrinter::lentLookIsDrawnAndGivenBack()
{
    QFETCH(bool, ownBackground);
    QFETCH(bool, insideAWindow);

    QWidget window;
    window.resize(300, 200);
    auto *area = new QWidget(&window);
    area->setGeometry(0, 0, 300, 200);
    QWidget &printed = insideAWindow ? *area : window;
    printed.setAutoFillBackground(true);
    if (ownBackground) {
        QPalette own = printed.palette();
        own.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        printed.setPalette(own);
    }
    new QLabel(QStringLiteral("Drawn in the lent look"), &printed);
    const QPalette before = printed.palette();
    const bool setBefore = printed.testAttribute(Qt::WA_SetPalette);

    QPalette paper;
    const QColor paperColour(0xc0, 0xff, 0xc0);
    paper.setColor(QPalette::Window, paperColour);
    const std::optional<QByteArray> pdf = renderWindowImage(printed, fallbackPageLayout(), paper);
    QVERIFY(pdf);

    // The page shows the lent background...
    const QImage page = pdfPageImage(writePdf(*pdf, QStringLiteral("lent-look.pdf")), 50).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());
    QHash<QRgb, int> counts;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                ++counts[page.pixel(x, y)];
        }
    }
    QVERIFY(!counts.isEmpty());
    QRgb most = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(most))
            most = it.key();
    }
    QCOMPARE(QColor::fromRgb(most), paperColour);
    // ...and the widget has its own palette back: the same colours, the
    // same roles of its own, the others still inherited.
    QCOMPARE(printed.palette(), before);
    QCOMPARE(printed.palette().resolveMask(), before.resolveMask());
    QCOMPARE(printed.testAttribute(Qt::WA_SetPalette), setBefore);
}

QTEST_MAIN(TestWindowPrinter)
#include "tst_window_printer.moc"
