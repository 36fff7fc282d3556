// Every check of the yield watchdog over a long DATEN.DAT ending yesterday.
#include <benchmark/benchmark.h>

#include <QDate>

#include "watch/YieldWatch.h"

using namespace lumetra;

namespace {

// Fills `range(0)` daily lines ending 19.05.2024. The integer part 10 + i%40 keeps every day's
// yield between 10 and 49.
void BM_YieldWatch(benchmark::State& state) {
    DailyYieldList yields;
    QDate day = QDate(2024, 5, 19).addDays(1 - state.range(0));
    for (int i = 0; i < state.range(0); ++i, day = day.addDays(1)) {
        const Date date{day.year(), day.month(), day.day()};
        yields.appendLine(formatDateId(date) + ";" + formatDate(date) + ";" + std::to_string(10 + i % 40) +
                          "," + std::to_string(i % 100));
    }
    // Twelve monthly shares that add up to 100. The yield list is built once, and only checkYields
    // is timed.
    const std::array<double, 12> shares = {2.2, 3.8, 7.1, 11.1, 14.5, 15.1, 15.3, 13.0, 8.6, 5.3, 2.4, 1.6};
    for (auto _ : state) {
        std::vector<Finding> found = checkYields(WatchInput{yields, shares, 1000, 9.8, {2024, 5, 20}});
        benchmark::DoNotOptimize(found.data());
    }
}

}  // namespace

BENCHMARK(BM_YieldWatch)->Arg(100000)->Unit(benchmark::kMillisecond);
