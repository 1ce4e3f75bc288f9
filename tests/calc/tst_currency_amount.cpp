/*
 * Pins down CurrencyAmount, a signed 64-bit count of ten-thousandths of a currency unit, at the
 * edges of its range and at rounding ties. Qt Test runs each slot that has a _data() partner once
 * per row of that partner's table, and the slot fetches the row's columns by name. Inputs that do
 * not fit are expected to come back as an empty optional, not as a clamped or wrapped count. The
 * expected counts are written out as integers, so no floating-point arithmetic enters on that
 * side.
 */
#include "calc/currency_amount.h"

#include <QTest>

#include <limits>

class tst_CurrencyAmount : public QObject
{
    Q_OBJECT

private slots:
    void fromDouble_data();
    void fromDouble();
    void fromDoubleOverflows_data();
    void fromDoubleOverflows();
    void toDouble_data();
    void toDouble();
    void exactDecimalText_data();
    void exactDecimalText();
    void checkedMultiply_data();
    void checkedMultiply();
    void defaultIsZero();
};

void tst_CurrencyAmount::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("count");

    // A count is the value times 10,000, so 0.5 becomes 5,000.
    QTest::newRow("0.5") << 0.5 << qint64(5'000);
    QTest::newRow("-0.5") << -0.5 << qint64(-5'000);
    QTest::newRow("1.5") << 1.5 << qint64(15'000);
    QTest::newRow("zero") << 0.0 << qint64(0);
    QTest::newRow("negative zero") << -0.0 << qint64(0);
    QTest::newRow("21,176.4705882353 -> 21,176.4706") << 21176.4705882353 << qint64(211'764'706);
    QTest::newRow("109,500") << 109500.0 << qint64(1'095'000'000);
    // Exact ties (x × 10,000 = n + 1/2 exactly) go to the even count.
    QTest::newRow("tie 312.5 -> 312") << 1.0 / 32 << qint64(312);
    // Here the even neighbour lies above the tie, at 312.5 below it; together the two rows rule
    // out both always rounding up and always rounding down.
    QTest::newRow("tie 937.5 -> 938") << 3.0 / 32 << qint64(938);
    QTest::newRow("tie -312.5 -> -312") << -1.0 / 32 << qint64(-312);
    QTest::newRow("tie -937.5 -> -938") << -3.0 / 32 << qint64(-938);
    // The doubles nearest 0.00025 and 0.00015 lie just above and just below
    // a tie; only the exact product tells which way to go.
    QTest::newRow("0.00025 just above a tie -> 3") << 0.00025 << qint64(3);
    QTest::newRow("0.00015 just below a tie -> 1") << 0.00015 << qint64(1);
    // Doubles just under 2^63 are 1,024 apart and this count, 5,808 below 2^63, is not one of
    // them, so a product held in a double would miss it.
    QTest::newRow("largest whole units 922,337,203,685,477")
        << 922337203685477.0 << qint64(9'223'372'036'854'770'000);
    QTest::newRow("smallest whole units -922,337,203,685,477")
        << -922337203685477.0 << qint64(-9'223'372'036'854'770'000);
    QTest::newRow("denormal rounds to zero") << std::numeric_limits<double>::denorm_min() << qint64(0);
    QTest::newRow("-1e-300 rounds to zero") << -1e-300 << qint64(0);
}

void tst_CurrencyAmount::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, count);
    const auto amount = CurrencyAmount::fromDoubleRoundHalfEven(value);
    // QVERIFY leaves the function when it fails, so the next line does not read an empty optional.
    QVERIFY(amount.has_value());
    QCOMPARE(amount->count(), count);
}

void tst_CurrencyAmount::fromDoubleOverflows_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("1E15") << 1e15;
    QTest::newRow("-1E15") << -1e15;
    // One unit more than the largest whole amount accepted above: the count would be
    // 9,223,372,036,854,780,000, which is 4,193 past the qint64 maximum.
    QTest::newRow("922,337,203,685,478") << 922337203685478.0;
    QTest::newRow("largest double") << std::numeric_limits<double>::max();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    // NaN compares false with every bound, so a check for "too large or too small" alone would let
    // it through.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
}

void tst_CurrencyAmount::fromDoubleOverflows()
{
    QFETCH(double, value);
    QVERIFY(!CurrencyAmount::fromDoubleRoundHalfEven(value).has_value());
}

