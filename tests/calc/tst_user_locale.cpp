/*
 * Checks how POSIX locale settings become conventions for numbers and money.
 * icuLocaleIdForPosixName turns one name into an ICU id, or into an empty string if there is none
 * to give. userLocaleConventions chooses a locale for each of the two categories separately and
 * ends at en_US when the chosen name is unknown. The last test follows that fallback through to
 * the text of an amount.
 */
#include "calc/posix_locale_name.h"
#include "calc/result_texts.h"
#include "calc/user_locale.h"

#include <QTest>

Q_DECLARE_METATYPE(PosixLocaleVariables)

class tst_UserLocale : public QObject
{
    Q_OBJECT

private slots:
    void posixNames_data();
    void posixNames();
    void categories_data();
    void categories();
    void unknownLocaleShowsDollars();
};

void tst_UserLocale::posixNames_data()
{
    QTest::addColumn<QString>("posixName");
    QTest::addColumn<QString>("icuId");

    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << "de_DE";
    QTest::newRow("de_DE.utf8") << "de_DE.utf8" << "de_DE";
    QTest::newRow("de_DE@euro") << "de_DE@euro" << "de_DE";
    QTest::newRow("de_DE.ISO-8859-15@euro") << "de_DE.ISO-8859-15@euro" << "de_DE";
    // This modifier names a script, which an ICU id carries between language and territory.
    // Without the modifier, as in the next row, no script is added.
    QTest::newRow("sr_RS@latin") << "sr_RS@latin" << "sr_Latn_RS";
    QTest::newRow("sr_RS.UTF-8") << "sr_RS.UTF-8" << "sr_RS";
    QTest::newRow("uz_UZ.UTF-8@cyrillic") << "uz_UZ.UTF-8@cyrillic" << "uz_Cyrl_UZ";
    // Valencia is a variant, not a script, so it goes last and in capitals.
    QTest::newRow("ca_ES@valencia") << "ca_ES@valencia" << "ca_ES_VALENCIA";
    QTest::newRow("be_BY@latin: no such data, the language's") << "be_BY@latin" << "be_BY";
    QTest::newRow("ja_JP.eucJP") << "ja_JP.eucJP" << "ja_JP";
    QTest::newRow("language only") << "fr" << "fr";
    // The result is empty, not en_US: the fallback appears only in what userLocaleConventions
    // returns.
    QTest::newRow("C") << "C" << "";
    QTest::newRow("C.UTF-8") << "C.UTF-8" << "";
    QTest::newRow("POSIX") << "POSIX" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("unknown xx_YY") << "xx_YY.UTF-8" << "";
    QTest::newRow("a path") << "/usr/lib/locale/de_DE" << "";
}

void tst_UserLocale::posixNames()
{
    QFETCH(QString, posixName);
    QFETCH(QString, icuId);
    QCOMPARE(icuLocaleIdForPosixName(posixName), icuId);
}

void tst_UserLocale::categories_data()
{
    QTest::addColumn<PosixLocaleVariables>("variables");
    QTest::addColumn<QString>("numeric");
    QTest::addColumn<QString>("monetary");

    // LC_ALL, LC_NUMERIC, LC_MONETARY, LANG
    QTest::newRow("LANG alone") << PosixLocaleVariables{{}, {}, {}, "de_DE.UTF-8"} << "de_DE" << "de_DE";
    // LANG fills in only for the category whose own variable is not set.
    QTest::newRow("LC_MONETARY apart from LANG")
        << PosixLocaleVariables{{}, {}, "de_DE.UTF-8", "en_US.UTF-8"} << "en_US" << "de_DE";
    QTest::newRow("LC_NUMERIC apart from LANG")
        << PosixLocaleVariables{{}, "fr_FR.UTF-8", {}, "en_US.UTF-8"} << "fr_FR" << "en_US";
    QTest::newRow("LC_MONETARY apart from LC_NUMERIC")
        << PosixLocaleVariables{{}, "de_DE.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"} << "de_DE" << "en_US";
    QTest::newRow("LC_ALL over every category")
        << PosixLocaleVariables{"es_ES.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"} << "es_ES" << "es_ES";
    // LC_ALL decides even when its name has no ICU id: the choice does not move on to LANG's
    // de_DE.
    QTest::newRow("LC_ALL=C over LANG")
        << PosixLocaleVariables{"C", {}, {}, "de_DE.UTF-8"} << "en_US" << "en_US";
    QTest::newRow("C.UTF-8") << PosixLocaleVariables{{}, {}, {}, "C.UTF-8"} << "en_US" << "en_US";
    QTest::newRow("nothing set") << PosixLocaleVariables{} << "en_US" << "en_US";
    QTest::newRow("unknown name") << PosixLocaleVariables{{}, {}, {}, "xx_YY.UTF-8"} << "en_US" << "en_US";
    // An unknown LC_MONETARY gives en_US, not LANG's pl_PL, and leaves the numbers alone.
    QTest::newRow("unknown money, known numbers")
        << PosixLocaleVariables{{}, {}, "qq_QQ", "pl_PL.UTF-8"} << "pl_PL" << "en_US";
}

void tst_UserLocale::categories()
{
    QFETCH(PosixLocaleVariables, variables);
    QFETCH(QString, numeric);
    QFETCH(QString, monetary);

    const LocaleConventions conventions = userLocaleConventions(variables);
    QCOMPARE(conventions.numericLocaleId(), numeric);
    QCOMPARE(conventions.monetaryLocaleId(), monetary);
}

void tst_UserLocale::unknownLocaleShowsDollars()
{
    // The window's text says the savings are in US dollars.
    for (const char *name : {"C.UTF-8", "POSIX", "xx_YY", ""}) {
        // Only LANG is set here; the empty name amounts to nothing being set.
        const LocaleConventions conventions = userLocaleConventions({{}, {}, {}, QString::fromLatin1(name)});
        QCOMPARE(currencyText(CurrencyAmount(1'095'000'000), conventions), QStringLiteral("$109,500.00"));
    }
}

QTEST_APPLESS_MAIN(tst_UserLocale)
#include "tst_user_locale.moc"
