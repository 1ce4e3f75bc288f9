// libcups is loaded at the first print: which libraries give the printing
// functions, and that printing without them is a failure, never "printed".

#include "ui/services/printing/cups_library.h"
#include "ui/services/printing/cups_window_printer.h"

#include <QLibrary>
#include <QTest>
#include <QWidget>

// Tries the lookup on three library names, then the table that systemCupsFunctions() hands out,
// then a print given no table at all. The first two tests need libcups.so.2 on the machine; the
// last passes a null table in place of a failed load.
class CupsLibraryTest : public QObject
{
    Q_OBJECT

private slots:
    void resolvesOnlyACompleteLibrary_data();
    void resolvesOnlyACompleteLibrary();
    void systemLibraryIsResolvedOnce();
    void printingWithoutTheLibraryFails();
};

void CupsLibraryTest::resolvesOnlyACompleteLibrary_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("resolved");

    QTest::newRow("the installed libcups.so.2") << QStringLiteral("cups") << 2 << true;
    QTest::newRow("a library that is not installed") << QStringLiteral("energy-no-such-library") << 1 << false;
    // zlib loads but has no CUPS symbols, so this row gets past loading, where the row above
    // stops. Without libz.so.1 it would still pass, merely repeating that row.
    QTest::newRow("an installed library without the CUPS functions") << QStringLiteral("z") << 1 << false;
}

void CupsLibraryTest::resolvesOnlyACompleteLibrary()
{
    QFETCH(QString, name);
    QFETCH(int, version);
    QFETCH(bool, resolved);

    QLibrary library(name, version);
    const std::optional<CupsFunctions> functions = resolveCupsFunctions(library);
    QCOMPARE(functions.has_value(), resolved);
    // An empty optional must not be dereferenced, so the pointers are checked only in rows that
    // expect a result.
    if (resolved) {
        QVERIFY(functions->getNamedDest);
        QVERIFY(functions->cancelJob2);
        QVERIFY(functions->getIppString);
    }
}

void CupsLibraryTest::systemLibraryIsResolvedOnce()
{
    const CupsFunctions *first = systemCupsFunctions();
    QVERIFY(first);
    // Compares addresses, not contents: an equal table built anew would fail.
    QCOMPARE(systemCupsFunctions(), first);
}

void CupsLibraryTest::printingWithoutTheLibraryFails()
{
    QWidget window;
    window.resize(200, 100);
    QCOMPARE(printWindowImage(window, QStringLiteral("No libcups"), nullptr),
             WindowPrintOutcome::NoPrintingLibrary);
}

QTEST_MAIN(CupsLibraryTest)
#include "tst_cups_library.moc"
