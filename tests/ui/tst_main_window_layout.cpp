// Layout of the calculator and contact windows: every control's place and
// size in twips, the fonts they ask for and get, max lengths, colours, and
// a screenshot of the main window kept as an artifact of the build.
// The same executable also runs with QT_SCALE_FACTOR=2.

#include "frm_contact.h"
#include "frm_energy_savings.h"
#include "modal_box_watch.h"
#include "recording_window_services.h"
#include "twips.h"
#include "window_fonts.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class MainWindowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twipsConversion_data();
    void twipsConversion();
    void mainWindowControlGeometry_data();
    void mainWindowControlGeometry();
    void clientAreaSizeAndPlace();
    void contactWindowControlGeometry_data();
    void contactWindowControlGeometry();
    void fonts_data();
    void fonts();
    void fontsAreTheLiberationStandIns_data();
    void fontsAreTheLiberationStandIns();
    void fontsScaleWithTheLayout();
    void maxLengths_data();
    void maxLengths();
    void blueTexts();
    void logoIsStretchedIntoItsBox();
    void accessibleNames_data();
    void accessibleNames();
    void resizingKeepsControlsInPlace();
    void screenshot();

private:
    QWidget *control(const QString &name) const;

    RecordingWindowServices m_services;
    std::unique_ptr<ModalBoxWatch> m_watch;
    std::unique_ptr<frmEnergySavings> m_window;
    qreal m_dpi = 96.0;
};

void MainWindowLayoutTest::initTestCase()
{
    registerFontSubstitutions();
}

void MainWindowLayoutTest::init()
{
    m_watch = std::make_unique<ModalBoxWatch>();
    m_window = std::make_unique<frmEnergySavings>(m_services, LocaleConventions(QStringLiteral("en_US")));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_dpi = logicalDpiOf(*m_window);
}

void MainWindowLayoutTest::cleanup()
{
    m_window.reset();
    QVERIFY2(m_watch->seen.isEmpty(), qPrintable(m_watch->seen.join(QLatin1String(" | "))));
    QVERIFY(m_services.boxes.isEmpty());
    m_watch.reset();
}

QWidget *MainWindowLayoutTest::control(const QString &name) const
{
    return m_window->centralWidget()->findChild<QWidget *>(name);
}

void MainWindowLayoutTest::twipsConversion_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");

    QTest::newRow("15 twips are one pixel at 96 dpi") << 15 << 96.0 << 1;
    QTest::newRow("an inch at 96 dpi") << 1440 << 96.0 << 96;
    QTest::newRow("window width at 96 dpi") << 9315 << 96.0 << 621;
    QTest::newRow("an inch at 144 dpi") << 1440 << 144.0 << 144;
    QTest::newRow("box height at 144 dpi") << 375 << 144.0 << 38;
    QTest::newRow("half a pixel rounds up") << 8 << 96.0 << 1;
    QTest::newRow("less than half a pixel is none") << 7 << 96.0 << 0;
    QTest::newRow("zero") << 0 << 120.0 << 0;
}

void MainWindowLayoutTest::twipsConversion()
{
    QFETCH(int, twips);
    QFETCH(qreal, dpi);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips, dpi), pixels);
}

