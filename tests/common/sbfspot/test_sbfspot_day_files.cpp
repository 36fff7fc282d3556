/*
 * Tests the SBFspot day-file side. dateOfDayFileName accepts a name only when a real date follows
 * its last dash. provideDayFile turns the plant's CSV for a date, found in the sma folder or in
 * its year folder, into the .suo day file, and returns true only when it wrote one. The fixture
 * gives each test an empty temporary sma folder with a 2024 folder inside. Files written here
 * start with a line naming their source, which marks them as made here. age moves a file's time
 * back so that a later change can be seen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "sbfspot/SbfspotDayFiles.h"
#include "support/SbfspotFixtures.h"
#include "support/TempDir.h"

using namespace lumetra;
using namespace lumetra::sbfspot;
using lumetra::test::sbfspotFixture;

namespace {

// Moves the file's modification time back by the given number of hours.
void age(const std::string& path, std::chrono::hours by) {
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - by);
}

class ProvideDayFileTest : public ::testing::Test {
protected:
    void SetUp() override { sma.mkdir("2024"); }
    // Asks for the day file 24071500.suo of 15 July, unless another date text is given.
    bool provide(const std::string& dateText = "15.07.2024") {
        return provideDayFile(sma.path(), "24071500.suo", dateText);
    }

    test::TempDir sma;
};

}  // namespace

// 29 Feb 2024 is a leap day and is accepted, 30 Feb is not, and an upper-case extension passes. A
// missing plant name, an underscore, a short or non-digit date, or a trailing extension gives no
// date.
TEST(SbfspotDayFileName, OnlyDayFilesOfARealDate) {
    const struct {
        const char* name;
        std::optional<Date> date;
    } cases[] = {
        {"Plant-20240715.csv", Date{2024, 7, 15}}, {"My-Plant-20240229.CSV", Date{2024, 2, 29}},
        {"Plant-202407.csv", std::nullopt},        {"-20240715.csv", std::nullopt},
        {"Plant-20240230.csv", std::nullopt},      {"Plant-20240715.csv.bak", std::nullopt},
        {"Plant_20240715.csv", std::nullopt},      {"Plant-2024071x.csv", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(dateOfDayFileName(c.name), c.date) << c.name;
}

TEST_F(ProvideDayFileTest, WritesAMissingDayFileOnceAndAgainWhenItsSourceGrew) {
    sma.write("2024/Plant-20240715.csv", sbfspotFixture("Plant-20240715.csv"));
    EXPECT_TRUE(provide());
    const std::string first = sma.read("24071500.suo");
    EXPECT_EQ(first.substr(0, first.find('\r')), "Lumetra-Tagesdatei aus SBFspot-Datei Plant-20240715.csv");
    // A second call finds the file current and writes nothing.
    EXPECT_FALSE(provide());  // current

    // An unchanged source changes nothing; later in the day the logger's file grows.
    const std::string path = sma.file("24071500.suo");
    const auto before = std::filesystem::last_write_time(path);
    EXPECT_FALSE(provide());
    // An unchanged time shows that the file was not rewritten.
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    sma.write("2024/Plant-20240715.csv",
              sbfspotFixture("Plant-20240715.csv") + "15/07/2024 23:55:30;0,0;0,0;0,0;5,0\n");
    // Setting the day file an hour back makes the grown source clearly newer than it.
    age(path, std::chrono::hours(1));
    EXPECT_TRUE(provide());
    EXPECT_NE(sma.read("24071500.suo"), first);
}

// The upper-case file has no source line, so it stays as it is. No lower-case file is written
// beside it, even though a source lies in the sma folder.
TEST_F(ProvideDayFileTest, ADayFileNotMadeHereIsNeverTouched) {
    const std::string own = "SMA\r\n2\r\n3\r\n4\r\n5\r\n15.07.2024 12:00:00;1;2500.0\r\n";
    sma.write("24071500.SUO", own);
    age(sma.file("24071500.SUO"), std::chrono::hours(5));
    sma.write("Plant-20240715.csv", sbfspotFixture("Plant-20240715.csv"));
    EXPECT_FALSE(provide());
    EXPECT_EQ(sma.read("24071500.SUO"), own);
    EXPECT_FALSE(sma.exists("24071500.suo"));
}

TEST_F(ProvideDayFileTest, TheFirstPlantByNameInEitherFolderIsUsed) {
    // Eins sorts before Zwei even though the two lie in different folders. The month file
    // Plant-202407.csv has no day date and is passed over.
    sma.write("Zwei-20240715.csv", sbfspotFixture("Plant-20240715.csv"));
    sma.write("2024/Eins-20240715.csv", sbfspotFixture("Plant-20240715.csv"));
    sma.write("2024/Plant-202407.csv", sbfspotFixture("Plant-202406.csv"));
    EXPECT_TRUE(provide());
    const std::string out = sma.read("24071500.suo");
    EXPECT_EQ(out.substr(0, out.find('\r')), "Lumetra-Tagesdatei aus SBFspot-Datei Eins-20240715.csv");
}

TEST_F(ProvideDayFileTest, NothingToDoWithoutASourceOrADate) {
    // In turn: an empty folder, then only a 16 July source, then a date text without two-digit day
    // and month, then a folder that doesn't exist. None of them writes a file and none throws.
    EXPECT_FALSE(provide());
    sma.write("Plant-20240716.csv", sbfspotFixture("Gaps-20240716.csv"));
    EXPECT_FALSE(provide());
    EXPECT_FALSE(provide("15.7.2024"));
    EXPECT_FALSE(provideDayFile(sma.file("missing"), "24071600.suo", "16.07.2024"));
    EXPECT_FALSE(sma.exists("24071500.suo"));
}

TEST_F(ProvideDayFileTest, ABadSourceIsReportedAndNoFileChanges) {
    sma.write("2024/Bad-20240717.csv", sbfspotFixture("Bad-20240717.csv"));
    const auto bad = [&] {
        try {
            provideDayFile(sma.path(), "24071700.suo", "17.07.2024");
        } catch (const LumetraError& e) {
            return utf8FromCp1252(e.what());
        }
        return std::string("<no error>");
    };
    // The error names the file, the line and the text that is not a number.
    EXPECT_EQ(bad(), "SBFspot-Datei " + sma.path() + "/2024/Bad-20240717.csv, Zeile 11: keine Zahl: '1.5'");
    EXPECT_FALSE(sma.exists("24071700.suo"));

    // A day file made earlier from it stays as it was.
    const std::string earlier = "Lumetra-Tagesdatei aus SBFspot-Datei Bad-20240717.csv\r\n";
    sma.write("24071700.suo", earlier);
    // Aged an hour so that it is older than the source, yet the failed read still leaves it alone.
    age(sma.file("24071700.suo"), std::chrono::hours(1));
    EXPECT_NE(bad(), "<no error>");
    EXPECT_EQ(sma.read("24071700.suo"), earlier);
}

TEST_F(ProvideDayFileTest, MadeAgainWheneverTheSourceDiffersFromWhatItWasMadeFrom) {
    const std::string source = sma.file("2024/Plant-20240715.csv");
    const std::string target = sma.file("24071500.suo");
    sma.write("2024/Plant-20240715.csv", sbfspotFixture("Plant-20240715.csv"));
    ASSERT_TRUE(provide());
    const std::string first = sma.read("24071500.suo");

    // A reading appended after the read but stamped before the day file was written.
    const auto made = std::filesystem::last_write_time(target);
    sma.write("2024/Plant-20240715.csv",
              sbfspotFixture("Plant-20240715.csv") + "15/07/2024 23:55:30;0,0;0,0;0,0;5,0\n");
    // The source's time is set before the day file's, so the remake is caused by what the source
    // holds, not by file times.
    std::filesystem::last_write_time(source, made - std::chrono::seconds(1));
    EXPECT_TRUE(provide());
    EXPECT_NE(sma.read("24071500.suo"), first);
    // Once made from the current source, the file is current again.
    EXPECT_FALSE(provide());

    // A day file made by an earlier version, without the record, is ours and made again.
    sma.write("24071500.suo", "Lumetra-Tagesdatei aus SBFspot-Datei Plant-20240715.csv\r\nalt\r\n");
    EXPECT_TRUE(provide());
    EXPECT_NE(sma.read("24071500.suo").find("15.07.2024 23:50:00"), std::string::npos);
}
