/*
 * Tests the location functions without a window. takeOverLocation copies the matching row of a
 * LocationTable into an EvaluationState. The load, add, change, delete and reload functions keep
 * three things in step: the table, GLOBAL.DAT and the names on a FakeForm. Each fixture test
 * points all four AppContext folders at one temporary folder and starts with an empty table. The
 * fake form only records the names and field texts it receives, so the tests can read back what
 * the functions sent to it.
 */
#include <gtest/gtest.h>

#include "data/LocationTable.h"
#include "lumetra/settings/SettingsFakes.h"
#include "settings/Locations.h"
#include "support/ErrorText.h"
#include "support/LocationLines.h"
#include "support/TempDir.h"

using namespace lumetra;
using lumetra::test::errorOf;
using lumetra::test::linesOf;
using lumetra::test::tableOf;

namespace {

const std::string kBerlin = "Berlin;1,9;3,6;7,2;10,9;14,2;14,9;14,6;12,4;8,7;5,6;2,4;1,6;890";
// kBerlinPercent holds kBerlin's twelve months as numbers, the form that takeOverLocation must
// produce.
const std::array<double, 12> kBerlinPercent{1.9, 3.6, 7.2, 10.9, 14.2, 14.9, 14.6, 12.4, 8.7, 5.6, 2.4, 1.6};

// all builds an array of twelve equal values, used both as a starting state and as an expected
// result.
std::array<double, 12> all(double v) {
    std::array<double, 12> a;
    a.fill(v);
    return a;
}

TEST(TakeOver, MatchingRules) {
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> rows;
        std::array<double, 12> percentages;
        int averageYield;
    };
    auto berlinWithDecember0 = kBerlinPercent;
    // A December of 0 ends as 0.833 after the take-over, while the other months keep their read
    // values.
    berlinWithDecember0[11] = 0.833;
    // Every case starts from all months at 5.0 and a yield of 42; when no row matches exactly
    // (case and trailing blanks count), every month ends at 0.833 and the yield stays 42. Rows
    // with other names are never parsed, and of two matching rows the last one is used.
    const Case cases[] = {
        {"exact match", "Berlin", {"Hamburg;1;1;1;1;1;1;1;1;1;1;1;1;700", kBerlin}, kBerlinPercent, 890},
        {"case differs", "berlin", {kBerlin}, all(0.833), 42},
        {"blank differs", "Berlin ", {kBerlin}, all(0.833), 42},
        {"no table", "Berlin", {}, all(0.833), 42},
        {"December 0",
         "Berlin",
         {"Berlin;1,9;3,6;7,2;10,9;14,2;14,9;14,6;12,4;8,7;5,6;2,4;0;890"},
         berlinWithDecember0,
         890},
        {"last row of a name wins",
         "Berlin",
         {"Berlin;2;2;2;2;2;2;2;2;2;2;2;2;100", kBerlin, "Bonn;3;3;3;3;3;3;3;3;3;3;3;3;5"},
         kBerlinPercent,
         890},
        {"bad rows that do not match are never read",
         "Berlin",
         {"Bonn;x;;;;;;;;;;;;", kBerlin},
         kBerlinPercent,
         890},
    };
    for (const Case& c : cases) {
        LocationTable table;
        for (const auto& r : c.rows) table.appendLine(r);
        EvaluationState state;
        state.monthlyPercentages = all(5.0);
        state.averageYield = 42;
        takeOverLocation(table, c.name, state);
        EXPECT_EQ(state.monthlyPercentages, c.percentages) << c.what;
        EXPECT_EQ(state.averageYield, c.averageYield) << c.what;
    }
}

// Fields are converted and stored one after another, so a failure leaves the earlier ones written:
// January 0 and February 3.6 are set, while March keeps what the state held before and the yield
// stays 42.
TEST(TakeOver, ConversionFailureStopsAtThatField) {
    EvaluationState state;
    state.averageYield = 42;
    auto table = tableOf({"Berlin;0;3,6;x;10,9;14,2;14,9;14,6;12,4;8,7;5,6;2,4;1,6;890"});
    EXPECT_EQ(errorOf([&] { takeOverLocation(table, "Berlin", state); }),
              "'x' ist kein gültiger Gleitkommawert");
    // January stays 0: the replacement of zeros does not run.
    EXPECT_EQ(state.monthlyPercentages[0], 0.0);
    EXPECT_EQ(state.monthlyPercentages[1], 3.6);
    EXPECT_EQ(state.monthlyPercentages[2], 0.833);
    EXPECT_EQ(state.averageYield, 42);

    // The empty yield fails only after all twelve months are stored, which is why they read 1.0
    // afterwards.
    auto noYield = tableOf({"Berlin;1;1;1;1;1;1;1;1;1;1;1;1;"});
    EXPECT_EQ(errorOf([&] { takeOverLocation(noYield, "Berlin", state); }),
              "'' ist kein gültiger Integerwert");
    EXPECT_EQ(state.monthlyPercentages, all(1.0));
}

class LocationsTest : public ::testing::Test {
protected:
    // All four folders point at the temporary folder, so GLOBAL.DAT and LUMETRA.INI are read and
    // written there.
    LocationsTest() { context.dirs = {dir.path(), dir.path(), dir.path(), dir.path()}; }
    LocationFields fields(const std::string& name, const std::string& month = "1",
                          const std::string& yield = "900") {
        // fields fills all fourteen entries with the month text, then puts the name in entry 0 and
        // the yield in entry 13.
        LocationFields f;
        f.fill(month);
        f[0] = name;
        f[13] = yield;
        return f;
    }
    test::TempDir dir;
    test::FakeForm form;
    AppContext context;
    LocationTable table;
};

