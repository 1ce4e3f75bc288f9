/*
 * Checks which grouping separator LocaleConventions reports for a locale, and when it finds out
 * its locale ids. An object can be built from an id or from a function that supplies a numeric and
 * a monetary id; the second test counts the calls of such a function.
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
};

void tst_LocaleConventions::groupingSeparator_data()
{
    QTest::addColumn<QString>("localeId");
    QTest::addColumn<QString>("separator");

    // As the locales write 1,000,000 (CLDR).
    QTest::newRow("en_US comma") << "en_US" << ",";
    QTest::newRow("hi_IN comma") << "hi_IN" << ",";
    QTest::newRow("de_DE point") << "de_DE" << ".";
    QTest::newRow("de_CH right single quotation mark") << "de_CH" << QString(QChar(0x2019));
    // The space characters look alike on screen, so they are given by code point.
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
    const LocaleConventions conventions([&calls] {
        ++calls;
        return LocaleConventions::LocaleIds{QStringLiteral("de_DE"), QStringLiteral("en_US")};
    });
    // The copy is what is tested here.
    const LocaleConventions copy = conventions; // NOLINT(performance-unnecessary-copy-initialization)
    QCOMPARE(calls, 0);

    // The copy triggers the lookup and the original then relies on it, so both must share one
    // result; separate caches would bring the count to 2. German separators with a dollar sign
    // show that the two ids stay apart.
    QCOMPARE(copy.parseDecimal(u"1.234,5"), std::optional<std::string>("1234.5"));
    QCOMPARE(conventions.formatCurrency("-3.5"), QStringLiteral("-$3.50"));
    QCOMPARE(conventions.formatTwoDecimals("1234.567"), QStringLiteral("1.234,57"));
    QCOMPARE(conventions.numericLocaleId(), QStringLiteral("de_DE"));
    QCOMPARE(copy.monetaryLocaleId(), QStringLiteral("en_US"));
    QCOMPARE(calls, 1);
}

QTEST_APPLESS_MAIN(tst_LocaleConventions)
#include "tst_locale_conventions.moc"
