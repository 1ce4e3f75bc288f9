/*
 * Checks which typed texts readNumber() takes as a number under a locale's conventions and which
 * it refuses with an empty optional. The table goes locale by locale, and the same text often
 * appears under several of them with different outcomes, since the point, comma, blank and
 * apostrophe change their roles. The rule behind most refusals is that a misplaced separator makes
 * the whole text invalid rather than being skipped. The last test gives the numeric and monetary
 * locales different ids to show that the numeric one governs reading.
 */
#include "calc/number_reading.h"

#include <QTest>

#include <optional>

// Makes the optional known to Qt's meta-type system, through which Qt Test stores the values of a
// data column.
Q_DECLARE_METATYPE(std::optional<double>)

class tst_NumberReading : public QObject
{
    Q_OBJECT

private slots:
    void readNumber_data();
    void readNumber();
    void numericLocaleReads();
};

void tst_NumberReading::readNumber_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");

    // An empty optional, the expected result for each text that must not be read.
    const std::optional<double> refused;
    const auto value = [](double v) { return std::optional<double>(v); };

    QTest::newRow("en_US 12.5") << "en_US" << "12.5" << value(12.5);
    QTest::newRow("en_US 1,000,000") << "en_US" << "1,000,000" << value(1e6);
    // Grouping is optional: the same number passes with and without separators.
    QTest::newRow("en_US 1000000 without grouping") << "en_US" << "1000000" << value(1e6);
    QTest::newRow("en_US 1,500.25") << "en_US" << "1,500.25" << value(1500.25);
    QTest::newRow("en_US blanks around") << "en_US" << "  150000 " << value(150000);
    QTest::newRow("en_US tab around") << "en_US" << "\t80\t" << value(80);
    QTest::newRow("en_US negative") << "en_US" << "-3.5" << value(-3.5);
    QTest::newRow("en_US minus sign U+2212") << "en_US" << QString::fromUtf8("\u22123.5") << value(-3.5);
    QTest::newRow("en_US plus sign") << "en_US" << "+7" << value(7);
    // At most one sign is taken, and it needs digits after it.
    QTest::newRow("en_US plus and minus") << "en_US" << "+-7" << refused;
    QTest::newRow("en_US plus alone") << "en_US" << "+" << refused;
    QTest::newRow("en_US exponent") << "en_US" << "1.5e6" << value(1.5e6);
    QTest::newRow("en_US capital exponent") << "en_US" << "1.5E6" << value(1.5e6);
    QTest::newRow("en_US negative exponent") << "en_US" << "15e-1" << value(1.5);
    QTest::newRow("en_US leading decimal point") << "en_US" << ".5" << value(0.5);
    // The comma groups thousands here and needs three digits after it; skipping it instead would
    // turn a mistyped 1.5 into 15.
    QTest::newRow("en_US 1,5 is no number") << "en_US" << "1,5" << refused;
    QTest::newRow("en_US 1,000,00 groups wrong") << "en_US" << "1,000,00" << refused;
    // The same grouping style is right under hi_IN, further down; the locale decides the group
    // sizes.
    QTest::newRow("en_US 12,34,567 Indian groups") << "en_US" << "12,34,567" << refused;
    QTest::newRow("en_US junk") << "en_US" << "12abc" << refused;
    QTest::newRow("en_US letters") << "en_US" << "abc" << refused;
    QTest::newRow("en_US blank only") << "en_US" << "   " << refused;
    QTest::newRow("en_US empty") << "en_US" << "" << refused;
    // Common parsers such as strtod accept "nan" and "inf", so these words have to be kept out
    // explicitly.
    QTest::newRow("en_US nan") << "en_US" << "nan" << refused;
    QTest::newRow("en_US NaN") << "en_US" << "NaN" << refused;
    QTest::newRow("en_US inf") << "en_US" << "inf" << refused;
    QTest::newRow("en_US -inf") << "en_US" << "-inf" << refused;
    QTest::newRow("en_US infinity sign") << "en_US" << QString::fromUtf8("\u221e") << refused;
    QTest::newRow("en_US -infinity sign") << "en_US" << QString::fromUtf8("-\u221e") << refused;
    // Well formed, but beyond the largest double of about 1.8e308; it is refused and not turned
    // into infinity.
    QTest::newRow("en_US 1e400") << "en_US" << "1e400" << refused;
    QTest::newRow("en_US two decimal points") << "en_US" << "1.2.3" << refused;
    QTest::newRow("en_US dollar sign") << "en_US" << "$5" << refused;
    // Blanks are trimmed at the ends but not skipped inside, where only a locale that groups with
    // a space takes them.
    QTest::newRow("en_US blank inside") << "en_US" << "1 000" << refused;
    QTest::newRow("en_US apostrophe inside") << "en_US" << "1'000" << refused;
    QTest::newRow("en_US parentheses") << "en_US" << "(5)" << refused;
    QTest::newRow("en_US trailing minus") << "en_US" << "5-" << refused;
    // Digits count by their value, whatever script the locale itself writes in.
    QTest::newRow("en_US full-width digits") << "en_US" << QString::fromUtf8("１５０") << value(150);
    QTest::newRow("en_US Devanagari digits") << "en_US" << QString::fromUtf8("१२३") << value(123);

    QTest::newRow("de_DE 1.234,5") << "de_DE" << "1.234,5" << value(1234.5);
    QTest::newRow("de_DE 12,5") << "de_DE" << "12,5" << value(12.5);
    QTest::newRow("de_DE 1.000.000") << "de_DE" << "1.000.000" << value(1e6);
    // The point groups thousands in German, so ignoring its position would read 15, ten times what
    // an English-style entry meant.
    QTest::newRow("de_DE 1.5 is no number") << "de_DE" << "1.5" << refused;
    QTest::newRow("de_DE 1,000.5 English form") << "de_DE" << "1,000.5" << refused;
    QTest::newRow("de_DE blank inside") << "de_DE" << "1 000" << refused;
    // The exponent works together with the locale's decimal comma: 1.5 times 1,000.
    QTest::newRow("de_DE 1,5e3") << "de_DE" << "1,5e3" << value(1500);
    QTest::newRow("de_DE blanks around") << "de_DE" << " 0,85 " << value(0.85);
    QTest::newRow("de_DE junk") << "de_DE" << "12,5x" << refused;
    QTest::newRow("de_DE inf") << "de_DE" << "inf" << refused;

    QTest::newRow("es_ES 1.000.000") << "es_ES" << "1.000.000" << value(1e6);
    // Spanish leaves four-digit numbers ungrouped when writing, yet the grouped form is read too.
    QTest::newRow("es_ES 1.000") << "es_ES" << "1.000" << value(1000);
    QTest::newRow("es_ES 1000") << "es_ES" << "1000" << value(1000);
    QTest::newRow("es_ES 2,5") << "es_ES" << "2,5" << value(2.5);
    // The locale's own separator is a no-break space, which is hard to type, so an ordinary space
    // stands in for it.
    QTest::newRow("pl_PL 1 000 000 typed with spaces") << "pl_PL" << "1 000 000" << value(1e6);
    QTest::newRow("pl_PL 1 000 000 with no-break spaces")
        << "pl_PL" << QString::fromUtf8("1\u00a0000\u00a0000") << value(1e6);
    QTest::newRow("pt_PT 1 000,5") << "pt_PT" << "1 000,5" << value(1000.5);

    QTest::newRow("fr_FR 12,5") << "fr_FR" << "12,5" << value(12.5);
    // French groups with U+202F; this and the next two rows show that an ordinary space and U+00A0
    // are taken as well.
    QTest::newRow("fr_FR 1 000 000 typed with spaces") << "fr_FR" << "1 000 000" << value(1e6);
    QTest::newRow("fr_FR 1 000 with no-break space") << "fr_FR" << QString::fromUtf8("1\u00a0000") << value(1000);
    QTest::newRow("fr_FR 1 000 with narrow no-break space")
        << "fr_FR" << QString::fromUtf8("1\u202f000") << value(1000);
    QTest::newRow("fr_FR junk") << "fr_FR" << "douze" << refused;
    QTest::newRow("fr_FR 1e400") << "fr_FR" << "1e400" << refused;

    QTest::newRow("de_CH 1’000’000") << "de_CH" << QString::fromUtf8("1\u2019000\u2019000") << value(1e6);
    // The keyboard apostrophe is accepted in place of U+2019, the character the locale writes.
    QTest::newRow("de_CH 1'000'000 straight apostrophe") << "de_CH" << "1'000'000" << value(1e6);
    // Accepting another apostrophe does not loosen the group sizes: one digit after it is still
    // refused.
    QTest::newRow("de_CH 1'5 groups wrong") << "de_CH" << "1'5" << refused;
    QTest::newRow("ja_JP full-width 150000") << "ja_JP" << QString::fromUtf8("１５００００") << value(150000);
    QTest::newRow("ja_JP full-width plus") << "ja_JP" << QString::fromUtf8("＋５") << value(5);
    // Indian grouping has three digits in the last group and two in those before it, so 1,095,000
    // is written 10,95,000.
    QTest::newRow("hi_IN 10,95,000") << "hi_IN" << "10,95,000" << value(1095000);
    QTest::newRow("hi_IN 1,095,000 groups wrong") << "hi_IN" << "1,095,000" << refused;
    // U+066B is the Arabic decimal separator.
    QTest::newRow("ar_EG Arabic-Indic 123٫5")
        << "ar_EG" << QString::fromUtf8("\u0661\u0662\u0663\u066b\u0665") << value(123.5);
    // Formatted negative amounts in this locale begin with the invisible U+061C, so pasted text
    // can carry it ahead of the minus.
    QTest::newRow("ar_EG minus after a direction mark")
        << "ar_EG" << QString::fromUtf8("\u061c-\u0661\u066b\u0665") << value(-1.5);
    QTest::newRow("he_IL minus after a direction mark") << "he_IL" << QString::fromUtf8("\u200e-1.5") << value(-1.5);
}

void tst_NumberReading::readNumber()
{
    QFETCH(QString, localeName);
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);

    // The leading :: is needed because inside the class the plain name finds this slot, which
    // hides the free function.
    QCOMPARE(::readNumber(text, LocaleConventions(localeName)), expected);
}

void tst_NumberReading::numericLocaleReads()
{
    // Numbers in German, money in dollars: entries are read the German way.
    const LocaleConventions germanNumbersUsMoney(QStringLiteral("de_DE"), QStringLiteral("en_US"));
    QCOMPARE(::readNumber(QStringLiteral("1.234,5"), germanNumbersUsMoney), std::optional<double>(1234.5));
    // This text would be valid in the monetary locale; refusing it shows that en_US is not tried
    // as a second choice.
    QCOMPARE(::readNumber(QStringLiteral("1,234.5"), germanNumbersUsMoney), std::optional<double>());
}

QTEST_APPLESS_MAIN(tst_NumberReading)
#include "tst_number_reading.moc"
