// How far a text stands out from its background (WCAG 2.1 contrast ratio),
// and the colours chosen so that fixed texts read, against hand-checked
// values.

#include "ui/widgets/contrast_ratio.h"
#include "ui/widgets/legible_colours.h"

#include <QColor>
#include <QTest>

#include <cmath>

// Checks the contrast ratio of two colours, the colour that makes a text legible on a background,
// and the colour of a web address, each from a table of worked values. Ratios are compared within
// a tolerance but chosen colours exactly, so a search that stops one step early or late fails.
// Several rows lie close to 4.5, the ratio at which a text counts as legible here.
class LegibleColoursTest : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatios_data();
    void contrastRatios();
    void textOnItsBackground_data();
    void textOnItsBackground();
    void webAddressColour_data();
    void webAddressColour();
};

void LegibleColoursTest::contrastRatios_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");

    QTest::newRow("white and black, the most there is") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("black and white, either order") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    // Blue has luminance 0.0722 and white 1, so the ratio is (1 + 0.05) / (0.0722 + 0.05) =
    // 8.5925.
    QTest::newRow("pure blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.5925;
    QTest::newRow("a colour on itself") << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
    QTest::newRow("#767676 on white, just above 4.5") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.5422;
    QTest::newRow("#777777 on white, just below 4.5") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.4781;
    // The grey's luminance is about 0.0704 against blue's 0.0722, so 0.1222 / 0.1204 comes to
    // barely more than 1, however different the hues.
    QTest::newRow("pure blue on Adwaita's dark highlight #4b4b4b")
        << QColor(0, 0, 255) << QColor(0x4b, 0x4b, 0x4b) << 1.0153;
    QTest::newRow("yellow on black") << QColor(Qt::yellow) << QColor(Qt::black) << 19.556;
}

void LegibleColoursTest::contrastRatios()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(first, second) - ratio) < 0.0005,
             qPrintable(QString::number(contrastRatio(first, second), 'f', 4)));
}

void LegibleColoursTest::textOnItsBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("shown");

    QTest::newRow("black on white reads and stays") << QColor(Qt::white) << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("Adwaita dark: light grey on the dark highlight reads and stays")
        << QColor(0x4b, 0x4b, 0x4b) << QColor(0xf0, 0xf0, 0xf0) << QColor(0xf0, 0xf0, 0xf0);
    // By the ratios above, #777777 gives 4.4781 and #767676 gives 4.5422, so one step lighter
    // would fall short.
    QTest::newRow("white on white darkens to the first grey that reads, #767676")
        << QColor(Qt::white) << QColor(Qt::white) << QColor(0x76, 0x76, 0x76);
    // Grey 117 on black gives about 4.56 and grey 116 about 4.49, so 117 is the first that reaches
    // 4.5.
    QTest::newRow("black on black lightens to the first grey that reads, #757575")
        << QColor(Qt::black) << QColor(Qt::black) << QColor(117, 117, 117);
}

void LegibleColoursTest::textOnItsBackground()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QColor, shown);
    QCOMPARE(legibleOn(background, text), shown);
}

void LegibleColoursTest::webAddressColour_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("link");
    QTest::addColumn<QColor>("shown");

    QTest::newRow("light default: pure blue on white") << QColor(Qt::white) << QColor(0, 0, 255) << QColor(0, 0, 255);
    // Both blues read on white, so this row settles the order: pure blue is preferred to the
    // style's link colour.
    QTest::newRow("pure blue wins over a link colour that also reads")
        << QColor(Qt::white) << QColor(0, 0, 0xee) << QColor(0, 0, 255);
    QTest::newRow("Adwaita dark, its link colour too dark: pure blue lightened to (180, 180, 255), 4.53:1")
        << QColor(0x4b, 0x4b, 0x4b) << QColor(0x30, 0x8c, 0xc6) << QColor(180, 180, 255);
    QTest::newRow("a dark style whose pale link colour reads, 4.67:1")
        << QColor(0x4b, 0x4b, 0x4b) << QColor(0x99, 0xc1, 0xf1) << QColor(0x99, 0xc1, 0xf1);
    QTest::newRow("high contrast on black: the yellow link colour")
        << QColor(Qt::black) << QColor(Qt::yellow) << QColor(Qt::yellow);
    // Even white reaches only 1.05 / 0.2659, about 3.95:1, on this grey, so lightening cannot
    // succeed and the blue has to be darkened.
    QTest::newRow("mid grey, where no lighter blue reads: darkened to (0, 0, 99), 4.51:1")
        << QColor(0x80, 0x80, 0x80) << QColor(0x30, 0x8c, 0xc6) << QColor(0, 0, 99);
    QTest::newRow("black, no link colour: pure blue lightened to (94, 94, 255), 4.52:1")
        << QColor(Qt::black) << QColor() << QColor(94, 94, 255);
}

void LegibleColoursTest::webAddressColour()
{
    QFETCH(QColor, background);
    QFETCH(QColor, link);
    QFETCH(QColor, shown);
    QCOMPARE(webAddressColourOn(background, link), shown);
}

QTEST_APPLESS_MAIN(LegibleColoursTest)
#include "tst_legible_colours.moc"
