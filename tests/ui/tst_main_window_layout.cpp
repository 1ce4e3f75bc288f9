// Layout of the calculator and contact windows: every control's place and
// size in twips, the fonts they ask for and get, max lengths, colours, and
// a screenshot of the main window kept as an artifact of the build.
// The same executable also runs with QT_SCALE_FACTOR=2.

#include "resources/company_details.h"
#include "tests/support/legibility.h"
#include "tests/support/main_window_fixture.h"
#include "ui/services/screen_placement.h"
#include "ui/services/window_system.h"
#include "ui/widgets/light_look.h"
#include "ui/windows/frm_contact.h"
#include "ui/windows/frm_energy_savings.h"
#include "ui/windows/twips.h"
#include "ui/windows/window_fonts.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

// Opens the real main window for one test row at a time and compares what it measures or draws
// with fixed expectations. Qt Test calls init() before a row and cleanup() after it; in between,
// window() and control() reach the live widgets and m_dpi holds the DPI that turns twips into
// expected pixels. Some tests read properties such as geometry and fonts, others grab images and
// judge pixels. Others again feed plain numbers to the conversion, font and placement functions,
// and windowStaysOnItsScreen() then checks the placement rules on the live window.
class MainWindowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot with its table by name: twipsConversion() runs once for each row that
    // twipsConversion_data() adds. Renaming one without the other cuts the test off from its rows.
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
    void fontFacesWithTheFamiliesInstalled_data();
    void fontFacesWithTheFamiliesInstalled();
    void maxLengths_data();
    void maxLengths();
    void fixedTexts_data();
    void fixedTexts();
    void blueTexts();
    void textsReadInEveryPalette_data();
    void textsReadInEveryPalette();
    void lightLookComesBackAfterAChangeOfStyle();
    void paperLookIsTheLightDefault();
    void logoIsStretchedIntoItsBox();
    void logoIsSharpAtEveryScale();
    void logoAtFullAndDoubleScaleIsScaledWhenBuilding();
    void accessibleNames_data();
    void accessibleNames();
    void resizingKeepsControlsInPlace();
    void placeInside_data();
    void placeInside();
    void placeFrameInside_data();
    void placeFrameInside();
    void wholePixelArea_data();
    void wholePixelArea();
    void windowStaysOnItsScreen();
    void everyControlShowsItsBorder_data();
    void everyControlShowsItsBorder();
    void captionsFitTheirButtons_data();
    void captionsFitTheirButtons();
    void contactWindowIsAWindowForScreenReaders();
    void screenshot();

private:
    // Dereferences the fixture's pointer unchecked, so it may be used only between a successful
    // init() and cleanup().
    frmEnergySavings &window() const { return *m_fixture.window; }
    // Gives null when the main window holds no widget of that name, so callers verify the pointer
    // before using it.
    QWidget *control(const QString &name) const;

    MainWindowFixture m_fixture;
    // Logical DPI of the open window, read anew by init() for each row; 96 is only the value
    // before the first reading.
    qreal m_dpi = 96.0;
};

void MainWindowLayoutTest::init()
{
    // The layout needs the window on the screen, not the keyboard.
    m_fixture.open(MainWindowFixture::WaitUntil::Exposed);
    // A failed check inside open() returns only from open(), not from here. Leaving now keeps
    // window() from being dereferenced when the fixture may not have one.
    if (QTest::currentTestFailed())
        return;
    m_dpi = logicalDpiOf(window());
}

void MainWindowLayoutTest::cleanup()
{
    // The boxes are looked at before close() but judged after it: QVERIFY returns on failure, and
    // a check placed first would leave the window open for the next row. An unexpected message box
    // thus fails whichever test raised it.
    const bool noBoxAsked = m_fixture.services.boxes.isEmpty();
    m_fixture.close();
    QVERIFY(noBoxAsked);
}

QWidget *MainWindowLayoutTest::control(const QString &name) const
{
    // The search starts at the central widget and goes down through its children, so menu bar
    // items and the contact window's labels of the same names are not what is looked for here.
    return window().centralWidget()->findChild<QWidget *>(name);
}

void MainWindowLayoutTest::twipsConversion_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");

    // An inch is 1,440 twips, so pixels are twips x dpi / 1440, rounded: 15 x 96 / 1440 = 1.
    QTest::newRow("15 twips are one pixel at 96 dpi") << 15 << 96.0 << 1;
    QTest::newRow("an inch at 96 dpi") << 1440 << 96.0 << 96;
    QTest::newRow("window width at 96 dpi") << 9315 << 96.0 << 621;
    QTest::newRow("an inch at 144 dpi") << 1440 << 144.0 << 144;
    // 375 x 144 / 1440 is 37.5, an exact half, and must go up to 38.
    QTest::newRow("box height at 144 dpi") << 375 << 144.0 << 38;
    // 8 twips make 0.53 pixel and 7 make 0.47, so this row and the next stand on either side of
    // the rounding point.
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

    // The object name doubles as the row's tag, so a failure names the control at once. The
    // numbers are relative to the client area, in the order left, top, width, height.
    auto row = [](const char *name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
    // At 96 dpi this is 2640 / 15 = 176, 1680 / 15 = 112, 177 wide and 25 high.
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
    // 144 x 69 pixels at 96 dpi; the logo tests further down depend on this size, since prepared
    // pictures are looked up by it.
    row("Image1", 120, 120, 2160, 1035);
}

void MainWindowLayoutTest::mainWindowControlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    QWidget *widget = control(name);
    QVERIFY2(widget, qPrintable(name));
    // geometry() is relative to the parent, so the twips can be compared only while the control is
    // a direct child of the central widget. Nesting it in a container would shift its numbers.
    QCOMPARE(widget->parentWidget(), window().centralWidget());
    // The expected value comes from twipsRect() itself, so this line shows that the control
    // follows the conversion, not that the conversion is right.
    QCOMPARE(widget->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height(), m_dpi));
    // Dividing by 15 here goes around twipsRect(), giving a second, independent expectation at the
    // one DPI where it is exact.
    if (qFuzzyCompare(m_dpi, 96.0)) {
        // At 96 dpi every one of these is a whole number of pixels.
        QCOMPARE(widget->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    }
}

