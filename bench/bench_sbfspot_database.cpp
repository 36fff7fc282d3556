// The logger's database of ten years, one inverter: 3,650 MonthData and 1,051,200 DayData rows,
// made once by the benchmark. Each figure is set beside the sqlite3 shell running the same
// query on the same file in the same run (the label: its mean and our factor to it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "sbfspot/SbfspotDatabase.h"

// posix_spawnp is handed this environment, so the shell inherits the benchmark's PATH and other
// variables.
extern char** environ;

using namespace lumetra;

namespace {

// A single inverter serial, and 3,650 days starting 2014-01-01. The curve day lies inside that
// span.
constexpr long long kSerial = 2100000001;
const Date kFirstDay{2014, 1, 1};
constexpr int kDays = 3650;
const Date kCurveDay{2019, 6, 21};

// mktime normalises an out-of-range tm_mday, so a count past the month's end rolls on: 2014-01-01
// plus 31 becomes 2014-02-01. tm_isdst = -1 lets mktime decide whether daylight saving applies,
// which keeps the result at local midnight on either side of a clock change.
long long localMidnight(const Date& d, int plusDays = 0) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day + plusDays;
    tm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&tm));
}

// Any failing statement throws with SQLite's error text, which stops the database build.
void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Written like the logger writes it, in WAL mode; closed, so the log is gone as between its runs.
const std::string& tenYears() {
    // Both statics are built on the first call only, so every benchmark in the process shares one
    // database. The temporary directory lives until the process exits.
    static QTemporaryDir dir;
    static const std::string path = [] {
        const std::string p = dir.path().toStdString() + "/SBFspot.db";
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        exec(db, "PRAGMA journal_mode=WAL");
        exec(db,
             "CREATE TABLE MonthData (TimeStamp datetime NOT NULL, Serial int NOT NULL, TotalYield int,"
             " DayYield int, PRIMARY KEY (TimeStamp, Serial));"
             "CREATE TABLE DayData (TimeStamp datetime NOT NULL, Serial int NOT NULL, TotalYield int,"
             " Power int, PVoutput int, PRIMARY KEY (TimeStamp, Serial));"
             "BEGIN");
        sqlite3_stmt* month = nullptr;
        sqlite3_stmt* day = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO MonthData VALUES (?1, ?2, ?3, ?4)", -1, &month, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO DayData VALUES (?1, ?2, ?3, ?4, 0)", -1, &day, nullptr);
        long long total = 0;
        // Each day writes 288 DayData rows 300 seconds apart. Power is nonzero only for readings
        // 73 to 239 and peaks at 3000 at reading 156; reading 100 gives 3000 - 56*35 = 1040. Each
        // reading adds power/12 (1040/12 = 86) to the day's yield. TotalYield carries the running
        // total across days.
        for (int d = 0; d < kDays; ++d) {
            const long long midnight = localMidnight(kFirstDay, d);
            long long yield = 0;
            for (int i = 0; i < 288; ++i) {
                const long long power = i > 72 && i < 240 ? 3000 - std::abs(156 - i) * 35 : 0;
                yield += power / 12;
                sqlite3_bind_int64(day, 1, midnight + i * 300);
                sqlite3_bind_int64(day, 2, kSerial);
                sqlite3_bind_int64(day, 3, total + yield);
                sqlite3_bind_int64(day, 4, power);
                sqlite3_step(day);
                sqlite3_reset(day);
            }
            total += yield;
            // The day's MonthData row is stamped at the next day's local midnight and holds the
            // day yield and the running total.
            sqlite3_bind_int64(month, 1, localMidnight(kFirstDay, d + 1));
            sqlite3_bind_int64(month, 2, kSerial);
            sqlite3_bind_int64(month, 3, total);
            sqlite3_bind_int64(month, 4, yield);
            sqlite3_step(month);
            sqlite3_reset(month);
        }
        // Both statements are finalized before COMMIT and close, so the close ends the last
        // connection to the file.
        sqlite3_finalize(month);
        sqlite3_finalize(day);
        exec(db, "COMMIT");
        sqlite3_close(db);
        return p;
    }();
    return path;
}

// Mean wall time of the shell printing the query's rows (to /dev/null), start-up included.
double shellMs(const std::string& sql, int runs = 10) {
    // File descriptor 1 of each child is opened on /dev/null. Every run spawns "sqlite3 -readonly
    // <path> <sql>" and times it from spawn to exit. A failed spawn or a nonzero exit returns -1.
    const std::string& path = tenYears();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    double sum = 0;
    for (int r = 0; r < runs; ++r) {
        // The strings are fresh copies because argv needs modifiable char pointers.
        std::string pathArg = path, sqlArg = sql, readonly = "-readonly", name = "sqlite3";
        char* argv[] = {name.data(), readonly.data(), pathArg.data(), sqlArg.data(), nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ) != 0) return -1;
        waitpid(pid, &status, 0);
        sum += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return sum / runs;
}

// The label gives the shell's mean and our time divided by it: a 20 ms shell run against our 5 ms
// reads "ours 0.25 of it". A negative shell time marks the benchmark skipped.
void compareWithShell(benchmark::State& state, const std::string& sql, double oursMs) {
    const double shell = shellMs(sql);
    if (shell < 0) {
        state.SkipWithError("the sqlite3 shell did not run (scripts/deps.sh bench installs it)");
        return;
    }
    char label[96];
    std::snprintf(label, sizeof label, "sqlite3 shell %.2f ms; ours %.2f of it", shell, oursMs / shell);
    state.SetLabel(label);
}

// Turns a summed duration into milliseconds per iteration.
double meanMs(const std::chrono::steady_clock::duration& total, std::int64_t iterations) {
    return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(iterations);
}

// Only the read itself is timed by hand, so the row-count check and the shell comparison stay
// outside the figure.
void BM_SbfspotDbDailyYields(benchmark::State& state) {
    const std::string& path = tenYears();
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The cutoff lies after the last stored day, so all 3,650 daily rows are expected back.
        auto rows = sbfspot::databaseYieldRows(path, Date{2030, 1, 1});
        total += std::chrono::steady_clock::now() - start;
        if (rows.size() != kDays) state.SkipWithError("not every day read");
        benchmark::DoNotOptimize(rows);
    }
    compareWithShell(state, "SELECT TimeStamp, DayYield FROM MonthData", meanMs(total, state.iterations()));
}
BENCHMARK(BM_SbfspotDbDailyYields)->Unit(benchmark::kMillisecond);

// The timed span covers both reading the day's rows and converting them into day-file bytes.
void BM_SbfspotDbDayCurve(benchmark::State& state) {
    const std::string& path = tenYears();
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto rows = sbfspot::databaseDayRows(path, kCurveDay);
        auto bytes = sbfspot::dayFileFromRows(rows, "SBFspot.db", kCurveDay);
        total += std::chrono::steady_clock::now() - start;
        if (rows.size() != 288) state.SkipWithError("not every reading of the day read");
        benchmark::DoNotOptimize(bytes);
    }
    // The shell query reads the same window as the library call: from the curve day's local
    // midnight up to the next one, so 288 rows.
    const std::string sql = "SELECT TimeStamp, Serial, TotalYield, Power FROM DayData WHERE TimeStamp >= " +
                            std::to_string(localMidnight(kCurveDay)) + " AND TimeStamp < " +
                            std::to_string(localMidnight(kCurveDay, 1)) + " ORDER BY TimeStamp, Serial";
    compareWithShell(state, sql, meanMs(total, state.iterations()));
}
BENCHMARK(BM_SbfspotDbDayCurve)->Unit(benchmark::kMillisecond);

}  // namespace
