/*
 * Builds a plant of daily yield lines from 1 January 2020 to 14 June 2023 and checks compareYears
 * against totals the fixture adds up while it writes those lines. The plant has known gaps and
 * three lines the comparison must not place. Each day yields the location's average times a
 * per-year factor, so every percent, year-to-date ratio and trend value has a worked expectation.
 * Plant::list() loads the lines into a DelimitedLineList, and inputFor() packs them with fixed
 * power, shares, average and today into a YearComparisonInput. Further cases cover reference
 * modes, a plant started in spring, no data at all and the CSV export.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/Cp1252.h"
#include "base/DelimitedLineList.h"
#include "base/German.h"
#include "evaluation/YearComparison.h"

using namespace lumetra;

namespace {

// Monthly shares of the yearly yield in percent. They add up to 100, so twelve full months of
// dailyYield give exactly factor × 950 × 9.8 kWh.
constexpr std::array<double, 12> kShares = {2, 4, 7, 10, 12, 13, 13, 12, 10, 8, 5, 4};
constexpr double kPower = 9.8;
constexpr int kAverage = 950;
// Today is itself a gap day, so the current year's data runs to 14 June. That makes June 2023 an
// unfinished month with 14 past days.
constexpr Date kToday{2023, 6, 15};

// Each day yields exactly the location's average for that day, times the year's factor:
// every ratio to the average is then the factor, whatever days are missing.
const std::map<int, double> kFactors = {{2020, 1.00}, {2021, 0.98}, {2022, 0.97}, {2023, 1.02}};

// Three kinds of gap: three days inside the year-to-date window (May 2021), a whole month outside
// it that leaves a cell with no data (November 2022), and everything from today on.
bool isGap(const Date& d) {
    return (d.year == 2021 && d.month == 5 && d.day >= 10 && d.day <= 12) ||    // three days in May
           (d.year == 2022 && d.month == 11) ||                                 // a whole November
           (d.year == 2023 && (d.month > 6 || (d.month == 6 && d.day >= 15)));  // not yet
}

// The daily yields of a month add up to that month's share of the year at the plant's power.
// Example for May 2021: 0.98 × 950 × 12 / 100 × 9.8 / 31 ≈ 35.32 kWh a day, about 1094.86 kWh for
// the whole month.
double dailyYield(const Date& d) {
    return kFactors.at(d.year) * kAverage * kShares[static_cast<std::size_t>(d.month - 1)] / 100.0 * kPower /
           daysInMonth(d.year, d.month);
}

// Three stored years from 1 January 2020 (a leap year) with gaps, and this year up to yesterday.
struct Plant {
    // Lines of the form 'date id;date;kWh' with six decimals, in calendar order, followed by three
    // lines the comparison must not place.
    std::vector<std::string> lines;
    // Expected figures come from the same loop that writes the lines. A month with no lines gets
    // no entry, and the tests read that as 0.
    std::map<std::pair<int, int>, double> monthKwh;
    std::map<std::pair<int, int>, int> monthDays;
    std::map<int, double> yearToDate;  // 1 January … 15 June

    // The lines as the program holds them, in this order.
    const DelimitedLineList& list() const {
        // Reloaded on each call, so edits to lines made after construction still reach the
        // comparison; the spring test relies on this. The returned reference stays valid as long
        // as the Plant does.
        listed.loadFromBytes(joinLines(lines));
        return listed;
    }
    // Unsorted keeps the lines in the order they were pushed.
    mutable DelimitedLineList listed{DelimitedLineList::Order::Unsorted};

    Plant() {
        for (int y = 2020; y <= 2023; ++y)
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= daysInMonth(y, m); ++d) {
                    const Date date{y, m, d};
                    if (isGap(date)) continue;
                    const double kwh = dailyYield(date);
                    lines.push_back(formatDateId(date) + ";" + formatDate(date) + ";" +
                                    formatDecimal(kwh, 6));
                    monthKwh[{y, m}] += kwh;
                    ++monthDays[{y, m}];
                    // This also counts 15 June. For 2023 that day is a gap, so the current year's
                    // window ends on 14 June while earlier years end on 15 June.
                    if (m < 6 || (m == 6 && d <= 15)) yearToDate[y] += kwh;
                }
        lines.push_back("20230000;32.13.2023;5,0");  // no date: left out and counted
        // An unreadable yield. Together with the line above it makes the two unreadLines; the 2024
        // line below is not counted.
        lines.push_back("20230301;01.03.2023;kaputt");
        lines.push_back("20240101;01.01.2024;7,5");  // after this year: no column
    }
};

// lines points into the plant's member, so the plant must outlive the returned input. The forecast
// of 900 matters only in Prognose mode.
YearComparisonInput inputFor(const Plant& plant, ReferenceMode mode = ReferenceMode::Durchschnitt) {
    YearComparisonInput input;
    input.lines = &plant.list();
    input.plantPower = kPower;
    input.monthlyPercentages = kShares;
    input.averageYield = kAverage;
    input.forecastYield = 900;
    input.referenceMode = mode;
    input.today = kToday;
    return input;
}

TEST(YearComparison, EveryCellOfThreeYearsWithGapsAndAHalfDoneYear) {
    const Plant plant;
    const YearComparison c = compareYears(inputFor(plant));
    // The 2024 line adds no column and is not counted as unreadable, hence four columns and two
    // unread lines.
    ASSERT_EQ(c.years.size(), 4u);
    EXPECT_EQ(c.years.front().year, 2020);
    EXPECT_EQ(c.years.back().year, 2023);
    EXPECT_EQ(c.unreadLines, 2);
    ASSERT_TRUE(c.firstDay);
    EXPECT_EQ(*c.firstDay, (Date{2020, 1, 1}));

    for (const YearColumn& column : c.years) {
        double yearKwh = 0;
        int yearMissing = 0;
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(std::to_string(m) + "." + std::to_string(column.year));
            const ComparisonCell& cell = column.months[static_cast<std::size_t>(m - 1)];
            const double kwh =
                plant.monthKwh.count({column.year, m}) ? plant.monthKwh.at({column.year, m}) : 0.0;
            const int days =
                plant.monthDays.count({column.year, m}) ? plant.monthDays.at({column.year, m}) : 0;
            // June 2023 has 14 past days, all with data, so it is unfinished yet misses nothing.
            // November 2022 has 30 past days and none with data.
            const bool future = column.year == 2023 && m > 6;
            const int past = future ? 0 : column.year == 2023 && m == 6 ? 14 : daysInMonth(column.year, m);
            EXPECT_EQ(cell.future, future);
            EXPECT_EQ(cell.unfinished, column.year == 2023 && m == 6);
            EXPECT_EQ(cell.daysWithData, days);
            EXPECT_EQ(cell.missingDays, past - days);
            yearKwh += kwh;
            yearMissing += past - days;
            // cellValue gives no value for future months in any unit, nor a Percent for a month
            // without data.
            const auto value = [&](ComparisonUnit unit) { return cellValue(cell, unit, kPower); };
            if (future) {
                EXPECT_FALSE(value(ComparisonUnit::Kwh));
                EXPECT_FALSE(value(ComparisonUnit::Percent));
                continue;
            }
            EXPECT_NEAR(*value(ComparisonUnit::Kwh), kwh, 0.01);
            EXPECT_NEAR(*value(ComparisonUnit::KwhPerKwp), kwh / kPower, 0.01);
            // The expected percent equals the year's factor even for May 2021 with its three gaps.
            // So the reference must be set against the days that have data.
            if (days == 0)
                EXPECT_FALSE(value(ComparisonUnit::Percent));  // nothing to set against the reference
            else
                EXPECT_NEAR(*value(ComparisonUnit::Percent), kFactors.at(column.year) * 100.0, 0.01);
        }
        EXPECT_NEAR(column.total.kwh, yearKwh, 0.01);
        EXPECT_EQ(column.total.missingDays, yearMissing);
        EXPECT_EQ(column.total.unfinished, column.year == 2023);
        // The year total's percent also equals the factor, both for 2022 without November and for
        // the half-done 2023.
        EXPECT_NEAR(*cellValue(column.total, ComparisonUnit::Percent, kPower),
                    kFactors.at(column.year) * 100.0, 0.01);
    }
    // The leap day counts: February 2020 has all 29 days.
    EXPECT_EQ(c.years[0].months[1].daysWithData, 29);
    EXPECT_EQ(c.years[0].months[1].missingDays, 0);
}

TEST(YearComparison, PercentFollowsTheMainWindowsReferenceMode) {
    const Plant plant;
    struct Case {
        ReferenceMode mode;
        double yearly;
    };
    for (const Case& k : {Case{ReferenceMode::Kwh1000, 1000}, Case{ReferenceMode::Prognose, 900},
                          Case{ReferenceMode::Durchschnitt, 950}}) {
        const YearComparison c = compareYears(inputFor(plant, k.mode));
        const ComparisonCell& may2021 = c.column(2021)->months[4];
        // referenceKwh is the whole month's reference whatever days are missing, e.g. 1000 × 0.12
        // × 9.8 = 1176 kWh in Kwh1000 mode.
        EXPECT_NEAR(may2021.referenceKwh, k.yearly * 0.12 * kPower, 1e-9);
        // Worked values: 0.98 × 950 / 900 × 100 ≈ 103.44 % in Prognose, 93.1 % in Kwh1000 and 98 %
        // in Durchschnitt.
        EXPECT_NEAR(*cellValue(may2021, ComparisonUnit::Percent, kPower), 0.98 * 950 / k.yearly * 100, 0.01);
    }
    // A forecast of 0 in Prognose mode leaves no reference, so there is no percent even for the
    // complete January 2020.
    YearComparisonInput noForecast = inputFor(plant, ReferenceMode::Prognose);
    noForecast.forecastYield = 0;
    EXPECT_FALSE(cellValue(compareYears(noForecast).years[0].months[0], ComparisonUnit::Percent, kPower));
}

TEST(YearComparison, YearToDateAgainstTheMeanOfEarlierYears) {
    const Plant plant;
    const YearComparison c = compareYears(inputFor(plant));
    ASSERT_EQ(c.yearToDate.size(), 4u);
    const double y20 = plant.yearToDate.at(2020), y21 = plant.yearToDate.at(2021),
                 y22 = plant.yearToDate.at(2022), y23 = plant.yearToDate.at(2023);
    // Each year's window is compared with the mean of all earlier years' windows, e.g. 2023
    // against (y20 + y21 + y22) / 3. Index 0 is unused because 2020 has no earlier year.
    const double expectedRatio[] = {0, y21 / y20, y22 / ((y20 + y21) / 2), y23 / ((y20 + y21 + y22) / 3)};
    // Only 2021 misses days in the window (10 to 12 May); November 2022 lies after 15 June.
    const int expectedMissing[] = {0, 3, 0, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        const YearToDate& line = c.yearToDate[i];
        SCOPED_TRACE(line.year);
        EXPECT_EQ(line.year, 2020 + static_cast<int>(i));
        EXPECT_NEAR(line.kwh, plant.yearToDate.at(line.year), 0.01);
        EXPECT_EQ(line.missingDays, expectedMissing[i]);
        EXPECT_TRUE(line.comparable);
        if (i == 0)
            EXPECT_FALSE(line.ratio);
        else
            EXPECT_NEAR(*line.ratio, expectedRatio[i], 0.0001);
    }
}

TEST(YearComparison, APlantStartedInSpringIsNoYardstickForItsFirstYear) {
    Plant plant;
    // Date ids are YYYYMMDD, so a lexical compare of the first six characters drops every day
    // before April 2020. The 20230000 and 2024 lines stay.
    std::erase_if(plant.lines, [](const std::string& line) { return line.compare(0, 6, "202004") < 0; });
    const YearComparison c = compareYears(inputFor(plant));
    EXPECT_EQ(*c.firstDay, (Date{2020, 4, 1}));
    // 2020 starts on 1 April, so its window from 1 January is not comparable, and 2021 is left
    // with no comparable earlier year.
    EXPECT_FALSE(c.yearToDate[0].comparable);
    EXPECT_FALSE(c.yearToDate[1].ratio);  // nothing earlier to compare with
    // 2022 is compared with 2021 alone. plant.yearToDate still holds the full 2020 sum, but it is
    // not used here.
    EXPECT_NEAR(*c.yearToDate[2].ratio, plant.yearToDate.at(2022) / plant.yearToDate.at(2021), 0.0001);
    ASSERT_EQ(c.fullYears.size(), 2u);  // 2021 and 2022; too few for a trend
    EXPECT_EQ(c.fullYears[0].year, 2021);
    EXPECT_FALSE(c.trend.slope);
    EXPECT_EQ(utf8FromCp1252(trendSentence(c)),
              "Leistung über die Jahre: zu wenige volle Jahre (2, mindestens 3) für einen Trend.");
}

TEST(YearComparison, PerformanceTrendWithItsStandardError) {
    const Plant plant;
    const YearComparison c = compareYears(inputFor(plant));
    // Full years are 2020 to 2022: the missing November still leaves 2022 a full year, while 2023
    // is unfinished.
    ASSERT_EQ(c.fullYears.size(), 3u);
    const double ratios[] = {100, 98, 97};
    for (std::size_t i = 0; i < 3; ++i) {
        const FullYear& y = c.fullYears[i];
        EXPECT_EQ(y.year, 2020 + static_cast<int>(i));
        EXPECT_NEAR(y.specificYield, c.years[i].total.kwh / kPower, 0.01);
        // ratioPercent is the factor × 100 even for 2022, so the missing month does not lower it.
        EXPECT_NEAR(*y.ratioPercent, ratios[i], 0.01);
    }
    // Ratios 100, 98, 97 over three years: slope -1,5, residuals 1/6, -1/3, 1/6.
    EXPECT_EQ(c.trend.years, 3);
    EXPECT_NEAR(*c.trend.slope, -1.5, 0.01);
    // Residuals squared give 1/36 + 1/9 + 1/36 = 1/6 over n − 2 = 1 degree of freedom. Dividing by
    // Σ(x − x̄)² = 2 and taking the root gives √(1/12) ≈ 0.289, printed as ± 0,3.
    EXPECT_NEAR(*c.trend.standardError, std::sqrt(1.0 / 12.0), 0.01);
    // trendSentence returns CP1252 bytes, so the ü and ± are compared after conversion to UTF-8.
    EXPECT_EQ(utf8FromCp1252(trendSentence(c)), "Leistung über die Jahre: -1,5 % pro Jahr (± 0,3)");

    YearComparisonInput noLocation = inputFor(plant);
    // Without the location's average yield, no full year gets a ratio, and the sentence says so
    // instead of giving a trend.
    noLocation.averageYield = 0;
    const YearComparison without = compareYears(noLocation);
    EXPECT_FALSE(without.fullYears[0].ratioPercent);
    EXPECT_EQ(utf8FromCp1252(trendSentence(without)),
              "Leistung über die Jahre: ohne Durchschnittsertrag des Standorts kein Vergleich.");
}

TEST(YearComparison, NoDataGivesThisYearAlone) {
    const DelimitedLineList none;
    YearComparisonInput input;
    input.lines = &none;
    input.today = kToday;
    const YearComparison c = compareYears(input);
    // With no lines at all the comparison still shows today's year; its January counts 31 missing
    // days.
    ASSERT_EQ(c.years.size(), 1u);
    EXPECT_EQ(c.years[0].year, 2023);
    EXPECT_EQ(c.years[0].months[0].missingDays, 31);
    EXPECT_FALSE(c.firstDay);
    EXPECT_TRUE(c.fullYears.empty());
}

TEST(YearComparison, TextsAndCsvUseTheDecimalComma) {
    EXPECT_EQ(formatDecimal(1234.56, 1), "1234,6");
    // Rounding to 0,0 drops the minus sign, while −1,25 keeps it.
    EXPECT_EQ(formatDecimal(-0.04, 1), "0,0");
    EXPECT_EQ(formatDecimal(-1.25, 2), "-1,25");

    const Plant plant;
    const YearComparison c = compareYears(inputFor(plant));
    const std::vector<std::string> rows = splitLines(comparisonCsvBytes(c, ComparisonUnit::Kwh));
    // One header row, twelve month rows and the Jahr total row.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0], "Monat (kWh);2020;2021;2022;2023");
    EXPECT_EQ(lineField(rows[1], 0), "Januar");
    // Each cell is the month's kWh with two decimals and a decimal comma.
    EXPECT_EQ(lineField(rows[1], 1), formatDecimal(c.years[0].months[0].kwh, 2));
    EXPECT_EQ(lineField(rows[12], 4), "");  // December of this year: nothing yet
    EXPECT_EQ(lineField(rows[13], 0), "Jahr");
}

}  // namespace