void MainWindowLayoutTest::clientAreaSizeAndPlace()
{
    QWidget *client = window().centralWidget();
    // 621 x 601 pixels at 96 dpi. The menu bar is not part of it: the size is that of the central
    // widget alone.
    QCOMPARE(client->size(), twipsSize(9315, 9015, m_dpi));
    QVERIFY(window().menuBar()->isVisible());
    // QRect::bottom() is top + height - 1, the last row inside the menu bar, so the client area
    // starts one below it.
    QCOMPARE(client->y(), window().menuBar()->geometry().bottom() + 1);
    QCOMPARE(window().windowTitle(), QStringLiteral("Brenholm - Energy Savings Calculator"));
    // The skip comes after the checks that hold on every platform; moving it up would lose them on
    // Wayland.
    if (!windowsPlaceThemselves())
        QSKIP("The platform (Wayland) places windows itself: no fixed place to check");
    // Placed with the client area's corner at 1,425 x 2,280 twips.
    const QPoint corner = client->mapToGlobal(QPoint(0, 0)) - window().screen()->geometry().topLeft();
    // 95 x 152 pixels at 96 dpi, counted from the corner of the window's own screen, so the check
    // also holds on a screen that does not start at 0,0. It expects a screen large enough for the
    // window to stay at its fixed place.
    QCOMPARE(corner, twipsPoint(1425, 2280, m_dpi));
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
    // The empty name stands for the contact window itself, 348 x 285 pixels at 96 dpi.
    QTest::newRow("client area") << QString() << QRect(0, 0, 5220, 4275);
}

void MainWindowLayoutTest::contactWindowControlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    // The window is measured without being shown, so its layout must be complete as soon as
    // contactWindow() hands it out.
    frmContact &contact = window().contactWindow();
    QWidget *widget = name.isEmpty() ? &contact : contact.findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    const QRect expected = twipsRect(twips.x(), twips.y(), twips.width(), twips.height(), m_dpi);
    // Only the size of the window itself is compared: its geometry() would give a place on the
    // screen, while the row's 0,0 is just a filler.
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

    // These are the families the layout asks for; fonts() works out which name to expect on the
    // machine at hand.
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
    // The "contact" prefix keeps these tags apart from the main window's rows, which already use
    // names such as Label3.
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

    QWidget *parent = inContactWindow ? static_cast<QWidget *>(&window().contactWindow()) : window().centralWidget();
    // The lookup starts from the chosen window because both windows have a Label1, Label2 and so
    // on with different fonts.
    QWidget *widget = parent->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    const QFont font = widget->font();
    // The named family where it is installed; else its Liberation stand-in,
    // asked for by name.
    const QString standIn = family == QLatin1String("Arial Narrow") ? QStringLiteral("Liberation Sans Narrow")
                                                                    : QStringLiteral("Liberation Sans");
    // QFontDatabase::styles() is empty for a family that is not installed, so the expected name
    // follows the machine: "Arial" where Arial exists, else "Liberation Sans". QFont::family()
    // gives the name asked for, not the face found.
    QCOMPARE(font.family(), QFontDatabase::styles(family).isEmpty() ? standIn : family);
    // The size is held in points, so it is the same at any DPI; a font set in pixels would report
    // -1 here.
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
    // QFontInfo reports the face really used, where fonts() sees only the one asked for. The row
    // therefore passes only on a machine whose font set leads to the Liberation face.
    QCOMPARE(QFontInfo(windowFont(family, 12)).family(), standIn);
}

void MainWindowLayoutTest::fontsScaleWithTheLayout()
{
    // Text and layout follow one DPI: a 12 pt font is 12/72 inch high, the
    // same share of a 375-twip box at every scale factor.
    QFontInfo info(boxOf(window(), "txtSize")->font());
    // 12 x 96 / 72 = 16 pixels at 96 dpi, and 24 for the 18 pt heading below.
    QCOMPARE(info.pixelSize(), qRound(12.0 * m_dpi / 72.0));
    QFontInfo heading(labelOf(window(), "Label1")->font());
    QCOMPARE(heading.pixelSize(), qRound(18.0 * m_dpi / 72.0));
    // The heading must fit its label on one line with the font in use; a wider substitute face
    // fails here even when its pixel size is right.
    QVERIFY(QFontMetrics(labelOf(window(), "Label1")->font()).horizontalAdvance(labelOf(window(), "Label1")->text())
            <= labelOf(window(), "Label1")->width());

    // The expected scale is taken from the environment, so the same test serves the plain run and
    // the run with QT_SCALE_FACTOR=2.
    const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    QCOMPARE(window().devicePixelRatioF(), scale);
    // A grab is measured in device pixels and the window in layout pixels: at scale 2 a window 621
    // wide must give a picture 1242 wide.
    QCOMPARE(window().grab().size(), window().size() * scale);
}

void MainWindowLayoutTest::fontFacesWithTheFamiliesInstalled_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("faceFamily");
    QTest::addColumn<int>("stretch");

    const QString narrow = QStringLiteral("Arial Narrow");
    const QString arial = QStringLiteral("Arial");
    const QString liberationNarrow = QStringLiteral("Liberation Sans Narrow");
    const QString liberation = QStringLiteral("Liberation Sans");
    // QFont::AnyStretch places no demand on the width, so the face is drawn at its own.
    const int ownWidth = QFont::AnyStretch;
    QTest::newRow("Arial Narrow installed") << narrow << QStringList{narrow, liberationNarrow, liberation} << narrow << ownWidth;
    QTest::newRow("Arial Narrow, fonts-liberation 1 or the narrow package") << narrow << QStringList{liberationNarrow, liberation}
                                                                           << liberationNarrow << ownWidth;
    // Without a narrow face the ordinary one is squeezed to 82 % of its width, so the heading
    // still fits a box meant for a narrow font.
    QTest::newRow("Arial Narrow, no narrow face: Liberation Sans at 82 %") << narrow << QStringList{liberation} << liberation << 82;
    // With nothing to fall back on, the name is passed through unchanged and the choice is left to
    // Qt's font matching.
    QTest::newRow("Arial Narrow, no stand-in: asked for as it is") << narrow << QStringList{} << narrow << ownWidth;
    QTest::newRow("Arial installed") << arial << QStringList{arial, liberation} << arial << ownWidth;
    QTest::newRow("Arial, Liberation Sans") << arial << QStringList{liberationNarrow, liberation} << liberation << ownWidth;
    QTest::newRow("MS Sans Serif, Liberation Sans") << QStringLiteral("MS Sans Serif") << QStringList{liberation} << liberation << ownWidth;
    // Windows 10 and 11 without Office: Arial and Microsoft Sans Serif, no Arial Narrow.
    const QString microsoftSansSerif = QStringLiteral("Microsoft Sans Serif");
    // Arial is installed too, yet Microsoft Sans Serif must win for this family; the next row has
    // the same fonts and must choose Arial.
    QTest::newRow("MS Sans Serif on Windows: Microsoft Sans Serif")
        << QStringLiteral("MS Sans Serif") << QStringList{arial, microsoftSansSerif} << microsoftSansSerif << ownWidth;
    QTest::newRow("Arial Narrow on Windows without Office: Arial at 82 %")
        << narrow << QStringList{arial, microsoftSansSerif} << arial << 82;
}