void MainWindowLayoutTest::mainWindowControlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    auto row = [](const char *name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
    row("txtSize", 2640, 1680, 2655, 375);
    row("txtRate", 2640, 2280, 2655, 375);
    row("txtEfficiency", 2640, 2880, 1095, 375);
    row("txtHours", 2640, 3720, 855, 375);
    row("txtDays", 2640, 4680, 855, 375);
    row("txtCost", 2640, 5520, 1575, 375);
    row("txtComments", 1920, 6240, 7095, 1095);
    row("cmdCalc", 240, 7560, 1575, 735);
    row("cmdRecovery", 2040, 7560, 1575, 735);
    row("cmdReset", 3840, 7560, 1575, 735);
    row("cmdHelp", 5640, 7560, 1575, 735);
    row("cmdExit", 7440, 7560, 1575, 735);
    row("Label1", 2760, 120, 6375, 495);
    row("Label2", 2400, 600, 6855, 615);
    row("Label3", 120, 1680, 2295, 375);
    row("Label8", 5520, 1680, 1575, 375);
    row("Label4", 120, 2280, 2295, 375);
    row("Label9", 5520, 2280, 2295, 375);
    row("Label7", 120, 2880, 2415, 375);
    row("Label5", 120, 3480, 2295, 735);
    row("Label6", 120, 4440, 2415, 735);
    row("Label11", 120, 5520, 2295, 495);
    row("Label12", 120, 6240, 1575, 495);
    row("Label10", 6120, 5040, 1215, 375);
    row("lblSavings", 4320, 2880, 4815, 2055);
    row("Label13", 2040, 8520, 5175, 375);
    row("Image1", 120, 120, 2160, 1035);
}

void MainWindowLayoutTest::mainWindowControlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    QWidget *widget = control(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->parentWidget(), m_window->centralWidget());
    QCOMPARE(widget->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height(), m_dpi));
    if (qFuzzyCompare(m_dpi, 96.0)) {
        // At 96 dpi every one of these is a whole number of pixels.
        QCOMPARE(widget->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    }
}

void MainWindowLayoutTest::clientAreaSizeAndPlace()
{
    QWidget *client = m_window->centralWidget();
    QCOMPARE(client->size(), twipsSize(9315, 9015, m_dpi));
    QVERIFY(m_window->menuBar()->isVisible());
    QCOMPARE(client->y(), m_window->menuBar()->geometry().bottom() + 1);
    // Placed with the client area's corner at 1,425 x 2,280 twips.
    const QPoint corner = client->mapToGlobal(QPoint(0, 0)) - m_window->screen()->geometry().topLeft();
    QCOMPARE(corner, twipsPoint(1425, 2280, m_dpi));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Brenholm - Energy Savings Calculator"));
}

void MainWindowLayoutTest::contactWindowControlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    QTest::newRow("Image1") << QStringLiteral("Image1") << QRect(120, 120, 2175, 1335);
    QTest::newRow("Label1") << QStringLiteral("Label1") << QRect(2520, 120, 2535, 1335);
    QTest::newRow("Label2") << QStringLiteral("Label2") << QRect(240, 1680, 2655, 1215);
    QTest::newRow("Label3") << QStringLiteral("Label3") << QRect(240, 3000, 4935, 615);
    QTest::newRow("Label4") << QStringLiteral("Label4") << QRect(240, 3720, 4815, 375);
    QTest::newRow("client area") << QString() << QRect(0, 0, 5220, 4275);
}

void MainWindowLayoutTest::contactWindowControlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    frmContact &contact = m_window->contactWindow();
    QWidget *widget = name.isEmpty() ? &contact : contact.findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    const QRect expected = twipsRect(twips.x(), twips.y(), twips.width(), twips.height(), m_dpi);
    if (name.isEmpty())
        QCOMPARE(widget->size(), expected.size());
    else
        QCOMPARE(widget->geometry(), expected);
}

void MainWindowLayoutTest::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inContactWindow");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");

    const QString sans = QStringLiteral("MS Sans Serif");
    const QString arial = QStringLiteral("Arial");
    for (const char *box : {"txtSize", "txtRate", "txtEfficiency", "txtHours", "txtDays", "txtCost", "txtComments"})
        QTest::newRow(box) << QString::fromLatin1(box) << false << sans << 12.0 << false;
    for (const char *button : {"cmdCalc", "cmdRecovery", "cmdReset", "cmdHelp", "cmdExit"})
        QTest::newRow(button) << QString::fromLatin1(button) << false << arial << 12.0 << false;
    QTest::newRow("Label1 heading") << QStringLiteral("Label1") << false << QStringLiteral("Arial Narrow") << 18.0 << true;
    QTest::newRow("Label2 instructions") << QStringLiteral("Label2") << false << sans << 12.0 << false;
    for (const char *label : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label11", "Label12"})
        QTest::newRow(label) << QString::fromLatin1(label) << false << arial << 12.0 << true;
    QTest::newRow("Label10 Results") << QStringLiteral("Label10") << false << arial << 14.25 << true;
    QTest::newRow("lblSavings") << QStringLiteral("lblSavings") << false << arial << 14.25 << false;
    QTest::newRow("Label13 web address") << QStringLiteral("Label13") << false << sans << 12.0 << true;
    for (const char *label : {"Label1", "Label2", "Label3", "Label4"})
        QTest::newRow(qPrintable(QStringLiteral("contact %1").arg(QLatin1String(label))))
            << QString::fromLatin1(label) << true << sans << 12.0 << true;
}

