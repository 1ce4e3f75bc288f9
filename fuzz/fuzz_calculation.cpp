// Feeds arbitrary bytes through number reading, both calculations and both
// result texts, and checks what must hold for every input.
//
// Input layout: the first byte picks the locale (its low four bits modulo 7,
// so '0'..'6' pick en_US, de_DE, fr_FR, de_CH, ja_JP, hi_IN, ar_EG) and the
// order of the two calculations (bit 7 set: payback first). The rest is UTF-8
// text split at '|' into size, rate, efficiency, hours, days and cost; texts
// beyond the given ones are empty.

#include "calc/number_reading.h"
#include "calc/result_texts.h"
#include "calc/savings_calculation.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const std::array<LocaleConventions, 7> &fuzzLocales()
{
    // Built at the first call and kept for the life of the process, so later inputs reuse the same
    // objects. The order decides which selector byte picks which locale: moving an entry changes
    // what saved inputs test.
    static const std::array<LocaleConventions, 7> locales{
        LocaleConventions(QStringLiteral("en_US")), LocaleConventions(QStringLiteral("de_DE")),
        LocaleConventions(QStringLiteral("fr_FR")), LocaleConventions(QStringLiteral("de_CH")),
        LocaleConventions(QStringLiteral("ja_JP")), LocaleConventions(QStringLiteral("hi_IN")),
        LocaleConventions(QStringLiteral("ar_EG")),
    };
    return locales;
}

[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "invariant broken: %s %s\n", what, qUtf8Printable(detail));
    // abort() ends the process with a signal, which the fuzzing engine reports as a crash along
    // with the input that caused it.
    std::abort();
}

// An ordinary function and not assert(), so the checks also run in builds that define NDEBUG.
void check(bool condition, const char *what, const QString &detail = {})
{
    if (!condition)
        fail(what, detail);
}

// The fixed labels of both result texts contain neither "nan" nor "inf", so a match can only come
// from the formatted numbers. A new label with such letters, "finance" for one, would fail here
// for every input.
void checkText(const QString &text)
{
    static const QString nan = QStringLiteral("nan");
    static const QString inf = QStringLiteral("inf");
    check(!text.contains(nan, Qt::CaseInsensitive), "text shows nan:", text);
    check(!text.contains(inf, Qt::CaseInsensitive), "text shows inf:", text);
    check(!text.contains(QChar(0x221E)), "text shows the infinity sign:", text);
}