void MainWindowLayoutTest::fontFacesWithTheFamiliesInstalled()
{
    QFETCH(QString, family);
    QFETCH(QStringList, installed);
    QFETCH(QString, faceFamily);
    QFETCH(int, stretch);

    // The callback stands in for the font database, so one machine can test the choices of others.
    // It only answers whether a name is in the list, so the order of the names in a row has no
    // effect.
    const FontFace face = windowFontFace(family, [&installed](const QString &name) { return installed.contains(name); });
    QCOMPARE(face.family, faceFamily);
    QCOMPARE(face.stretch, stretch);

    // Where this machine has the face, the heading drawn in it stays whole
    // in its box: its one line fits the width the narrow face was measured for.
    QLabel *heading = labelOf(window(), "Label1");
    // The choice of face has been checked by now. What follows needs the real face, so it runs
    // only for the heading's family and only where this machine has the chosen font.
    if (family != QLatin1String("Arial Narrow") || QFontDatabase::styles(faceFamily).isEmpty())
        return;
    const QFont font = windowFont(face, heading->font().pointSizeF(), true);
    // Makes sure Qt did not quietly put another face in its place, which would make the width
    // measured next meaningless.
    QCOMPARE(QFontInfo(font).family(), faceFamily);
    // contentsRect() leaves out the label's frame and margins, so this is the width the text
    // really has, stricter than the label's full width used in fontsScaleWithTheLayout().
    QVERIFY2(QFontMetrics(font).horizontalAdvance(heading->text()) <= heading->contentsRect().width(),
             qPrintable(QStringLiteral("%1 at %2: %3 pixels in %4")
                            .arg(faceFamily)
                            .arg(stretch)
                            .arg(QFontMetrics(font).horizontalAdvance(heading->text()))
                            .arg(heading->contentsRect().width())));
}

void MainWindowLayoutTest::maxLengths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("txtEfficiency refuses a 4th character") << QStringLiteral("txtEfficiency") << QStringLiteral("1000") << QStringLiteral("100");
    QTest::newRow("txtHours refuses a 3rd character") << QStringLiteral("txtHours") << QStringLiteral("240") << QStringLiteral("24");
    QTest::newRow("txtDays refuses a 4th character") << QStringLiteral("txtDays") << QStringLiteral("3650") << QStringLiteral("365");
    // 40 digits, far beyond the limits of the three rows above, so a limit set by mistake on one
    // of these boxes would cut it.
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

    // The cast gives null both for a missing control and for one that is not a line edit, so one
    // check covers both.
    auto *box = qobject_cast<QLineEdit *>(control(name));
    QVERIFY(box);
    // Key events take the same way as real typing, one character at a time. In "1000" the fourth
    // key must be refused, leaving "100". They are sent straight to the box, so the window needs
    // no keyboard focus.
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), kept);
}

void MainWindowLayoutTest::blueTexts()
{
    const QColor blue(0, 0, 255);
    // The text colour is read from the label's palette; whether blue pixels are really drawn is
    // checked in textsReadInEveryPalette().
    QCOMPARE(labelOf(window(), "Label13")->palette().color(QPalette::WindowText), blue);
    QCOMPARE(labelOf(window(), "Label13")->text(), QStringLiteral("Visit us at: www.brenholm.example.com"));
    frmContact &contact = window().contactWindow();
    QCOMPARE(labelOf(contact, "Label4")->palette().color(QPalette::WindowText), blue);
    QCOMPARE(labelOf(contact, "Label4")->text(), QStringLiteral("Website: www.brenholm.example.com"));
    QCOMPARE(contact.windowTitle(), QStringLiteral("Brenholm - Contact Us"));
    // Highlight backgrounds are filled, others show the window's own.
    QVERIFY(labelOf(window(), "Label12")->autoFillBackground());
    // A label that fills its background paints it in its own Window colour, so that role must hold
    // the window's Light colour for the highlight to show.
    QCOMPARE(labelOf(window(), "Label12")->palette().color(QPalette::Window), window().palette().color(QPalette::Light));
}

void MainWindowLayoutTest::textsReadInEveryPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    // Tells whether pure blue is legible on the palette's Light colour, which decides if the web
    // addresses may keep it.
    QTest::addColumn<bool>("pureBlueReads");

    // The palette is copied while the table is built, before any row has changed the application's
    // style.
    QTest::newRow("light default") << QApplication::palette() << true;
    QTest::newRow("Adwaita dark, link colour too dark") << adwaitaDarkPalette() << false;
    QTest::newRow("dark with pale links") << darkPaletteWithPaleLinks() << false;
    // A dark scheme can still have a white highlight, so blue stays readable. The choice depends
    // on the Light colour, not on whether the window is dark.
    QTest::newRow("high contrast white on black, white highlight") << highContrastWhiteOnBlack() << true;
    QTest::newRow("high contrast all black") << highContrastAllBlack() << false;
    QTest::newRow("high contrast black on white") << highContrastBlackOnWhite() << true;
}

void MainWindowLayoutTest::textsReadInEveryPalette()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, pureBlueReads);

    // Both windows exist before the style changes, as when the user
    // switches the desktop to a dark style while the program runs.
    m_fixture.fillFirstExample();
    // Calculating first gives the results panel some text, so that its contrast is measured too
    // and not that of an empty label.
    QTest::mouseClick(buttonOf(window(), "cmdCalc"), Qt::LeftButton);
    QCOMPARE(resultsOf(window())->text(), firstExampleTable);
    frmContact &contact = window().contactWindow();
    contact.show();
    QVERIFY(QTest::qWaitForWindowExposed(&contact));
    // The object must have a name: an unnamed temporary would be destroyed at the end of this
    // line, before the windows are grabbed. It lives to the end of the test.
    const ApplicationPaletteForTest style(palette);

    for (QWidget *shown : {static_cast<QWidget *>(&window()), static_cast<QWidget *>(&contact)}) {
        // One picture of the whole window is taken and the labels are cut out of it, so a label
        // without its own fill is judged against the background really behind it.
        const QImage image = shown->grab().toImage();
        const QList<QLabel *> labels = textLabelsOf(*shown);
        // Guards the loop below: with no labels found it would check nothing and still pass.
        QVERIFY(labels.size() >= 4);
        for (const QLabel *label : labels) {
            // The contrast is measured on drawn pixels, so it also catches a palette that is set
            // correctly but not used when painting.
            const double ratio = textContrastOf(imageOfPart(image, *shown, *label));
            QVERIFY2(ratio >= legibleContrastRatio,
                     qPrintable(QStringLiteral("%1: %2:1").arg(label->objectName()).arg(ratio, 0, 'f', 2)));
        }
    }

    // The highlight labels keep the style's 3-D highlight colour; the web
    // addresses are pure blue exactly where pure blue reads on it.
    const QImage mainImage = window().grab().toImage();
    const QImage contactImage = contact.grab().toImage();
    // Background colours are compared on the drawn pixels, with the Light colour of the test's
    // palette rather than of the label's own.
    for (const char *name : {"Label12", "Label13"})
        QCOMPARE(backgroundOf(imageOfPart(mainImage, window(), *labelOf(window(), name))), palette.color(QPalette::Light));
    QCOMPARE(backgroundOf(imageOfPart(contactImage, contact, *labelOf(contact, "Label4"))), palette.color(QPalette::Light));
    // Counts pixels of exactly 0,0,255. Smoothed edges of the letters blend with the background
    // and do not count, but the solid parts of the strokes do.
    const int mainBlue = pixelsOfColour(imageOfPart(mainImage, window(), *labelOf(window(), "Label13")), QColor(0, 0, 255));
    const int contactBlue = pixelsOfColour(imageOfPart(contactImage, contact, *labelOf(contact, "Label4")), QColor(0, 0, 255));
    // Works both ways: blue must be present where it reads and wholly absent where it does not, so
    // a label that is always blue fails on the dark rows.
    QCOMPARE(mainBlue > 0, pureBlueReads);
    QCOMPARE(contactBlue > 0, pureBlueReads);
}

