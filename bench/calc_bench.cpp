// Time of one full Calculate and one full Cost Recovery: six entry texts in,
// the text of the results panel out.
#include "calc/result_texts.h"
#include "calc/savings_calculation.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <array>

namespace {

struct BenchLocale
{
    const char *name;
    const char16_t *size; // 150,000 as the locale writes it
    const char16_t *cost; // 50,000 as the locale writes it
};

constexpr std::array<BenchLocale, 3> benchLocales{{
    {"en_US", u"150,000", u"50,000"},
    {"de_DE", u"150.000", u"50.000"},
    {"ar_EG", u"\u0661\u0665\u0660\u066c\u0660\u0660\u0660", u"\u0665\u0660\u066c\u0660\u0660\u0660"},
}};

const BenchLocale &benchLocale(const benchmark::State &state)
{
    return benchLocales.at(std::size_t(state.range(0)));
}

SavingsEntries sampleEntries(const BenchLocale &locale)
{
    // 150,000 BTU/h, $30, 85 %, 16 h, 250 days, cost 50,000: a yearly figure
    // with every digit in use.
    return {QString::fromUtf16(locale.size), QStringLiteral("30"), QStringLiteral("85"),
            QStringLiteral("16"), QStringLiteral("250"), QString::fromUtf16(locale.cost)};
}

void savingsTable(benchmark::State &state)
{
    const BenchLocale &locale = benchLocale(state);
    const LocaleConventions conventions(QString::fromLatin1(locale.name));
    const SavingsEntries entries = sampleEntries(locale);
    state.SetLabel(locale.name);
    // The loop variable only counts the iterations.
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        SavingsFigures figures;
        const CalculationResult result = calculateSavings(entries, figures, conventions);
        QString text = savingsTableText(figures, conventions);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(savingsTable)->DenseRange(0, 2);

void payback(benchmark::State &state)
{
    const BenchLocale &locale = benchLocale(state);
    const LocaleConventions conventions(QString::fromLatin1(locale.name));
    const SavingsEntries entries = sampleEntries(locale);
    state.SetLabel(locale.name);
    // The loop variable only counts the iterations.
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        SavingsFigures figures;
        const CalculationResult result = calculatePayback(entries, figures, conventions);
        QString text = paybackText(figures.paybackYears, conventions);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(payback)->DenseRange(0, 2);

// The first Calculate after start: the conventions build their parser and
// currency formatter on the way, as the window's first Calculate does.
void savingsTableFirstUse(benchmark::State &state)
{
    const BenchLocale &locale = benchLocale(state);
    const SavingsEntries entries = sampleEntries(locale);
    state.SetLabel(locale.name);
    // The loop variable only counts the iterations.
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        const LocaleConventions conventions(QString::fromLatin1(locale.name));
        SavingsFigures figures;
        const CalculationResult result = calculateSavings(entries, figures, conventions);
        QString text = savingsTableText(figures, conventions);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(savingsTableFirstUse)->DenseRange(0, 2);

} // namespace
