/*
 * Tests how SourceIntake takes daily yields from a configured source, either an SBFspot database
 * or a folder of month CSV files, into DATA/DATEN.DAT and into context.yields. The fixture builds
 * a temp directory with a DATA folder and points the context's directories at it. It then sets the
 * plant size, and each test writes source data and calls intake.run(today). The checks cover the
 * returned Outcome (read, added, hint), the exact bytes of DATEN.DAT and the reporter's errors.
 * Stored days must be loaded into context.yields before a run, so store() reloads after it writes.
 */
#include <gtest/gtest.h>

#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "source/DataSource.h"
#include "source/SourceIntake.h"
#include "support/SbfspotDatabaseFixture.h"
#include "support/SbfspotFixtures.h"
#include "support/TempDir.h"

using namespace lumetra;
using lumetra::test::localStamp;
using lumetra::test::SbfspotDb;

namespace {

// Two inverter ids. Their rows under the same stamp are summed into one day's yield.
constexpr long long A = 2100000001, B = 2100000002;

class SourceIntakeTest : public ::testing::Test {
protected:
    // The second directory entry is the data folder that DATEN.DAT is read from and written to.
    // kwp "8" is the plant size that bounds a plausible day; one test lowers it to "1". Loading
    // here, even with no file yet, leaves the yields as the program has them before its first run.
    SourceIntakeTest() {
        dir.mkdir("DATA");
        context.dirs = {dir.path(), dir.path() + "/DATA", dir.path(), dir.path()};
        context.settings.kwp = "8";
        context.yieldFile.loadIfExists(context.dirs.data, context.yields);  // as the start-up does
    }
    // Without this call dataSource stays unset and run reads nothing (see
    // NoSourceSetReadsNothing).
    void useSource(const std::string& name) { context.settings.dataSource = pathFromText(dir.file(name)); }
    // The reload matters. Without it context.yields would not hold the written days, and the
    // intake would take them as missing.
    void store(const std::string& bytes) {
        dir.write("DATA/DATEN.DAT", bytes);
        context.yieldFile.loadIfExists(context.dirs.data, context.yields);
    }
    // Reporter messages are CP1252. Converting them to UTF-8 lets them be compared with the UTF-8
    // literals that hold umlauts.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const std::string& e : reporter.errors) out.push_back(utf8FromCp1252(e));
        return out;
    }

    test::TempDir dir;
    RecordingReporter reporter;
    AppContext context;
    // Declared after context because it binds to it, and members are built in declaration order.
    SourceIntake intake{context};
};