void MainWindowLayoutTest::lightLookComesBackAfterAChangeOfStyle()
{
    frmContact &contact = window().contactWindow();
    contact.show();
    QVERIFY(QTest::qWaitForWindowExposed(&contact));
    // Reference pictures in the starting look. They are compared pixel by pixel later, so nothing
    // but the palette may change in between.
    const QImage mainBefore = window().grab().toImage();
    const QImage contactBefore = contact.grab().toImage();

    {
        // The inner block sets how long the dark palette lasts: its end destroys the object, and
        // the checks after the block expect the old look back.
        const ApplicationPaletteForTest dark(adwaitaDarkPalette());
        // Shows that the dark palette did reach the windows. Without this, the equality after the
        // block would also hold if no change had ever taken place.
        QVERIFY(window().grab().toImage() != mainBefore);
        QVERIFY(contact.grab().toImage() != contactBefore);
    }

    QCOMPARE(window().grab().toImage(), mainBefore);
    QCOMPARE(contact.grab().toImage(), contactBefore);
    // The address colour is checked in the palette as well, since it is replaced under the dark
    // palette and has to be put back.
    QCOMPARE(labelOf(window(), "Label13")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(labelOf(contact, "Label4")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

void MainWindowLayoutTest::paperLookIsTheLightDefault()
{
    // Printed pages show the windows as the light default shows them on
    // screen (no style of the desktop's here): every colour of every group,
    // as drawn (8 bits a channel).
    const QPalette screen = QApplication::palette();
    const QPalette paper = lightLook();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // NoRole lies among the values below NColorRoles, so the loop meets it, but it names
            // no colour to compare.
            if (role == QPalette::NoRole)
                continue;
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            // rgba() cuts the colours to 8 bits a channel. QColor's own comparison uses 16 bits
            // and would report differences that cannot be seen.
            QVERIFY2(paper.color(group, colourRole).rgba() == screen.color(group, colourRole).rgba(),
                     qPrintable(QStringLiteral("group %1, role %2: %3 on paper, %4 on screen")
                                    .arg(group)
                                    .arg(role)
                                    .arg(paper.color(group, colourRole).name(QColor::HexArgb),
                                         screen.color(group, colourRole).name(QColor::HexArgb))));
        }
    }
}

namespace {

// The mean difference of two images of one size, per colour channel, in
// steps of 1/255.
double meanDifference(const QImage &first, const QImage &second)
{
    // RGB32 stores a pixel as one QRgb, which is what makes the row casts below valid for any
    // source format. The alpha channel plays no part in the result.
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Both images are walked by the size of the first, so the second must be at least as
        // large; the callers here pass equal sizes.
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(rowA[x]) - qRed(rowB[x])) + std::abs(qGreen(rowA[x]) - qGreen(rowB[x]))
                   + std::abs(qBlue(rowA[x]) - qBlue(rowB[x]));
        }
    }
    // For images of 10 x 1 pixels where one pixel differs by 30 in red only, this is 30 / (3 x 10)
    // = 1.0. Empty images would divide zero by zero, giving a value that passes no "less than"
    // check.
    return sum / (3.0 * a.width() * a.height());
}

