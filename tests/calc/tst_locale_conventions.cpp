/*
 * Checks how LocaleConventions reads and writes numbers and money, given either a locale id or a
 * function that returns the ids and the user's own symbols. Numbers and money may follow different
 * locales, and own symbols replace the locale's one by one. The function is called at first use
 * and its result is shared between copies, so whatever it captures must live until then.
 */
#include "calc/locale_conventions.h"

#include <QTest>

class tst_LocaleConventions : public QObject
{
    Q_OBJECT

private slots:
    void groupingSeparator_data();
    void groupingSeparator();
    void localeIdsFoundOnceAtFirstUse();
    void userOwnSymbols_data();
    void userOwnSymbols();
};

void tst_LocaleConventions::groupingSeparator_data()
{
    QTest::addColumn<QString>("localeId");
    QTest::addColumn<QString>("separator");

    // As the locales write 1,000,000 (CLDR).
    QTest::newRow("en_US comma") << "en_US" << ",";
    QTest::newRow("hi_IN comma") << "hi_IN" << ",";
    QTest::newRow("de_DE point") << "de_DE" << ".";
    // Given as a code point, like the spaces below, since such characters are easily taken for
    // their lookalikes.
    QTest::newRow("de_CH right single quotation mark") << "de_CH" << QString(QChar(0x2019));
    QTest::newRow("fr_FR narrow no-break space") << "fr_FR" << QString(QChar(0x202F));
    QTest::newRow("pl_PL no-break space") << "pl_PL" << QString(QChar(0x00A0));
}

void tst_LocaleConventions::groupingSeparator()
{
    QFETCH(QString, localeId);
    QFETCH(QString, separator);
    QCOMPARE(LocaleConventions(localeId).groupingSeparator(), separator);
}

void tst_LocaleConventions::localeIdsFoundOnceAtFirstUse()
{
    // Finding the ids may cost a look into ICU's data: not at construction,
    // and once for every copy.
    int calls = 0;
    // The function holds the counter by reference, so calls is declared before both objects and
    // outlives them.
    const LocaleConventions conventions([&calls] {
        ++calls;
        return LocaleConventions::LocaleIds{QStringLiteral("de_DE"), QStringLiteral("en_US")};
    });
    // The copy is what is tested here.
    const LocaleConventions copy = conventions; // NOLINT(performance-unnecessary-copy-initialization)
    // By now the object has been built and copied, and neither may have asked for the ids.
    QCOMPARE(calls, 0);

    // This first use, made through the copy, runs the function; the calls below, on either object,
    // must find its result.
    QCOMPARE(copy.parseDecimal(u"1.234,5"), std::optional<std::string>("1234.5"));
    // Money follows en_US while the numbers around it follow de_DE. The formatters take a plain
    // decimal with a point, whatever the locale.
    QCOMPARE(conventions.formatCurrency("-3.5"), QStringLiteral("-$3.50"));
    QCOMPARE(conventions.formatTwoDecimals("1234.567"), QStringLiteral("1.234,57"));
    QCOMPARE(conventions.numericLocaleId(), QStringLiteral("de_DE"));
    QCOMPARE(copy.monetaryLocaleId(), QStringLiteral("en_US"));
    QCOMPARE(calls, 1);
}

// Lets QVariant carry the struct, which is how addColumn and QFETCH pass a row's values.
Q_DECLARE_METATYPE(LocaleConventions::OwnSymbols)

void tst_LocaleConventions::userOwnSymbols_data()
{
    QTest::addColumn<QString>("localeId");
    QTest::addColumn<LocaleConventions::OwnSymbols>("own");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read"); // empty: refused
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("twoDecimals");
    QTest::addColumn<QString>("money");

    using Own = LocaleConventions::OwnSymbols;
    const QString nbsp(QChar(0x00A0));
    // decimal, grouping, currency symbol, money's decimal, money's grouping
    QTest::newRow("de_DE, numbers with US separators: 1,234.5")
        << "de_DE" << Own{".", ",", {}, {}, {}} << "1,234.5" << "1234.5" << "," << "1,234.57"
        << "1.234,57" + nbsp + "€";
    // With a comma for groups, 1.234,5 has a group mark after the decimal point; it must be
    // refused, not read as 1.234.
    QTest::newRow("de_DE, numbers with US separators: the German form refused")
        << "de_DE" << Own{".", ",", {}, {}, {}} << "1.234,5" << "" << "," << "1,234.57"
        << "1.234,57" + nbsp + "€";
    // The own number symbols leave money alone: it keeps the US point and comma.
    QTest::newRow("en_US with a decimal comma: 8,5")
        << "en_US" << Own{",", ".", {}, {}, {}} << "8,5" << "8.5" << "." << "1.234,57" << "$1,234.57";
    // EUR replaces only the sign itself; its place after the amount and the no-break space still
    // come from de_DE.
    QTest::newRow("de_DE money: EUR, apostrophe groups, numbers as German")
        << "de_DE" << Own{{}, {}, "EUR", ",", "'"} << "1.234,5" << "1234.5" << "." << "1.234,57"
        << "1'234,57" + nbsp + "EUR";
    // The reverse of the row above it but one: money changes while numbers are still read and
    // written the US way.
    QTest::newRow("en_US money: a decimal comma and point groups")
        << "en_US" << Own{{}, {}, {}, ",", "."} << "1,234.5" << "1234.5" << "," << "1,234.57" << "$1.234,57";
    QTest::newRow("nothing of the user's: the locale's own")
        << "de_DE" << Own{} << "1.234,5" << "1234.5" << "." << "1.234,57" << "1.234,57" + nbsp + "€";
}

void tst_LocaleConventions::userOwnSymbols()
{
    QFETCH(QString, localeId);
    QFETCH(LocaleConventions::OwnSymbols, own);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(QString, grouping);
    QFETCH(QString, twoDecimals);
    QFETCH(QString, money);

    // The function runs only when the conventions are first used, so the fetched values it refers
    // to must still exist then.
    const LocaleConventions conventions(
        [&] { return LocaleConventions::LocaleIds{localeId, localeId, own}; });
    const std::optional<std::string> parsed = conventions.parseDecimal(typed);
    // A refusal becomes an empty string, to match the table's empty "read" column.
    QCOMPARE(parsed ? QString::fromStdString(*parsed) : QString(), read);
    QCOMPARE(conventions.groupingSeparator(), grouping);
    // Three decimals go in, so the expected 57 also shows rounding: 1234.567 becomes 1234.57.
    QCOMPARE(conventions.formatTwoDecimals("1234.567"), twoDecimals);
    QCOMPARE(conventions.formatCurrency("1234.567"), money);
}

// Runs without an application object, so a test that needs an event loop would need another main
// macro.
QTEST_APPLESS_MAIN(tst_LocaleConventions)
#include "tst_locale_conventions.moc"
