#pragma once
// The watchdog's checks over the daily yields: days without a line, runs of days without
// yield, months far below their reference and a sudden drop of the last days. Plain logic:
// the window shows the findings, the settings give the thresholds.
#include <array>
#include <string>
#include <vector>

#include "base/German.h"
#include "data/DailyYieldList.h"

namespace lumetra {

struct WatchThresholds {
    int deadDaysSummer = 3;        // a run of 0 kWh from March to October counts from this length
    int deadDaysWinter = 14;       // in winter only a longer run counts (snow covers plants)
    double weakMonthPercent = 60;  // a complete month below this share of its reference
    double dropPercent = 50;       // the last days together below this share …
    int dropDays = 14;             // … of their reference and of the same days a year before
};

enum class FindingKind { MissingDays, DeadDays, WeakMonth, SuddenDrop };

struct Finding {
    FindingKind kind = FindingKind::MissingDays;
    Date first;
    Date last;
    double figure = 0;       // kWh (missing days: the number of days)
    double reference = 0;    // kWh held against; 0 where there is none
    double yearBefore = -1;  // the drop's same days a year before, -1 when they are not all there

    // Stays the same while the finding grows (a gap or dead run that goes on), so a finding
    // marked as done stays hidden.
    std::string key() const;
    // German sentence, Windows-1252: "07.06.–19.06.2026: 13 Tage ohne Ertrag".
    std::string text() const;
    friend bool operator==(const Finding&, const Finding&) = default;
};

struct WatchInput {
    const DailyYieldList& yields;
    std::array<double, 12> monthlyPercentages{};  // the location's shares, %
    int averageYield = 0;                         // kWh per kWp and year; 0: no location yet
    double plantPower = 1.0;                      // kWp
    Date today;
};

// Every finding, newest first (by last day, then first day). Lines whose date or energy
// cannot be read are passed over: the evaluation reports them.
std::vector<Finding> checkYields(const WatchInput& input, const WatchThresholds& thresholds = {});

}  // namespace lumetra
