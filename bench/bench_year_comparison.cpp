// The year comparison over a long DATEN.DAT, and the first opening of its window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>

#include "base/Clock.h"
#include "comparison/YearComparisonWindow.h"
#include "evaluation/YearComparison.h"

using namespace lumetra;

namespace {

// Monthly shares shared by the fill and by the timed input.
constexpr std::array<double, 12> kShares = {2.6, 4.7, 8.1, 11.3, 13.4, 13.2, 13.6, 11.8, 8.9, 6.1, 3.4, 2.2};

// 100,000 lines from 1970 on, five a day, so that every line lands in a year column.
void fill(AppContext& context, int lines) {
    // `days` counts 1970-01-01 through 2024-05-19 inclusive. Line i falls on first + i%days, so
    // line `days` lands on 1970-01-01 again.
    const QDate first(1970, 1, 1);
    const int days = static_cast<int>(first.daysTo(QDate(2024, 5, 19))) + 1;
    for (int i = 0; i < lines; ++i) {
        const QDate day = first.addDays(i % days);
        const Date date{day.year(), day.month(), day.day()};
        context.yields.appendLine(formatDateId(date) + ";" + formatDate(date) + ";" + std::to_string(i % 40) +
                                  "," + std::to_string(i % 100));
    }
    // The window reads these settings from the context; the first benchmark copies them into its
    // input.
    context.evaluation.plantPower = 9.8;
    context.evaluation.monthlyPercentages = kShares;
    context.evaluation.averageYield = 950;
    context.evaluation.selectedYear = 2024;
}

void BM_YearComparison(benchmark::State& state) {
    // Today is fixed before filling and reset afterwards, so the year columns end at 2024 on every
    // run.
    Clock::setToday({2024, 5, 20});
    AppContext context;
    fill(context, static_cast<int>(state.range(0)));
    YearComparisonInput input;
    input.lines = &context.yields;
    input.plantPower = context.evaluation.plantPower;
    input.monthlyPercentages = kShares;
    input.averageYield = 950;
    input.today = Clock::today();
    // The input is assembled once outside the loop, so only compareYears is timed.
    for (auto _ : state) {
        YearComparison comparison = compareYears(input);
        benchmark::DoNotOptimize(comparison.years.data());
    }
    Clock::reset();
}

// Made, shown and painted: the window as "Jahre" first opens it.
void BM_YearComparisonWindowOpen(benchmark::State& state) {
    Clock::setToday({2024, 5, 20});
    AppContext context;
    fill(context, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new window in each iteration is built, shown and given one event pass, so its first
        // painting is timed along with construction. The window is destroyed at the end of each
        // iteration, and that teardown is timed too.
        YearComparisonWindow window(context);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.comparison().years.size());
    }
    Clock::reset();
}

}  // namespace

BENCHMARK(BM_YearComparison)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearComparisonWindowOpen)->Arg(100000)->Unit(benchmark::kMillisecond);
