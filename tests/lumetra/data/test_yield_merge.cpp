/*
 * Checks the plausibility of a day's energy text against the plant's KWP, whose daily bound is KWP
 * × 24 kWh. It also checks mergeMissingDays, which takes date;energy rows and adds only the days
 * the stored DailyYieldList lacks. Rows for stored dates are compared by value and listed as
 * differing when the numbers disagree. Rows that fail the check are listed as refused with their
 * reason, in row order.
 */
#include <gtest/gtest.h>

#include "base/Cp1252.h"
#include "data/YieldMerge.h"

using namespace lumetra;

namespace {

// Builds the stored list from file bytes, as if it had been read from the yield file.
DailyYieldList storedList(const std::string& bytes) {
    DailyYieldList list;
    list.loadFromBytes(bytes);
    return list;
}

}  // namespace

TEST(YieldPlausibility, NumbersOfTheProgramsOwnFormWithinWhatThePlantCanMake) {
    struct Case {
        const char* energy;
        const char* kwp;
        Plausibility expected;
    };
    // Energies use the German decimal comma, and blanks around them are accepted. With KWP 4,32
    // the bound is 4,32 × 24 = 103,68, so 103,69 is too large. With KWP 1,5 the bound is 36, which
    // lies between 30 and 37.
    const Case cases[] = {
        {"6,215", "4,32", Plausibility::Ok},
        {" 0 ", "4,32", Plausibility::Ok},
        {"103,68", "4,32", Plausibility::Ok},  // exactly KWP × 24
        {"103,69", "4,32", Plausibility::TooLarge},
        {"12.5", "4,32", Plausibility::NoNumber},  // a foreign decimal point
        {"", "4,32", Plausibility::NoNumber},
        {"---", "4,32", Plausibility::NoNumber},
        {"kWh", "4,32", Plausibility::NoNumber},
        {"-0,5", "4,32", Plausibility::Negative},
        // KWP unset (its start value, what stands in for 0, or no number): 1,000 kWh.
        {"21402,337", "1", Plausibility::TooLarge},
        {"999", "1", Plausibility::Ok},
        {"999", "1,0", Plausibility::Ok},
        {"1000,5", "abc", Plausibility::TooLarge},
        {"30", "1,5", Plausibility::Ok},
        {"37", "1,5", Plausibility::TooLarge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plausibility(c.energy, c.kwp), c.expected) << c.energy << " at KWP " << c.kwp;
    EXPECT_TRUE(kwpIsDefault("1"));
    EXPECT_FALSE(kwpIsDefault("9,8"));
}

TEST(YieldMerge, AddsOnlyMissingDaysAndListsDifferingAndRefusedOnes) {
    const DailyYieldList stored = storedList(
        "20240601;01.06.2024;50,62\r\n"
        "20240602;02.06.2024;48,5\r\n"
        "20240604;4.6.2024;3\r\n");  // typed by hand: found by its date all the same
    // With KWP 8 the bound is 8 × 24 = 192 kWh, so 21402,337 is too large. 50,620 equals the
    // stored 50,62 as a number, so 01.06 is neither added nor differing. The second 03.06 row
    // appears in no list at all.
    const std::vector<std::string> rows = {
        "01.06.2024;50,620",     // the same value written otherwise
        "02.06.2024;48,537",     // stored with another value: kept
        "03.06.2024;4,000",      // missing: added
        "04.06.2024;3,000",      //
        "05.06.2024;12.5",       // no number of ours
        "06.06.2024;-1",         //
        "07.06.2024;21402,337",  // a counter, not a day
        "08.06.2024;",           // the database had no number
        "31.06.2024;1",          // no day
        "03.06.2024;9",          // the first row of a date counts
        "09.06.2024;0",
    };
    const MergeResult result = mergeMissingDays(stored, rows, "8");
    // Added lines take the stored form YYYYMMDD;DD.MM.YYYY;energy and keep the energy text as
    // offered, 4,000 and not 4.
    EXPECT_EQ(result.added, (std::vector<std::string>{"20240603;03.06.2024;4,000", "20240609;09.06.2024;0"}));
    ASSERT_EQ(result.differing.size(), 1u);
    EXPECT_EQ(result.differing[0].date, "02.06.2024");
    EXPECT_EQ(result.differing[0].stored, "48,5");
    EXPECT_EQ(result.differing[0].offered, "48,537");
    std::vector<std::pair<std::string, Plausibility>> refused;
    for (const RefusedRow& r : result.refused) refused.emplace_back(r.date, r.reason);
    // Refused rows keep the order of the input rows.
    EXPECT_EQ(refused, (std::vector<std::pair<std::string, Plausibility>>{
                           {"05.06.2024", Plausibility::NoNumber},
                           {"06.06.2024", Plausibility::Negative},
                           {"07.06.2024", Plausibility::TooLarge},
                           {"08.06.2024", Plausibility::NoNumber},
                           {"31.06.2024", Plausibility::NoDate},
                       }));
    // The reason text is CP1252, hence the conversion before comparing it with a UTF-8 literal.
    EXPECT_EQ(utf8FromCp1252(plausibilityReason(Plausibility::NoDate)), "kein gültiges Datum");
}

TEST(YieldMerge, TooLargeTakenOnlyWhenTheCallerAsked) {
    const DailyYieldList empty;
    // With KWP "1" the bound is 1000 kWh, so 1200 is too large and -3 is negative.
    const std::vector<std::string> rows = {"01.06.2024;1200", "02.06.2024;-3"};
    EXPECT_TRUE(mergeMissingDays(empty, rows, "1").added.empty());
    // The fourth argument lets too-large rows through; negative ones stay refused.
    const MergeResult asked = mergeMissingDays(empty, rows, "1", true);
    EXPECT_EQ(asked.added, (std::vector<std::string>{"20240601;01.06.2024;1200"}));
    ASSERT_EQ(asked.refused.size(), 1u);
    EXPECT_EQ(asked.refused[0].reason, Plausibility::Negative);
}
