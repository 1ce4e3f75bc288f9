// Properties of the number and currency texts over every locale Qt knows.
#include "number_reading.h"
#include "result_texts.h"

#include <QTest>

#include <cmath>

namespace {

QList<QLocale> everyLocale()
{
    return QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
}

// The decimal digits of a text, in whatever script, as ASCII.
QString digitsOf(const QString &text)
{
    QString digits;
    for (char32_t c : text.toUcs4()) {
        const int value = QChar::digitValue(c);
        if (value >= 0)
            digits += QChar(u'0' + value);
    }
    return digits;
}

} // namespace

class tst_LocaleRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void twoDecimalTextReadsBack_data();
    void twoDecimalTextReadsBack();
    void currencyTextMatchesQt_data();
    void currencyTextMatchesQt();
    void currencyTextKeepsEveryDigit();
};

void tst_LocaleRoundTrip::twoDecimalTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("shown");
    QTest::newRow("2.3611111") << 2.3611111 << 2.36;
    QTest::newRow("-1.5") << -1.5 << -1.5;
    QTest::newRow("1,234,567.891") << 1234567.891 << 1234567.89;
    QTest::newRow("0.005") << 0.005 << 0.01;
}

void tst_LocaleRoundTrip::twoDecimalTextReadsBack()
{
    QFETCH(double, value);
    QFETCH(double, shown);
    for (const QLocale &locale : everyLocale()) {
        const QString text = twoDecimalText(value, locale);
        const auto back = readNumber(text, locale);
        QVERIFY2(back.has_value(), qPrintable(locale.name() + QStringLiteral(": ") + text));
        QVERIFY2(*back == shown, qPrintable(locale.name() + QStringLiteral(": ") + text));
    }
}

void tst_LocaleRoundTrip::currencyTextMatchesQt_data()
{
    QTest::addColumn<qint64>("count");
    // Values whose decimals survive any number of currency digits, so Qt's
    // own (double-based) currency text is exact and can serve as reference.
    QTest::newRow("1,234.25") << qint64(12'342'500);
    QTest::newRow("-1,234.25") << qint64(-12'342'500);
    QTest::newRow("1,234,567.75") << qint64(12'345'677'500);
    QTest::newRow("0") << qint64(0);
}

void tst_LocaleRoundTrip::currencyTextMatchesQt()
{
    QFETCH(qint64, count);
    const CurrencyAmount amount(count);
    for (const QLocale &locale : everyLocale())
        QCOMPARE(currencyText(amount, locale), locale.toCurrencyString(amount.toDouble()));
}

void tst_LocaleRoundTrip::currencyTextKeepsEveryDigit()
{
    for (const QLocale &locale : everyLocale()) {
        const QString text = currencyText(CurrencyAmount::largest(), locale);
        const QString digits = digitsOf(text);
        // 922,337,203,685,477.5807 rounded to the currency's decimals.
        const bool ok = digits == u"922337203685478" || digits == u"9223372036854775"
            || digits == u"92233720368547758" || digits == u"922337203685477581"
            || digits == u"9223372036854775807";
        QVERIFY2(ok, qPrintable(locale.name() + QStringLiteral(": ") + text));
    }
}

QTEST_APPLESS_MAIN(tst_LocaleRoundTrip)
#include "tst_locale_round_trip.moc"
