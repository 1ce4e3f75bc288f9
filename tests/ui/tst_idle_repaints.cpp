// With nobody typing, the calculator window draws nothing but the blink of
// the text cursor in the box with the focus, in every style the program may
// get on its platform: on Windows the platform's own style would otherwise
// keep redrawing the default button (Calculate) for as long as the window
// is open. Counted over a few idle seconds, paint event by paint event.

#include "tests/support/main_window_fixture.h"
#include "tests/support/widgets_test_main.h"
#include "ui/widgets/deferred_icon_style.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>

namespace {

// The styles that must be there for the rows below to cover what the
// program gets on this platform, separated by commas
// (tests/ui/CMakeLists.txt).
QStringList expectedStyles()
{
    return QStringLiteral(ENERGY_EXPECTED_STYLES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Counts the paint events of one window and of the widgets in it, and
// gathers what they drew, in the window's coordinates.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(const QWidget &window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            if (widget->window() == &m_window) {
                ++m_paints[widget];
                const QRegion region = static_cast<QPaintEvent *>(event)->region();
                m_drawn += region.translated(widget->mapTo(&m_window, QPoint(0, 0)));
            }
        }
        return false;
    }

    void reset()
    {
        m_paints.clear();
        m_drawn = QRegion();
    }
    const QHash<const QWidget *, int> &paints() const { return m_paints; }
    const QRegion &drawn() const { return m_drawn; }

private:
    const QWidget &m_window;
    QHash<const QWidget *, int> m_paints;
    QRegion m_drawn;
};

// Whether `widget` is `box` or lies beneath it: a box that does not fill
// its background has the widgets under it draw their part first.
bool isOrHolds(const QWidget *widget, const QWidget *box)
{
    return widget == box || widget->isAncestorOf(box);
}

QString nameOf(const QWidget *widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

} // namespace

class IdleRepaintsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (m_fixture.window)
            m_fixture.close();
        QApplication::setStyle(m_startStyle);
    }

    void platformStylesAreThere();
    void idleWindowDrawsOnlyTheCursorBlink_data();
    void idleWindowDrawsOnlyTheCursorBlink();

private:
    // How long the window is watched with nobody typing.
    static constexpr int idleSpan = 3000;
    MainWindowFixture m_fixture;
    const QString m_startStyle = QApplication::style()->name();
};

void IdleRepaintsTest::platformStylesAreThere()
{
    const QStringList available = QStyleFactory::keys();
    for (const QString &style : expectedStyles())
        QVERIFY2(available.contains(style, Qt::CaseInsensitive), qPrintable(style + QStringLiteral(" is missing")));
}

void IdleRepaintsTest::idleWindowDrawsOnlyTheCursorBlink_data()
{
    QTest::addColumn<QString>("style");
    for (const QString &style : QStyleFactory::keys())
        QTest::newRow(qPrintable(style)) << style;
}

void IdleRepaintsTest::idleWindowDrawsOnlyTheCursorBlink()
{
    QFETCH(QString, style);
    // The program's style over the platform style of that name, as the
    // program sets it up (ui/main.cpp).
    QStyle *platformStyle = QStyleFactory::create(style);
    QVERIFY(platformStyle != nullptr);
    QApplication::setStyle(new DeferredIconStyle(platformStyle));

    m_fixture.open();
    const QWidget *focus = QApplication::focusWidget();
    QVERIFY(qobject_cast<const QLineEdit *>(focus) != nullptr);
    PaintCounter counter(*m_fixture.window);
    // The window is drawn as it became the active one; what that asked for
    // is done once the posted events have been handled.
    QTest::qWait(500);

    counter.reset();
    QElapsedTimer idle;
    idle.start();
    QTest::qWait(idleSpan);
    const qint64 elapsed = idle.elapsed();
    const QHash<const QWidget *, int> paints = counter.paints();

    QStringList drawn;
    for (auto it = paints.cbegin(); it != paints.cend(); ++it)
        drawn.append(QStringLiteral("%1 %2").arg(nameOf(it.key())).arg(it.value()));
    drawn.sort();
    qInfo("paint events in %lld idle ms: %s", elapsed, qPrintable(drawn.join(QStringLiteral(", "))));

    // Only the box with the focus is drawn, and what lies beneath it, and
    // nothing outside it.
    QStringList others;
    for (auto it = paints.cbegin(); it != paints.cend(); ++it) {
        if (!isOrHolds(it.key(), focus))
            others.append(QStringLiteral("%1 %2 times").arg(nameOf(it.key())).arg(it.value()));
    }
    QVERIFY2(others.isEmpty(), qPrintable(QStringLiteral("drawn while idle: ") + others.join(QStringLiteral(", "))));
    const QRect box(focus->mapTo(m_fixture.window.get(), QPoint(0, 0)), focus->size());
    QVERIFY2(QRegion(box).contains(counter.drawn().boundingRect()),
             qPrintable(QStringLiteral("drawn while idle outside %1").arg(nameOf(focus))));

    // The cursor shows and hides every half flash time; a busy machine
    // only makes it later, never more often. One toggle more at each end
    // of the span.
    const int toggle = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    const qint64 blinks = toggle > 0 ? elapsed / toggle + 2 : 1;
    for (auto it = paints.cbegin(); it != paints.cend(); ++it) {
        QVERIFY2(it.value() <= blinks,
                 qPrintable(QStringLiteral("%1 drawn %2 times in %3 ms; the cursor blinks at most %4 times")
                                .arg(nameOf(it.key())).arg(it.value()).arg(elapsed).arg(blinks)));
    }

    // Still, Calculate keeps the look of the default button, not that of
    // the others.
    QPushButton *calculate = buttonOf(*m_fixture.window, "cmdCalc");
    QVERIFY(calculate->isDefault());
    const QImage asDefault = calculate->grab().toImage();
    calculate->setDefault(false);
    const QImage asOther = calculate->grab().toImage();
    calculate->setDefault(true);
    QVERIFY2(asDefault != asOther, "Calculate is drawn as a button that is not the default one");
}

ENERGY_WIDGETS_TEST_MAIN(IdleRepaintsTest)

#include "tst_idle_repaints.moc"
