// Time of one full Calculate and one full Cost Recovery: six entry texts in,
// the text of the results panel out.
#include "result_texts.h"
#include "savings_calculation.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QString>

namespace {

SavingsEntries sampleEntries(const QLocale &locale)
{
    // 150,000 BTU/h, $30, 85 %, 16 h, 250 days, cost 50,000: a yearly figure
    // with every digit in use.
    return {locale.toString(150000), QStringLiteral("30"), QStringLiteral("85"),
            QStringLiteral("16"), QStringLiteral("250"), locale.toString(50000)};
}

QLocale benchLocale(const benchmark::State &state)
{
    static const char *const names[] = {"en_US", "de_DE", "ar_EG"};
    return QLocale(QString::fromLatin1(names[state.range(0)]));
}

void savingsTable(benchmark::State &state)
{
    const QLocale locale = benchLocale(state);
    const SavingsEntries entries = sampleEntries(locale);
    state.SetLabel(locale.name().toStdString());
    for (auto _ : state) {
        SavingsFigures figures;
        const CalculationResult result = calculateSavings(entries, figures, locale);
        QString text = savingsTableText(figures, locale);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(savingsTable)->DenseRange(0, 2);

void payback(benchmark::State &state)
{
    const QLocale locale = benchLocale(state);
    const SavingsEntries entries = sampleEntries(locale);
    state.SetLabel(locale.name().toStdString());
    for (auto _ : state) {
        SavingsFigures figures;
        const CalculationResult result = calculatePayback(entries, figures, locale);
        QString text = paybackText(figures.paybackYears, locale);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(payback)->DenseRange(0, 2);

// The same Calculate when the caller builds the system locale each time.
void savingsTableSystemLocalePerCall(benchmark::State &state)
{
    const SavingsEntries entries = sampleEntries(QLocale::system());
    for (auto _ : state) {
        const QLocale locale = QLocale::system();
        SavingsFigures figures;
        const CalculationResult result = calculateSavings(entries, figures, locale);
        QString text = savingsTableText(figures, locale);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(savingsTableSystemLocalePerCall);

} // namespace
