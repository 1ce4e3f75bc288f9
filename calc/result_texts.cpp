#include "result_texts.h"

#include <QStringBuilder>

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

const QString lineBreak = QStringLiteral("\r\n");

// Counts above this many decimals are not shown by any currency.
constexpr int maxCurrencyDigits = 4;

constexpr qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// `value` written with exactly `width` digits (leading zeros kept), in the
// locale's own digits.
QString localizedFixedDigits(quint64 value, int width, const QLocale &locale)
{
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    std::u32string digits(width, zero.isEmpty() ? U'0' : char32_t(zero.front()));
    for (int i = width - 1; i >= 0; --i) {
        digits[i] += char32_t(value % 10);
        value /= 10;
    }
    return QString::fromUcs4(digits.data(), qsizetype(digits.size()));
}

// A whole number and `decimals` fraction digits in the locale's grouping,
// decimal separator and digits, without any sign.
QString localizedMagnitude(quint64 units, quint64 fraction, int decimals, const QLocale &locale)
{
    QString text = locale.toString(units);
    if (decimals > 0)
        text += locale.decimalPoint() % localizedFixedDigits(fraction, decimals, locale);
    return text;
}

// What the locale puts around the number in its currency format, for
// positive and for negative amounts, and how many decimals it shows. Read
// off Qt's own currency text of 1 and -1.
struct CurrencyPattern
{
    QString positivePrefix, positiveSuffix;
    QString negativePrefix, negativeSuffix;
    int decimals = 2;
    bool valid = false;
};

CurrencyPattern currencyPatternOf(const QLocale &locale)
{
    CurrencyPattern pattern;
    const QString positive = locale.toCurrencyString(1.0);
    const QString negative = locale.toCurrencyString(-1.0);
    for (int decimals = maxCurrencyDigits; decimals >= 0; --decimals) {
        const QString one = locale.toString(1.0, 'f', decimals);
        const qsizetype atPositive = positive.indexOf(one);
        const qsizetype atNegative = negative.indexOf(one);
        if (atPositive < 0 || atNegative < 0)
            continue;
        pattern.positivePrefix = positive.left(atPositive);
        pattern.positiveSuffix = positive.mid(atPositive + one.size());
        pattern.negativePrefix = negative.left(atNegative);
        pattern.negativeSuffix = negative.mid(atNegative + one.size());
        pattern.decimals = decimals;
        pattern.valid = true;
        break;
    }
    return pattern;
}

QString currencyTextWith(const CurrencyPattern &pattern, CurrencyAmount amount, const QLocale &locale)
{
    if (!pattern.valid) // a locale whose currency text shows no plain number
        return locale.toCurrencyString(amount.toDouble());

    // Round the count to the currency's decimals, a half away from zero.
    const qint64 step = powerOfTen(4 - pattern.decimals);
    const qint64 count = amount.count();
    qint64 shown = count / step;
    const qint64 remainder = count % step;
    if (2 * std::llabs(remainder) >= step)
        shown += count < 0 ? -1 : 1;

    const bool negative = shown < 0;
    const quint64 magnitude = negative ? 0 - quint64(shown) : quint64(shown);
    const quint64 unitSize = quint64(powerOfTen(pattern.decimals));
    const QString number = localizedMagnitude(magnitude / unitSize, magnitude % unitSize,
                                              pattern.decimals, locale);
    return negative ? pattern.negativePrefix % number % pattern.negativeSuffix
                    : pattern.positivePrefix % number % pattern.positiveSuffix;
}

} // namespace

QString currencyText(CurrencyAmount amount, const QLocale &locale)
{
    return currencyTextWith(currencyPatternOf(locale), amount, locale);
}

QString twoDecimalText(double value, const QLocale &locale)
{
    // The 15 significant digits as a whole number `digits` and the power of
    // ten of its first digit.
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
    const std::string_view scientific(text, written.ptr - text);
    if (written.ec != std::errc() || scientific.find('e') == std::string_view::npos)
        return locale.toString(value, 'f', 2); // not finite; the calculations never give such

    const bool negative = scientific.front() == '-';
    quint64 digits = 0;
    for (char c : scientific.substr(0, scientific.find('e'))) {
        if (c >= '0' && c <= '9')
            digits = digits * 10 + quint64(c - '0');
    }
    int exponent = 0;
    const auto exponentText = scientific.substr(scientific.find('e') + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    // hundredths = digits × 10^(exponent - 12), rounded half away from zero.
    const int shift = exponent - 12;
    if (shift > 3) // 10^16 and above: no fraction left to round
        return locale.toString(value, 'f', 2);
    quint64 hundredths = 0;
    if (shift >= 0) {
        hundredths = digits * quint64(powerOfTen(shift));
    } else if (shift >= -16) {
        const quint64 divisor = quint64(powerOfTen(-shift));
        hundredths = digits / divisor;
        if (2 * (digits % divisor) >= divisor)
            ++hundredths;
    }

    const QString number = localizedMagnitude(hundredths / 100, hundredths % 100, 2, locale);
    return negative && hundredths != 0 ? locale.negativeSign() % number : number;
}

QString savingsTableText(const SavingsFigures &figures, const QLocale &locale)
{
    const CurrencyPattern pattern = currencyPatternOf(locale);
    return QStringLiteral("Cost Savings:") % lineBreak
        % QStringLiteral("For One Year:    ") % currencyTextWith(pattern, figures.yearly, locale) % lineBreak
        % QStringLiteral("For 5 Years:      ") % currencyTextWith(pattern, figures.fiveYears, locale) % lineBreak
        % QStringLiteral("For 10 Years:      ") % currencyTextWith(pattern, figures.tenYears, locale) % lineBreak
        % QStringLiteral("For 15 Years:      ") % currencyTextWith(pattern, figures.fifteenYears, locale);
}

QString paybackText(double paybackYears, const QLocale &locale)
{
    return QStringLiteral("The cost of the exchanger will be") % lineBreak
        % QStringLiteral("recovered by the energy savings in: ") % twoDecimalText(paybackYears, locale)
        % QStringLiteral(" years.");
}
