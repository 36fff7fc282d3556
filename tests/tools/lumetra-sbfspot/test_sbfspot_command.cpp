/*
 * Tests the SBFspot conversion command in two forms: as the function runSbfspotCommand with
 * captured output and error streams, and as the built executable started through QProcess. Each
 * test begins with a source tree holding two day files, one of them in a subfolder, and a month
 * file, plus an empty target folder. The checks cover which day files are written or rewritten,
 * how the optional SMA number names them, and that a failure ends in a German message and exit
 * status 1 while the other sources are still converted.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "SbfspotCommand.h"
#include "base/German.h"
#include "sbfspot/SbfspotFiles.h"
#include "support/SbfspotFixtures.h"
#include "support/TempDir.h"

using namespace lumetra;
using lumetra::test::sbfspotFixture;

namespace {

class SbfspotCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        source.mkdir("2024/06");
        source.write("2024/Plant-20240715.csv", sbfspotFixture("Plant-20240715.csv"));
        source.write("2024/06/Gaps-20240716.csv", sbfspotFixture("Gaps-20240716.csv"));
        source.write("2024/Plant-202406.csv", sbfspotFixture("Plant-202406.csv"));
    }
    // Clears both streams first, so each check sees only this call's text.
    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        return runSbfspotCommand(args, out, err);
    }
    // The target file's modification time, used to tell whether a run rewrote the file.
    std::filesystem::file_time_type mtime(const std::string& name) const {
        return std::filesystem::last_write_time(target.file(name));
    }

    test::TempDir source, target;
    std::ostringstream out, err;
};

}  // namespace

TEST_F(SbfspotCommandTest, WritesWhatIsMissingOrStaleAndNothingElse) {
    ASSERT_EQ(run({source.path(), target.path()}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // Each day file becomes yymmdd followed by 00: Plant-20240715.csv gives 24071500.suo, and
    // Gaps-20240716.csv from the subfolder 2024/06 gives 24071600.suo.
    EXPECT_TRUE(target.exists("24071500.suo"));
    EXPECT_TRUE(target.exists("24071600.suo"));
    EXPECT_FALSE(target.exists("24060000.suo"));  // the month file is passed over

    // A second run writes nothing.
    const auto first = mtime("24071500.suo");
    const std::string bytes = target.read("24071500.suo");
    ASSERT_EQ(run({source.path(), target.path()}), 0);
    // Same time and same bytes: a run that finds an up-to-date file leaves it untouched rather
    // than rewriting it with equal content.
    EXPECT_EQ(mtime("24071500.suo"), first);
    EXPECT_EQ(target.read("24071500.suo"), bytes);

    // A stale one is written again; one not made from the logger's files is left alone.
    const std::string own = "SMA\r\n2\r\n3\r\n4\r\n5\r\n16.07.2024 12:00:00;1;2500.0\r\n";
    // This file has no first line naming an SBFspot source, unlike the stale one below, and must
    // come through unchanged.
    target.write("24071600.suo", own);
    const auto day = target.file("24071500.suo");
    std::filesystem::last_write_time(day, first - std::chrono::hours(1));
    // Writing sets the time to now, so the backdating is repeated afterwards. The file then
    // carries the converter's header with other content and an older time, and the run must
    // restore the first run's bytes.
    target.write("24071500.suo", "Lumetra-Tagesdatei aus SBFspot-Datei Plant-20240715.csv\r\nalt\r\n");
    std::filesystem::last_write_time(day, first - std::chrono::hours(1));
    ASSERT_EQ(run({source.path(), target.path()}), 0);
    EXPECT_EQ(target.read("24071500.suo"), bytes);
    EXPECT_EQ(target.read("24071600.suo"), own);
}

TEST_F(SbfspotCommandTest, TheSmaNumberNamesTheFiles) {
    // The third argument replaces the 00 at the end of the name: 15.07.2024 with 7 gives
    // 2407157.suo.
    ASSERT_EQ(run({source.path(), target.path(), "7"}), 0);
    EXPECT_TRUE(target.exists("2407157.suo"));
    EXPECT_FALSE(target.exists("24071500.suo"));
}

TEST_F(SbfspotCommandTest, ABadSourceIsNamedAndTheOthersAreStillWritten) {
    source.write("2024/Bad-20240717.csv", sbfspotFixture("Bad-20240717.csv"));
    // Exit 1 for the one bad file, with exactly one line on the error stream naming its path and
    // line.
    EXPECT_EQ(run({source.path(), target.path()}), 1);
    EXPECT_EQ(err.str(),
              "SBFspot-Datei " + source.path() + "/2024/Bad-20240717.csv, Zeile 11: keine Zahl: '1.5'\n");
    // The bad source leaves no file behind, while the good ones are still converted.
    EXPECT_FALSE(target.exists("24071700.suo"));
    EXPECT_TRUE(target.exists("24071500.suo"));
    EXPECT_TRUE(target.exists("24071600.suo"));
}

TEST_F(SbfspotCommandTest, ArgumentsAndHelp) {
    // --help prints usage on the output stream and succeeds; a missing target argument puts usage
    // on the error stream and fails.
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("Aufruf: lumetra-sbfspot QUELLE ZIEL [SMA-Nummer]"), std::string::npos);
    EXPECT_EQ(run({source.path()}), 1);
    EXPECT_NE(err.str().find("Aufruf:"), std::string::npos);
    // A target folder that does not exist is reported by name and nothing more.
    EXPECT_EQ(run({source.path(), target.file("fehlt")}), 1);
    EXPECT_EQ(err.str(), "Ordner " + target.file("fehlt") + " nicht gefunden\n");
}

TEST_F(SbfspotCommandTest, TheProgramsExitStatus) {
    // Runs the built program so that the returned status reaches the process exit code; the second
    // start reuses the same QProcess after the bad source is added.
    QProcess p;
    p.start(LUMETRA_SBFSPOT_EXE,
            {QString::fromStdString(source.path()), QString::fromStdString(target.path())});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(target.exists("24071500.suo"));
    source.write("2024/Bad-20240717.csv", sbfspotFixture("Bad-20240717.csv"));
    p.start(LUMETRA_SBFSPOT_EXE,
            {QString::fromStdString(source.path()), QString::fromStdString(target.path())});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("Bad-20240717.csv, Zeile 11"));
}

TEST_F(SbfspotCommandTest, NeverAbortsEveryFailureIsAGermanLineAndExitOne) {
    // An SMA number with path characters is refused before any file is written.
    EXPECT_EQ(run({source.path(), target.path(), "../x"}), 1);
    EXPECT_NE(err.str().find("SMA-Nummer"), std::string::npos) << err.str();
    EXPECT_FALSE(target.exists("24071500.suo"));

    QProcess p;
    p.start(LUMETRA_SBFSPOT_EXE,
            {QString::fromStdString(source.path()), QString::fromStdString(target.path()), "../x"});
    ASSERT_TRUE(p.waitForFinished(10000));
    // NormalExit rules out a crash or abort, so only exit code 1 counts.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QByteArray message = p.readAllStandardError();
    EXPECT_TRUE(message.contains("SMA-Nummer")) << message.toStdString();
    // Decoding and re-encoding gives back the same bytes only when the message is valid UTF-8,
    // since invalid sequences would be replaced.
    EXPECT_EQ(QString::fromUtf8(message).toUtf8(), message);  // valid UTF-8
}

TEST_F(SbfspotCommandTest, EveryKindOfDayFileAndOnlyTheRealOnes) {
    test::TempDir tree, out;
    tree.mkdir("2025/LoadLive");
    tree.mkdir("Events");
    // Six day files with several prefixes and years, all of which must be converted.
    const char* days[] = {"Inverter-20250317.csv", "Garage-20250318.csv", "SE-20210615.csv",
                          "SE-20190520.csv",       "SE-20210328.csv",     "SE-20211031.csv"};
    for (const char* name : days) tree.write(std::string("2025/") + name, sbfspotFixture(name));
    // Beside a day file: its spot, battery and event files and the -loadlive twin.
    const std::string other = "sep=;\nnot a day file\n";
    // These share a prefix and a date with a day file but must not be converted; the LoadLive
    // twins would give the same target names as real day files.
    tree.write("2025/Inverter-Spot-20250317.csv", other);
    tree.write("2025/Inverter-Battery-20250317.csv", other);
    tree.write("Events/Inverter-User-Events-202503-202503.csv", other);
    tree.write("2025/LoadLive/Inverter-20250318.csv", other);
    tree.write("2025/LoadLive/Inverter-20250317.csv", other);

    ASSERT_EQ(run({tree.path(), out.path()}), 0) << err.str();
    const struct {
        const char *source, *target;
        Date day;
    } made[] = {{"Inverter-20250317.csv", "25031700.suo", {2025, 3, 17}},
                {"Garage-20250318.csv", "25031800.suo", {2025, 3, 18}},
                {"SE-20210615.csv", "21061500.suo", {2021, 6, 15}},
                {"SE-20190520.csv", "19052000.suo", {2019, 5, 20}},
                {"SE-20210328.csv", "21032800.suo", {2021, 3, 28}},
                {"SE-20211031.csv", "21103100.suo", {2021, 10, 31}}};
    for (const auto& m : made) {
        // Byte for byte what the reader makes, but for the record of the source in line 2.
        std::string written = out.read(m.target);
        const std::size_t record = written.find(";Quelle;");
        ASSERT_NE(record, std::string::npos) << m.target;
        written.erase(record, written.find("\r\n", record) - record);
        EXPECT_EQ(written, sbfspot::dayFileFrom(sbfspotFixture(m.source), m.source, m.day)) << m.target;
    }
    // Exactly six files, so nothing was made from the spot, battery, event or LoadLive files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 6);
}
