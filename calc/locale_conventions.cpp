#include "calc/locale_conventions.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>

#include <array>
#include <initializer_list>
#include <utility>

namespace number = icu::number;

namespace {

constexpr char16_t fallbackCurrency[] = u"USD";

icu::UnicodeString toUnicode(QStringView text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString toQString(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// The currency of the locale's country; of the language's usual country
// when the locale names none ("de" pays in euros); else the US dollar.
std::array<char16_t, 4> currencyOf(const icu::Locale &locale)
{
    std::array<char16_t, 4> code{};
    UErrorCode status = U_ZERO_ERROR;
    ucurr_forLocale(locale.getName(), code.data(), int32_t(code.size()), &status);
    if (U_SUCCESS(status) && code[0] != 0)
        return code;

    icu::Locale likely(locale.getLanguage(), locale.getCountry());
    status = U_ZERO_ERROR;
    likely.addLikelySubtags(status);
    if (U_SUCCESS(status)) {
        status = U_ZERO_ERROR;
        code = {};
        ucurr_forLocale(likely.getName(), code.data(), int32_t(code.size()), &status);
        if (U_SUCCESS(status) && code[0] != 0)
            return code;
    }
    return {fallbackCurrency[0], fallbackCurrency[1], fallbackCurrency[2], 0};
}

QString formatWith(const std::optional<number::LocalizedNumberFormatter> &formatter, std::string_view decimal)
{
    if (formatter) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString text =
            formatter->formatDecimal(icu::StringPiece(decimal.data(), int32_t(decimal.size())), status)
                .toString(status);
        if (U_SUCCESS(status))
            return toQString(text);
    }
    // ICU could not build the formatter (no data for the locale): the
    // plain number still tells the truth.
    return QString::fromLatin1(decimal.data(), qsizetype(decimal.size()));
}

using Symbol = icu::DecimalFormatSymbols::ENumberFormatSymbol;

// `symbols` with each of the user's own symbols that is set.
icu::DecimalFormatSymbols withOwnSymbols(icu::DecimalFormatSymbols symbols,
                                         std::initializer_list<std::pair<Symbol, const QString *>> own)
{
    for (const auto &[symbol, text] : own) {
        if (!text->isEmpty())
            symbols.setSymbol(symbol, toUnicode(*text));
    }
    return symbols;
}

} // namespace

// The ICU objects, all built at once from the two locale ids.
struct LocaleConventions::Engine
{
    explicit Engine(const LocaleIds &ids)
        : numeric(ids.numeric.toUtf8().constData()), monetary(ids.monetary.toUtf8().constData())
    {
        buildParser(ids.ownSymbols);
        buildCurrencyFormatter(ids.ownSymbols);
        // "#,##0.00": at least one whole digit, exactly two decimals,
        // grouped as the locale groups.
        twoDecimals = number::NumberFormatter::withLocale(numeric)
                          .precision(number::Precision::fixedFraction(2))
                          .roundingMode(UNUM_ROUND_HALFUP)
                          .sign(UNUM_SIGN_NEGATIVE);
        if (parser && ids.ownSymbols.changeNumbers())
            twoDecimals = twoDecimals->symbols(*parser->getDecimalFormatSymbols());
    }

    const icu::Locale numeric;
    const icu::Locale monetary;
    std::unique_ptr<icu::DecimalFormat> parser;
    QString groupingSeparator;
    std::optional<number::LocalizedNumberFormatter> currency;
    std::optional<number::LocalizedNumberFormatter> twoDecimals;

private:
    void buildParser(const OwnSymbols &own)
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(numeric, UNUM_DECIMAL, status));
        if (U_FAILURE(status) || dynamic_cast<icu::DecimalFormat *>(format.get()) == nullptr)
            return;
        parser.reset(static_cast<icu::DecimalFormat *>(format.release()));
        // Strict: separators only at the places the locale groups, so
        // "1,5" in English is refused instead of read as 15.
        parser->setLenient(false);
        if (own.changeNumbers()) {
            parser->setDecimalFormatSymbols(withOwnSymbols(*parser->getDecimalFormatSymbols(),
                                                           {{icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, &own.decimal},
                                                            {icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, &own.grouping}}));
        }
        groupingSeparator = toQString(
            parser->getDecimalFormatSymbols()->getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    }

    void buildCurrencyFormatter(const OwnSymbols &own)
    {
        UErrorCode status = U_ZERO_ERROR;
        const std::array<char16_t, 4> code = currencyOf(monetary);
        const icu::CurrencyUnit unit(code.data(), status);
        if (U_FAILURE(status))
            return;
        currency = number::NumberFormatter::withLocale(monetary)
                       .unit(unit)
                       .roundingMode(UNUM_ROUND_HALFUP)
                       .sign(UNUM_SIGN_NEGATIVE);
        if (!own.changeMoney())
            return;
        const icu::DecimalFormatSymbols localeSymbols(monetary, status);
        if (U_FAILURE(status))
            return;
        // A currency symbol set here stands for the currency whatever its code.
        currency = currency->symbols(
            withOwnSymbols(localeSymbols, {{icu::DecimalFormatSymbols::kCurrencySymbol, &own.currency},
                                           {icu::DecimalFormatSymbols::kMonetarySeparatorSymbol, &own.monetaryDecimal},
                                           {icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol,
                                            &own.monetaryGrouping}}));
    }
};

// What the copies of one LocaleConventions share: where the locale ids come
// from, and the engine once it is built.
struct LocaleConventions::Shared
{
    explicit Shared(std::function<LocaleIds()> findIds)
        : findIds(std::move(findIds))
    {
    }

    const std::function<LocaleIds()> findIds;
    std::optional<Engine> engine;
};

LocaleConventions::LocaleConventions(const QString &localeId)
    : LocaleConventions(localeId, localeId)
{
}

LocaleConventions::LocaleConventions(const QString &numericLocaleId, const QString &monetaryLocaleId)
    : LocaleConventions([ids = LocaleIds{numericLocaleId, monetaryLocaleId}] { return ids; })
{
}

LocaleConventions::LocaleConventions(std::function<LocaleIds()> findIds)
    : m_shared(std::make_shared<Shared>(std::move(findIds)))
{
}

const LocaleConventions::Engine &LocaleConventions::engine() const
{
    // Even a locale id costs ICU a look into its data: hence built here, at
    // the first use, not by the constructors.
    if (!m_shared->engine)
        m_shared->engine.emplace(m_shared->findIds());
    return *m_shared->engine;
}

QString LocaleConventions::numericLocaleId() const
{
    return QString::fromLatin1(engine().numeric.getName());
}

QString LocaleConventions::monetaryLocaleId() const
{
    return QString::fromLatin1(engine().monetary.getName());
}

QString LocaleConventions::groupingSeparator() const
{
    return engine().groupingSeparator;
}

std::optional<std::string> LocaleConventions::parseDecimal(QStringView text) const
{
    const icu::DecimalFormat *parser = engine().parser.get();
    if (parser == nullptr || text.isEmpty())
        return std::nullopt;

    const icu::UnicodeString unicodeText = toUnicode(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    parser->parse(unicodeText, result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicodeText.length())
        return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    const icu::StringPiece decimal = result.getDecimalNumber(status);
    if (U_FAILURE(status) || decimal.empty())
        return std::nullopt;
    return std::string(decimal.data(), std::size_t(decimal.size()));
}

QString LocaleConventions::formatCurrency(std::string_view decimal) const
{
    return formatWith(engine().currency, decimal);
}

QString LocaleConventions::formatTwoDecimals(std::string_view decimal) const
{
    return formatWith(engine().twoDecimals, decimal);
}
