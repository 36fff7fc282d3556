/*
 * Checks that saving the daily-yield file through ManualEntry refuses to overwrite a file another
 * program changed since it was last read. It also checks that the first save of each day keeps the
 * replaced file in a Versionen folder. Each test pins the clock with FixedToday, points
 * AppContext's data directory at a temporary DATA folder and adds days through ManualEntry.
 * errorOf returns the error text of each add, "<no error>" when it succeeds. The tests read with
 * fillFromFileIfExists first, then change the file between that read and the add to see whether
 * the save goes on.
 */
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "data/AppContext.h"
#include "entry/ManualEntry.h"
#include "support/ErrorText.h"
#include "support/FixedToday.h"
#include "support/TempDir.h"

using namespace lumetra;
using namespace lumetra::test;

namespace {

using Names = std::vector<std::string>;

class YieldFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.mkdir("DATA");
        context.dirs.data = dir.file("DATA");
    }
    std::string data() const { return dir.read("DATA/DATEN.DAT"); }
    Names versions() const {
        Names names;
        // The expected lists are in file-name order: "-110000-2.DAT" comes before "-110000.DAT"
        // because '-' sorts before '.'.
        for (const Path& p : keptVersions(dir.file("DATA/Versionen"))) names.push_back(p.string());
        return names;
    }
    std::string addDay(const std::string& date) {
        EntryFields fields{date, "5"};
        return errorOf([&] { entry.add(fields); });
    }

    // Built first, so every save in the fixture sees 20.05.2024 10:00:00 unless a test sets the
    // clock; version names carry this date and time.
    FixedToday fixedToday{Date{2024, 5, 20}, TimeOfDay{10, 0, 0}};
    TempDir dir;
    AppContext context;
    // Declared after context because members are built in declaration order and ManualEntry is
    // bound to context.
    ManualEntry entry{context};
};

TEST_F(YieldFileTest, ASaveNeverReplacesWhatAnotherProgramWroteMeanwhile) {
    const std::string first = "20240518;18.05.2024;12,5\r\n";
    struct Case {
        const char* what;
        bool existsAtRead;
        std::function<void(const TempDir&)> change;
    };
    // Each case changes the file in a way the refusal must notice: a longer file, one of the same
    // size with other bytes ("12,5" and "99,9" are both four characters), or a file that appears
    // where the read found none, under either spelling of its name.
    const Case cases[] = {
        {"a day appended", true,
         [&](const TempDir& d) { d.write("DATA/DATEN.DAT", first + "20240519;19.05.2024;3\r\n"); }},
        {"same size, other energy", true,
         [](const TempDir& d) { d.write("DATA/DATEN.DAT", "20240518;18.05.2024;99,9\r\n"); }},
        {"made while this one had none", false, [&](const TempDir& d) { d.write("DATA/DATEN.DAT", first); }},
        {"made under another letter case", false,
         [&](const TempDir& d) { d.write("DATA/daten.dat", first); }},
    };
    for (const Case& c : cases) {
        // Every case gets its own folder, context and entry, so no read state carries from one
        // case to the next.
        TempDir d;
        d.mkdir("DATA");
        if (c.existsAtRead) d.write("DATA/DATEN.DAT", first);
        AppContext ctx;
        ctx.dirs.data = d.file("DATA");
        ManualEntry e(ctx);
        e.fillFromFileIfExists();
        c.change(d);
        // Reading both spellings shows that neither file was touched, whichever name the other
        // program used.
        const std::string before = d.read("DATA/DATEN.DAT") + d.read("DATA/daten.dat");
        EntryFields fields{"20.05.2024", "4"};
        const std::string error = errorOf([&] { e.add(fields); });
        EXPECT_NE(error.find("wurde seit dem letzten Lesen von einem anderen Programm"), std::string::npos)
            << c.what << ": " << error;
        EXPECT_NE(error.find(pathText(YieldFile::path(d.file("DATA")))), std::string::npos) << c.what;
        EXPECT_EQ(d.read("DATA/DATEN.DAT") + d.read("DATA/daten.dat"), before) << c.what;
        // With no Versionen folder, the refusal came before any version was written.
        EXPECT_FALSE(d.exists("DATA/Versionen")) << c.what;
    }
}

