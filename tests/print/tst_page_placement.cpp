// Where a window's image lies on the printed page: at the window's own size
// in inches, reduced with its proportions kept only where it would not fit
// the printable area, at the top of that area and centred across it.
//
// The expected places are worked out by hand from the paper sizes in whole
// points that printers use (A4 595 x 842, A5 420 x 595, A6 297 x 420,
// Letter 612 x 792; 72 points an inch), in dots from the printable area's
// top left corner. The two windows: the calculator's client area is 9,315 x
// 9,015 twips (6.46875 x 6.26042 in), the contact window 5,220 x 4,275
// twips (3.625 x 2.96875 in).

#include "ui/services/printing/page_placement.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTest>

namespace {

const QSizeF calculatorInches(9315 / 1440.0, 9015 / 1440.0);
const QSizeF contactInches(5220 / 1440.0, 4275 / 1440.0);

QPageLayout paper(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, qreal marginPoints)
{
    return QPageLayout(QPageSize(size), orientation,
                       QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point);
}

} // namespace

class TestPagePlacement : public QObject
{
    Q_OBJECT

private slots:
    void windowsPrintAtTheirOwnSizeOrShrinkToFit_data();
    void windowsPrintAtTheirOwnSizeOrShrinkToFit();
    void windowWithoutAreaHasNoPlace();
};

void TestPagePlacement::windowsPrintAtTheirOwnSizeOrShrinkToFit_data()
{
    QTest::addColumn<QSizeF>("windowInches");
    QTest::addColumn<QPageLayout>("page");
    QTest::addColumn<int>("dotsPerInch");
    QTest::addColumn<QRectF>("expected");

    // A4 less two half-inch margins: 523 pt = 7.26389 in, 4,358.33 dots at
    // 600 dpi. The calculator, 3,881.25 x 3,756.25 dots, fits; it starts
    // (4,358.33 - 3,881.25) / 2 = 238.54 dots in.
    QTest::newRow("calculator on A4, half-inch margins, 600 dpi")
        << calculatorInches << paper(QPageSize::A4, QPageLayout::Portrait, 36) << 600
        << QRectF(238.54, 0, 3881.25, 3756.25);
    // Letter less two half-inch margins: 7.5 in, 2,250 dots at 300 dpi;
    // the calculator 1,940.63 x 1,878.13 dots, (2,250 - 1,940.63) / 2 in.
    QTest::newRow("calculator on Letter, half-inch margins, 300 dpi")
        << calculatorInches << paper(QPageSize::Letter, QPageLayout::Portrait, 36) << 300
        << QRectF(154.69, 0, 1940.625, 1878.125);
    // 2,179.17 dots across at 300 dpi; the contact window 1,087.5 x 890.63.
    QTest::newRow("contact window on A4, half-inch margins, 300 dpi")
        << contactInches << paper(QPageSize::A4, QPageLayout::Portrait, 36) << 300
        << QRectF(545.83, 0, 1087.5, 890.625);
    // 4,500 dots across at 600 dpi; the contact window 2,175 x 1,781.25.
    QTest::newRow("contact window on Letter, half-inch margins, 600 dpi")
        << contactInches << paper(QPageSize::Letter, QPageLayout::Portrait, 36) << 600
        << QRectF(1162.5, 0, 2175, 1781.25);
    // Landscape A4: 842 - 72 = 770 pt = 10.69444 in, 6,416.67 dots across.
    QTest::newRow("calculator on A4 landscape, 600 dpi")
        << calculatorInches << paper(QPageSize::A4, QPageLayout::Landscape, 36) << 600
        << QRectF(1267.71, 0, 3881.25, 3756.25);
    // A printer that keeps an inch from every edge: 6.5 in, 3,900 dots;
    // the calculator still fits, 18.75 dots to spare.
    QTest::newRow("calculator on Letter with inch margins, 600 dpi")
        << calculatorInches << paper(QPageSize::Letter, QPageLayout::Portrait, 72) << 600
        << QRectF(9.375, 0, 3881.25, 3756.25);
    // A5 less its margins: 348 pt = 4.83333 in, 2,900 dots across, too
    // narrow for the calculator: reduced to 2,900 / 3,881.25 = 0.74718 of
    // its size, 3,756.25 x 0.74718 = 2,806.60 dots high.
    QTest::newRow("calculator on A5: too narrow, reduced to its width")
        << calculatorInches << paper(QPageSize::A5, QPageLayout::Portrait, 36) << 600
        << QRectF(0, 0, 2900, 2806.60);
    // A6 landscape less its margins: 348 x 225 pt, 1,450 x 937.5 dots at
    // 300 dpi. Too low for the calculator: reduced to 937.5 / 1,878.13 =
    // 0.49917, 1,940.63 x 0.49917 = 968.70 dots wide, (1,450 - 968.70) / 2
    // in.
    QTest::newRow("calculator on A6 landscape: too low, reduced to its height")
        << calculatorInches << paper(QPageSize::A6, QPageLayout::Landscape, 36) << 300
        << QRectF(240.65, 0, 968.70, 937.5);
    // A window just as wide as the printable area (Letter: 7.5 in) keeps its size.
    QTest::newRow("window as wide as the printable area")
        << QSizeF(7.5, 2) << paper(QPageSize::Letter, QPageLayout::Portrait, 36) << 600
        << QRectF(0, 0, 4500, 1200);
}

void TestPagePlacement::windowsPrintAtTheirOwnSizeOrShrinkToFit()
{
    QFETCH(QSizeF, windowInches);
    QFETCH(QPageLayout, page);
    QFETCH(int, dotsPerInch);
    QFETCH(QRectF, expected);

    const QRectF place = windowPlaceOnPage(windowInches, page, dotsPerInch);

    // Within a dot: printers round the page to whole dots.
    const auto near = [](qreal a, qreal b) { return qAbs(a - b) <= 1.0; };
    QVERIFY2(near(place.left(), expected.left()) && near(place.top(), expected.top())
                 && near(place.width(), expected.width()) && near(place.height(), expected.height()),
             qPrintable(QStringLiteral("placed at %1, %2, %3 x %4 dots")
                            .arg(place.left()).arg(place.top()).arg(place.width()).arg(place.height())));
}

void TestPagePlacement::windowWithoutAreaHasNoPlace()
{
    const QPageLayout letter = paper(QPageSize::Letter, QPageLayout::Portrait, 36);
    QVERIFY(windowPlaceOnPage(QSizeF(0, 3), letter, 600).isEmpty());
    QVERIFY(windowPlaceOnPage(QSizeF(3, 0), letter, 600).isEmpty());
}

QTEST_MAIN(TestPagePlacement)
#include "tst_page_placement.moc"
