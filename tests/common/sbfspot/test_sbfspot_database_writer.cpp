// The logger writes while we read: a writer process inserts rows every few milliseconds, first
// through one connection kept open, then in short runs that open, write and close like the
// logger's cron runs (each close checkpoints the log and removes it).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "sbfspot/SbfspotDatabase.h"
#include "support/SbfspotDatabaseFixture.h"
#include "support/TempDir.h"

using namespace lumetra;
using namespace lumetra::sbfspot;
using Clk = std::chrono::steady_clock;

namespace {

// Filled in by the writer process and sent whole through a pipe as raw bytes, so it holds only
// plain counters and numbers.
struct WriterReport {
    int writes = 0;
    int failures = 0;
    double longestBusyMs = 0;   // waiting for a lock: what a reader can cause
    double longestWriteMs = 0;  // all of it, the disk included
};

// Shared by one connection's busy handler and by writeReading: waited is cleared before each write
// and set on the first retry, and since marks when that wait began.
struct Busy {
    bool waited = false;
    Clk::time_point since;
};

// SQLite calls this while another connection holds a lock; count is 0 on the first call of each
// wait, which starts the clock. Returning 1 retries after 200 microseconds; after 5 seconds it
// returns 0, the statement fails as busy, and that counts as a failure.
int onBusy(void* context, int count) {
    auto* busy = static_cast<Busy*>(context);
    if (count == 0) {
        busy->waited = true;
        busy->since = Clk::now();
    }
    if (Clk::now() - busy->since > std::chrono::seconds(5)) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return 1;
}

double msSince(Clk::time_point t) {
    return std::chrono::duration<double, std::milli>(Clk::now() - t).count();
}

// One logger reading of two inverters and the day's yield, as one transaction.
bool writeReading(sqlite3* db, long long stamp, Busy& busy, WriterReport& report) {
    busy.waited = false;
    const auto start = Clk::now();
    // BEGIN IMMEDIATE takes the write lock at the start, so any wait happens before the inserts.
    // The MonthData row is keyed by the start of the UTC day: stamp 100000 gives 86400 with 13600
    // seconds into the day, and OR REPLACE keeps one row for that day.
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "INSERT INTO DayData VALUES (" +
        std::to_string(stamp) + ", 2100000001, 1000, 500, 0);INSERT INTO DayData VALUES (" +
        std::to_string(stamp) + ", 2100000002, 2000, 700, 0);INSERT OR REPLACE INTO MonthData VALUES (" +
        std::to_string(stamp / 86400 * 86400) + ", 2100000001, 0, " + std::to_string(stamp % 86400) +
        ");COMMIT;";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Without the rollback, a failed statement could leave the connection inside the open
    // transaction, and the next BEGIN would fail as well.
    if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    ++report.writes;
    if (!ok) ++report.failures;
    // since is read only when this write waited; otherwise it still holds the start of an older
    // wait.
    if (busy.waited) report.longestBusyMs = std::max(report.longestBusyMs, msSince(busy.since));
    report.longestWriteMs = std::max(report.longestWriteMs, msSince(start));
    return ok;
}

sqlite3* openWriter(const std::string& path, Busy& busy) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return db;
    sqlite3_busy_handler(db, onBusy, &busy);
    // Checkpoints after every 50 pages of log instead of SQLite's default of 1000, so checkpoints
    // keep running while the reader works.
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=50", nullptr, nullptr, nullptr);
    return db;
}

// Runs two phases, each of length each. The first uses one connection with a write every 3 ms; the
// second repeats runs of open, three writes and close. Each write moves the stamp 7 seconds on, so
// every row is new and the day's row count can only grow.
WriterReport runWriter(const std::string& path, std::chrono::milliseconds each) {
    WriterReport report;
    Busy busy;
    long long stamp = test::localStamp(2024, 7, 15, 6);
    const auto phaseEnd = Clk::now() + each;
    sqlite3* db = openWriter(path, busy);
    while (Clk::now() < phaseEnd) {
        writeReading(db, stamp += 7, busy, report);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    sqlite3_close_v2(db);
    const auto runsEnd = Clk::now() + each;
    while (Clk::now() < runsEnd) {
        busy.waited = false;
        db = openWriter(path, busy);
        if (!db) ++report.failures;
        // A failed open skips the writes but still counts as one failure.
        for (int i = 0; i < 3 && db; ++i) writeReading(db, stamp += 7, busy, report);
        // The close is timed as a write because the checkpoint and the removal of the log happen
        // there.
        const auto start = Clk::now();
        if (sqlite3_close_v2(db) != SQLITE_OK) ++report.failures;
        if (busy.waited) report.longestBusyMs = std::max(report.longestBusyMs, msSince(busy.since));
        report.longestWriteMs = std::max(report.longestWriteMs, msSince(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return report;
}

}  // namespace

TEST(SbfspotDatabaseWriter, ReadingNeverMakesTheLoggersWriteFailOrWait) {
    test::TempDir dir;
    const std::string path = dir.file("SBFspot.db");
    {
        // Scoped so the fixture's connection is closed before the fork, and no open connection is
        // carried into the child.
        test::SbfspotDb db(path);
        test::writePlantDay(db, 2024, 7, 14);
    }
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // In the child: write for about 4 seconds, send the report, then leave with _exit so the
        // child runs none of the test teardown or exit handlers of its copy of the parent.
        const WriterReport report = runWriter(path, std::chrono::milliseconds(2000));
        [[maybe_unused]] const auto n = ::write(pipeFds[1], &report, sizeof report);
        ::_exit(0);
    }
    ::close(pipeFds[1]);

    int reads = 0;
    std::vector<std::string> readFailures;
    std::size_t lastRows = 0;
    dir.mkdir("sma");
    // Reads until waitpid sees the child exit, which also reaps it. Each pass reads the yields and
    // the day's rows, and makes the 14 July day file from the database.
    for (int status = 0; ::waitpid(child, &status, WNOHANG) == 0;) {
        try {
            const auto yields = databaseYieldRows(path, Date{2024, 8, 1});
            const auto rows = databaseDayRows(path, Date{2024, 7, 15});
            EXPECT_GE(rows.size(), lastRows);  // never a step back
            lastRows = rows.size();
            provideDayFileFromDatabase(path, dir.file("sma"), "24071400.suo", "14.07.2024");
            ++reads;
        } catch (const LumetraError& e) {
            // A failed read is kept and the loop goes on, so every failure is reported at the end.
            readFailures.push_back(utf8FromCp1252(e.what()));
        }
    }
    WriterReport report;
    // The child wrote its report before exiting, so the pipe already holds all of it.
    ASSERT_EQ(::read(pipeFds[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
    ::close(pipeFds[0]);

    EXPECT_GT(reads, 20);
    EXPECT_TRUE(readFailures.empty())
        << readFailures.size() << " of " << reads << ": " << readFailures.front();
    EXPECT_GT(report.writes, 100);
    EXPECT_EQ(report.failures, 0);
    // Only the lock wait is held to 100 ms; the overall write time includes the disk and is
    // printed but not checked.
    EXPECT_LE(report.longestBusyMs, 100.0);
    std::cout << reads << " reads, " << report.writes << " writes, longest wait for a lock "
              << report.longestBusyMs << " ms, longest write " << report.longestWriteMs << " ms\n";
    EXPECT_TRUE(dir.exists("sma/24071400.suo"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    // After all writes and checkpoints, a read-only connection checks the file; integrity_check
    // answers with a single row "ok" when it finds nothing wrong.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close_v2(db);
}
