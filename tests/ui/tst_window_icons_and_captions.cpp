// What a window manager shows of the program's windows besides their
// contents: every window carries the installed program icon, and every
// message box is wide enough for its caption in a title bar and shows the
// picture of its kind (information, warning).

#include "tests/support/recording_window_services.h"
#include "tests/support/widgets_test_main.h"
#include "tests/support/window_teardown.h"
#include "ui/commands/exit_command.h"
#include "ui/commands/help_command.h"
#include "ui/services/application_title.h"
#include "ui/services/qt_window_services.h"
#include "ui/services/title_bar_width.h"
#include "ui/widgets/program_icon.h"
#include "ui/windows/frm_contact.h"
#include "ui/windows/frm_energy_savings.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The installed icon of `size` pixels, as the icon theme has it.
QImage installedIcon(int size)
{
    return QImage(QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(QStringLiteral(ICON_DIR)).arg(size)
                      .arg(QStringLiteral(DESKTOP_ID)));
}

// Whether `icon` holds, at each size the icon theme has up to 64 pixels,
// exactly the installed picture; the first difference otherwise.
QString differenceFromInstalledIcon(const QIcon &icon)
{
    if (icon.isNull())
        return QStringLiteral("no icon");
    for (const int size : {16, 24, 32, 48, 64}) {
        const QImage expected = installedIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (expected.isNull())
            return QStringLiteral("the installed %1 px icon cannot be read").arg(size);
        if (!icon.availableSizes().contains(QSize(size, size)))
            return QStringLiteral("no %1 px picture").arg(size);
        const QImage shown =
            icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (shown != expected)
            return QStringLiteral("the %1 px picture differs from the installed one").arg(size);
    }
    return {};
}

// The share of a picture's pixels that show, not wholly transparent.
qreal shownShare(const QPixmap &picture)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return 0;
    qsizetype shown = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ++shown;
        }
    }
    return qreal(shown) / qreal(image.width() * image.height());
}

// The least width a title bar needs for `caption`: the caption in bold in
// the title font, a 16-pixel icon and three buttons of at least 20 pixels.
int leastTitleBarWidth(const QString &caption)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 16 + 3 * 20;
}

} // namespace

class WindowIconsAndCaptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup()
    {
        hideWindowsAfterLastFrame();
        m_window.reset();
    }

    void programIconIsTheInstalledPicture();
    void mainAndContactWindowsCarryTheIcon();
    void messageBoxesCarryTheIconAndFitTheirCaption_data();
    void messageBoxesCarryTheIconAndFitTheirCaption();

private:
    frmEnergySavings &window() { return *m_window; }

    // Not the window fixture: its watch would close the boxes before this
    // test looks at them.
    RecordingWindowServices m_services;
    std::unique_ptr<frmEnergySavings> m_window;
};

void WindowIconsAndCaptionsTest::init()
{
    m_window = std::make_unique<frmEnergySavings>(m_services, LocaleConventions(QStringLiteral("en_US")));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void WindowIconsAndCaptionsTest::programIconIsTheInstalledPicture()
{
    const QString difference = differenceFromInstalledIcon(programIcon());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void WindowIconsAndCaptionsTest::mainAndContactWindowsCarryTheIcon()
{
    QString difference = differenceFromInstalledIcon(window().windowIcon());
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("main window: ") + difference));
    // What the window system was given for the window, too.
    difference = differenceFromInstalledIcon(window().windowHandle()->icon());
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("main window's native window: ") + difference));

    frmContact &contact = window().contactWindow();
    contact.show();
    QVERIFY(QTest::qWaitForWindowExposed(&contact));
    difference = differenceFromInstalledIcon(contact.windowHandle()->icon());
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("contact window: ") + difference));
}

void WindowIconsAndCaptionsTest::messageBoxesCarryTheIconAndFitTheirCaption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");

    // Help and the farewell, as their commands show them.
    RecordingWindowServices recorded;
    runHelpCommand(recorded, nullptr);
    runExitCommand(recorded, nullptr);
    QCOMPARE(recorded.boxes.size(), 2);
    for (const auto &box : std::as_const(recorded.boxes))
        QTest::newRow(qPrintable(box.caption)) << box.text << int(box.icon) << box.caption;

    // The boxes of printing and of a failed calculation have the program's
    // title as their caption, the longest of all, over a short text.
    QTest::newRow("print failed") << QStringLiteral("The form can't be printed.") << int(MessageIcon::None)
                                  << QString();
    QTest::newRow("printed") << QStringLiteral("The form was sent to your default printer.")
                             << int(MessageIcon::Information) << QString();
    QTest::newRow("calculation failed") << QStringLiteral("Please enter a number.\r\nBoiler efficiency (%)")
                                        << int(MessageIcon::Exclamation) << QString();
}

void WindowIconsAndCaptionsTest::messageBoxesCarryTheIconAndFitTheirCaption()
{
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    const QString shownCaption = caption.isEmpty() ? applicationTitle() : caption;

    bool seen = false;
    QString title;
    QString iconDifference;
    int width = 0;
    qreal pictureShown = 0;
    // Looks at the box once it is up on the screen (a window manager may
    // still size it between its showing and its first exposure), then
    // closes it.
    QTimer look;
    look.setInterval(20);
    connect(&look, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle()->isExposed())
            return;
        seen = true;
        iconDifference = differenceFromInstalledIcon(box->windowHandle()->icon());
        title = box->windowTitle();
        width = box->width();
        pictureShown = shownShare(box->iconPixmap());
        box->button(QMessageBox::Ok)->click();
    });
    look.start();
    QtWindowServices services;
    services.showMessageBox(&window(), text, MessageIcon(icon), caption);
    look.stop();

    QVERIFY(seen);
    QCOMPARE(title, shownCaption);
    QVERIFY2(iconDifference.isEmpty(), qPrintable(iconDifference));
    QVERIFY2(width >= leastTitleBarWidth(shownCaption),
             qPrintable(QStringLiteral("%1 px wide, the title bar needs %2").arg(width).arg(leastTitleBarWidth(shownCaption))));
    QVERIFY(width >= titleBarWidth(shownCaption));
    // A warning triangle or an information disc covers a good part of its
    // square; a box without a kind shows none.
    if (MessageIcon(icon) == MessageIcon::None)
        QCOMPARE(pictureShown, 0.0);
    else
        QVERIFY2(pictureShown > 0.2, qPrintable(QStringLiteral("%1 of the picture shows").arg(pictureShown)));
}

ENERGY_WIDGETS_TEST_MAIN(WindowIconsAndCaptionsTest)
#include "tst_window_icons_and_captions.moc"
