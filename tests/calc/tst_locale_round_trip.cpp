// Properties of the number and currency texts over every locale ICU has
// data for.
#include "calc/number_reading.h"
#include "calc/result_texts.h"

#include <QTest>

#include <unicode/locid.h>

namespace {

QList<LocaleConventions> everyLocale()
{
    int32_t count = 0;
    // The array belongs to ICU and must not be freed; count receives its length.
    const icu::Locale *locales = icu::Locale::getAvailableLocales(count);
    QList<LocaleConventions> result;
    result.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        result.append(LocaleConventions(QString::fromLatin1(locales[i].getName())));
    return result;
}

// The decimal digits of a text, in whatever script, as ASCII.
QString digitsOf(const QString &text)
{
    QString digits;
    // Goes by code points, because the digits of some scripts, Adlam for one, lie beyond U+FFFF
    // and take two UTF-16 units each.
    for (char32_t c : text.toUcs4()) {
        // Gives -1 for anything but a digit, which drops signs, separators and symbols:
        // "-$1,234.25" becomes "123425".
        const int value = QChar::digitValue(c);
        if (value >= 0)
            digits += QChar(u'0' + value);
    }
    return digits;
}

// One data row loops over all locales, so a failure message has to name the locale itself.
QByteArray described(const LocaleConventions &locale, const QString &text)
{
    return (locale.numericLocaleId() + QStringLiteral(": ") + text).toUtf8();
}

} // namespace

class tst_LocaleRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoDecimalTextReadsBack_data();
    void twoDecimalTextReadsBack();
    void currencyTextTellsSign_data();
    void currencyTextTellsSign();
    void currencyTextKeepsEveryDigit();

private:
    QList<LocaleConventions> m_locales;
};

// Qt Test calls this before the other slots, which all loop over m_locales.
void tst_LocaleRoundTrip::initTestCase()
{
    m_locales = everyLocale();
    // With an empty or short list the loops below would pass while checking little or nothing.
    QVERIFY2(m_locales.size() > 500, "ICU lists fewer locales than it ships");
}

void tst_LocaleRoundTrip::twoDecimalTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    // The text keeps two decimals, so reading it back gives this rounded number and not the
    // original value.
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
    for (const LocaleConventions &locale : std::as_const(m_locales)) {
        const QString text = twoDecimalText(value, locale);
        const auto back = readNumber(text, locale);
        QVERIFY2(back.has_value(), described(locale, text));
        // A plain == is stricter than QCOMPARE, which allows doubles a small relative difference.
        QVERIFY2(*back == shown, described(locale, text));
    }
}

void tst_LocaleRoundTrip::currencyTextTellsSign_data()
{
    QTest::addColumn<qint64>("count");
    QTest::newRow("1,234.25") << qint64(12'342'500);
    QTest::newRow("1,234,567.75") << qint64(12'345'677'500);
}

void tst_LocaleRoundTrip::currencyTextTellsSign()
{
    // A loss and a gain of the same size show the same digits, and never the
    // same text.
    QFETCH(qint64, count);
    for (const LocaleConventions &locale : std::as_const(m_locales)) {
        const QString gain = currencyText(CurrencyAmount(count), locale);
        const QString loss = currencyText(CurrencyAmount(-count), locale);
        QVERIFY2(gain != loss, described(locale, gain));
        // Rounding has to be symmetric about zero: without decimals, 1,234.25 rounded down gives
        // 1,234, but -1,234.25 rounded down gives -1,235.
        QVERIFY2(digitsOf(gain) == digitsOf(loss), described(locale, gain + QStringLiteral(" / ") + loss));
        // A count of -1 is -0.0001, which must read exactly like zero, with no minus left over.
        QVERIFY2(currencyText(CurrencyAmount(0), locale) == currencyText(CurrencyAmount(-1), locale),
                 described(locale, gain));
    }
}

void tst_LocaleRoundTrip::currencyTextKeepsEveryDigit()
{
    for (const LocaleConventions &locale : std::as_const(m_locales)) {
        const QString text = currencyText(CurrencyAmount::largest(), locale);
        // Comparing digits alone sets aside each locale's separators, symbol and script. The
        // amount has 19 digits and a double carries about 15 to 17, so formatting by way of a
        // double would spoil the last ones.
        const QString digits = digitsOf(text);
        // 922,337,203,685,477.5807 rounded to the currency's decimals.
        const bool ok = digits == u"922337203685478" || digits == u"9223372036854775"
            || digits == u"92233720368547758" || digits == u"922337203685477581"
            || digits == u"9223372036854775807";
        QVERIFY2(ok, described(locale, text));
    }
}

QTEST_APPLESS_MAIN(tst_LocaleRoundTrip)
#include "tst_locale_round_trip.moc"
