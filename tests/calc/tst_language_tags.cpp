/*
 * Checks two steps on the way from a browser's language list to written numbers and money: a
 * single tag becomes an ICU locale id, and a whole list becomes one LocaleConventions. Each _data
 * method fills a table, and Qt Test runs the slot of the same name once for each row. The slots
 * share no state, so rows can be added or moved freely. CurrencyAmount counts ten-thousandths
 * here: 12'345'000 is 1234.50.
 */
#include "calc/language_tag.h"
#include "calc/number_reading.h"
#include "calc/result_texts.h"
#include "calc/user_locale.h"

#include <QTest>

// The browser's languages to the user's conventions: BCP 47 tags as
// navigator.languages lists them, to ICU locale ids, and the first ICU knows.
class tst_LanguageTags : public QObject
{
    Q_OBJECT

private slots:
    void icuLocaleIds_data();
    void icuLocaleIds();
    void firstKnownLanguage_data();
    void firstKnownLanguage();
    void bareLanguageAsLangDoes_data();
    void bareLanguageAsLangDoes();
};

void tst_LanguageTags::icuLocaleIds_data()
{
    // QFETCH finds a column by this name and type, so a change here must be repeated in the slot.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("icuId"); // empty: none

    QTest::newRow("language and region") << "de-DE" << "de_DE";
    QTest::newRow("any case") << "DE-de" << "de_DE";
    QTest::newRow("bare language stays bare") << "de" << "de";
    QTest::newRow("script and region") << "sr-Latn-RS" << "sr_Latn_RS";
    QTest::newRow("traditional Chinese, Taiwan") << "zh-Hant-TW" << "zh_Hant_TW";
    QTest::newRow("Brazilian Portuguese") << "pt-BR" << "pt_BR";
    QTest::newRow("a UN M.49 region: Latin America") << "es-419" << "es_419";
    QTest::newRow("a variant") << "de-CH-1901" << "de_CH_1901";
    // The extension's short keys nu and cu come out as ICU's keyword names, numbers and currency,
    // after an @.
    QTest::newRow("numbering system as a keyword") << "en-US-u-nu-arab" << "en_US@numbers=arab";
    QTest::newRow("currency as a keyword") << "en-US-u-cu-eur" << "en_US@currency=eur";
    // Only the script is dropped and the region stays, whereas sr-Latn-RS above keeps its script.
    QTest::newRow("a script without data: the language's") << "be-Latn-BY" << "be_BY";
    // Rows from here on expect no id. Of these, x-klingon, tlh, C and the empty tag appear again
    // in the lists of firstKnownLanguage, where they must be passed over.
    QTest::newRow("private use only") << "x-klingon" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("POSIX C is no tag") << "C" << "";
    // The very id that de-DE yields is refused as input, because BCP 47 separates subtags with
    // hyphens.
    QTest::newRow("a POSIX name is no tag") << "de_DE" << "";
    QTest::newRow("a trailing hyphen") << "de-" << "";
    QTest::newRow("undetermined language, a region") << "und-DE" << "";
    QTest::newRow("ICU's root") << "root" << "";
    QTest::newRow("a language without data") << "tlh" << "";
    QTest::newRow("a grandfathered tag without data") << "i-klingon" << "";
}

void tst_LanguageTags::icuLocaleIds()
{
    QFETCH(QString, tag);
    QFETCH(QString, icuId);
    // Null and empty QStrings compare equal, so either form of "none" satisfies the rows with an
    // empty id.
    QCOMPARE(icuLocaleIdForLanguageTag(tag), icuId);
}

void tst_LanguageTags::firstKnownLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("icuId");
    QTest::addColumn<QString>("million"); // a million as the locale writes it
    QTest::addColumn<QString>("money");   // 1234.50 in the locale's currency

    const QString nbsp(QChar(0x00A0));
    // As CLDR writes them: German and Brazilian group with points, the
    // Swiss with ’ (U+2019); the euro after the amount, the real before it,
    // each with a no-break space.
    QTest::newRow("a German user's list")
        << QStringList{"de-DE", "de", "en-US", "en"} << "de_DE" << "1.000.000" << "1.234,50" + nbsp + "€";
    // de-DE is known too but stands after pt-BR, so the first match must win, not the last.
    QTest::newRow("unknown ones passed over, in order")
        << QStringList{"x-klingon", "tlh", "pt-BR", "de-DE"} << "pt_BR" << "1.000.000" << "R$" + nbsp + "1.234,50";
    QTest::newRow("Swiss German, francs")
        << QStringList{"de-CH", "de"} << "de_CH" << "1’000’000" << "CHF" + nbsp + "1’234.50";
    QTest::newRow("Taiwan: the new Taiwan dollar as $")
        << QStringList{"zh-Hant-TW"} << "zh_Hant_TW" << "1,000,000" << "$1,234.50";
    // The million is 10,00,000 in Devanagari digits: three digits in the last group, two in those
    // before it.
    QTest::newRow("Devanagari digits asked in Hindi, Indian groups")
        << QStringList{"hi-IN-u-nu-deva"} << "hi_IN@numbers=deva" << "१०,००,०००" << "₹१,२३४.५०";
    // The keyword changes only the currency; separators and the symbol's place stay those of US
    // English.
    QTest::newRow("euros in US English")
        << QStringList{"en-US-u-cu-eur"} << "en_US@currency=eur" << "1,000,000" << "€1,234.50";
    QTest::newRow("none known: US English")
        << QStringList{"tlh", "C", ""} << "en_US" << "1,000,000" << "$1,234.50";
    QTest::newRow("no languages at all") << QStringList{} << "en_US" << "1,000,000" << "$1,234.50";
}

void tst_LanguageTags::firstKnownLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, icuId);
    QFETCH(QString, million);
    QFETCH(QString, money);

    const LocaleConventions conventions = languageLocaleConventions(languages);
    // One language decides both numbers and money, so both ids must be the same, keywords
    // included.
    QCOMPARE(conventions.numericLocaleId(), icuId);
    QCOMPARE(conventions.monetaryLocaleId(), icuId);
    // The million is read, not written: the locale's own grouping and digits must be accepted as
    // input.
    QCOMPARE(readNumber(million, conventions), std::optional<double>(1e6));
    QCOMPARE(currencyText(CurrencyAmount(12'345'000), conventions), money);
}

void tst_LanguageTags::bareLanguageAsLangDoes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("money"); // 1234.50

    // A bare language pays in the currency of its usual country, as the
    // language writes money.
    const QString nbsp(QChar(0x00A0));
    QTest::newRow("de: euros") << "de" << "1.234,50" + nbsp + "€";
    QTest::newRow("pt: Brazilian reais") << "pt" << "R$" + nbsp + "1.234,50";
    QTest::newRow("es: euros, no grouping below 10,000") << "es" << "1234,50" + nbsp + "€";
    // 1234.50 is a tie once the decimals go; it becomes 1,235, where rounding half to even would
    // give 1,234.
    QTest::newRow("ja: yen, without decimals") << "ja" << "￥1,235";
}

// Sends the same language down two paths, as the only entry of a browser list and as the last of
// four settings with the other three empty; both must write the same money.
void tst_LanguageTags::bareLanguageAsLangDoes()
{
    QFETCH(QString, language);
    QFETCH(QString, money);

    const CurrencyAmount amount(12'345'000);
    QCOMPARE(currencyText(amount, languageLocaleConventions({language})), money);
    QCOMPARE(currencyText(amount, userLocaleConventions({{}, {}, {}, language})), money);
}

QTEST_APPLESS_MAIN(tst_LanguageTags)
#include "tst_language_tags.moc"
