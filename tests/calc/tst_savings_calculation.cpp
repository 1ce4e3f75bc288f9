/*
 * Checks calculateSavings and calculatePayback, which read entries given as text and write into a
 * SavingsFigures that the caller passes in. The _data slots supply the entries, and amounts are
 * compared as whole ten-thousandths of a dollar, so 1'095'000'000 is $109,500. A success must
 * equal a default CalculationResult; a failure must give its outcome, name the entry to blame if
 * there is one, and leave the figures untouched. The table-driven tests start from sentinel
 * figures, so that a missing or unwanted write shows.
 */
#include "calc/savings_calculation.h"

#include <QTest>

// A data column can hold a type, and QFETCH can read it back, only when the meta-type system knows
// it.
Q_DECLARE_METATYPE(SavingsEntries)
Q_DECLARE_METATYPE(CalculationOutcome)
Q_DECLARE_METATYPE(std::optional<EntryField>)

// The blamed entry as a failed comparison shows it: its place in the order
// of the boxes (Size is 0), or "none".
char *toString(const std::optional<EntryField> &field)
{
    // Qt Test releases the returned text with delete[], so both branches must hand over a fresh
    // allocation, never the literal itself.
    return field ? QTest::toString(static_cast<int>(*field)) : qstrdup("none");
}

namespace {

// All parameters are strings in the order of the boxes, so a swapped pair would still compile.
// Cost may be left out for calculateSavings, which succeeds without it.
SavingsEntries entries(const QString &size, const QString &rate, const QString &efficiency,
                       const QString &hours, const QString &days, const QString &cost = {})
{
    return {size, rate, efficiency, hours, days, cost};
}

// Figures that no calculation would produce, to see whether any changed.
SavingsFigures sentinelFigures()
{
    SavingsFigures figures;
    figures.yearly = CurrencyAmount(11);
    figures.fiveYears = CurrencyAmount(55);
    figures.tenYears = CurrencyAmount(110);
    figures.fifteenYears = CurrencyAmount(165);
    figures.paybackYears = 42.0;
    return figures;
}

// Fixed conventions keep the results independent of the machine's locale. Here a comma groups
// digits: "1,000,000" is one million.
const LocaleConventions enUS(QStringLiteral("en_US"));

} // namespace

// Qt Test calls a slot ending in _data first, then the slot it belongs to once per row. The last
// two slots have no table and run once.
class tst_SavingsCalculation : public QObject
{
    Q_OBJECT

private slots:
    void savings_data();
    void savings();
    void payback_data();
    void payback();
    void failuresLeaveFigures_data();
    void failuresLeaveFigures();
    void paybackKeepsMultiYearFigures();
    void commaLocaleKeepsFraction();
};