// Each stamp ends its day, so stamp 02.06 is day 01.06: 38120 + 12500 Wh gives 50,620 kWh. Stamp
// 03.06 is day 02.06: 48,537 kWh differs from the stored 48,5. Stamp 04.06 gives 03.06 at 4,000
// kWh. Stamp 05.06 is 04.06, which is today on the first run and is left out.
TEST_F(SourceIntakeTest, MissingDaysComeInOnceAndAStoredDayIsNeverChanged) {
    {
        SbfspotDb db(dir.file("SBFspot.db"));
        // Stamped at the local midnight that ends the day; two inverters summed.
        db.month(localStamp(2024, 6, 2), A, 38120);
        db.month(localStamp(2024, 6, 2), B, 12500);
        db.month(localStamp(2024, 6, 3), A, 36437);
        db.month(localStamp(2024, 6, 3), B, 12100);
        db.month(localStamp(2024, 6, 4), A, 4000);
        db.month(localStamp(2024, 6, 5), A, 900);  // 04.06., today at the first read
    }
    store("20240602;02.06.2024;48,5\r\n");
    useSource("SBFspot.db");

    // Adds 01.06. and 03.06. The stored 02.06. counts as differing, not as added.
    const SourceIntake::Outcome first = intake.run({2024, 6, 4});
    EXPECT_TRUE(first.read);
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(utf8FromCp1252(first.hint), "2 neue Tage aus SBFspot.db übernommen, 1 abweichend");
    // New days are written with three decimals, and the file stays sorted by date id. The stored
    // line keeps its own "48,5" text.
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"),
              "20240601;01.06.2024;50,620\r\n20240602;02.06.2024;48,5\r\n20240603;03.06.2024;4,000\r\n");
    EXPECT_EQ(context.yields.count(), 3);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Der 02.06.2024 steht in DATEN.DAT mit 48,5 kWh, in SBFspot.db mit 48,537 "
                            "kWh; der gespeicherte Wert bleibt."}));

    // Unchanged source, same day: not read again.
    EXPECT_FALSE(intake.run({2024, 6, 4}).read);

    // The next day completes 04.06. without any change to the database; the differing day
    // was told already.
    const SourceIntake::Outcome next = intake.run({2024, 6, 5});
    EXPECT_TRUE(next.read);
    EXPECT_EQ(next.added, 1);
    EXPECT_EQ(utf8FromCp1252(next.hint), "1 neuer Tag aus SBFspot.db übernommen, 1 abweichend");
    // Each line is 27 bytes, so offset 81 skips the three lines already written.
    EXPECT_EQ(dir.read("DATA/DATEN.DAT").substr(81), "20240604;04.06.2024;0,900\r\n");
    EXPECT_EQ(reporter.errors.size(), 1u);

    {
        SbfspotDb db(dir.file("SBFspot.db"));
        db.month(localStamp(2024, 6, 1), A, 3);  // an older day the logger fills in late
    }
    const SourceIntake::Outcome later = intake.run({2024, 6, 5});
    EXPECT_EQ(later.added, 1);
    // The late day sorts in front of all others, so the file's first 27 bytes are the new line.
    EXPECT_EQ(dir.read("DATA/DATEN.DAT").substr(0, 27), "20240531;31.05.2024;0,003\r\n");
    // Re-reading the source does not report the differing 02.06. a second time.
    EXPECT_EQ(reporter.errors.size(), 1u);
}

// Stamp 02.06. gives day 01.06. with 21402337 Wh, which is 21402,337 kWh. That is refused on 1
// kWp, while stamp 03.06. gives 02.06. with 6,215 kWh, which is taken.
TEST_F(SourceIntakeTest, CounterSizedValueRefusedWithTheHintToSetKwp) {
    {
        SbfspotDb db(dir.file("SBFspot.db"));
        db.month(localStamp(2024, 6, 2), A, 21402337);  // a lifetime counter in Wh
        db.month(localStamp(2024, 6, 3), A, 6215);
    }
    useSource("SBFspot.db");
    context.settings.kwp = "1";
    const SourceIntake::Outcome outcome = intake.run({2024, 6, 10});
    EXPECT_EQ(outcome.added, 1);
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"), "20240602;02.06.2024;6,215\r\n");
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Aus SBFspot.db wurde '01.06.2024;21402,337' nicht übernommen (mehr als die "
                            "Anlage an einem Tag erzeugen kann). Bitte in den Einstellungen die "
                            "Anlagenleistung (KWp) eintragen."}));
    EXPECT_EQ(utf8FromCp1252(outcome.hint), "1 neuer Tag aus SBFspot.db übernommen, 1 nicht übernommen");
}

// A missing source is read once and noted in the hint only. The same missing source is not read
// again on the same day. Each changed garbage file is read again, yet after both there is one
// reported error in total, and DATEN.DAT is never created.
TEST_F(SourceIntakeTest, UnreadableOrMissingSourceCostsOneMessagePerRun) {
    useSource("SBFspot.db");
    const SourceIntake::Outcome missing = intake.run({2024, 6, 10});
    EXPECT_TRUE(missing.read);
    EXPECT_EQ(utf8FromCp1252(missing.hint), "Datenquelle " + dir.file("SBFspot.db") + " nicht gefunden");
    EXPECT_FALSE(intake.run({2024, 6, 10}).read);

    dir.write("SBFspot.db", "garbage, no database");
    EXPECT_TRUE(intake.run({2024, 6, 10}).read);
    dir.write("SBFspot.db", "other garbage, still no database");
    const SourceIntake::Outcome garbage = intake.run({2024, 6, 10});
    EXPECT_TRUE(garbage.read);
    EXPECT_FALSE(garbage.hint.empty());
    EXPECT_EQ(garbage.added, 0);
    EXPECT_EQ(reporter.errors.size(), 1u);
    EXPECT_FALSE(dir.exists("DATA/DATEN.DAT"));
}