void tst_CurrencyAmount::toDouble_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<double>("value");
    QTest::newRow("21,176.4706") << qint64(211'764'706) << 21176.4706;
    QTest::newRow("-0.5") << qint64(-5'000) << -0.5;
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << 922337203685477.5807;
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << -922337203685477.5808;
    // 2^53 + 1 ten-thousandths: the count alone is not a double.
    QTest::newRow("2^53 + 1 ten-thousandths") << qint64(9'007'199'254'740'993) << 900719925474.0993;
}

void tst_CurrencyAmount::toDouble()
{
    QFETCH(qint64, count);
    QFETCH(double, value);
    QCOMPARE(CurrencyAmount(count).toDouble(), value);
}

void tst_CurrencyAmount::exactDecimalText_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << qint64(0) << QByteArray("0.0000");
    QTest::newRow("one ten-thousandth") << qint64(1) << QByteArray("0.0001");
    // The whole part of -1 / 10,000 is 0 and carries no sign, so the minus has to come from the
    // count itself.
    QTest::newRow("minus one ten-thousandth") << qint64(-1) << QByteArray("-0.0001");
    QTest::newRow("21,176.4706") << qint64(211'764'706) << QByteArray("21176.4706");
    QTest::newRow("-3.5") << qint64(-35'000) << QByteArray("-3.5000");
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << QByteArray("922337203685477.5807");
    // The magnitude of this count is 2^63, one more than qint64 holds, so plain negation would
    // overflow on the way to the digits.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << QByteArray("-922337203685477.5808");
}

void tst_CurrencyAmount::exactDecimalText()
{
    QFETCH(qint64, count);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(CurrencyAmount(count).exactDecimalText()), text);
}

void tst_CurrencyAmount::checkedMultiply_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("product");

    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    QTest::newRow("21,176.4706 x 5 = 105,882.3530")
        << qint64(211'764'706) << 5 << true << qint64(1'058'823'530);
    QTest::newRow("21,176.4706 x 15 = 317,647.0590")
        << qint64(211'764'706) << 15 << true << qint64(3'176'470'590);
    // The largest multiple of 5 in range: 2 below the maximum, and one more step of 5 would pass
    // it.
    QTest::newRow("184,467,440,737,095.5161 x 5 fits")
        << qint64(1'844'674'407'370'955'161) << 5 << true << qint64(9'223'372'036'854'775'805);
    // Where fits is false the product column is only a filler, which checkedMultiply() does not
    // compare.
    QTest::newRow("largest x 5 overflows") << largest << 5 << false << qint64(0);
    QTest::newRow("smallest x -1 overflows") << smallest << -1 << false << qint64(0);
    QTest::newRow("largest x -1 fits") << largest << -1 << true << -largest;
    // The result is 7 below the maximum; one more ten-thousandth in the operand adds 32,767 and
    // overflows in the next row.
    QTest::newRow("28,148,356,690.7400 x 32,767 fits")
        << qint64(281'483'566'907'400) << 32767 << true << qint64(9'223'372'036'854'775'800);
    QTest::newRow("28,148,356,690.7401 x 32,767 overflows")
        << qint64(281'483'566'907'401) << 32767 << false << qint64(0);
    QTest::newRow("negative x -32,768") << qint64(-10'000) << -32768 << true << qint64(327'680'000);
    QTest::newRow("anything x 0") << largest << 0 << true << qint64(0);
}

void tst_CurrencyAmount::checkedMultiply()
{
    QFETCH(qint64, count);
    QFETCH(int, factor);
    QFETCH(bool, fits);
    QFETCH(qint64, product);

    const CurrencyAmount amount(count);
    // The table's factors stay within -32,768 to 32,767, so the cast keeps their values.
    const auto result = amount.checkedMultiply(qint16(factor));
    QCOMPARE(result.has_value(), fits);
    if (fits)
        QCOMPARE(result->count(), product);
    QCOMPARE(amount.count(), count); // the operand never changes
}

void tst_CurrencyAmount::defaultIsZero()
{
    QCOMPARE(CurrencyAmount().count(), qint64(0));
}

QTEST_APPLESS_MAIN(tst_CurrencyAmount)
#include "tst_currency_amount.moc"