SavingsEntries splitEntries(QByteArrayView bytes)
{
    std::array<QString, 6> texts;
    qsizetype field = 0;
    qsizetype start = 0;
    // The loop runs one step past the last byte so that the end of the input closes the last text.
    // "1|2" gives "1" at i = 1 and "2" at i = 3, and the other four stay empty. After six texts it
    // stops, dropping whatever follows the sixth '|'.
    for (qsizetype i = 0; i <= bytes.size() && field < qsizetype(texts.size()); ++i) {
        if (i == bytes.size() || bytes[i] == '|') {
            // Splitting before decoding is sound because the byte '|' never occurs inside a
            // multi-byte UTF-8 sequence. Invalid bytes become replacement characters, so they
            // still count as text.
            texts[size_t(field++)] = QString::fromUtf8(bytes.sliced(start, i - start));
            start = i + 1;
        }
    }
    return {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
}

// The required entry the user meets empty first, top to bottom in the
// window: size, rate, efficiency, hours, days and, with the cost, the cost.
std::optional<EntryField> firstEmpty(const SavingsEntries &e, bool withCost)
{
    // Spelled out without entryFields, so a wrong order in that array shows up as a mismatch. As
    // in the calculations, a text of blanks is not empty.
    if (e.size.isEmpty())
        return EntryField::Size;
    if (e.rate.isEmpty())
        return EntryField::Rate;
    if (e.efficiency.isEmpty())
        return EntryField::Efficiency;
    if (e.hours.isEmpty())
        return EntryField::Hours;
    if (e.days.isEmpty())
        return EntryField::Days;
    if (withCost && e.cost.isEmpty())
        return EntryField::Cost;
    return std::nullopt;
}

bool multiplies(CurrencyAmount multiple, CurrencyAmount yearly, int factor)
{
    // Compares the exact counts, where 12.3456 is 123456 and five years must be 617280. Widening
    // before the multiplication keeps the check itself from overflowing on large amounts.
    return static_cast<__int128>(multiple.count()) == static_cast<__int128>(yearly.count()) * factor;
}

void checkCommon(const CalculationResult &result, const SavingsEntries &entries, bool withCost,
                 const LocaleConventions &locale)
{
    const bool incomplete = result.outcome == CalculationOutcome::Incomplete;
    const std::optional<EntryField> empty = firstEmpty(entries, withCost);
    // Tested in both directions: an empty required entry must give Incomplete before any other
    // failure, and Incomplete may not appear without one.
    check(incomplete == empty.has_value(), "Incomplete must mean a required entry is empty");
    if (incomplete)
        check(result.field == empty, "Incomplete must name the first empty required entry");
    // has_value() has to come first, since the second operand dereferences the field. Reading the
    // entry again with the same locale must fail as it did in the calculation.
    if (result.outcome == CalculationOutcome::NotANumber)
        check(result.field.has_value() && !readNumber(entryText(entries, *result.field), locale).has_value(),
              "NotANumber names no entry, or one that reads as a number");
}

void runSavings(const SavingsEntries &entries, SavingsFigures &figures, const LocaleConventions &locale)
{
    const SavingsFigures before = figures;
    const CalculationResult result = calculateSavings(entries, figures, locale);
    checkCommon(result, entries, false, locale);
    if (result.outcome != CalculationOutcome::Done) {
        // Compares every field, the payback years included. Those start at 0.0 and are stored only
        // when finite, so no NaN can make equal figures compare unequal.
        check(figures == before, "a failed savings calculation changed the figures");
        return;
    }
    check(multiplies(figures.fiveYears, figures.yearly, 5), "five years is not yearly x 5");
    check(multiplies(figures.tenYears, figures.yearly, 10), "ten years is not yearly x 10");
    check(multiplies(figures.fifteenYears, figures.yearly, 15), "fifteen years is not yearly x 15");
    check(figures.paybackYears == before.paybackYears, "the savings calculation changed the payback");
    checkText(savingsTableText(figures, locale));
}

void runPayback(const SavingsEntries &entries, SavingsFigures &figures, const LocaleConventions &locale)
{
    const SavingsFigures before = figures;
    const CalculationResult result = calculatePayback(entries, figures, locale);
    checkCommon(result, entries, true, locale);
    if (result.outcome != CalculationOutcome::Done) {
        check(figures == before, "a failed payback calculation changed the figures");
        return;
    }
    // The yearly amount is left out because a payback that ends Done stores it afresh.
    check(figures.fiveYears == before.fiveYears && figures.tenYears == before.tenYears
              && figures.fifteenYears == before.fifteenYears,
          "the payback calculation changed a multi-year figure");
    // The yearly amount is the divisor of the payback, so a zero count has to end as
    // ZeroYearlySavings and never get this far.
    check(figures.yearly.count() != 0, "a payback was computed from zero yearly savings");
    check(std::isfinite(figures.paybackYears), "the payback is not finite");
    checkText(paybackText(figures.paybackYears, locale));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Without a first byte there is no selector to read, and size - 1 below would wrap around.
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    // Values above 6 wrap around: low bits 9 give 9 % 7 = 2, which is fr_FR.
    const LocaleConventions &locale = fuzzLocales()[(selector & 0x0f) % fuzzLocales().size()];
    const bool paybackFirst = (selector & 0x80) != 0;
    const SavingsEntries entries = splitEntries(QByteArrayView(data + 1, qsizetype(size - 1)));

    // Each text is read here on its own because the calculations stop at the first failure and
    // read nothing when a required entry is empty, which would leave later entries untested.
    for (const QString *text : {&entries.size, &entries.rate, &entries.efficiency, &entries.hours,
                                &entries.days, &entries.cost}) {
        const std::optional<double> number = readNumber(*text, locale);
        check(!number || std::isfinite(*number), "readNumber gave a number that is not finite:", *text);
    }

    // Both runs share these figures, so the second starts from what the first stored. That lets
    // its checks catch a calculation that overwrites a field belonging to the other, which zeros
    // alone could hide.
    SavingsFigures figures;
    if (paybackFirst) {
        runPayback(entries, figures, locale);
        runSavings(entries, figures, locale);
    } else {
        runSavings(entries, figures, locale);
        runPayback(entries, figures, locale);
    }
    return 0;
}
