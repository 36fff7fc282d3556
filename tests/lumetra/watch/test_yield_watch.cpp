/*
 * Unit tests for checkYields on synthetic lists with equal monthly shares, so every month's
 * reference is 100 kWh on 1 kWp. The helpers convert Date to std::chrono days for calendar
 * arithmetic and fill a list day by day from a callback. They also format energies with a decimal
 * comma. The tests cover gap runs, dead-day runs with seasonal thresholds, weak months, sudden
 * drops, keys that stay stable and unreadable lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "base/Cp1252.h"
#include "watch/YieldWatch.h"

using namespace lumetra;

namespace {

// Equal shares make every day's reference easy to compute: 1200 kWh/kWp a year on 1 kWp is
// 100 kWh a month.
constexpr std::array<double, 12> kEqual = {100.0 / 12, 100.0 / 12, 100.0 / 12, 100.0 / 12,
                                           100.0 / 12, 100.0 / 12, 100.0 / 12, 100.0 / 12,
                                           100.0 / 12, 100.0 / 12, 100.0 / 12, 100.0 / 12};

// sys_days arithmetic handles month ends and the leap day, which the run lengths below rely on.
std::chrono::sys_days days(const Date& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year}, std::chrono::month{unsigned(d.month)},
                                       std::chrono::day{unsigned(d.day)}};
}

Date date(std::chrono::sys_days d) {
    const std::chrono::year_month_day ymd{d};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

// Truncates to two decimals rather than rounding. 3.3 gives "3.300000", then "3.30", then "3,30".
// 100/31 gives "3,22", so filled months can fall slightly short of their exact total.
std::string energyText(double e) {
    std::string s = std::to_string(e);
    s = s.substr(0, s.find('.') + 3);
    s[s.find('.')] = ',';
    return s;
}

// Every day from `first` to `last` with the yield `energy(day)`; std::nullopt leaves it out.
void fill(DailyYieldList& list, Date first, Date last,
          const std::function<std::optional<double>(Date)>& energy) {
    // Both ends are inclusive.
    for (auto d = days(first); d <= days(last); d += std::chrono::days{1}) {
        const Date day = date(d);
        if (auto e = energy(day))
            list.addSorted(formatDateId(day) + ";" + formatDate(day) + ";" + energyText(*e));
    }
}

// averageYield 0 is used where only gaps and dead days matter. With it, a dead-day text has no
// expected figure (compare the demo's "(erwartet …)").
std::vector<Finding> check(const DailyYieldList& list, Date today, int averageYield = 1200) {
    return checkYields(WatchInput{list, kEqual, averageYield, 1.0, today});
}

std::vector<std::string> texts(const std::vector<Finding>& found) {
    std::vector<std::string> out;
    for (const Finding& f : found) out.push_back(utf8FromCp1252(f.text()));
    return out;
}

// About 3,3 kWh a day: each month near its reference of 100 kWh.
std::optional<double> normal(Date) { return 3.3; }

// Monthly totals run from 29 × 3,3 = 95,7 to 31 × 3,3 = 102,3 kWh, all well above 60 % of 100.
TEST(YieldWatch, AGapFreePlantAtItsReferenceGivesNothing) {
    DailyYieldList list;
    fill(list, {2023, 1, 1}, {2024, 6, 19}, normal);
    EXPECT_TRUE(check(list, {2024, 6, 20}).empty());
}

// The fill ends at 17.06., so the run up to yesterday, 19.06., is told as well. Runs are listed
// newest first.
TEST(YieldWatch, FindsGapsAsRunsUpToYesterday) {
    DailyYieldList list;
    fill(list, {2024, 5, 1}, {2024, 6, 17}, [](Date d) -> std::optional<double> {
        if (d.month == 5 && d.day >= 10 && d.day <= 12) return std::nullopt;
        if (d.month == 5 && d.day == 20) return std::nullopt;
        return 3.3;
    });
    // 18.06. and 19.06. are not there yet; today (20.06.) is not asked for.
    EXPECT_EQ(
        texts(check(list, {2024, 6, 20}, 0)),
        (std::vector<std::string>{"18.06.–19.06.2024: 2 Tage ohne Eintrag", "20.05.2024: 1 Tag ohne Eintrag",
                                  "10.05.–12.05.2024: 3 Tage ohne Eintrag"}));
}

// The data stops at 30.12. with today 31.12., so no gap finding interferes. A run crossing from
// February into March is found only once three of its days fall in March. A fifteen-day run across
// the leap day is found.
TEST(YieldWatch, DeadRunsCountFromThreeDaysInSummerAndOverFourteenInWinter) {
    struct Case {
        const char* name;
        Date first;
        int length;
        bool found;
    };
    const Case cases[] = {
        {"two summer days", {2024, 6, 7}, 2, false},
        {"three summer days", {2024, 6, 7}, 3, true},
        {"leap day to 2 March", {2024, 2, 29}, 3, false},  // only two of them in March
        {"leap day to 3 March", {2024, 2, 29}, 4, true},
        {"fourteen winter days", {2024, 1, 10}, 14, false},
        {"fifteen winter days", {2024, 1, 10}, 15, true},
        {"a run over the leap day", {2024, 2, 20}, 15, true},
    };
    for (const Case& c : cases) {
        DailyYieldList list;
        // length 3 from 29.02. ends on 02.03., because the leap day is counted.
        const Date last = date(days(c.first) + std::chrono::days{c.length - 1});
        fill(list, {2024, 1, 1}, {2024, 12, 30}, [&](Date d) -> std::optional<double> {
            return days(d) >= days(c.first) && days(d) <= days(last) ? 0.0 : 3.3;
        });
        std::vector<Finding> found = check(list, {2024, 12, 31}, 0);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.name;
        if (c.found && found.size() == 1) {
            EXPECT_EQ(found[0].kind, FindingKind::DeadDays) << c.name;
            EXPECT_EQ(found[0].first, c.first) << c.name;
            EXPECT_EQ(found[0].last, last) << c.name;
        }
    }
    // The sentence of the example, with what the days should have given.
    DailyYieldList list;
    fill(list, {2026, 6, 1}, {2026, 6, 30},
         [](Date d) -> std::optional<double> { return d.day >= 7 && d.day <= 19 ? 0.0 : 3.3; });
    // The output has no "(erwartet …)" part, because averageYield is 0 here.
    EXPECT_EQ(texts(check(list, {2026, 7, 1}, 0)),
              (std::vector<std::string>{"07.06.–19.06.2026: 13 Tage ohne Ertrag"}));
}

// April is built as day 1 = total − 29 plus 29 days of 1,0, so its sum is exactly the total. 59,9
// is printed as "nur 60 %", so the percentage is rounded while the test itself is strictly below
// 60 kWh.
TEST(YieldWatch, AMonthBelowSixtyPercentOfItsReferenceIsWeak) {
    struct Case {
        double monthTotal;
        bool weak;
    };
    // Reference of every month: 1200 × 1/12 × 1 kWp = 100 kWh; 60 % is 60 kWh.
    for (const Case& c : {Case{60.0, false}, Case{59.9, true}, Case{100.0, false}}) {
        DailyYieldList list;
        fill(list, {2024, 3, 1}, {2024, 5, 31}, [&](Date d) -> std::optional<double> {
            if (d.month != 4) return 100.0 / daysInMonth(d.year, d.month);
            return d.day == 1 ? c.monthTotal - 29 * 1.0 : 1.0;
        });
        // With today 01.06., May is complete. March and May stay near 100 kWh and are not weak.
        std::vector<Finding> found = check(list, {2024, 6, 1});
        ASSERT_EQ(found.size(), c.weak ? 1u : 0u) << c.monthTotal;
        if (c.weak) {
            EXPECT_EQ(found[0].kind, FindingKind::WeakMonth);
            EXPECT_NEAR(found[0].figure, c.monthTotal, 1e-9);
            EXPECT_NEAR(found[0].reference, 100.0, 1e-9);
            EXPECT_EQ(utf8FromCp1252(found[0].text()),
                      "April 2024: 59,9 kWh, nur 60 % der Referenz (100,0 kWh)");
        }
    }
}

// May is fully dated except for its missing 3rd. At 0,5 kWh a day it totals 15 kWh, yet it gives
// no weak finding. The partial April and the running June are not judged either.
TEST(YieldWatch, OnlyCompleteMonthsAreJudged) {
    DailyYieldList list;
    // Starts mid-month and this month is still running: neither is judged, only the gap is told.
    fill(list, {2024, 4, 15}, {2024, 6, 19}, [](Date d) -> std::optional<double> {
        if (d.month == 5 && d.day == 3) return std::nullopt;
        return d.month == 5 ? 0.5 : 3.3;
    });
    std::vector<Finding> found = check(list, {2024, 6, 20});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, FindingKind::MissingDays);
}

// Fourteen days of 1,0 give 14 kWh against 14 × 100/30 = 46,67 kWh. A June of 1,5 a day a year
// before is also below half the reference, so the drop is not reported.
TEST(YieldWatch, ASuddenDropIsHeldAgainstTheReferenceAndTheYearBefore) {
    struct Case {
        const char* name;
        double lastDays;    // kWh a day in the last 14 days
        double yearBefore;  // kWh a day a year before; < 0: those days are missing
        bool found;
    };
    // The reference of a June day is 100/30 kWh; half of it is 1,67 kWh.
    const Case cases[] = {
        {"below both", 1.0, 3.3, true},
        {"below the reference, a poor June a year before too", 1.0, 1.5, false},
        {"below the reference, no year before", 1.0, -1, true},
        {"at the reference", 3.3, 3.3, false},
    };
    for (const Case& c : cases) {
        DailyYieldList list;
        fill(list, {2023, 6, 1}, {2024, 6, 19}, [&](Date d) -> std::optional<double> {
            if (d.year == 2024 && d.month == 6 && d.day >= 6) return c.lastDays;
            if (d.year == 2023 && d.month == 6) {
                if (c.yearBefore < 0) return d.day >= 6 && d.day <= 19 ? 3.3 : 3.3;
                return d.day >= 6 && d.day <= 19 ? c.yearBefore : 3.3;
            }
            return 3.3;
        });
        // Removing from the back keeps the remaining indices valid, and leaves the data starting
        // on 01.07.2023.
        if (c.yearBefore < 0)  // the data starts after the same days a year before
            for (int k = list.count() - 1; k >= 0; --k)
                if (list.line(k).substr(0, 6) == "202306") list.remove(k);
        // Only SuddenDrop findings are compared. Other kinds the same data may give are ignored
        // here.
        std::vector<Finding> found;
        for (const Finding& f : check(list, {2024, 6, 20}))
            if (f.kind == FindingKind::SuddenDrop) found.push_back(f);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u) << c.name;
        if (c.found) {
            EXPECT_EQ(found[0].first, (Date{2024, 6, 6})) << c.name;
            EXPECT_EQ(found[0].last, (Date{2024, 6, 19})) << c.name;
            EXPECT_NEAR(found[0].figure, 14 * c.lastDays, 1e-9) << c.name;
            EXPECT_NEAR(found[0].reference, 14 * 100.0 / 30, 1e-9) << c.name;
        }
    }
}

// The data ends on 09.06. On 13.06. the gap is 10.06.–12.06., and on 20.06. it is 10.06.–19.06.
// Its last day moves while its key stays equal.
TEST(YieldWatch, KeysStayWhileAFindingGrows) {
    DailyYieldList list;
    fill(list, {2024, 6, 1}, {2024, 6, 9}, normal);
    const std::vector<Finding> before = check(list, {2024, 6, 13}, 0);
    const std::vector<Finding> after = check(list, {2024, 6, 20}, 0);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(before[0].last, after[0].last);
    EXPECT_EQ(before[0].key(), after[0].key());
}

// A second line for 10.06. carries an unreadable yield, and another line has an unreadable date
// id. Neither causes a finding.
TEST(YieldWatch, UnreadableLinesArePassedOver) {
    DailyYieldList list;
    fill(list, {2024, 6, 1}, {2024, 6, 19}, normal);
    list.addSorted("20240610;10.06.2024;kaputt");
    list.addSorted("x;1.6.2024;3,3");
    EXPECT_TRUE(check(list, {2024, 6, 20}).empty());
}

}  // namespace
