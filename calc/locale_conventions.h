#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How the user writes numbers and money: one locale for numbers (reading
// the entries and the two-decimal text) and one for money (the currency
// text), as a desktop lets the user set them apart. Both are ICU locale ids
// ("de_DE", "sr_Latn_RS").
//
// This is what only ICU does here: the strict number parser, the numeric
// locale's grouping separator and the two formatters. They are built
// together at the first use (the program's start need not wait for ICU's
// data) and kept; the copies of one LocaleConventions share them. That
// building is not guarded against threads: one LocaleConventions and its
// copies are used from one thread (the window's). Nothing here touches a
// global default locale.
class LocaleConventions
{
public:
    // Separators and a currency symbol that the user set in place of their
    // locale's own, as Windows' regional settings let them; an empty one
    // leaves the locale's.
    struct OwnSymbols
    {
        QString decimal;          // numbers: the decimal separator
        QString grouping;         // numbers: the grouping separator
        QString currency;         // money: the currency symbol
        QString monetaryDecimal;  // money: the decimal separator
        QString monetaryGrouping; // money: the grouping separator

        bool changeNumbers() const { return !decimal.isEmpty() || !grouping.isEmpty(); }
        bool changeMoney() const
        {
            return !currency.isEmpty() || !monetaryDecimal.isEmpty() || !monetaryGrouping.isEmpty();
        }
    };

    // The ICU locale ids for numbers and for money, and the user's own
    // symbols over theirs.
    struct LocaleIds
    {
        QString numeric;
        QString monetary;
        OwnSymbols ownSymbols = {};
    };

    // The same locale for numbers and for money.
    explicit LocaleConventions(const QString &localeId);
    LocaleConventions(const QString &numericLocaleId, const QString &monetaryLocaleId);
    // Ids that cost a look into ICU's data to find: `findIds` is called once,
    // at the first use.
    explicit LocaleConventions(std::function<LocaleIds()> findIds);

    QString numericLocaleId() const;
    QString monetaryLocaleId() const;

    // The numeric locale's grouping separator ("," in en_US, "." in de_DE,
    // a blank in fr_FR, "’" in de_CH), or the user's own; empty when ICU has
    // no number format for the locale.
    QString groupingSeparator() const;

    // ICU's strict reading of `text`: the exact decimal value as a plain
    // decimal string ("-1234.5", "1.5E+6") when the whole text is one number
    // as the numeric locale writes it: its decimal separator, its grouping
    // separator at the places where the locale groups (the user's own
    // separators where they set them), digits of any decimal script, a
    // minus sign, an exponent. ICU takes any blank and any
    // apostrophe for a grouping separator. NaN and infinity come back as
    // "NaN" and "Infinity". Which of this an entry may hold is for
    // number_reading.h to say.
    std::optional<std::string> parseDecimal(QStringView text) const;

    // `decimal` (a plain decimal string) in the money locale's standard
    // currency format (with the user's own currency symbol and separators
    // for money where they set them), rounded to the currency's own
    // decimals, an exact half away from zero; a result that rounds to zero
    // has no minus sign.
    QString formatCurrency(std::string_view decimal) const;

    // `decimal` in the pattern "#,##0.00" with the numeric locale's
    // separators, grouping and digits, rounded to two decimals, an exact
    // half away from zero; a result that rounds to zero has no minus sign.
    QString formatTwoDecimals(std::string_view decimal) const;

private:
    struct Engine;
    struct Shared;
    const Engine &engine() const;

    std::shared_ptr<Shared> m_shared;
};