// The whole logo, decoded at its full size and smoothly stretched to `size`.
QImage stretchedLogo(const QSize &size)
{
    // Ignoring the proportions is deliberate: 674 x 355 is 1.90 times as wide as high, while the
    // main window's box of 144 x 69 is 2.09 times.
    return QImage(CompanyDetails::logoResource()).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void MainWindowLayoutTest::logoIsStretchedIntoItsBox()
{
    // The maker's logo is a picture of 674 x 355 pixels.
    QCOMPARE(QImageReader(CompanyDetails::logoResource()).size(), QSize(674, 355));

    for (QLabel *image : {labelOf(window(), "Image1"), labelOf(window().contactWindow(), "Image1")}) {
        // Scaled contents make the label stretch its picture over the whole box instead of drawing
        // it at its own size.
        QVERIFY(image->hasScaledContents());
        // What the label draws, in device pixels: the whole picture
        // stretched to fill the box, its proportions not kept.
        const QImage drawn = image->grab().toImage();
        // At 200 % the main window's box of 144 x 69 layout pixels becomes 288 x 138 device
        // pixels.
        const QSize devicePixels = image->size() * image->devicePixelRatio();
        // Also protects the comparison that follows, which walks both images by the size of the
        // first.
        QCOMPARE(drawn.size(), devicePixels);
        const double difference = meanDifference(drawn, stretchedLogo(devicePixels));
        // A mean of 2 steps out of 255 leaves room for small rounding differences in scaling,
        // while a picture that is shifted or not stretched should lie well above it.
        QVERIFY2(difference < 2.0, qPrintable(QStringLiteral("%1: %2").arg(image->window()->objectName()).arg(difference)));
        // The label holds the picture at the size it is drawn at, not at the
        // full size of the logo.
        QCOMPARE(image->pixmap().size(), devicePixels);
    }
}

void MainWindowLayoutTest::logoIsSharpAtEveryScale()
{
    const qreal ratio = labelOf(window(), "Image1")->devicePixelRatio();
    // At scale 1 the blurred picture below is the sharp one, so `blur` would be 0 and the check
    // "less than blur / 3" could never pass.
    if (ratio <= 1.0)
        QSKIP("At 100 % a layout pixel is a device pixel: nothing finer to draw");

    for (QLabel *image : {labelOf(window(), "Image1"), labelOf(window().contactWindow(), "Image1")}) {
        const QImage drawn = image->grab().toImage();
        // Scaled once, from the full logo straight to device pixels: the best the label can show.
        const QImage sharp = stretchedLogo(drawn.size());
        // The picture a label would draw when it stretched the logo to its
        // size in layout pixels and then to the screen's device pixels.
        const QImage blurred = stretchedLogo(image->size()).scaled(drawn.size(), Qt::IgnoreAspectRatio,
                                                                   Qt::SmoothTransformation);
        const double difference = meanDifference(drawn, sharp);
        const double blur = meanDifference(blurred, sharp);
        // The limit is relative because the loss from scaling twice varies with box and scale. If
        // the blurred picture is 6 steps away from the sharp one, the drawn one must be less than
        // 2 away.
        QVERIFY2(difference < blur / 3,
                 qPrintable(QStringLiteral("%1 at %2: %3 from the sharp picture, the blurred one %4")
                                .arg(image->window()->objectName())
                                .arg(ratio)
                                .arg(difference)
                                .arg(blur)));
    }
}

void MainWindowLayoutTest::logoAtFullAndDoubleScaleIsScaledWhenBuilding()
{
    // At 96 DPI and 100 % or 200 %, both windows show the logo from pixels
    // scaled when the program was built, with no JPEG decoder at start-up;
    // any other size is decoded when it is needed.
    const qreal ratio = labelOf(window(), "Image1")->devicePixelRatio();
    // Exact comparison is fine here: only these very values have prepared pictures, and a DPI of,
    // say, 96.5 is rightly skipped.
    if (m_dpi != 96.0 || (ratio != 1.0 && ratio != 2.0))
        QSKIP("Only 100 % and 200 % at 96 DPI are scaled when building");
    for (QLabel *image : {labelOf(window(), "Image1"), labelOf(window().contactWindow(), "Image1")}) {
        const QSize devicePixels = image->size() * ratio;
        // The name carries the size in device pixels: logo-144x69.rgb for the main window at 100
        // %, logo-288x138.rgb at 200 %. A change to the box sizes in the layout therefore needs
        // new prepared pictures.
        const QResource pixels(
            QStringLiteral(":/brenholm/logo-%1x%2.rgb").arg(devicePixels.width()).arg(devicePixels.height()));
        // Shows only that the resource is built into the program; what it looks like on screen is
        // checked by logoIsStretchedIntoItsBox().
        QVERIFY2(pixels.isValid(), qPrintable(pixels.fileName()));
    }
}

void MainWindowLayoutTest::fixedTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The tags are object names, not captions, and the numbering does not follow the order on
    // screen: Label8 is the unit beside Label3.
    QTest::newRow("Label1") << QStringLiteral("Label1") << QStringLiteral("Energy Saved by using Heat-Recovery");
    QTest::newRow("Label2") << QStringLiteral("Label2")
                            << QStringLiteral("Simply fill in the requested information in the text-boxes and press "
                                              "the calculate button. All energy savings are in US Dollars.");
    QTest::newRow("Label3") << QStringLiteral("Label3") << QStringLiteral("Size of Exchanger:");
    QTest::newRow("Label8") << QStringLiteral("Label8") << QStringLiteral("(BTU/hour)");
    QTest::newRow("Label4") << QStringLiteral("Label4") << QStringLiteral("Rate of Energy:");
    QTest::newRow("Label9") << QStringLiteral("Label9") << QStringLiteral("($/1,000,000 BTU)");
    QTest::newRow("Label7") << QStringLiteral("Label7") << QStringLiteral("Boiler efficiency (%):");
    QTest::newRow("Label5") << QStringLiteral("Label5") << QStringLiteral("Number of hours running per day:");
    QTest::newRow("Label6") << QStringLiteral("Label6") << QStringLiteral("Number of days used per year:");
    QTest::newRow("Label11") << QStringLiteral("Label11") << QStringLiteral("Cost of Exchanger:");
    QTest::newRow("Label12") << QStringLiteral("Label12") << QStringLiteral("Comments:");
    QTest::newRow("Label10") << QStringLiteral("Label10") << QStringLiteral("Results");
}

void MainWindowLayoutTest::fixedTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // A null result means either no such control or one that is not a label; both fail on the next
    // line.
    const auto *label = qobject_cast<const QLabel *>(control(name));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
}

void MainWindowLayoutTest::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");

    // The name joins the caption and the unit, which are two separate labels on screen, because a
    // screen reader announces the box alone.
    QTest::newRow("txtSize") << QStringLiteral("txtSize") << QStringLiteral("Size of Exchanger (BTU/hour)");
    QTest::newRow("txtRate") << QStringLiteral("txtRate") << QStringLiteral("Rate of Energy ($/1,000,000 BTU)");
    QTest::newRow("txtEfficiency") << QStringLiteral("txtEfficiency") << QStringLiteral("Boiler efficiency (%)");
    QTest::newRow("txtHours") << QStringLiteral("txtHours") << QStringLiteral("Number of hours running per day");
    QTest::newRow("txtDays") << QStringLiteral("txtDays") << QStringLiteral("Number of days used per year");
    QTest::newRow("txtCost") << QStringLiteral("txtCost") << QStringLiteral("Cost of Exchanger");
    QTest::newRow("txtComments") << QStringLiteral("txtComments") << QStringLiteral("Comments");
    // The ampersand only marks the shortcut key in the caption and must not be read aloud.
    QTest::newRow("cmdRecovery without its ampersand") << QStringLiteral("cmdRecovery") << QStringLiteral("Cost Recovery");
    QTest::newRow("cmdExit without its ampersand") << QStringLiteral("cmdExit") << QStringLiteral("Exit");
    // The name is left empty on purpose: Qt then reports the label's own text, so the results are
    // read as they change. A fixed name would hide them.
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
    const QRect before = buttonOf(window(), "cmdExit")->geometry();
    const QRect panel = resultsOf(window())->geometry();
    window().resize(window().size() + QSize(200, 150));
    // The window system may apply the new size later, so the test waits for it. Seeing the client
    // area grow from 621 to 821 pixels at 96 dpi also proves that the controls had a chance to
    // move.
    QTRY_COMPARE(window().centralWidget()->width(), twipsToPixels(9315, m_dpi) + 200);
    QCOMPARE(buttonOf(window(), "cmdExit")->geometry(), before);
    QCOMPARE(resultsOf(window())->geometry(), panel);
}