TEST_F(SourceIntakeTest, NoSourceSetReadsNothing) {
    const SourceIntake::Outcome outcome = intake.run({2024, 6, 10});
    EXPECT_FALSE(outcome.read);
    EXPECT_TRUE(outcome.hint.empty());
    EXPECT_TRUE(reporter.errors.empty());
}

// Only Plant-202406.csv inside the 2024 year folder counts as a month file. The day file with
// eight digits, the event file and the file under Events do not. With today 03.06., the fixture
// yields 01.06. and 02.06.
TEST_F(SourceIntakeTest, FolderOfMonthFilesInItsYearFolders) {
    const std::string month = test::sbfspotFixture("Plant-202406.csv");
    dir.mkdir("smadata/2024/Events");
    dir.write("smadata/2024/Plant-202406.csv", month);
    // Neither a day file nor the event files hold day yields.
    dir.write("smadata/2024/Plant-20240603.csv", "not a month");
    dir.write("smadata/Plant-User-Events-202406-202406.csv", "not a month");
    dir.write("smadata/2024/Events/Plant-202405.csv", "no year folder");
    EXPECT_EQ(monthFilesIn(dir.file("smadata")),
              (std::vector<Path>{dir.file("smadata/2024/Plant-202406.csv")}));

    useSource("smadata");
    const SourceIntake::Outcome outcome = intake.run({2024, 6, 3});
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(utf8FromCp1252(outcome.hint), "2 neue Tage aus smadata übernommen");
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"), "20240601;01.06.2024;50,620\r\n20240602;02.06.2024;48,537\r\n");
    // Nothing changed in the folder and the day is the same, so the folder is not read again.
    EXPECT_FALSE(intake.run({2024, 6, 3}).read);

    // A month file that cannot be read is told once; the others still come in.
    dir.write("smadata/Broken-202405.csv", "sep=;\nnothing else\n");
    // On the next day one more day comes in despite the broken file, and the error names that
    // file.
    const SourceIntake::Outcome broken = intake.run({2024, 6, 4});
    EXPECT_EQ(broken.added, 1);
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_NE(reporter.errors[0].find("Broken-202405.csv"), std::string::npos) << reporter.errors[0];
    // The broken file's content changes but it still cannot be read. The error count stays at one,
    // so an unreadable file is reported once.
    dir.write("smadata/Broken-202405.csv", "sep=;\nVersion CSV1|Tool SBFspotV3.9.7\n");
    intake.run({2024, 6, 4});
    EXPECT_EQ(reporter.errors.size(), 1u);
}

// The data path runs through the existing file DATEN.DAT, so no directory can be made there and
// the save fails.
TEST_F(SourceIntakeTest, FailedSaveLeavesTheYieldsAsTheFileHasThem) {
    {
        SbfspotDb db(dir.file("SBFspot.db"));
        db.month(localStamp(2024, 6, 2), A, 6215);
    }
    useSource("SBFspot.db");
    store("20240501;01.05.2024;3\r\n");
    context.dirs.data = dir.file("DATA/DATEN.DAT/none");  // a data directory that cannot be made
    const SourceIntake::Outcome outcome = intake.run({2024, 6, 10});
    EXPECT_EQ(outcome.added, 0);
    // The new day is not left in memory when the save fails, so context.yields still matches the
    // file with its one stored day.
    EXPECT_EQ(context.yields.count(), 1);
    EXPECT_EQ(reporter.errors.size(), 1u);
    // The next read tries again.
    context.dirs.data = dir.file("DATA");
    EXPECT_EQ(intake.run({2024, 6, 10}).added, 1);
}

}  // namespace
