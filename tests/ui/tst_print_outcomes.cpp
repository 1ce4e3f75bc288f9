// What the Print command tells the user of each outcome of printing, with
// printing itself stood in for: the windows in order, one failure box per
// window that could not be printed, and a closing box that claims no more
// than happened (a page handed to the browser's print dialog has not been
// sent to a printer).

#include "tests/support/recording_window_services.h"
#include "ui/commands/print_command.h"
#include "ui/services/printing/window_printer.h"

#include <QPalette>
#include <QTest>
#include <QWidget>

#include <memory>
#include <utility>

Q_DECLARE_METATYPE(WindowPrintOutcome)

namespace {

const QString failureText = QStringLiteral("The form can't be printed.");
const QString printedText = QStringLiteral("The form was sent to your default printer.");
const QString browserText =
    QStringLiteral("The form was handed to your browser's print dialog, where you choose a printer or save it as a PDF.");

} // namespace

class TestPrintOutcomes : public QObject
{
    Q_OBJECT

private slots:
    void eachOutcomeIsToldAsItHappened_data();
    void eachOutcomeIsToldAsItHappened();
};

void TestPrintOutcomes::eachOutcomeIsToldAsItHappened_data()
{
    QTest::addColumn<WindowPrintOutcome>("mainWindow");
    QTest::addColumn<WindowPrintOutcome>("contactWindow");
    // The texts of the boxes in the order they were shown, and how many of
    // them were shown before the contact window printed.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("boxesBeforeContactWindow");

    using O = WindowPrintOutcome;
    QTest::newRow("both printed") << O::Printed << O::Printed << QStringList{printedText} << 0;
    QTest::newRow("both handed to the browser")
        << O::HandedToBrowser << O::HandedToBrowser << QStringList{browserText} << 0;
    QTest::newRow("no printing library")
        << O::NoPrintingLibrary << O::NoPrintingLibrary << QStringList{failureText, failureText} << 1;
    QTest::newRow("no default printer")
        << O::NoDefaultPrinter << O::NoDefaultPrinter << QStringList{failureText, failureText} << 1;
    QTest::newRow("main window refused, contact window printed")
        << O::RefusedByPrinterService << O::Printed << QStringList{failureText} << 1;
    QTest::newRow("main window printed, no answer for the contact window")
        << O::Printed << O::NoAnswerInTime << QStringList{failureText} << 0;
    QTest::newRow("main window handed to the browser, contact window not drawn")
        << O::HandedToBrowser << O::CouldNotRender << QStringList{failureText} << 0;
    QTest::newRow("main window not drawn, contact window handed to the browser")
        << O::CouldNotRender << O::HandedToBrowser << QStringList{failureText} << 1;
}

void TestPrintOutcomes::eachOutcomeIsToldAsItHappened()
{
    QFETCH(WindowPrintOutcome, mainWindow);
    QFETCH(WindowPrintOutcome, contactWindow);
    QFETCH(QStringList, boxes);
    QFETCH(int, boxesBeforeContactWindow);

    RecordingWindowServices services;
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Calculator"));
    QWidget mainClientArea(&owner);
    std::unique_ptr<QWidget> contact;
    const auto contactWindowOnDemand = [&]() -> QWidget & {
        contact = std::make_unique<QWidget>();
        contact->setWindowTitle(QStringLiteral("Contact"));
        return *contact;
    };

    // Which window was printed under which title, and what the boxes shown
    // so far were when it was.
    struct Print {
        QWidget *window;
        QString title;
        qsizetype boxesBefore;
    };
    QList<Print> prints;
    const WindowPrinter printer = [&](QWidget &window, const QString &title, const QPalette &) {
        prints.append({&window, title, services.boxes.size()});
        return prints.size() == 1 ? mainWindow : contactWindow;
    };

    runPrintCommand(services, &owner, mainClientArea, contactWindowOnDemand, printer);

    QCOMPARE(prints.size(), 2);
    QCOMPARE(prints[0].window, &mainClientArea);
    QCOMPARE(prints[0].title, QStringLiteral("Calculator"));
    QVERIFY(contact);
    QCOMPARE(prints[1].window, contact.get());
    QCOMPARE(prints[1].title, QStringLiteral("Contact"));
    // A failure of the main window is told before the contact window prints.
    QCOMPARE(prints[1].boxesBefore, boxesBeforeContactWindow);

    QStringList shown;
    for (const RecordingWindowServices::Box &box : std::as_const(services.boxes)) {
        shown.append(box.text);
        if (box.text == failureText) {
            QCOMPARE(box.icon, MessageIcon::None);
            QVERIFY2(box.caption.isEmpty(), "the failure box carries the application title");
        } else {
            QCOMPARE(box.icon, MessageIcon::Information);
            QCOMPARE(box.caption, QStringLiteral("Print Information"));
        }
    }
    QCOMPARE(shown, boxes);
}

QTEST_MAIN(TestPrintOutcomes)
#include "tst_print_outcomes.moc"
