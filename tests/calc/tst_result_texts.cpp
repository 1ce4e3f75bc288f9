/*
 * Compares the texts shown for results, character by character, with expected strings written out
 * by hand. savingsTableText() and paybackText() are checked in en_US only, while currencyText()
 * and twoDecimalText() are checked over several locales, for separators, digits, symbols and the
 * place of the minus. Both round ties away from zero and show no minus on a value that rounds to
 * zero. Locales are named in the rows, so the outcome does not depend on the settings of the
 * machine running the tests.
 */
#include "calc/result_texts.h"

#include <QTest>

namespace {

// Takes counts of ten-thousandths, so 1'095'000'000 stands for 109,500. The four figures are set
// independently; none is worked out from another here.
SavingsFigures figuresOf(qint64 yearly, qint64 five, qint64 ten, qint64 fifteen)
{
    SavingsFigures figures;
    figures.yearly = CurrencyAmount(yearly);
    figures.fiveYears = CurrencyAmount(five);
    figures.tenYears = CurrencyAmount(ten);
    figures.fifteenYears = CurrencyAmount(fifteen);
    return figures;
}

} // namespace

class tst_ResultTexts : public QObject
{
    Q_OBJECT

private slots:
    void savingsTable_data();
    void savingsTable();
    void payback();
    void currencyText_data();
    void currencyText();
    void twoDecimalText_data();
    void twoDecimalText();
};