void tst_SavingsCalculation::savings_data()
{
    QTest::addColumn<SavingsEntries>("input");
    QTest::addColumn<qint64>("yearly");

    // 1,000,000 × 10 × 24 × 365 ÷ 1,000,000 is 87,600; times 100 ÷ 80 that makes 109,500 dollars.
    QTest::newRow("1,000,000 BTU at 10, 80%, 24 h, 365 d")
        << entries("1,000,000", "10", "80", "24", "365") << qint64(1'095'000'000);
    // 18,000 × 100 ÷ 85 is 211,764,705.88 ten-thousandths. The amount is rounded to the nearest
    // one; cutting it off would end in 705.
    QTest::newRow("150,000 BTU at 30, 85%, 16 h, 250 d")
        << entries("150000", "30", "85", "16", "250") << qint64(211'764'706);
    QTest::newRow("negative size gives negative savings")
        << entries("-150000", "30", "85", "16", "250") << qint64(-211'764'706);
    // 12,000 × 100 ÷ 150 is 8,000 dollars: the entries are calculated with as they stand.
    QTest::newRow("no range check: 150% efficiency, 30 h, 400 d")
        << entries("100000", "10", "150", "30", "400") << qint64(80'000'000);
    QTest::newRow("zero size gives zero") << entries("0", "10", "80", "24", "365") << qint64(0);
    QTest::newRow("blanks around numbers") << entries(" 1000000 ", " 10", "80 ", "24", "365")
                                           << qint64(1'095'000'000);
    // 100 ÷ 3 is applied as a factor after the product, not as p × 100 ÷ 3.
    QTest::newRow("efficiency divides 100 first")
        << entries("1000000", "1", "3", "1", "1") << qint64(333'333);
}

void tst_SavingsCalculation::savings()
{
    QFETCH(SavingsEntries, input);
    QFETCH(qint64, yearly);

    SavingsFigures figures = sentinelFigures();
    const CalculationResult result = calculateSavings(input, figures, enUS);
    QCOMPARE(result, CalculationResult{});
    QCOMPARE(figures.yearly.count(), yearly);
    // The longer periods are multiples of the rounded yearly amount: 5 × 211'764'706 is
    // 1'058'823'530, while five times the unrounded amount would round to 1'058'823'529.
    QCOMPARE(figures.fiveYears.count(), yearly * 5);
    QCOMPARE(figures.tenYears.count(), yearly * 10);
    QCOMPARE(figures.fifteenYears.count(), yearly * 15);
    QCOMPARE(figures.paybackYears, 42.0); // not the savings calculation's field
}

void tst_SavingsCalculation::payback_data()
{
    QTest::addColumn<SavingsEntries>("input");
    QTest::addColumn<qint64>("yearly");
    QTest::addColumn<double>("years");

    QTest::newRow("219,000 repaid by 109,500 a year in 2 years")
        << entries("1000000", "10", "80", "24", "365", "219,000") << qint64(1'095'000'000) << 2.0;
    // The cost is divided by the yearly amount after rounding. QCOMPARE lets doubles differ by
    // about one part in 10^12, and dividing by the unrounded 21,176.470588 would be off by more
    // than that.
    QTest::newRow("50,000 repaid by 21,176.4706 a year")
        << entries("150000", "30", "85", "16", "250", "50000") << qint64(211'764'706)
        << 50000.0 / 21176.4706;
    QTest::newRow("negative cost gives negative years")
        << entries("1000000", "10", "80", "24", "365", "-383250") << qint64(1'095'000'000) << -3.5;
    // A cost of zero is a valid entry, unlike an empty one, which makes the payback Incomplete.
    QTest::newRow("zero cost") << entries("1000000", "10", "80", "24", "365", "0")
                               << qint64(1'095'000'000) << 0.0;
}

void tst_SavingsCalculation::payback()
{
    QFETCH(SavingsEntries, input);
    QFETCH(qint64, yearly);
    QFETCH(double, years);

    SavingsFigures figures = sentinelFigures();
    QCOMPARE(calculatePayback(input, figures, enUS), CalculationResult{});
    QCOMPARE(figures.yearly.count(), yearly);
    QCOMPARE(figures.paybackYears, years);
}

void tst_SavingsCalculation::failuresLeaveFigures_data()
{
    QTest::addColumn<bool>("payback");
    QTest::addColumn<SavingsEntries>("input");
    QTest::addColumn<CalculationOutcome>("outcome");
    QTest::addColumn<std::optional<EntryField>>("field");

    using O = CalculationOutcome;
    using F = EntryField;
    using Blamed = std::optional<EntryField>; // no entry: Blamed()
    // Complete for both calculations, so a row that changes one entry of it fails because of that
    // entry alone.
    const SavingsEntries valid = entries("1000000", "10", "80", "24", "365", "219000");
    const QString junk = QStringLiteral("abc");

    // An incomplete calculation names the empty entry.
    struct Missing
    {
        const char *name;
        // Selects the entry to empty, so that one loop can serve five members of the same type.
        QString SavingsEntries::*text;
        EntryField field;
    };
    for (const Missing &m : {Missing{"size", &SavingsEntries::size, F::Size},
                             Missing{"rate", &SavingsEntries::rate, F::Rate},
                             Missing{"efficiency", &SavingsEntries::efficiency, F::Efficiency},
                             Missing{"hours", &SavingsEntries::hours, F::Hours},
                             Missing{"days", &SavingsEntries::days, F::Days}}) {
        for (bool payback : {false, true}) {
            SavingsEntries input = valid;
            input.*(m.text) = QString();
            // The other entries may be anything: nothing is read.
            if (m.text != &SavingsEntries::days)
                input.days = junk;
            QTest::addRow("%s empty, %s", m.name, payback ? "payback" : "savings")
                << payback << input << O::Incomplete << Blamed(m.field);
        }
    }
    {
        // Only payback needs a cost, so there is no savings row for this case.
        SavingsEntries input = valid;
        input.cost.clear();
        QTest::newRow("cost empty, payback") << true << input << O::Incomplete << Blamed(F::Cost);
    }
    QTest::newRow("rate and hours empty: the top box is named")
        << false << entries("1000000", "", "80", "", "365") << O::Incomplete << Blamed(F::Rate);
    QTest::newRow("cost and days empty, payback: days, above cost, is named")
        << true << entries("1000000", "10", "80", "24", "", "") << O::Incomplete << Blamed(F::Days);
    QTest::newRow("all empty, payback: size is named")
        << true << entries("", "", "", "", "", "") << O::Incomplete << Blamed(F::Size);

    const auto with = [&](QString SavingsEntries::*text, const QString &value) {
        SavingsEntries input = valid;
        input.*text = value;
        return input;
    };
    QTest::newRow("size junk") << false << with(&SavingsEntries::size, junk) << O::NotANumber << Blamed(F::Size);
    QTest::newRow("rate junk") << false << with(&SavingsEntries::rate, junk) << O::NotANumber << Blamed(F::Rate);
    QTest::newRow("efficiency junk") << false << with(&SavingsEntries::efficiency, junk) << O::NotANumber
                                     << Blamed(F::Efficiency);
    // A blank is not an empty entry: it is reported as NotANumber, not as Incomplete.
    QTest::newRow("hours blank") << false << with(&SavingsEntries::hours, " ") << O::NotANumber << Blamed(F::Hours);
    QTest::newRow("days nan") << false << with(&SavingsEntries::days, "nan") << O::NotANumber << Blamed(F::Days);
    QTest::newRow("size and rate junk: the top box is named")
        << false << entries("abc", "abc", "80", "24", "365") << O::NotANumber << Blamed(F::Size);
    QTest::newRow("days and efficiency junk: the top box is named")
        << false << entries("1000000", "10", "x", "24", "y") << O::NotANumber << Blamed(F::Efficiency);
    QTest::newRow("cost junk, payback") << true << with(&SavingsEntries::cost, junk) << O::NotANumber
                                        << Blamed(F::Cost);
    QTest::newRow("cost inf, payback") << true << with(&SavingsEntries::cost, "inf") << O::NotANumber
                                       << Blamed(F::Cost);
    QTest::newRow("efficiency 0") << false << with(&SavingsEntries::efficiency, "0") << O::ZeroEfficiency
                                  << Blamed(F::Efficiency);
    // Negative zero equals zero, but 100 ÷ -0 is minus infinity, so the sign must not let it past
    // the check.
    QTest::newRow("efficiency -0, payback") << true << with(&SavingsEntries::efficiency, "-0")
                                            << O::ZeroEfficiency << Blamed(F::Efficiency);
    // Savings of zero are a valid result for calculateSavings, but payback divides by them, so it
    // fails and blames the entry that is zero.
    QTest::newRow("zero hours, payback") << true << with(&SavingsEntries::hours, "0") << O::ZeroYearlySavings
                                         << Blamed(F::Hours);
    QTest::newRow("zero rate and days, payback: the top box is named")
        << true << entries("1000000", "0", "80", "24", "0", "5000") << O::ZeroYearlySavings << Blamed(F::Rate);
    // This size saves about 0.0000000011 dollars a year, which rounds to zero. No entry is itself
    // zero, so none is blamed.
    QTest::newRow("savings below half a ten-thousandth, payback")
        << true << with(&SavingsEntries::size, "0.00000001") << O::ZeroYearlySavings << Blamed();
    // 1.095e17 dollars are 1.095e21 ten-thousandths, while a signed 64-bit count ends near
    // 9.22e18.
    QTest::newRow("yearly beyond the currency range")
        << false << with(&SavingsEntries::size, "1e18") << O::Overflow << Blamed();
    // The yearly count, 1.095e18, still fits, but 15 times that is 1.64e19. Not even the yearly
    // amount may be written then.
    QTest::newRow("15 years beyond the currency range")
        << false << with(&SavingsEntries::size, "1e15") << O::Overflow << Blamed();
    QTest::newRow("double overflow in rate x size")
        << false << with(&SavingsEntries::size, "1e308") << O::Overflow << Blamed();
    // 1e308 × 1e10 is infinity in a double, and infinity × 0 is NaN rather than 0, so zero days
    // must not hide the overflow.
    QTest::newRow("double overflow times zero days stays a failure")
        << false << entries("1e308", "1e10", "80", "24", "0") << O::Overflow << Blamed();
    // The yearly 0.001095 dollars round to 0.0011, and 1e308 ÷ 0.0011 exceeds the largest double,
    // about 1.8e308. The savings themselves are in range, so the cost is blamed.
    QTest::newRow("payback years beyond a double")
        << true << entries("0.01", "10", "80", "24", "365", "1e308") << O::Overflow << Blamed(F::Cost);
}

void tst_SavingsCalculation::failuresLeaveFigures()
{
    QFETCH(bool, payback);
    QFETCH(SavingsEntries, input);
    QFETCH(CalculationOutcome, outcome);
    QFETCH(std::optional<EntryField>, field);

    SavingsFigures figures = sentinelFigures();
    const CalculationResult result = payback ? calculatePayback(input, figures, enUS)
                                             : calculateSavings(input, figures, enUS);
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.field, field);
    // Comparing the whole structure also catches a calculation that wrote some figures before it
    // failed.
    QCOMPARE(figures, sentinelFigures());
}

void tst_SavingsCalculation::paybackKeepsMultiYearFigures()
{
    SavingsFigures figures;
    QCOMPARE(calculateSavings(entries("150000", "30", "85", "16", "250"), figures, enUS).outcome,
             CalculationOutcome::Done);
    const SavingsFigures afterSavings = figures;

    // Entries changed in between: payback recomputes the yearly amount only.
    QCOMPARE(calculatePayback(entries("1000000", "10", "80", "24", "365", "219000"), figures, enUS).outcome,
             CalculationOutcome::Done);
    QCOMPARE(figures.yearly.count(), qint64(1'095'000'000));
    QCOMPARE(figures.paybackYears, 2.0);
    // Still 5 × 21,176.4706 although the yearly amount is now 109,500: after a payback the figures
    // need not be multiples of each other.
    QCOMPARE(figures.fiveYears, afterSavings.fiveYears);
    QCOMPARE(figures.tenYears, afterSavings.tenYears);
    QCOMPARE(figures.fifteenYears, afterSavings.fifteenYears);
}

void tst_SavingsCalculation::commaLocaleKeepsFraction()
{
    // The 15-digit rounding must not cut the fraction at a decimal comma.
    SavingsFigures figures;
    // German groups digits with a dot, so "150.000" is 150,000. Losing what follows the comma in
    // 21176,4706 would give 211'760'000.
    QCOMPARE(calculateSavings(entries("150.000", "30", "85", "16", "250"), figures, LocaleConventions(QStringLiteral("de_DE"))).outcome,
             CalculationOutcome::Done);
    QCOMPARE(figures.yearly.count(), qint64(211'764'706));
}

// No application object is created, so nothing tested here may depend on one or on an event loop.
QTEST_APPLESS_MAIN(tst_SavingsCalculation)
#include "tst_savings_calculation.moc"