void MainWindowLayoutTest::placeInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("corner");

    QTest::newRow("fits where it is: stays") << QRect(95, 133, 621, 620) << QRect(0, 0, 1920, 1200) << QPoint(95, 133);
    // The bottom would be at 132 + 621 = 753, beyond 682, so the top goes to 682 - 621 = 61. The
    // left edge fits and stays.
    QTest::newRow("150 % on 1280 x 1024: up just enough")
        << QRect(95, 132, 621, 621) << QRect(0, 0, 852, 682) << QPoint(95, 61);
    QTest::newRow("too far right: left just enough") << QRect(500, 10, 400, 300) << QRect(0, 0, 800, 600)
                                                      << QPoint(400, 10);
    QTest::newRow("too low and too far right") << QRect(500, 400, 400, 300) << QRect(0, 0, 800, 600)
                                                << QPoint(400, 300);
    QTest::newRow("exactly as large as the area") << QRect(10, 10, 800, 600) << QRect(0, 0, 800, 600)
                                                   << QPoint(0, 0);
    // The two directions are settled separately: 620 is higher than 512, so the top is 0, while
    // 621 fits into 640 and the left goes to 640 - 621 = 19.
    QTest::newRow("taller than the area: at its top")
        << QRect(95, 133, 621, 620) << QRect(0, 0, 640, 512) << QPoint(19, 0);
    // When the frame is too large both ways, the near edges win over the far ones, which keeps the
    // title bar within reach.
    QTest::newRow("larger than the area: at its top-left corner")
        << QRect(95, 133, 700, 700) << QRect(0, 0, 640, 512) << QPoint(0, 0);
    QTest::newRow("above the area (a panel at the top): down to it")
        << QRect(95, 10, 200, 200) << QRect(0, 32, 800, 568) << QPoint(95, 32);
    QTest::newRow("on a second screen to the right") << QRect(2015, 133, 621, 620) << QRect(1920, 0, 1280, 1024)
                                                      << QPoint(2015, 133);
    // Coordinates run across all screens, so left stays at 2015 and only the top changes, to 1024
    // - 620 = 404.
    QTest::newRow("second screen, too low") << QRect(2015, 600, 621, 620) << QRect(1920, 0, 1280, 1024)
                                             << QPoint(2015, 404);
}

void MainWindowLayoutTest::placeInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, corner);
    // The leading :: is needed, since inside the class the plain name means the test slot itself.
    QCOMPARE(::placeInside(frame, area), corner);
}

void MainWindowLayoutTest::placeFrameInside_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QMargins>("frameMargins");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<QPoint>("corner");

    // In QMargins' order of left, top, right, bottom: 23 pixels of title bar and a border of 1 on
    // the other sides.
    const QMargins titleBar(1, 23, 1, 1);
    // The frame is 94,129 with 623 x 645, ending at 774, so it lies well inside. The corner
    // returned is the window's, not the frame's.
    QTest::newRow("100 %, framed, fits: stays")
        << QRect(95, 152, 621, 621) << titleBar << QRect(0, 0, 1920, 1200) << 1.0 << QPoint(95, 152);
    // The frame 94,477 623 x 645 ends at 1122: up to 435, the window 23 below.
    QTest::newRow("100 %, framed, too low: the frame's bottom on the area's")
        << QRect(95, 500, 621, 621) << titleBar << QRect(0, 0, 1920, 1080) << 1.0 << QPoint(95, 458);
    // 1920 x 1080 at 150 % is 1280 x 720. Each framed side counts two more:
    // the frame is 3 + 621 + 3 wide and 23 + 601 + 3 high, so its top goes
    // to 720 - 627 = 93 and the window to 93 + 23.
    QTest::newRow("150 %, framed, too low: up with room for rounding")
        << QRect(95, 152, 621, 601) << QMargins(1, 21, 1, 1) << QRect(0, 0, 1280, 720) << 1.5 << QPoint(95, 116);
    // openbox at 150 % on 1920 x 1080: a frame of 1, 20, 1 and 5 device
    // pixels around a window of 932 device pixels, reported as 1, 13, 1 and
    // 3 around 621. Placed by the whole pixels reported, the window went to
    // 96 (144 device pixels) and the frame's bottom row to 144 + 932 + 5 =
    // 1081, below the screen; at 94 (141) it ends at 1078.
    QTest::newRow("150 % on 1920 x 1080 under openbox: the frame's bottom row on the screen")
        << QRect(95, 152, 621, 621) << QMargins(1, 13, 1, 3) << QRect(0, 0, 1280, 720) << 1.5 << QPoint(95, 94);
    // Even with two more pixels on each framed side, the frame runs from 52 - 23 = 29 to 29 + 627
    // = 656, inside 720, so the extra room alone does not move a window.
    QTest::newRow("150 %, framed, fits: stays")
        << QRect(95, 52, 621, 601) << QMargins(1, 21, 1, 1) << QRect(0, 0, 1280, 720) << 1.5 << QPoint(95, 52);
    // Empty margins get no extra room even at a fractional scale: the window goes to 682 - 300 =
    // 382, flush with the edge.
    QTest::newRow("150 %, no frame: as placeInside")
        << QRect(95, 500, 621, 300) << QMargins() << QRect(0, 0, 852, 682) << 1.5 << QPoint(95, 382);
    // Whole device pixels at 200 %: the frame 94,480 602 x 321 up to 219.
    QTest::newRow("200 %, framed: no room added")
        << QRect(95, 500, 600, 300) << QMargins(1, 20, 1, 1) << QRect(0, 0, 960, 540) << 2.0 << QPoint(95, 239);
    // The right border counts as 1 + 2 = 3, so the window's left is 1280 - 3 - 621 = 656; the top
    // fits and stays at 52.
    QTest::newRow("150 %, framed, too far right: left with room for rounding")
        << QRect(900, 52, 621, 601) << QMargins(1, 21, 1, 1) << QRect(0, 0, 1280, 720) << 1.5
        << QPoint(1280 - 3 - 621, 52);
}

void MainWindowLayoutTest::placeFrameInside()
{
    QFETCH(QRect, window);
    QFETCH(QMargins, frameMargins);
    QFETCH(QRect, area);
    QFETCH(qreal, devicePixelRatio);
    QFETCH(QPoint, corner);
    QCOMPARE(::placeFrameInside(window, frameMargins, area, devicePixelRatio), corner);
}

void MainWindowLayoutTest::wholePixelArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<QRect>("whole");

    // The size is turned into device pixels, cut to whole ones, turned back and cut again, so that
    // the area never claims a part of a pixel the screen lacks.
    QTest::newRow("100 %: all of it") << QRect(0, 0, 1280, 1024) << 1.0 << QRect(0, 0, 1280, 1024);
    // 853 x 1.5 = 1279.5, cut to 1279, is 852.67 and so 852; 683 gives 1024 device pixels, then
    // 682.67 and so 682.
    QTest::newRow("150 % of 1280 x 1024 (853.33 x 682.67)") << QRect(0, 0, 853, 683) << 1.5 << QRect(0, 0, 852, 682);
    QTest::newRow("150 % of 1920 x 1200: exact") << QRect(0, 0, 1280, 800) << 1.5 << QRect(0, 0, 1280, 800);
    QTest::newRow("200 % of 1280 x 1024") << QRect(0, 0, 640, 512) << 2.0 << QRect(0, 0, 640, 512);
    QTest::newRow("125 % below a panel: exact") << QRect(0, 24, 1536, 840) << 1.25 << QRect(0, 24, 1536, 840);
    // 838 x 1.25 = 1047.5, cut to 1047, is 837.6 and so 837. The corner stays as it is; only the
    // size shrinks.
    QTest::newRow("125 % below a panel, rounded") << QRect(0, 26, 1536, 838) << 1.25 << QRect(0, 26, 1536, 837);
}

