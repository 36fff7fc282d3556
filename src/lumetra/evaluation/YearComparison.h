#pragma once
// Every stored year side by side: month yields per year, the year so far against earlier
// years' same period, and the plant's performance against the location's average over time.
// Plain values; the window, the printed table and the CSV file are made from them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/DelimitedLineList.h"
#include "base/Files.h"
#include "base/German.h"
#include "evaluation/EvaluationState.h"

namespace lumetra {

struct YearComparisonInput {
    const DelimitedLineList* lines = nullptr;  // id;Datum;Leistung, as DailyYieldList holds them
    double plantPower = 1.0;                   // kWp
    std::array<double, 12> monthlyPercentages{};
    int averageYield = 0;   // kWh per kWp and year of the chosen location
    int forecastYield = 0;  // PROGNOSE
    ReferenceMode referenceMode = ReferenceMode::Kwh1000;
    Date today;
};

// One month of one year, or one whole year.
struct ComparisonCell {
    double kwh = 0;
    int daysWithData = 0;     // days with at least one line
    int missingDays = 0;      // days already past without a line
    bool unfinished = false;  // the current month, or the current year
    bool future = false;      // a month after the current one: nothing to show
    double referenceKwh = 0;  // the main window's reference for the whole month (or year), for the plant
    double coveredReferenceKwh = 0;  // the same reference for the days with data only
};

enum class ComparisonUnit { Kwh, KwhPerKwp, Percent };

struct YearColumn {
    int year = 0;
    std::array<ComparisonCell, 12> months;
    ComparisonCell total;
};

struct YearToDate {
    int year = 0;
    double kwh = 0;
    int missingDays = 0;
    // False when the plant's first stored day lies after 1 January of that year: such a
    // period is shown but is no yardstick for later years.
    bool comparable = false;
    std::optional<double> ratio;  // to the mean of the earlier comparable years, 1 = equal
};

struct FullYear {
    int year = 0;
    double specificYield = 0;            // kWh per kWp
    std::optional<double> ratioPercent;  // to the location's average yield, over the days with data
};

struct PerformanceTrend {
    int years = 0;                        // full years with a ratio
    std::optional<double> slope;          // percentage points per year, from three years on
    std::optional<double> standardError;  // of the slope
};

struct YearComparison {
    std::vector<YearColumn> years;  // first stored year … this year
    std::vector<YearToDate> yearToDate;
    std::vector<FullYear> fullYears;
    PerformanceTrend trend;
    Date today;
    std::optional<Date> firstDay;  // the earliest stored day
    int unreadLines = 0;           // lines whose date or energy is no value; left out
    double plantPower = 1.0;
    bool averageKnown = false;  // a location with a yearly yield is chosen

    // nullptr when `year` has no column.
    const YearColumn* column(int year) const;
};

inline constexpr int kComparisonFirstYear = 1970;  // the main window's year range
inline constexpr int kComparisonLastYear = 2100;

YearComparison compareYears(const YearComparisonInput& input);

// A cell's figure in `unit`; none for a future month, and for a percentage without reference.
std::optional<double> cellValue(const ComparisonCell& cell, ComparisonUnit unit, double plantPower);

std::string cellText(const ComparisonCell& cell, ComparisonUnit unit, double plantPower);  // "" when none
std::string unitCaption(ComparisonUnit unit, ReferenceMode mode);
// "Leistung über die Jahre: -0,6 % pro Jahr (± 0,4)", or why there is no trend.
std::string trendSentence(const YearComparison& comparison);

// The table as report lines (fixed pitch) and as a CSV file a spreadsheet under German
// settings reads as numbers: one row per month and the year, one column per year. The report
// gives at most seven years side by side, so a line fits the page; more years follow below.
std::vector<std::string> comparisonReportLines(const YearComparison& comparison, ComparisonUnit unit,
                                               ReferenceMode mode);
std::string comparisonCsvBytes(const YearComparison& comparison, ComparisonUnit unit);
// Safe save; throws "Datei %s kann nicht erstellt werden", an old file stays whole.
void saveComparisonCsv(const Path& path, const YearComparison& comparison, ComparisonUnit unit);

}  // namespace lumetra
