/*
 * Runs checkYields over the demo plant's generated DATEN.DAT. The monthly shares, annual yield and
 * kWp are those of the demo location. The first test cuts the data at each 1st and 15th and
 * expects no finding on a healthy plant. The second plants three faults and expects exactly their
 * four texts.
 */
#include <gtest/gtest.h>

#include "DemoPlant.h"
#include "base/Cp1252.h"
#include "data/LocationTable.h"
#include "support/TempDir.h"
#include "watch/YieldWatch.h"

using namespace lumetra;

namespace {

// The demo's location, "Deutschland (Mittel)", and its plant of 9,8 kWp.
constexpr std::array<double, 12> kShares = {2.2, 3.8, 7.1, 11.1, 14.5, 15.1, 15.3, 13.0, 8.6, 5.3, 2.4, 1.6};
// Annual yield in kWh per kWp. A month's reference is yield × share % × kWp, so September gives
// 1000 × 8,6 % × 9,8 = 842,8 kWh and June 1479,8 kWh.
constexpr int kAverageYield = 1000;
constexpr double kKwp = 9.8;

std::vector<Finding> check(const DailyYieldList& yields, Date today) {
    return checkYields(WatchInput{yields, kShares, kAverageYield, kKwp, today});
}

// The temp directory is removed on return. The yields are already in memory by then.
DailyYieldList demoYields(Date today) {
    test::TempDir dir;
    demo::makeDemoPlant(dir.path(), LUMETRA_DEMO_SOURCE_DIR, today);
    DailyYieldList yields;
    yields.loadFromFile(dir.path() + "/DATA/DATEN.DAT");
    return yields;
}

// Every cut is checked except January 2019 and the days after 13.12.2026, the day the demo is made
// for.
TEST(DemoPlantWatch, AHealthyDemoPlantGivesNoFindingWhateverTheDay) {
    const DailyYieldList yields = demoYields({2026, 12, 13});
    for (int year = 2019; year <= 2026; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day : {1, 15}) {
                if ((year == 2019 && month == 1) || (year == 2026 && month == 12 && day > 13)) continue;
                DailyYieldList upToYesterday;
                const std::string end = formatDateId({year, month, day});
                for (const std::string& line : yields.lines())
                    if (line.substr(0, 8) < end) upToYesterday.appendLine(line);
                const std::vector<Finding> found = check(upToYesterday, {year, month, day});
                EXPECT_TRUE(found.empty()) << formatDate({year, month, day}) << ": "
                                           << (found.empty() ? "" : utf8FromCp1252(found[0].text()));
            }
}

// Findings come newest first. Halving September gives 30 × 14,05 = 421,5 kWh, 50 % of 842,8. The
// 21 dead June days are held against 21 × 1479,8 / 30 = 1035,9 kWh. The 20 deleted March days are
// a gap, not dead days.
TEST(DemoPlantWatch, PlantedFaultsAreFound) {
    DailyYieldList yields = demoYields({2026, 12, 13});
    DailyYieldList faulty;
    for (const std::string& line : yields.lines()) {
        const std::string id = line.substr(0, 8);
        if (id >= "20250602" && id <= "20250622")  // three weeks of a blown fuse
            faulty.appendLine(withLineField(line, 2, "0"));
        else if (id.substr(0, 6) == "202409")  // half the modules off: 8,6 % of 9800 kWh, halved
            faulty.appendLine(withLineField(line, 2, "14,05"));
        else if (id >= "20230305" && id <= "20230324")  // the logger off for 20 days
            continue;
        else
            faulty.appendLine(line);
    }
    std::vector<std::string> texts;
    for (const Finding& f : check(faulty, {2026, 12, 13})) texts.push_back(utf8FromCp1252(f.text()));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Juni 2025: 407,8 kWh, nur 28 % der Referenz (1479,8 kWh)",
                         "02.06.–22.06.2025: 21 Tage ohne Ertrag (erwartet 1035,9 kWh)",
                         "September 2024: 421,5 kWh, nur 50 % der Referenz (842,8 kWh)",
                         "05.03.–24.03.2023: 20 Tage ohne Eintrag",
                     }));
}

}  // namespace
