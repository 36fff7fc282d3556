/*
 * Checks how runSbfspotCommand turns an SBFspot database into per-day .suo files in a target
 * folder, and how it rejects bad options and sources. The fixture fills a database with plant days
 * 12 to 15 July 2024 and fixes today at 15 July. Every run goes through run(), which resets both
 * output streams, so each check sees only that call's output. File names are YYMMDD plus a
 * two-digit suffix, 00 unless an SMA number is given.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "SbfspotCommand.h"
#include "base/Clock.h"
#include "support/FixedToday.h"
#include "support/SbfspotDatabaseFixture.h"
#include "support/TempDir.h"

using namespace lumetra;

namespace {

class SbfspotDatabaseCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SbfspotDb db(source.file("SBFspot.db"));
        for (int day : {12, 13, 14, 15}) test::writePlantDay(db, 2024, 7, day);
    }
    // Clearing out and err first makes err.str() hold only this invocation's messages; the return
    // value is the command's exit code.
    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        return runSbfspotCommand(args, out, err);
    }
    std::string db() const { return source.file("SBFspot.db"); }

    test::FixedToday fixedToday{Date{2024, 7, 15}};
    test::TempDir source, target;
    std::ostringstream out, err;
};

}  // namespace

TEST_F(SbfspotDatabaseCommandTest, TheLastDaysEndingToday) {
    ASSERT_EQ(run({db(), target.path()}), 0) << err.str();
    // Without --tage only 14 and 15 July are written, so the default window is two days counted
    // back from today, today included.
    EXPECT_FALSE(target.exists("24071300.suo"));
    EXPECT_TRUE(target.exists("24071400.suo"));
    EXPECT_TRUE(target.exists("24071500.suo"));
    const std::string first = target.read("24071500.suo");
    EXPECT_EQ(first.substr(0, first.find(';')), "Lumetra-Tagesdatei aus SBFspot-Datenbank SBFspot.db");

    // The option anywhere, the SMA number as with a folder.
    ASSERT_EQ(run({"--tage", "3", db(), target.path(), "07"}), 0) << err.str();
    ASSERT_EQ(run({db(), "--tage", "3", target.path()}), 0) << err.str();
    EXPECT_TRUE(target.exists("24071307.suo"));
    EXPECT_TRUE(target.exists("24071300.suo"));
    // With --tage 3 the window is 13 to 15 July, so day 12 stays absent even though the database
    // holds it.
    EXPECT_FALSE(target.exists("24071207.suo"));
    // Writing the same day again gives identical content.
    EXPECT_EQ(target.read("24071500.suo"), first);
}

TEST_F(SbfspotDatabaseCommandTest, BadOptionsAndSources) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{db(), target.path(), "--tage", "0"}, "--tage erwartet eine Anzahl Tage von 1 bis 3660\n"},
        {{db(), target.path(), "--tage", "3661"}, "--tage erwartet eine Anzahl Tage von 1 bis 3660\n"},
        {{db(), target.path(), "--tage", "zwei"}, "--tage erwartet eine Anzahl Tage von 1 bis 3660\n"},
        {{db(), target.path(), "--tage"}, "--tage erwartet eine Anzahl Tage von 1 bis 3660\n"},
        {{source.path(), target.path(), "--tage", "2"},
         "--tage gilt nur für eine SBFspot-Datenbank als QUELLE\n"},
        {{db(), target.file("fehlt")}, "Ordner " + target.file("fehlt") + " nicht gefunden\n"},
    };
    // Each case must exit with 1 and print exactly its message; the message also labels a failed
    // assertion.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), 1) << c.message;
        EXPECT_EQ(err.str(), c.message);
    }
    // A file of 4096 'x' bytes is not a SQLite database, so the command must fail before writing
    // any day file.
    source.write("kaputt.db", std::string(4096, 'x'));
    EXPECT_EQ(run({source.file("kaputt.db"), target.path(), "--tage", "5"}), 1);
    EXPECT_EQ(err.str(), "Datei " + source.file("kaputt.db") + " ist keine SQLite-Datenbank\n");
    EXPECT_FALSE(target.exists("24071500.suo"));
}