TEST_F(LocationsTest, StartUpLoadFillsTheListAndTakesOverSTANDORT) {
    dir.write("GLOBAL.DAT", "Zug;1;1;1;1;1;1;1;1;1;1;1;1;1\r\n" + kBerlin + "\r\n");
    dir.write("LUMETRA.INI", "[SET]\r\nSTANDORT=Berlin\r\n");
    // The STANDORT entry from LUMETRA.INI replaces this typed text, and its row is taken over.
    form.texts[SettingsField::Standort] = "Typed";
    loadLocationsAtStartUp(table, form, context);
    EXPECT_EQ(form.names, (std::vector<std::string>{"Zug", "Berlin"}));  // file order, not sorted
    EXPECT_EQ(form.texts[SettingsField::Standort], "Berlin");
    EXPECT_EQ(context.evaluation.monthlyPercentages, kBerlinPercent);
    EXPECT_EQ(context.evaluation.averageYield, 890);
}

TEST_F(LocationsTest, StartUpWithoutFilesEmptiesTheField) {
    form.texts[SettingsField::Standort] = "Typed";
    // The stale row shows that the start-up load clears the table when GLOBAL.DAT is absent.
    table.appendLine("stale");
    loadLocationsAtStartUp(table, form, context);
    EXPECT_EQ(table.count(), 0);
    EXPECT_TRUE(form.names.empty());
    EXPECT_EQ(form.texts[SettingsField::Standort], "");
    EXPECT_EQ(context.evaluation.monthlyPercentages, all(0.833));
}

TEST_F(LocationsTest, AddToEmptyTableCreatesTheFileWithOneLineOf14Fields) {
    // An empty name is refused with false, and nothing is written.
    EXPECT_FALSE(addLocation(table, fields(""), form, dir.path()));
    EXPECT_FALSE(dir.exists("GLOBAL.DAT"));
    EXPECT_TRUE(addLocation(table, fields("München", "8,5"), form, dir.path()));
    EXPECT_EQ(dir.read("GLOBAL.DAT"), "München;8,5;8,5;8,5;8,5;8,5;8,5;8,5;8,5;8,5;8,5;8,5;8,5;900\r\n");
    EXPECT_EQ(form.names, std::vector<std::string>{"München"});
}

TEST_F(LocationsTest, ChangeAndDeleteRewriteTheFileAndTheList) {
    table = tableOf({kBerlin, "Bonn;2;2;2;2;2;2;2;2;2;2;2;2;800"});
    form.texts[SettingsField::Standort] = "Berlin";
    context.evaluation.averageYield = 890;

    // Row 0 is the remembered row before any click.
    EXPECT_TRUE(changeLocation(table, 0, fields("Köln"), form, dir.path()));
    EXPECT_EQ(dir.read("GLOBAL.DAT"),
              "Köln;1;1;1;1;1;1;1;1;1;1;1;1;900\r\nBonn;2;2;2;2;2;2;2;2;2;2;2;2;800\r\n");
    EXPECT_EQ(form.names, (std::vector<std::string>{"Köln", "Bonn"}));

    // A row index past the end still returns true and leaves the two rows as they are.
    EXPECT_TRUE(changeLocation(table, 5, fields("Nirgends"), form, dir.path()));  // no such row
    EXPECT_EQ(table.count(), 2);

    // Deleting rewrites the file and refills the names from the shortened table.
    deleteLocation(table, 0, form, dir.path());
    EXPECT_EQ(dir.read("GLOBAL.DAT"), "Bonn;2;2;2;2;2;2;2;2;2;2;2;2;800\r\n");
    EXPECT_EQ(form.names, std::vector<std::string>{"Bonn"});
    deleteLocation(table, -1, form, dir.path());  // nothing selected: written unchanged
    EXPECT_EQ(table.count(), 1);

    // The field keeps its text; the values in use wait for the next take-over.
    EXPECT_EQ(form.texts[SettingsField::Standort], "Berlin");
    EXPECT_EQ(context.evaluation.averageYield, 890);
}

TEST_F(LocationsTest, FailedWriteKeepsTheChangeButNotTheList) {
    // A folder named GLOBAL.DAT makes creating the file fail.
    dir.mkdir("GLOBAL.DAT");
    form.names = {"alt"};
    EXPECT_EQ(errorOf([&] { addLocation(table, fields("Neu"), form, dir.path()); }),
              "Datei " + dir.path() + "/GLOBAL.DAT kann nicht erstellt werden");
    // The row is appended to the table before the write fails, but the form's names are refilled
    // only after a successful write, so they still read alt.
    EXPECT_EQ(table.count(), 1);
    EXPECT_EQ(form.names, std::vector<std::string>{"alt"});
}

TEST_F(LocationsTest, TableFileFoundWhateverItsCase) {
    // Only a lower-case file exists; reload finds it, and the add writes back into that same file
    // rather than creating GLOBAL.DAT.
    dir.write("global.dat", kBerlin + "\r\n");
    EXPECT_TRUE(reloadLocations(table, dir.path()));
    EXPECT_EQ(linesOf(locationNames(table)), std::vector<std::string>{"Berlin"});
    addLocation(table, fields("Bonn"), form, dir.path());
    EXPECT_FALSE(dir.exists("GLOBAL.DAT"));
    EXPECT_EQ(dir.read("global.dat").substr(0, kBerlin.size()), kBerlin);
}

}  // namespace