void tst_ResultTexts::savingsTable_data()
{
    QTest::addColumn<SavingsFigures>("figures");
    QTest::addColumn<QString>("text");

    // The CR LF line ends and the uneven runs of spaces belong to the expected text and are
    // compared exactly.
    QTest::newRow("109,500 a year")
        << figuresOf(1'095'000'000, 5'475'000'000, 10'950'000'000, 16'425'000'000)
        << QStringLiteral("Cost Savings:\r\nFor One Year:    $109,500.00\r\nFor 5 Years:      $547,500.00\r\n"
                          "For 10 Years:      $1,095,000.00\r\nFor 15 Years:      $1,642,500.00");
    // The longer periods start from the unrounded yearly figure: 21,176.4706 x 10 = 211,764.7060
    // shows as .71, whereas ten times the displayed 21,176.47 would give .70.
    QTest::newRow("21,176.4706 a year")
        << figuresOf(211'764'706, 1'058'823'530, 2'117'647'060, 3'176'470'590)
        << QStringLiteral("Cost Savings:\r\nFor One Year:    $21,176.47\r\nFor 5 Years:      $105,882.35\r\n"
                          "For 10 Years:      $211,764.71\r\nFor 15 Years:      $317,647.06");
    // Default-constructed figures count as zero amounts, so the table is complete even before
    // anything is calculated.
    QTest::newRow("zero figures")
        << SavingsFigures{}
        << QStringLiteral("Cost Savings:\r\nFor One Year:    $0.00\r\nFor 5 Years:      $0.00\r\n"
                          "For 10 Years:      $0.00\r\nFor 15 Years:      $0.00");
}

void tst_ResultTexts::savingsTable()
{
    QFETCH(SavingsFigures, figures);
    QFETCH(QString, text);
    QCOMPARE(savingsTableText(figures, LocaleConventions(QStringLiteral("en_US"))), text);
}

void tst_ResultTexts::payback()
{
    QCOMPARE(paybackText(2.0, LocaleConventions(QStringLiteral("en_US"))),
             QStringLiteral("The cost of the exchanger will be\r\nrecovered by the energy savings in: 2.00 years."));
    // The wording is fixed: it stays "years" for exactly one year too.
    QCOMPARE(paybackText(1.0, LocaleConventions(QStringLiteral("en_US"))),
             QStringLiteral("The cost of the exchanger will be\r\nrecovered by the energy savings in: 1.00 years."));
}

void tst_ResultTexts::currencyText_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");

    // Expected texts written from CLDR's currency patterns and symbols for
    // each locale (U+00A0 no-break space, U+202F narrow no-break space,
    // U+2019 apostrophe, U+200F right-to-left mark, U+061C Arabic letter mark).
    QTest::newRow("en_US 109,500") << "en_US" << qint64(1'095'000'000) << "$109,500.00";
    QTest::newRow("en_US 21,176.4706") << "en_US" << qint64(211'764'706) << "$21,176.47";
    QTest::newRow("en_US tie 2.6750 -> 2.68") << "en_US" << qint64(26'750) << "$2.68";
    // Half-to-even, ICU's default, would give 2.66 here; the row before cannot tell the two rules
    // apart, because 2.68 is even.
    QTest::newRow("en_US tie 2.6650 -> 2.67") << "en_US" << qint64(26'650) << "$2.67";
    // Away from zero, not up: rounding ties towards plus infinity would show -2.67.
    QTest::newRow("en_US tie -2.6750 -> -2.68") << "en_US" << qint64(-26'750) << "-$2.68";
    QTest::newRow("en_US 0.9950 carries into units") << "en_US" << qint64(9'950) << "$1.00";
    // The sign has to be settled after rounding, or this would read -$0.00.
    QTest::newRow("en_US -0.0049 shows no minus") << "en_US" << qint64(-49) << "$0.00";
    QTest::newRow("en_US -3.50") << "en_US" << qint64(-35'000) << "-$3.50";
    // Doubles of this size are 0.125 apart and cannot hold .58, so the cents come out right only
    // from an exact decimal.
    QTest::newRow("en_US largest amount")
        << "en_US" << std::numeric_limits<qint64>::max() << "$922,337,203,685,477.58";
    // This count has no positive counterpart in qint64, so it also covers taking the sign off.
    QTest::newRow("en_US smallest amount")
        << "en_US" << std::numeric_limits<qint64>::min() << "-$922,337,203,685,477.58";
    QTest::newRow("de_DE 1.234,50 €") << "de_DE" << qint64(12'345'000) << QString::fromUtf8("1.234,50\u00a0€");
    QTest::newRow("de_DE negative") << "de_DE" << qint64(-12'345'000) << QString::fromUtf8("-1.234,50\u00a0€");
    QTest::newRow("es_ES 1.095.000,00 €") << "es_ES" << qint64(10'950'000'000)
                                          << QString::fromUtf8("1.095.000,00\u00a0€");
    // Spanish starts grouping at five digits, so 1234,50 has no point while the million in the row
    // above has two.
    QTest::newRow("es_ES 1234,50 € below two groups") << "es_ES" << qint64(12'345'000)
                                                     << QString::fromUtf8("1234,50\u00a0€");
    QTest::newRow("pl_PL 1 095 000,00 zł") << "pl_PL" << qint64(10'950'000'000)
                                           << QString::fromUtf8("1\u00a0095\u00a0000,00\u00a0zł");
    QTest::newRow("pt_PT 1 095 000,00 €") << "pt_PT" << qint64(10'950'000'000)
                                          << QString::fromUtf8("1\u00a0095\u00a0000,00\u00a0€");
    QTest::newRow("bg_BG 1 095 000,00 лв.") << "bg_BG" << qint64(10'950'000'000)
                                            << QString::fromUtf8("1\u00a0095\u00a0000,00\u00a0лв.");
    // Two different spaces: U+202F between the groups and U+00A0 before the euro sign.
    QTest::newRow("fr_FR 1 095 000,00 €") << "fr_FR" << qint64(10'950'000'000)
                                          << QString::fromUtf8("1\u202f095\u202f000,00\u00a0€");
    QTest::newRow("de_CH symbol first") << "de_CH" << qint64(10'950'000'000)
                                        << QString::fromUtf8("CHF\u00a01\u2019095\u2019000.00");
    // The minus takes the place of the no-break space that follows CHF in a positive amount.
    QTest::newRow("de_CH negative") << "de_CH" << qint64(-12'345'000) << QString::fromUtf8("CHF-1\u2019234.50");
    // The yen has no decimals in use, so the locale's currency decides how far to round, not a
    // fixed two places.
    QTest::newRow("ja_JP no currency decimals") << "ja_JP" << qint64(10'950'000'000)
                                                << QString::fromUtf8("￥1,095,000");
    QTest::newRow("ja_JP 1,234.5 -> 1,235") << "ja_JP" << qint64(12'345'000) << QString::fromUtf8("￥1,235");
    // The telling tie: half-to-even would show 0 here, while -3.5 in the next row goes to -4 under
    // either rule.
    QTest::newRow("ja_JP tie 0.5 -> 1") << "ja_JP" << qint64(5'000) << QString::fromUtf8("￥1");
    QTest::newRow("ja_JP tie -3.5 -> -4") << "ja_JP" << qint64(-35'000) << QString::fromUtf8("-￥4");
    QTest::newRow("hi_IN Indian groups") << "hi_IN" << qint64(10'950'000'000) << QString::fromUtf8("₹10,95,000.00");
    // The direction marks are invisible, so they are written as escapes; without them a mismatch
    // would be hard to spot.
    QTest::newRow("ar_EG Arabic-Indic digits")
        << "ar_EG" << qint64(10'950'000'000)
        << QString::fromUtf8("\u200f١٬٠٩٥٬٠٠٠٫٠٠\u00a0ج.م.\u200f");
    // The Arabic letter mark comes before the minus, and the right-to-left mark of the positive
    // form follows it.
    QTest::newRow("ar_EG negative")
        << "ar_EG" << qint64(-35'000) << QString::fromUtf8("\u061c-\u200f٣٫٥٠\u00a0ج.م.\u200f");
}

void tst_ResultTexts::currencyText()
{
    QFETCH(QString, localeName);
    QFETCH(qint64, count);
    QFETCH(QString, text);
    // The :: reaches the free function, which the slot of the same name hides.
    QCOMPARE(::currencyText(CurrencyAmount(count), LocaleConventions(localeName)), text);
}

void tst_ResultTexts::twoDecimalText_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("en_US 2") << "en_US" << 2.0 << "2.00";
    QTest::newRow("en_US 0.5") << "en_US" << 0.5 << "0.50";
    // The quotient is about 2.36111, a value with no short decimal form.
    QTest::newRow("en_US 2.3611111") << "en_US" << 50000.0 / 21176.4706 << "2.36";
    QTest::newRow("en_US 12,345.678") << "en_US" << 12345.678 << "12,345.68";
    QTest::newRow("en_US -1.5") << "en_US" << -1.5 << "-1.50";
    QTest::newRow("en_US -3.5") << "en_US" << -3.5 << "-3.50";
    QTest::newRow("en_US 0") << "en_US" << 0.0 << "0.00";
    // 2.675 is stored just below the tie; at 15 digits it is the tie itself.
    QTest::newRow("en_US tie 2.675 -> 2.68") << "en_US" << 2.675 << "2.68";
    // At 15 digits this is a tie as well, with the even neighbour 2.66 below it, so half-to-even
    // would fail here.
    QTest::newRow("en_US tie 2.665 -> 2.67") << "en_US" << 2.665 << "2.67";
    QTest::newRow("en_US tie -2.675 -> -2.68") << "en_US" << -2.675 << "-2.68";
    QTest::newRow("en_US 1.005 -> 1.01") << "en_US" << 1.005 << "1.01";
    // Rounding must happen in one step: going through 0.995 first would end at 1.00.
    QTest::newRow("en_US 0.994999 -> 0.99") << "en_US" << 0.994999 << "0.99";
    QTest::newRow("en_US 9.995 carries -> 10.00") << "en_US" << 9.995 << "10.00";
    QTest::newRow("en_US -0.001 shows no minus") << "en_US" << -0.001 << "0.00";
    QTest::newRow("en_US 0.005 -> 0.01") << "en_US" << 0.005 << "0.01";
    QTest::newRow("en_US tiny") << "en_US" << 1e-300 << "0.00";
    // Thirteen digits before the point and two after use up all 15, so both decimals still come
    // through.
    QTest::newRow("en_US 1,234,567,890,123.45")
        << "en_US" << 1234567890123.45 << "1,234,567,890,123.45";
    // Large values are written out in full, never with an exponent.
    QTest::newRow("en_US 1e17") << "en_US" << 1e17 << "100,000,000,000,000,000.00";
    // The nearest double lies slightly below 1e23; its exact digits would begin 99,999, and
    // cutting to 15 digits restores the round number.
    QTest::newRow("en_US 1e23 at 15 digits") << "en_US" << 1e23 << "100,000,000,000,000,000,000,000.00";
    // The digits after the fifteenth are rounded away and filled with zeros: ...345,678 becomes
    // ...346,000.
    QTest::newRow("en_US 123456789012345678 at 15 digits")
        << "en_US" << 123456789012345678.0 << "123,456,789,012,346,000.00";
    QTest::newRow("de_DE 12.345,68") << "de_DE" << 12345.678 << "12.345,68";
    QTest::newRow("de_DE -1,50") << "de_DE" << -1.5 << "-1,50";
    QTest::newRow("fr_FR 12 345,68") << "fr_FR" << 12345.678 << QString::fromUtf8("12\u202f345,68");
    // Grouped as the locale groups.
    QTest::newRow("es_ES 1234,50 below two groups") << "es_ES" << 1234.5 << "1234,50";
    QTest::newRow("es_ES 12.345,68") << "es_ES" << 12345.678 << "12.345,68";
    QTest::newRow("hi_IN 12,34,567.00 Indian groups") << "hi_IN" << 1234567.0 << "12,34,567.00";
    QTest::newRow("de_CH 1’234.50") << "de_CH" << 1234.5 << QString::fromUtf8("1\u2019234.50");
    // Without a currency there are no direction marks around the number, unlike the amounts above.
    QTest::newRow("ar_EG Arabic-Indic digits") << "ar_EG" << 1234.5 << QString::fromUtf8("١٬٢٣٤٫٥٠");
}

void tst_ResultTexts::twoDecimalText()
{
    QFETCH(QString, localeName);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(::twoDecimalText(value, LocaleConventions(localeName)), text);
}

// Supplies a main() that creates no application object. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(tst_ResultTexts)
#include "tst_result_texts.moc"