void MainWindowLayoutTest::wholePixelArea()
{
    QFETCH(QRect, area);
    QFETCH(qreal, devicePixelRatio);
    QFETCH(QRect, whole);
    QCOMPARE(::wholePixelArea(area, devicePixelRatio), whole);
}

void MainWindowLayoutTest::windowStaysOnItsScreen()
{
    // Where the platform places windows itself, neither the fixed place nor the moves below can be
    // expected.
    if (!windowsPlaceThemselves())
        QSKIP("The platform (Wayland) places windows itself: no place of the program's to check");
    // The window's frame lies inside the screen's available area: at its
    // fixed place where it fits there, else moved up and left just enough;
    // larger than the area, it starts at the area's top-left corner.
    const QScreen *screen = window().screen();
    // At 150 % a screen's size in device-independent pixels is rounded up;
    // only the whole pixels count.
    const qreal ratio = screen->devicePixelRatio();
    const QRect available = screen->availableGeometry();
    // The arithmetic is written out here instead of calling wholePixelArea(), so a mistake in that
    // function cannot hide itself.
    const QRect area(available.topLeft(), QSize(int(std::floor(std::floor(available.width() * ratio) / ratio)),
                                                int(std::floor(std::floor(available.height() * ratio) / ratio))));
    // The frame includes the title bar and borders, which must be on the screen too, while the
    // fixed place is given for the client area's corner.
    const QRect frame = window().frameGeometry();
    const QPoint clientCorner = window().centralWidget()->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    const QPoint fixedCorner = twipsPoint(1425, 2280, m_dpi);
    // Works out where the frame would be had the window not been moved: if the client corner is
    // now 30 pixels above its fixed place, the frame is shifted down by 30.
    const QRect frameAtPlace = frame.translated(fixedCorner - clientCorner);
    // Written to the log because the branch taken below depends on the machine's screen and window
    // manager.
    qInfo("screen area %dx%d+%d+%d, frame %dx%d+%d+%d", area.width(), area.height(), area.x(), area.y(),
          frame.width(), frame.height(), frame.x(), frame.y());

    // When the frame fits at its fixed place, it must not have been moved at all, and the rest
    // does not apply.
    if (area.contains(frameAtPlace)) {
        QCOMPARE(clientCorner, fixedCorner);
        return;
    }
    // Across and down alike: kept, moved just inside the far edge, or at the
    // near edge when longer than the area. At a fractional scale a frame
    // keeps two pixels off the edge it is moved to, room for rounding its
    // sides to device pixels (placeFrameInside).
    const bool framed = frame != window().geometry();
    // At 1.5 the distance to the nearest whole number is 0.5, so the slack is 2; at 1 or 2 it is
    // 0. The small tolerance absorbs floating-point noise in the ratio.
    const int slack = framed && qAbs(ratio - qRound(ratio)) > 1e-6 ? 2 : 0;
    // Being too large is tested first: such a frame usually sticks out at the far edge as well,
    // and would otherwise be expected there instead of at the near edge.
    if (frame.width() > area.width())
        QCOMPARE(frame.left(), area.left() + slack);
    else if (frameAtPlace.right() > area.right())
        QCOMPARE(frame.right(), area.right() - slack);
    else
        QCOMPARE(frame.left(), frameAtPlace.left());
    if (frame.height() > area.height())
        QCOMPARE(frame.top(), area.top() + slack);
    else if (frameAtPlace.bottom() > area.bottom())
        QCOMPARE(frame.bottom(), area.bottom() - slack);
    else
        QCOMPARE(frame.top(), frameAtPlace.top());

    // What the window holds is on the screen as far as the screen is large:
    // the buttons and the web address at the bottom included.
    if (frame.height() <= area.height()) {
        // These two stand lowest in the window, so if they are on the screen, what lies above them
        // is not cut off at the bottom. The casts give the list one element type.
        for (QWidget *widget : {static_cast<QWidget *>(buttonOf(window(), "cmdExit")), static_cast<QWidget *>(labelOf(window(), "Label13"))}) {
            const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
            QVERIFY2(area.contains(onScreen), qPrintable(widget->objectName()));
        }
    }
}

namespace {

// Carried through the test table as an int and cast back in everyControlShowsItsBorder().
enum class Side { Top, Bottom, Left, Right };

} // namespace

void MainWindowLayoutTest::everyControlShowsItsBorder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");

    const char *framed[] = {"txtSize", "txtRate", "txtEfficiency", "txtHours", "txtDays", "txtCost", "txtComments",
                            "lblSavings", "cmdCalc", "cmdRecovery", "cmdReset", "cmdHelp", "cmdExit"};
    const std::pair<Side, const char *> sides[] = {
        {Side::Top, "top"}, {Side::Bottom, "bottom"}, {Side::Left, "left"}, {Side::Right, "right"}};
    for (const char *name : framed) {
        // 13 controls by 4 sides make 52 rows, so a failure names the very edge that is missing.
        for (const auto &[side, sideName] : sides)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(sideName))))
                << QString::fromLatin1(name) << int(side);
    }
}