void MainWindowLayoutTest::fonts()
{
    QFETCH(QString, name);
    QFETCH(bool, inContactWindow);
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);

    QWidget *parent = inContactWindow ? static_cast<QWidget *>(&m_window->contactWindow()) : m_window->centralWidget();
    QWidget *widget = parent->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    const QFont font = widget->font();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    QVERIFY(!font.italic());
}

void MainWindowLayoutTest::fontsAreTheLiberationStandIns_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("standIn");

    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
    QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
    QTest::newRow("Arial Narrow") << QStringLiteral("Arial Narrow") << QStringLiteral("Liberation Sans Narrow");
}

void MainWindowLayoutTest::fontsAreTheLiberationStandIns()
{
    QFETCH(QString, family);
    QFETCH(QString, standIn);
    QCOMPARE(QFontInfo(windowFont(family, 12)).family(), standIn);
}

void MainWindowLayoutTest::fontsScaleWithTheLayout()
{
    // Text and layout follow one DPI: a 12 pt font is 12/72 inch high, the
    // same share of a 375-twip box at every scale factor.
    QFontInfo info(m_window->txtSize->font());
    QCOMPARE(info.pixelSize(), qRound(12.0 * m_dpi / 72.0));
    QFontInfo heading(m_window->Label1->font());
    QCOMPARE(heading.pixelSize(), qRound(18.0 * m_dpi / 72.0));
    QVERIFY(QFontMetrics(m_window->Label1->font()).horizontalAdvance(m_window->Label1->text())
            <= m_window->Label1->width());

    const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    QCOMPARE(m_window->devicePixelRatioF(), scale);
    QCOMPARE(m_window->grab().size(), m_window->size() * scale);
}

void MainWindowLayoutTest::maxLengths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("txtEfficiency refuses a 4th character") << QStringLiteral("txtEfficiency") << QStringLiteral("1000") << QStringLiteral("100");
    QTest::newRow("txtHours refuses a 3rd character") << QStringLiteral("txtHours") << QStringLiteral("240") << QStringLiteral("24");
    QTest::newRow("txtDays refuses a 4th character") << QStringLiteral("txtDays") << QStringLiteral("3650") << QStringLiteral("365");
    const QString longText = QStringLiteral("1234567890123456789012345678901234567890");
    QTest::newRow("txtSize takes any length") << QStringLiteral("txtSize") << longText << longText;
    QTest::newRow("txtRate takes any length") << QStringLiteral("txtRate") << longText << longText;
    QTest::newRow("txtCost takes any length") << QStringLiteral("txtCost") << longText << longText;
}

void MainWindowLayoutTest::maxLengths()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    auto *box = qobject_cast<QLineEdit *>(control(name));
    QVERIFY(box);
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), kept);
}

void MainWindowLayoutTest::blueTexts()
{
    const QColor blue(0, 0, 255);
    QCOMPARE(m_window->Label13->palette().color(QPalette::WindowText), blue);
    QCOMPARE(m_window->Label13->text(), QStringLiteral("Visit us at: www.brenholm.example.com"));
    frmContact &contact = m_window->contactWindow();
    QCOMPARE(contact.Label4->palette().color(QPalette::WindowText), blue);
    QCOMPARE(contact.Label4->text(), QStringLiteral("Website: www.brenholm.example.com"));
    QCOMPARE(contact.windowTitle(), QStringLiteral("Brenholm - Contact Us"));
    // Highlight backgrounds are filled, others show the window's own.
    QVERIFY(m_window->Label12->autoFillBackground());
    QCOMPARE(m_window->Label12->palette().color(QPalette::Window), m_window->palette().color(QPalette::Light));
}

