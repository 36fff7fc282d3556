/*
 * These tests read an SBFspot SQLite database. databaseYieldRows turns MonthData into daily yield
 * rows. databaseDayRows feeds dayFileFromRows, which builds a day file of ten-minute slots.
 * provideDayFileFromDatabase writes that file into a folder only when it is missing or its rows
 * changed. writeDayFilesOfDatabase writes a run of days. Databases are built through SbfspotDb at
 * local times from localStamp. Most tests check that reading leaves the database's bytes and its
 * folder's file names as they were, and that bad or locked databases give German messages. fork,
 * chmod and setuid check a read from a folder the user cannot write.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "dayfile/LoadDayCurve.h"
#include "sbfspot/SbfspotCsv.h"
#include "sbfspot/SbfspotDatabase.h"
#include "sbfspot/SbfspotFiles.h"
#include "support/ErrorText.h"
#include "support/SbfspotDatabaseFixture.h"
#include "support/SbfspotFixtures.h"
#include "support/TempDir.h"

using namespace lumetra;
using lumetra::test::errorOf;
using namespace lumetra::sbfspot;
using lumetra::test::localStamp;
using lumetra::test::SbfspotDb;

namespace {

// These are the serials of the two inverters the rows are written for.
constexpr long long A = 2100000001, B = 2100000002;

// The file names directly in a folder. Comparing them before and after shows whether a read left
// any file beside the database.
std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// The text is split at CR LF. Text that ends in CR LF gives no empty last piece, and text after
// the last CR LF becomes the last line.
std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        out.push_back(bytes.substr(at, end - at));
        at = end == std::string::npos ? bytes.size() : end + 2;
    }
    return out;
}

}  // namespace

// A row at the local midnight that ends a day counts for that day: 31.03 00:00 gives 30.03, with
// 12,345 + 1,000 = 13,345. The noon row counts for its own date, 15.07. With 20.12 as the given
// date, 20.12 and later are left out, and 19.12 is kept. The NULL on 16.07 gives a row without a
// number.
TEST(SbfspotDatabaseYields, EveryCompleteDaySummedOverTheInvertersOnItsLocalDate) {
    test::TempDir dir;
    const std::string path = dir.file("SBFspot.db");
    {
        SbfspotDb db(path);
        // Old databases keep kWh as floats here; nothing of it is read.
        db.exec(
            "INSERT INTO Inverters VALUES (2100000001, 'WR A', 'SB 3000', '02.30', 1711839600, 0,"
            " 12.345, 45678.9, 1.5, 1.4, 'OK', 'Closed', 31.5)");
        const struct {
            long long stamp;
            long long serial;
            long long wh;
        } rows[] = {
            // At the local midnight that ends the day: 23:00 UTC in winter, 22:00 UTC in summer.
            {localStamp(2024, 3, 31), A, 12345},   {localStamp(2024, 3, 31), B, 1000},
            {localStamp(2024, 4, 1), A, 8000},     {localStamp(2024, 4, 1), B, 2500},     // 23 hours
            {localStamp(2024, 10, 28), A, 5001},   {localStamp(2024, 10, 28), B, 0},      // 25 hours
            {localStamp(2024, 7, 15, 12), A, 777},                                        // not at midnight
            {localStamp(2024, 12, 20), A, 4200},                                          // yesterday
            {localStamp(2024, 12, 21), A, 900},    {localStamp(2024, 12, 20, 10), B, 5},  // today
        };
        // Each row goes into MonthData through the fixture's month helper, with its stamp, serial
        // and Wh.
        for (const auto& r : rows) db.month(r.stamp, r.serial, r.wh);
        db.exec("INSERT INTO MonthData VALUES (" + std::to_string(localStamp(2024, 7, 17)) +
                ", 2100000001, 0, NULL)");
        db.exec("INSERT INTO MonthData VALUES (" + std::to_string(localStamp(2024, 7, 17)) +
                ", 2100000002, 0, 300)");
    }
    const std::vector<std::string> expected = {
        "30.03.2024;13,345", "31.03.2024;10,500", "15.07.2024;0,777",
        "16.07.2024;",  // no number: left to the caller to report
        "27.10.2024;5,001",  "19.12.2024;4,200",
    };
    EXPECT_EQ(databaseYieldRows(path, Date{2024, 12, 20}), expected);
    // Only the database is in the folder afterwards, so reading created no journal or log file.
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"SBFspot.db"});
}

// With autocheckpoint off, the writer's row stays in SBFspot.db-wal while the writer is open. The
// read must still see it.
TEST(SbfspotDatabaseYields, RowsStillInTheLogOfARunningWriterAreRead) {
    test::TempDir dir;
    const std::string path = dir.file("SBFspot.db");
    SbfspotDb writer(path);
    writer.exec("PRAGMA wal_autocheckpoint=0");
    writer.month(localStamp(2024, 7, 2), A, 20500);
    EXPECT_TRUE(dir.exists("SBFspot.db-wal"));
    const std::string before = databaseSignature(path);
    EXPECT_EQ(databaseYieldRows(path, Date{2024, 8, 1}), std::vector<std::string>{"01.07.2024;20,500"});
    // The signature is the same after a read and different after a write. A missing file gives an
    // empty signature.
    EXPECT_EQ(databaseSignature(path), before);  // reading is no change

    writer.month(localStamp(2024, 7, 3), A, 100);
    EXPECT_NE(databaseSignature(path), before);
    EXPECT_EQ(databaseYieldRows(path, Date{2024, 8, 1}).size(), 2u);
    EXPECT_EQ(databaseSignature(dir.file("missing.db")), "");
}

// Both journal modes are checked. After the writer closes, only SBFspot.db is left. Reading yields
// and day rows must leave both the file names and the database bytes as they were.
TEST(SbfspotDatabaseYields, AnIdleDatabaseIsReadWithoutAFileBesideIt) {
    for (const bool wal : {true, false}) {
        test::TempDir dir;
        const std::string path = dir.file("SBFspot.db");
        {
            SbfspotDb db(path, wal);
            db.month(localStamp(2024, 7, 2), A, 20500);
            test::writePlantDay(db);
        }
        const auto names = namesIn(dir.path());
        ASSERT_EQ(names, std::set<std::string>{"SBFspot.db"});
        const std::string bytes = dir.read("SBFspot.db");
        EXPECT_EQ(databaseYieldRows(path, Date{2024, 8, 1}).size(), 1u) << wal;
        EXPECT_EQ(databaseDayRows(path, Date{2024, 7, 15}).size(), 576u) << wal;
        EXPECT_EQ(namesIn(dir.path()), names) << wal;
        EXPECT_EQ(dir.read("SBFspot.db"), bytes) << wal;
    }
}

// The logger's folder may be one the viewer's user cannot write: SQLite cannot make the
// log's index there, and the read must still work and leave the folder as it was.
TEST(SbfspotDatabaseYields, ADatabaseInAFolderWeCannotWriteIsRead) {
    // The folder is made 0555, so no file can be created in it.
    test::TempDir dir;
    const std::string folder = dir.file("smadata");
    dir.mkdir("smadata");
    const std::string path = folder + "/SBFspot.db";
    {
        SbfspotDb db(path);
        db.month(localStamp(2024, 7, 2), A, 20500);
    }
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(path.c_str(), 0644);
    ::chmod(folder.c_str(), 0555);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The read runs in a forked child, so dropping to nobody under root does not change the test
    // process. Exit code 3 means the drop failed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // root writes anywhere: read as a user who cannot.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(3);
        }
        std::string result;
        try {
            const auto rows = databaseYieldRows(path, Date{2024, 8, 1});
            result = rows.empty() ? "<none>" : rows.front();
        } catch (const std::exception& e) {
            result = e.what();
        }
        // The child passes its result through the pipe and leaves with _exit. That skips the
        // atexit handlers and stdio flushing it shares with the parent test process.
        [[maybe_unused]] const auto n = ::write(pipeFds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[256];
    // The parent reads until EOF, which comes once the child has exited and closed its end.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(utf8FromCp1252(result), "01.07.2024;20,500");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"SBFspot.db"});
}

TEST(SbfspotDatabaseErrors, ABadDatabaseGivesAGermanMessageAndChangesNothing) {
    // makeDb writes 3000 daily rows in one transaction, so the file is large enough to cut in half
    // or to overwrite past its first 4096 bytes.
    const auto makeDb = [](const std::string& path, bool wal) {
        SbfspotDb db(path, wal);
        db.exec("BEGIN");
        for (int i = 0; i < 3000; ++i) db.month(localStamp(2010, 1, 1) + 86400LL * i, A, 1000 + i);
        db.exec("COMMIT");
    };
    // The helper overwrites n bytes with c from the offset onwards, in place, without changing the
    // file's length.
    const auto overwrite = [](const std::string& path, std::streamoff from, std::size_t n, char c) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(from);
        const std::string bytes(n, c);
        f.write(bytes.data(), static_cast<std::streamsize>(n));
    };
    // The first four cases start their message with "Datei " and the damaged ones with
    // "SBFspot-Datenbank ". Cutting to 60 bytes leaves less than SQLite's 100-byte file header.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* message;  // after the path
    } cases[] = {
        {"missing", [](const std::string&) {}, " kann nicht geöffnet werden"},
        {"garbage",
         [](const std::string& p) { std::ofstream(p) << std::string(5000, 'x') << "Tageswerte\n"; },
         " ist keine SQLite-Datenbank"},
        {"empty", [](const std::string& p) { std::ofstream{p}; }, " ist keine SBFspot-Datenbank"},
        {"other database",
         [](const std::string& p) {
             SbfspotDb db(p);
             db.exec("DROP TABLE MonthData; DROP TABLE DayData");
         },
         " ist keine SBFspot-Datenbank"},
        {"truncated",
         [&](const std::string& p) {
             makeDb(p, true);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         },
         " ist unvollständig (abgeschnitten)"},
        {"truncated header",
         [&](const std::string& p) {
             makeDb(p, false);
             std::filesystem::resize_file(p, 60);
         },
         " ist unvollständig (abgeschnitten)"},
        {"corrupt",
         [&](const std::string& p) {
             makeDb(p, false);
             overwrite(p, 4096, std::size_t(std::filesystem::file_size(p) - 4096), '\xAB');
         },
         " ist beschädigt"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string path = dir.file("SBFspot.db");
        c.make(path);
        const std::set<std::string> names = namesIn(dir.path());
        const std::string bytes = dir.read("SBFspot.db");
        const std::string prefix = c.name == std::string("missing") || c.name == std::string("garbage") ||
                                           c.name == std::string("empty") ||
                                           c.name == std::string("other database")
                                       ? "Datei "
                                       : "SBFspot-Datenbank ";
        // Both entry points must give the same message. Neither may put a file into sma, add a
        // file beside the database or change its bytes.
        EXPECT_EQ(errorOf([&] {
                      databaseYieldRows(path, Date{2024, 8, 1});
                  }),
                  prefix + path + c.message)
            << c.name;
        dir.mkdir("sma");
        EXPECT_EQ(
            errorOf([&] { provideDayFileFromDatabase(path, dir.file("sma"), "24071500.suo", "15.07.2024"); }),
            prefix + path + c.message)
            << c.name;
        EXPECT_TRUE(namesIn(dir.file("sma")).empty()) << c.name;
        std::filesystem::remove(dir.file("sma"));
        EXPECT_EQ(namesIn(dir.path()), names) << c.name;
        EXPECT_EQ(dir.read("SBFspot.db"), bytes) << c.name;
    }
}

// The writer holds an exclusive transaction. In WAL mode a write transaction alone does not block
// readers in SQLite, so exclusive locking mode is set as well.
TEST(SbfspotDatabaseErrors, ADatabaseLockedByItsWriterIsReportedAsSuch) {
    for (const bool wal : {false, true}) {
        test::TempDir dir;
        const std::string path = dir.file("SBFspot.db");
        SbfspotDb writer(path, wal);
        if (wal) writer.exec("PRAGMA locking_mode=EXCLUSIVE");
        writer.exec("BEGIN EXCLUSIVE");
        writer.month(localStamp(2024, 7, 2), A, 20500);
        EXPECT_EQ(errorOf([&] {
                      databaseYieldRows(path, Date{2024, 8, 1});
                  }),
                  "SBFspot-Datenbank " + path + " ist gerade gesperrt, bitte später erneut versuchen")
            << wal;
        // The commit ends the transaction before the writer closes.
        writer.exec("COMMIT");
    }
}

// The row of 16.07 is left out by databaseDayRows, so there are 576 rows and the last stamp is
// 23:55 of 15.07. Each slot's counter is the sum over both inverters. Slot 0 expects (61345567 +
// 30)/1000 = 61345.597.
TEST(SbfspotDatabaseDayFile, TheSlotRuleOfTheLoggersDayFilesOverTwoInverters) {
    test::TempDir dir;
    const std::string path = dir.file("SBFspot.db");
    SbfspotDb db(path);
    test::writePlantDay(db);
    db.day(localStamp(2024, 7, 16), A, 1, 1);  // the next day's first reading
    const std::vector<DayDataRow> rows = databaseDayRows(path, Date{2024, 7, 15});
    ASSERT_EQ(rows.size(), 576u);
    const std::vector<std::string> out = lines(dayFileFromRows(rows, "SBFspot.db", Date{2024, 7, 15}));
    ASSERT_EQ(out.size(), 5u + 144u);
    EXPECT_EQ(out[0], "Lumetra-Tagesdatei aus SBFspot-Datenbank SBFspot.db;Zeilen 576;letzter Zeitstempel " +
                          std::to_string(localStamp(2024, 7, 15, 23, 55)));
    EXPECT_EQ(out[1], "Datum;15.07.2024");
    EXPECT_EQ(out[2], "Wechselrichter;2130011111;2130022222");
    EXPECT_EQ(out[3], "Intervall;10 Minuten");
    EXPECT_EQ(out[4], "Zeitstempel;E-Total [kWh];PAC [W]");
    EXPECT_EQ(out[5], "15.07.2024 00:00:00;61345.597;0.0");
    for (int s = 0; s < 144; ++s) {
        const std::string& line = out[static_cast<std::size_t>(5 + s)];
        const double counter = (61345567 + 30.0 * (2 * s + 1)) / 1000.0;
        EXPECT_EQ(line.substr(line.find(';') + 1),
                  formatDecimal(counter, 3, '.') + ";" + formatDecimal(test::plantPac(s), 1, '.'))
            << s;
    }
    // The first line marks the source: a file made from the database counts as database-made and
    // not as SBFspot-CSV-made.
    EXPECT_TRUE(isMadeFromDatabase(dayFileFromRows(rows, "SBFspot.db", Date{2024, 7, 15})));
    EXPECT_FALSE(isMadeFromSbfspot(dayFileFromRows(rows, "SBFspot.db", Date{2024, 7, 15})));
}

TEST(SbfspotDatabaseDayFile, DaysOfTwentyThreeAndTwentyFiveHours) {
    const auto slotsOf = [](const std::vector<DayDataRow>& rows, const Date& day) {
        std::vector<std::string> out = lines(dayFileFromRows(rows, "SBFspot.db", day));
        out.erase(out.begin(), out.begin() + 5);
        for (std::string& l : out) l = l.substr(l.find(';') + 1);
        return out;
    };
    // The clock goes back at 03:00: 02:30 comes twice and both fall into slot 15.
    const long long firstHalfPast2 = localStamp(2024, 10, 27, 1, 30) + 3600;
    const std::vector<DayDataRow> autumn = {
        {firstHalfPast2, A, 1000, 100},
        {firstHalfPast2 + 3600, A, 3000, 200},
        {localStamp(2024, 10, 27, 4, 0), A, 4000, 50},
    };
    // Both 02:30 readings fall in slot 15. It gets the later counter, 3.000, and PAC 150.0 from
    // 100 and 200. Slot 14 before them carries the first counter with PAC 0, and slot 24 (04:00)
    // gets 4.000 and 50.0.
    auto out = slotsOf(autumn, Date{2024, 10, 27});
    EXPECT_EQ(out[14], "1.000;0.0");
    EXPECT_EQ(out[15], "3.000;150.0");
    EXPECT_EQ(out[23], "3.000;0.0");
    EXPECT_EQ(out[24], "4.000;50.0");

    // The clock goes forward at 02:00: the slots of 02:xx have no readings and carry the counter.
    const std::vector<DayDataRow> spring = {
        {localStamp(2024, 3, 31, 1, 50), A, 1000, 10},
        {localStamp(2024, 3, 31, 3, 0), A, 2000, 20},
        {localStamp(2024, 3, 31, 3, 5), B, 7000, 5},  // B's counter stood at 7 kWh before
        {localStamp(2024, 3, 31, 3, 10), B, std::nullopt, 5},
    };
    // B's first counter, 7 kWh, also counts for the slots before its first reading, so slot 11 is
    // 1 + 7 = 8.000. Slots 12 to 17 (02:00 to 02:50) do not exist on this day and carry 8.000.
    // Slot 18 adds PAC 20 + 5 = 25.0 and counters 2 + 7 = 9.000. The 03:10 row without a counter
    // leaves slot 19 at 9.000 and 0.0, yet it is counted in the first line.
    out = slotsOf(spring, Date{2024, 3, 31});
    EXPECT_EQ(out[11], "8.000;10.0");
    for (int s = 12; s < 18; ++s) EXPECT_EQ(out[std::size_t(s)], "8.000;0.0") << s;
    EXPECT_EQ(out[18], "9.000;25.0");
    EXPECT_EQ(out[19], "9.000;0.0");
    EXPECT_EQ(lines(dayFileFromRows(spring, "SBFspot.db", Date{2024, 3, 31}))[0],
              "Lumetra-Tagesdatei aus SBFspot-Datenbank SBFspot.db;Zeilen 4;letzter Zeitstempel " +
                  std::to_string(localStamp(2024, 3, 31, 3, 10)));
}

// Autocheckpoint is off so that later rows stay in the log file and do not reach SBFspot.db.
TEST(SbfspotDatabaseDayFile, MadeWhenMissingAgainWhenRowsCameAndNeverOverAnotherFile) {
    test::TempDir dir;
    dir.mkdir("sma");
    const std::string path = dir.file("SBFspot.db");
    SbfspotDb writer(path);
    writer.exec("PRAGMA wal_autocheckpoint=0");
    test::writePlantDay(writer);
    writer.month(localStamp(2024, 7, 15), A, 20000);  // 14.07.: MonthData without DayData
    const auto provide = [&](const std::string& name, const std::string& date) {
        return provideDayFileFromDatabase(path, dir.file("sma"), name, date);
    };

    // true means a file was written, and false that none was written.
    EXPECT_TRUE(provide("24071500.suo", "15.07.2024"));
    const std::string first = dir.read("sma/24071500.suo");
    // The day chart reads it as it reads any day file: one column per ten-minute slot.
    const DayCurveResult day = LoadDayCurve(dir.file("sma/24071500.suo"), "15.07.2024", 5000);
    // The curve value is PAC·100/5000, the same scale as PAC·0.02 above.
    for (int c = 0; c < DayColumns; ++c)
        EXPECT_EQ(day.curve[std::size_t(c)], static_cast<int>(test::plantPac(c) * 100 / 5000)) << c;
    EXPECT_EQ(first.substr(0, 62), "Lumetra-Tagesdatei aus SBFspot-Datenbank SBFspot.db;Zeilen 576");
    EXPECT_FALSE(provide("24071500.suo", "15.07.2024"));  // the same rows
    EXPECT_EQ(dir.read("sma/24071500.suo"), first);

    // A row that sits in the log only: the database file is as it was.
    const std::string dbBytes = dir.read("SBFspot.db");
    // This row stays in the log, so the database file is unchanged. It still changes the rows and
    // the file is written again.
    writer.day(localStamp(2024, 7, 15, 23, 57), A, 41300000, 0);
    EXPECT_EQ(dir.read("SBFspot.db"), dbBytes);
    EXPECT_TRUE(provide("24071500.suo", "15.07.2024"));
    EXPECT_NE(dir.read("sma/24071500.suo"), first);

    // 14.07 has MonthData but no DayData, so no file is made. A date without leading zeros, or a
    // target folder that does not exist, also gives false.
    EXPECT_FALSE(provide("24071400.suo", "14.07.2024"));
    EXPECT_FALSE(provide("24071400.suo", "14.7.2024"));
    EXPECT_FALSE(provideDayFileFromDatabase(path, dir.file("missing"), "24071500.suo", "15.07.2024"));
    EXPECT_FALSE(dir.exists("sma/24071400.suo"));

    // Day files of the logger's tool or made from its CSV files stay as they are.
    const std::string own = "SMA\r\n2\r\n3\r\n4\r\n5\r\n15.07.2024 12:00:00;1;2500.0\r\n";
    const std::string fromCsv = std::string(kDayFileMarker) + "Plant-20240715.csv\r\nalt\r\n";
    // A file named with an upper-case .SUO blocks the lower-case .suo whether it is the logger
    // tool's own or was made from a CSV file. It keeps its bytes, and no .suo appears beside it.
    for (const std::string& bytes : {own, fromCsv}) {
        dir.write("sma/24071500.SUO", bytes);
        std::filesystem::remove(dir.file("sma/24071500.suo"));
        EXPECT_FALSE(provide("24071500.suo", "15.07.2024"));
        EXPECT_EQ(dir.read("sma/24071500.SUO"), bytes);
        EXPECT_FALSE(dir.exists("sma/24071500.suo"));
        std::filesystem::remove(dir.file("sma/24071500.SUO"));
    }
}

TEST(SbfspotDatabaseDayFile, TheDaysEndingWithTheLastIntoATargetFolder) {
    test::TempDir dir;
    dir.mkdir("www");
    const std::string path = dir.file("SBFspot.db");
    {
        SbfspotDb db(path);
        test::writePlantDay(db, 2024, 7, 13);
        test::writePlantDay(db, 2024, 7, 14);
        test::writePlantDay(db, 2024, 7, 15);
    }
    // Two days ending with 15.07 are written as yymmdd + "07" + .suo, so 13.07 is left out. With
    // 16.07 as the end date nothing is written, and it is no failure either.
    TreeResult r = writeDayFilesOfDatabase(path, dir.file("www"), "07", Date{2024, 7, 15}, 2);
    EXPECT_TRUE(r.failures.empty());
    EXPECT_EQ(r.written.size(), 2u);
    EXPECT_EQ(namesIn(dir.file("www")), (std::set<std::string>{"24071407.suo", "24071507.suo"}));
    r = writeDayFilesOfDatabase(path, dir.file("www"), "07", Date{2024, 7, 16}, 2);
    EXPECT_TRUE(r.written.empty());
    EXPECT_TRUE(r.failures.empty());

    // An unreadable database is one failure, not one per day.
    r = writeDayFilesOfDatabase(dir.file("missing.db"), dir.file("www"), "07", Date{2024, 7, 15}, 5);
    EXPECT_EQ(r.failures.size(), 1u);
}
