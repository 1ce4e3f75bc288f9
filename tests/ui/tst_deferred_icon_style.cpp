// The program's style wrapper: the menu bar's overflow icon, loaded only
// when drawn, looks exactly as the wrapped style's own; other icons come
// straight from the wrapped style.

#include "ui/widgets/deferred_icon_style.h"

#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

namespace {

// Renders icons through the wrapper and through a separate Fusion style, and requires equal
// images. Each data row gives the icon, layout direction and size, and the same helper draws both
// sides. The direction travels in a style option, and the pixel ratio is fixed at 1.0 so that the
// screen's scale does not enter the comparison.
QImage iconImage(const QStyle &style, QStyle::StandardPixmap which, Qt::LayoutDirection direction, int size)
{
    QStyleOption option;
    option.direction = direction;
    return style.standardIcon(which, &option).pixmap(QSize(size, size), 1.0).toImage();
}

} // namespace

class DeferredIconStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void iconsLookAsTheWrappedStyles_data();
    void iconsLookAsTheWrappedStyles();
};

void DeferredIconStyleTest::iconsLookAsTheWrappedStyles_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("size");

    QTest::newRow("overflow icon, left to right, 16 px")
        << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight << 16;
    QTest::newRow("overflow icon, right to left, 16 px")
        << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::RightToLeft << 16;
    QTest::newRow("overflow icon, left to right, 32 px")
        << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight << 32;
    QTest::newRow("message box warning icon, passed through")
        << QStyle::SP_MessageBoxWarning << Qt::LeftToRight << 32;
}

void DeferredIconStyleTest::iconsLookAsTheWrappedStyles()
{
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, size);

    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(plain);
    // A second Fusion instance, so that `plain` remains an independent reference.
    const DeferredIconStyle deferred(QStyleFactory::create(QStringLiteral("Fusion")));

    const QImage expected = iconImage(*plain, which, direction, size);
    // Two null images compare equal, so without this check a style that gave no icon would pass.
    QVERIFY(!expected.isNull());
    QCOMPARE(iconImage(deferred, which, direction, size), expected);
    // No option is passed here, so the wrapper must also manage with a null option pointer.
    QVERIFY(!deferred.standardIcon(which).isNull());
}

QTEST_MAIN(DeferredIconStyleTest)
#include "tst_deferred_icon_style.moc"
