#include "calc/number_reading.h"
#include "calc/user_locale.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<double>)

// The program's conventions taken from the running user's settings
// (systemLocaleConventions()), here German: on Windows the regional format
// (under Wine, the one Wine takes from the Linux locale it runs in, which
// CTest sets), elsewhere the POSIX locale variables.
class tst_RegionalFormat : public QObject
{
    Q_OBJECT

private slots:
    void entriesReadAsTheFormatWrites_data();
    void entriesReadAsTheFormatWrites();
    void moneyAsTheFormatWrites_data();
    void moneyAsTheFormatWrites();
};

void tst_RegionalFormat::entriesReadAsTheFormatWrites_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");

    QTest::newRow("a million, grouped with points") << "1.000.000" << std::optional<double>(1e6);
    QTest::newRow("eight and a half, with the decimal comma") << "8,5" << std::optional<double>(8.5);
    QTest::newRow("a US decimal point is a misplaced grouping point") << "8.5" << std::optional<double>();
}

void tst_RegionalFormat::entriesReadAsTheFormatWrites()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(readNumber(text, systemLocaleConventions()), expected);
}

void tst_RegionalFormat::moneyAsTheFormatWrites_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("text");

    // Euros after the amount, a no-break space between (CLDR's German).
    QTest::newRow("grouped, rounded to cents") << "1234567.891" << QString::fromUtf8("1.234.567,89\u00A0€");
    QTest::newRow("under one euro") << "0.5" << QString::fromUtf8("0,50\u00A0€");
}

void tst_RegionalFormat::moneyAsTheFormatWrites()
{
    QFETCH(QString, decimal);
    QFETCH(QString, text);
    QCOMPARE(systemLocaleConventions().formatCurrency(decimal.toStdString()), text);
}

QTEST_GUILESS_MAIN(tst_RegionalFormat)
#include "tst_regional_format.moc"