void MainWindowLayoutTest::logoIsStretchedIntoItsBox()
{
    for (QLabel *image : {m_window->Image1, m_window->contactWindow().Image1}) {
        QVERIFY(image->hasScaledContents());
        const QPixmap logo = image->pixmap();
        QCOMPARE(logo.size(), QSize(674, 355));
    }
}

void MainWindowLayoutTest::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("txtSize") << QStringLiteral("txtSize") << QStringLiteral("Size of Exchanger (BTU/hour)");
    QTest::newRow("txtRate") << QStringLiteral("txtRate") << QStringLiteral("Rate of Energy ($/1,000,000 BTU)");
    QTest::newRow("txtEfficiency") << QStringLiteral("txtEfficiency") << QStringLiteral("Boiler efficiency (%)");
    QTest::newRow("txtHours") << QStringLiteral("txtHours") << QStringLiteral("Number of hours running per day");
    QTest::newRow("txtDays") << QStringLiteral("txtDays") << QStringLiteral("Number of days used per year");
    QTest::newRow("txtCost") << QStringLiteral("txtCost") << QStringLiteral("Cost of Exchanger");
    QTest::newRow("txtComments") << QStringLiteral("txtComments") << QStringLiteral("Comments");
    QTest::newRow("cmdRecovery without its ampersand") << QStringLiteral("cmdRecovery") << QStringLiteral("Cost Recovery");
    QTest::newRow("cmdExit without its ampersand") << QStringLiteral("cmdExit") << QStringLiteral("Exit");
    QTest::newRow("lblSavings follows its text") << QStringLiteral("lblSavings") << QString();
}

void MainWindowLayoutTest::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    QWidget *widget = control(name);
    QVERIFY(widget);
    QCOMPARE(widget->accessibleName(), accessibleName);
}

void MainWindowLayoutTest::resizingKeepsControlsInPlace()
{
    const QRect before = m_window->cmdExit->geometry();
    const QRect panel = m_window->lblSavings->geometry();
    m_window->resize(m_window->size() + QSize(200, 150));
    QTRY_COMPARE(m_window->centralWidget()->width(), twipsToPixels(9315, m_dpi) + 200);
    QCOMPARE(m_window->cmdExit->geometry(), before);
    QCOMPARE(m_window->lblSavings->geometry(), panel);
}

void MainWindowLayoutTest::screenshot()
{
    m_window->txtSize->setText(QStringLiteral("150,000"));
    m_window->txtRate->setText(QStringLiteral("30"));
    m_window->txtEfficiency->setText(QStringLiteral("85"));
    m_window->txtHours->setText(QStringLiteral("16"));
    m_window->txtDays->setText(QStringLiteral("250"));
    m_window->txtCost->setText(QStringLiteral("50,000"));
    m_window->txtComments->setPlainText(QStringLiteral("Boiler house, north wing"));
    m_window->cmdCalc->click();
    QVERIFY(m_window->lblSavings->text().startsWith(QStringLiteral("Cost Savings:")));

    const QImage image = m_window->grab().toImage();
    const QString suffix = image.devicePixelRatio() > 1.0
                               ? QStringLiteral("-x%1").arg(image.devicePixelRatio())
                               : QString();
    const QString path = QStringLiteral(SCREENSHOT_DIR "/main-window%1.png").arg(suffix);
    QVERIFY2(image.save(path), qPrintable(path));
    qInfo("screenshot: %s", qPrintable(path));

    const QString contactPath = QStringLiteral(SCREENSHOT_DIR "/contact-window%1.png").arg(suffix);
    QVERIFY(m_window->contactWindow().grab().save(contactPath));
}

QTEST_MAIN(MainWindowLayoutTest)
#include "tst_main_window_layout.moc"