TEST_F(YieldFileTest, OwnSavesAndAFreshReadGoOn) {
    dir.write("DATA/DATEN.DAT", "20240518;18.05.2024;12,5\r\n");
    entry.fillFromFileIfExists();
    EXPECT_EQ(addDay("19.05.2024"), "<no error>");
    EXPECT_EQ(addDay("20.05.2024"), "<no error>");
    dir.write("DATA/DATEN.DAT", "20240501;01.05.2024;1\r\n");
    // The outside rewrite since the last read blocks this save.
    EXPECT_NE(addDay("17.05.2024"), "<no error>");
    // Read again, the other program's day stays and the new one is added.
    entry.fillFromFileIfExists();
    EXPECT_EQ(addDay("17.05.2024"), "<no error>");
    // The re-read replaced the list, so the 18.05, 19.05 and 20.05 days held before are gone and
    // only the other program's day and the new one are written.
    EXPECT_EQ(data(), "20240501;01.05.2024;1\r\n20240517;17.05.2024;5\r\n");
    // Removed meanwhile: writing it loses nothing.
    std::filesystem::remove(dir.file("DATA/DATEN.DAT"));
    EXPECT_EQ(addDay("16.05.2024"), "<no error>");
}

TEST_F(YieldFileTest, TheFirstSaveOfEachDayKeepsTheReplacedFile) {
    entry.fillFromFileIfExists();
    addDay("18.05.2024");  // nothing replaced: no version
    EXPECT_EQ(versions(), Names{});
    const std::string firstState = data();
    // The version name is DATEN-date-time.DAT from the clock at the moment of the save, here
    // 20240520 and 10:05:07.
    Clock::setTimeOfDay({10, 5, 7});
    addDay("19.05.2024");
    EXPECT_EQ(versions(), Names{"DATEN-20240520-100507.DAT"});
    EXPECT_EQ(dir.read("DATA/Versionen/DATEN-20240520-100507.DAT"), firstState);
    Clock::setTimeOfDay({11, 0, 0});
    addDay("20.05.2024");  // today has one
    EXPECT_EQ(versions().size(), 1u);

    const std::string beforeForced = data();
    context.yieldFile.save(context.dirs.data, context.yields, true);  // asked for: always
    context.yieldFile.save(context.dirs.data, context.yields, true);  // same second: a name of its own
    EXPECT_EQ(versions(), (Names{"DATEN-20240520-100507.DAT", "DATEN-20240520-110000-2.DAT",
                                 "DATEN-20240520-110000.DAT"}));
    // The first forced save kept the file as it stood before it.
    EXPECT_EQ(dir.read("DATA/Versionen/DATEN-20240520-110000.DAT"), beforeForced);

    // A new day makes the next ordinary save keep a version again, named with the new date and the
    // clock's still-set 11:00:00.
    Clock::setToday({2024, 5, 21});
    addDay("21.05.2024");
    EXPECT_EQ(versions().back(), "DATEN-20240521-110000.DAT");
}

TEST_F(YieldFileTest, TheNewestThirtyVersionsAreKept) {
    dir.mkdir("DATA/Versionen");
    for (int day = 1; day <= 31; ++day) {
        char name[64];
        // day % 31 + 1 writes days 02 to 31 first and 01 last, so write order and name order
        // differ. Thirty-two names including the new version leave 0401 and 0402 to go, though
        // 0401 was written last.
        std::snprintf(name, sizeof name, "DATA/Versionen/DATEN-202404%02d-080000.DAT", day % 31 + 1);
        dir.write(name, "old");
    }
    // A file outside the version naming must be left as it is.
    dir.write("DATA/Versionen/notes.txt", "mine");
    dir.write("DATA/DATEN.DAT", "20240518;18.05.2024;12,5\r\n");
    entry.fillFromFileIfExists();
    addDay("19.05.2024");
    const Names kept = versions();
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept.front(), "DATEN-20240403-080000.DAT");
    EXPECT_EQ(kept.back(), "DATEN-20240520-100000.DAT");
    EXPECT_EQ(dir.read("DATA/Versionen/notes.txt"), "mine");
}

TEST_F(YieldFileTest, AVersionThatCannotBeWrittenStopsTheSave) {
    dir.write("DATA/DATEN.DAT", "20240518;18.05.2024;12,5\r\n");
    // A plain file named Versionen makes the versions folder impossible to create.
    dir.write("DATA/Versionen", "a file where the folder belongs");
    entry.fillFromFileIfExists();
    EXPECT_EQ(addDay("19.05.2024"),
              "Datei " + dir.file("DATA/Versionen/DATEN.DAT") + " kann nicht erstellt werden");
    // The failed version stops the save before DATEN.DAT changes.
    EXPECT_EQ(data(), "20240518;18.05.2024;12,5\r\n");
}

}  // namespace