void MainWindowLayoutTest::everyControlShowsItsBorder()
{
    QFETCH(QString, name);
    QFETCH(int, side);

    QWidget *widget = control(name);
    QVERIFY2(widget, qPrintable(name));
    // The window as the screen shows it, in device pixels.
    const QImage image = window().grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Mapped to the window and multiplied by the ratio, since the picture counts device pixels
    // from the window's corner. The whole window is grabbed because samples outside the control
    // are needed.
    const QRectF box(QPointF(widget->mapTo(&window(), QPoint(0, 0))) * ratio, QSizeF(widget->size()) * ratio);

    // Across the middle of the edge, from 3 device pixels outside to 5
    // inside: in between, the border, darker than both sides.
    QList<int> grays;
    // Nine samples, always ordered from outside to inside whatever the side, so indexes 0 to 8
    // stand for steps -3 to 5.
    for (int step = -3; step <= 5; ++step) {
        QPointF at;
        switch (Side(side)) {
        case Side::Top:
            at = QPointF(box.center().x(), box.top() + step);
            break;
        case Side::Bottom:
            // QRectF::bottom() is top + height, one past the last row. For a box from 100 to 125,
            // step 0 reads row 124 and step -3 reads row 127, outside. The right side works alike.
            at = QPointF(box.center().x(), box.bottom() - 1 - step);
            break;
        case Side::Left:
            at = QPointF(box.left() + step, box.center().y());
            break;
        case Side::Right:
            at = QPointF(box.right() - 1 - step, box.center().y());
            break;
        }
        grays.append(qGray(image.pixel(at.toPoint())));
    }
    // The border lies within 2 device pixels of the edge; inside, the
    // brightest of the last three stands for the face (a text cursor may
    // stand close to the left edge).
    const int darkest = *std::min_element(grays.begin() + 1, grays.begin() + 6);
    const int inside = *std::max_element(grays.begin() + 6, grays.end());
    // The darker of the two surroundings is the harder one to stand out from, so the border is
    // measured against it.
    const int ends = std::min(grays.first(), inside);
    QStringList shown;
    for (int gray : grays)
        shown.append(QString::number(gray));
    // With grays of 240 outside, 120 on the border and 255 inside, 120 is below 240 - 24 = 216 and
    // passes. An even 240 throughout is not below 216 and fails.
    QVERIFY2(darkest < ends - 24,
             qPrintable(QStringLiteral("no border across the edge; grays from outside in: ") + shown.join(QLatin1Char(' '))));
}

void MainWindowLayoutTest::captionsFitTheirButtons_data()
{
    QTest::addColumn<QString>("name");
    for (const char *button : {"cmdCalc", "cmdRecovery", "cmdReset", "cmdHelp", "cmdExit"})
        QTest::newRow(button) << QString::fromLatin1(button);
}

void MainWindowLayoutTest::captionsFitTheirButtons()
{
    QFETCH(QString, name);

    auto *button = qobject_cast<QPushButton *>(control(name));
    QVERIFY(button);
    // The layout's font and size, whatever the caption needs.
    QCOMPARE(button->font().pointSizeF(), 12.0);
    // 105 x 49 pixels at 96 dpi. Together with the font size above, this rules out making a
    // caption fit by shrinking the text or widening the button.
    QCOMPARE(button->size(), twipsSize(1575, 735, m_dpi));

    // The ink of the caption, in device pixels: every dark pixel keeps a gap
    // of 3 layout pixels to the button's edges (its frame is one of them).
    const QImage image = button->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Rounded up so the gap never falls below 3 layout pixels: at 150 % it is 4.5 and becomes 5.
    const int gap = qCeil(3 * ratio);
    // Starts as a null rectangle, and uniting that with the first dark pixel gives just that
    // pixel. It ends as the smallest box around the ink.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only grays below 64 count as ink, so the pale outer edges of smoothed letters are
            // left out.
            if (qGray(image.pixel(x, y)) < 64)
                ink |= QRect(x, y, 1, 1);
        }
    }
    // Gives a button with no dark pixels its own message, rather than one about ink in the wrong
    // place.
    QVERIFY2(!ink.isEmpty(), "no caption drawn");
    // At 96 dpi the 105 x 49 button leaves 99 x 43 pixels, starting at 3,3.
    const QRect inside = image.rect().adjusted(gap, gap, -gap, -gap);
    QVERIFY2(inside.contains(ink),
             qPrintable(QStringLiteral("caption ink %1x%2+%3+%4 in a %5x%6 button")
                            .arg(ink.width()).arg(ink.height()).arg(ink.x()).arg(ink.y())
                            .arg(image.width()).arg(image.height())));
    // Ties the accessible name to the caption, so changing one without the other fails.
    QCOMPARE(button->accessibleName(), QString(button->text()).remove(QLatin1Char('&')));
}

void MainWindowLayoutTest::contactWindowIsAWindowForScreenReaders()
{
    frmContact &contact = window().contactWindow();
    contact.show();
    QVERIFY(QTest::qWaitForWindowExposed(&contact));
    const QString caption = QStringLiteral("Brenholm - Contact Us");

    // Qt keeps the interface in its own cache, so it is not deleted here, and the same pointer is
    // asked again after the window is minimised.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&contact);
    QVERIFY(accessible);
    // A window (a frame to AT-SPI), not a filler, named by its caption.
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), caption);

    contact.showMinimized();
    // Minimising goes through the window system and may take effect later, so the state is awaited
    // before the role and name are checked again.
    QTRY_VERIFY(contact.isMinimized());
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), caption);

    // Its labels are still found inside it.
    QVERIFY(accessible->childCount() >= 5);
    QCOMPARE(contact.windowTitle(), caption);
}

void MainWindowLayoutTest::screenshot()
{
    fillEntries(window(), {"150,000", "30", "85", "16", "250", "50,000"});
    commentsOf(window())->setPlainText(QStringLiteral("Boiler house, north wing"));
    buttonOf(window(), "cmdCalc")->click();
    // Makes sure the calculation succeeded, so the stored picture shows results and not an empty
    // panel.
    QVERIFY(resultsOf(window())->text().startsWith(QStringLiteral("Cost Savings:")));

    const QImage image = window().grab().toImage();
    // At scale 2 the file becomes main-window-x2.png, so the run with QT_SCALE_FACTOR=2 does not
    // overwrite the pictures of the plain run.
    const QString suffix = image.devicePixelRatio() > 1.0
                               ? QStringLiteral("-x%1").arg(image.devicePixelRatio())
                               : QString();
    // SCREENSHOT_DIR has to be defined as a string literal by the build, since it is joined to the
    // next literal while compiling. The directory must already exist: saving an image does not
    // create it.
    const QString path = QStringLiteral(SCREENSHOT_DIR "/main-window%1.png").arg(suffix);
    QVERIFY2(image.save(path), qPrintable(path));
    qInfo("screenshot: %s", qPrintable(path));

    // The window as the user sees it, with a result too long for the panel's font.
    boxOf(window(), "txtSize")->setText(QStringLiteral("100000000000"));
    // Calculates again with the huge size just entered; the other entries are still those from
    // above.
    buttonOf(window(), "cmdCalc")->click();
    const QString longPath = QStringLiteral(SCREENSHOT_DIR "/main-window-long-results%1.png").arg(suffix);
    QVERIFY(window().grab().save(longPath));

    // This test never shows the contact window; grab() renders a widget without it being on the
    // screen.
    const QString contactPath = QStringLiteral(SCREENSHOT_DIR "/contact-window%1.png").arg(suffix);
    QVERIFY(window().contactWindow().grab().save(contactPath));
}

// Supplies main(), creates the application and runs the slots in the order they are declared. The
// class and its Q_OBJECT live in a .cpp file, so the moc output has to be included after it, or
// the program does not link.
QTEST_MAIN(MainWindowLayoutTest)
#include "tst_main_window_layout.moc"
