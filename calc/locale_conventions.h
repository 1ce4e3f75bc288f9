#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How the user writes numbers and money: one locale for numbers (reading
// the entries and the two-decimal text) and one for money (the currency
// text), as a desktop lets the user set them apart. Both are ICU locale ids
// ("de_DE", "sr_Latn_RS").
//
// The ICU parser and formatters are built at their first use and kept; the
// copies of one LocaleConventions share them. Nothing here touches a global
// default locale.
class LocaleConventions
{
public:
    // The same locale for numbers and for money.
    explicit LocaleConventions(const QString &localeId);
    LocaleConventions(const QString &numericLocaleId, const QString &monetaryLocaleId);
    // From POSIX locale names ("de_DE.UTF-8", "sr_RS@latin", "C"); C, POSIX
    // and names ICU has no data for stand for US English with US dollars.
    // The names are looked up at first use, not here.
    static LocaleConventions fromPosixNames(const QString &numericName, const QString &monetaryName);

    QString numericLocaleId() const;
    QString monetaryLocaleId() const;

    // The exact decimal value of `text` as a plain decimal string ("-1234.5",
    // "1.5E+6"), when the whole text is one number as the numeric locale
    // writes it: its decimal separator, its grouping separator at the places
    // where the locale groups, digits of any decimal script. NaN and infinity
    // come back as "NaN" and "Infinity"; the caller decides what to accept.
    std::optional<std::string> parseDecimal(QStringView text) const;

    // `decimal` (a plain decimal string) in the money locale's standard
    // currency format, rounded to the currency's own decimals, an exact half
    // away from zero; a result that rounds to zero has no minus sign.
    QString formatCurrency(std::string_view decimal) const;

    // `decimal` in the pattern "#,##0.00" with the numeric locale's
    // separators, grouping and digits, rounded to two decimals, an exact
    // half away from zero; a result that rounds to zero has no minus sign.
    QString formatTwoDecimals(std::string_view decimal) const;

private:
    struct Engine;
    explicit LocaleConventions(std::shared_ptr<Engine> engine);

    std::shared_ptr<Engine> m_engine;
};
