#include "calc/number_reading.h"
#include "calc/system_locale.h"

#include <QTest>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>

#include <array>
#endif

Q_DECLARE_METATYPE(std::optional<double>)

// The program's conventions taken from the running user's settings
// (systemLocaleConventions()), here German: on Windows the regional format
// (under Wine, the one Wine takes from the Linux locale it runs in, which
// CTest sets), in the browser its languages (under node, those CTest
// gives), elsewhere the POSIX locale variables.
class tst_RegionalFormat : public QObject
{
    Q_OBJECT

private slots:
    void entriesReadAsTheFormatWrites_data();
    void entriesReadAsTheFormatWrites();
    void moneyAsTheFormatWrites_data();
    void moneyAsTheFormatWrites();
#ifdef Q_OS_WIN
    void theUserOwnSymbols();
#endif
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

#ifdef Q_OS_WIN
namespace {

// One of the user's regional settings changed as Region's "Additional
// settings" change it, and put back as it was at the end of the scope.
class RegionalSettingChange
{
public:
    RegionalSettingChange(LCTYPE item, const wchar_t *value)
        : m_item(item)
    {
        m_length = GetLocaleInfoW(LOCALE_USER_DEFAULT, m_item, m_before.data(), int(m_before.size()));
        m_changed = m_length > 0 && SetLocaleInfoW(LOCALE_USER_DEFAULT, m_item, value);
    }
    ~RegionalSettingChange()
    {
        if (m_changed)
            SetLocaleInfoW(LOCALE_USER_DEFAULT, m_item, m_before.data());
    }
    RegionalSettingChange(const RegionalSettingChange &) = delete;
    RegionalSettingChange &operator=(const RegionalSettingChange &) = delete;

    bool changed() const { return m_changed; }

private:
    LCTYPE m_item;
    std::array<wchar_t, 86> m_before{};
    int m_length = 0;
    bool m_changed = false;
};

} // namespace

// A German format with the user's own symbols: a decimal point and comma
// groups for numbers, "EUR" with apostrophe groups for money.
void tst_RegionalFormat::theUserOwnSymbols()
{
    const RegionalSettingChange changes[] = {
        {LOCALE_SDECIMAL, L"."},
        {LOCALE_STHOUSAND, L","},
        {LOCALE_SCURRENCY, L"EUR"},
        {LOCALE_SMONTHOUSANDSEP, L"'"},
    };
    for (const RegionalSettingChange &change : changes)
        QVERIFY(change.changed());

    const LocaleConventions conventions = systemLocaleConventions();
    QCOMPARE(readNumber(QStringLiteral("8.5"), conventions), std::optional<double>(8.5));
    QCOMPARE(readNumber(QStringLiteral("1,000,000"), conventions), std::optional<double>(1e6));
    QCOMPARE(readNumber(QStringLiteral("8,5"), conventions), std::optional<double>());
    QCOMPARE(conventions.formatCurrency("1234567.891"), QString::fromUtf8("1'234'567,89\u00A0EUR"));
}
#endif

QTEST_GUILESS_MAIN(tst_RegionalFormat)
#include "tst_regional_format.moc"
