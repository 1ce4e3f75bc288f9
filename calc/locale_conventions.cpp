#include "calc/locale_conventions.h"

#include "calc/posix_locale_name.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/uchar.h>
#include <unicode/ucurr.h>

#include <array>
#include <mutex>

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

// The two kinds of grouping separator that have more than one form to type.
enum class GroupingKind {
    Space,      // a blank of some width (fr_FR, pl_PL)
    Apostrophe, // a raised comma (de_CH)
    Other,      // a comma, a point or a sign of its own
};

bool isBlank(UChar32 c)
{
    return c == u'\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

bool isApostrophe(UChar32 c)
{
    switch (c) {
    case 0x0027: // '
    case 0x02BB:
    case 0x02BC:
    case 0x2018:
    case 0x2019: // ’
    case 0x201B:
    case 0x2032:
    case 0xFF07:
        return true;
    default:
        return false;
    }
}

GroupingKind groupingKindOf(const icu::UnicodeString &separator)
{
    const UChar32 c = separator.char32At(0);
    if (isBlank(c))
        return GroupingKind::Space;
    if (isApostrophe(c))
        return GroupingKind::Apostrophe;
    return GroupingKind::Other;
}

} // namespace

struct LocaleConventions::Engine
{
    enum class Naming {
        Icu,   // the names are ICU locale ids
        Posix, // the names are POSIX locale names, resolved at first use
    };

    Engine(const QString &numericName, const QString &monetaryName, Naming naming)
        : numericName(numericName), monetaryName(monetaryName), naming(naming)
    {
    }

    const QString numericName;
    const QString monetaryName;
    const Naming naming;

    // Even a locale id costs ICU a look into its data, which the program's
    // start need not wait for. (icu::Locale's default constructor would
    // look up ICU's default locale: hence the optionals.)
    std::once_flag localesResolved;
    std::optional<icu::Locale> numeric;
    std::optional<icu::Locale> monetary;

    void resolveLocales()
    {
        std::call_once(localesResolved, [this] {
            const auto localeOf = [this](const QString &name) {
                if (naming == Naming::Icu)
                    return icu::Locale(name.toUtf8().constData());
                const QString id = icuLocaleIdForPosixName(name);
                // C, POSIX and what ICU does not know: US English, US dollars.
                return icu::Locale(id.isEmpty() ? "en_US" : id.toUtf8().constData());
            };
            numeric.emplace(localeOf(numericName));
            monetary.emplace(localeOf(monetaryName));
        });
    }

    std::once_flag parserBuilt;
    std::unique_ptr<icu::DecimalFormat> parser;
    GroupingKind grouping = GroupingKind::Other;

    std::once_flag currencyBuilt;
    std::optional<number::LocalizedNumberFormatter> currency;

    std::once_flag twoDecimalsBuilt;
    std::optional<number::LocalizedNumberFormatter> twoDecimals;

    const icu::DecimalFormat *numberParser()
    {
        std::call_once(parserBuilt, [this] {
            resolveLocales();
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::NumberFormat> format(
                icu::NumberFormat::createInstance(*numeric, UNUM_DECIMAL, status));
            if (U_FAILURE(status) || dynamic_cast<icu::DecimalFormat *>(format.get()) == nullptr)
                return;
            parser.reset(static_cast<icu::DecimalFormat *>(format.release()));
            // Strict: separators only at the places the locale groups, so
            // "1,5" in English is refused instead of read as 15.
            parser->setLenient(false);
            grouping = groupingKindOf(
                parser->getDecimalFormatSymbols()->getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
        });
        return parser.get();
    }

    const std::optional<number::LocalizedNumberFormatter> &currencyFormatter()
    {
        std::call_once(currencyBuilt, [this] {
            resolveLocales();
            UErrorCode status = U_ZERO_ERROR;
            const std::array<char16_t, 4> code = currencyOf(*monetary);
            const icu::CurrencyUnit unit(code.data(), status);
            if (U_FAILURE(status))
                return;
            currency = number::NumberFormatter::withLocale(*monetary)
                           .unit(unit)
                           .roundingMode(UNUM_ROUND_HALFUP)
                           .sign(UNUM_SIGN_NEGATIVE);
        });
        return currency;
    }

    const std::optional<number::LocalizedNumberFormatter> &twoDecimalFormatter()
    {
        std::call_once(twoDecimalsBuilt, [this] {
            resolveLocales();
            // "#,##0.00": at least one whole digit, exactly two decimals,
            // grouped as the locale groups.
            twoDecimals = number::NumberFormatter::withLocale(*numeric)
                              .precision(number::Precision::fixedFraction(2))
                              .roundingMode(UNUM_ROUND_HALFUP)
                              .sign(UNUM_SIGN_NEGATIVE);
        });
        return twoDecimals;
    }
};

LocaleConventions::LocaleConventions(const QString &localeId)
    : LocaleConventions(localeId, localeId)
{
}

LocaleConventions::LocaleConventions(const QString &numericLocaleId, const QString &monetaryLocaleId)
    : m_engine(std::make_shared<Engine>(numericLocaleId, monetaryLocaleId, Engine::Naming::Icu))
{
}

LocaleConventions LocaleConventions::fromPosixNames(const QString &numericName, const QString &monetaryName)
{
    return LocaleConventions(std::make_shared<Engine>(numericName, monetaryName, Engine::Naming::Posix));
}

LocaleConventions::LocaleConventions(std::shared_ptr<Engine> engine)
    : m_engine(std::move(engine))
{
}

QString LocaleConventions::numericLocaleId() const
{
    m_engine->resolveLocales();
    return QString::fromLatin1(m_engine->numeric->getName());
}

QString LocaleConventions::monetaryLocaleId() const
{
    m_engine->resolveLocales();
    return QString::fromLatin1(m_engine->monetary->getName());
}

std::optional<std::string> LocaleConventions::parseDecimal(QStringView text) const
{
    const icu::DecimalFormat *parser = m_engine->numberParser();
    if (parser == nullptr || text.isEmpty())
        return std::nullopt;

    const icu::UnicodeString unicodeText = toUnicode(text);
    // ICU takes any blank or apostrophe for a grouping separator; only the
    // locales that group with one of them write it inside a number.
    for (int32_t i = 0; i < unicodeText.length(); i = unicodeText.moveIndex32(i, 1)) {
        const UChar32 c = unicodeText.char32At(i);
        if ((isBlank(c) && m_engine->grouping != GroupingKind::Space)
            || (isApostrophe(c) && m_engine->grouping != GroupingKind::Apostrophe))
            return std::nullopt;
    }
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
    return formatWith(m_engine->currencyFormatter(), decimal);
}

QString LocaleConventions::formatTwoDecimals(std::string_view decimal) const
{
    return formatWith(m_engine->twoDecimalFormatter(), decimal);
}
