/*
 * Builds a SQLite database file with the logger's four tables and fills it with readings, so tests
 * can read a logger database without running the logger. SbfspotDb owns one connection from
 * construction until close() or destruction. Its exec runs whole SQL texts and its private insert
 * binds four integers per row; both throw std::runtime_error on any failure. writePlantDay fills
 * one day of DayData through localStamp, so its stamps depend on the process's local time zone.
 */
#pragma once
// A logger's database built in the test with the logger's schema (SchemaVersion 1).
#include <sqlite3.h>

#include <ctime>
#include <stdexcept>
#include <string>

namespace lumetra::test {

// Unix time of a local wall-clock time (the tests run in Europe/Berlin).
inline long long localStamp(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    // mktime reads these fields as local time, and tm_isdst -1 lets it work out whether summer
    // time applies on that date.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&tm));
}

class SbfspotDb {
public:
    // Creates the file with the logger's tables, in WAL mode like the logger's own.
    explicit SbfspotDb(const std::string& path, bool wal = true) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot create " + path);
        // A locked database makes a statement wait up to 5000 ms before it fails, instead of
        // failing at once.
        sqlite3_busy_timeout(db_, 5000);
        // WAL keeps writes in a -wal file beside the database until a checkpoint; with wal false,
        // DELETE mode keeps everything in the one file.
        exec(wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
        // IF NOT EXISTS and INSERT OR IGNORE let an existing file be opened again without failing
        // or changing its SchemaVersion; sqlite3_exec runs each statement of this one string in
        // turn.
        exec(
            "CREATE TABLE IF NOT EXISTS Config (Key varchar(32) NOT NULL, Value varchar(128), PRIMARY KEY "
            "(Key));"
            "INSERT OR IGNORE INTO Config VALUES ('SchemaVersion', '1');"
            "CREATE TABLE IF NOT EXISTS Inverters (Serial int NOT NULL, Name varchar(32), Type varchar(32),"
            " SW_Version varchar(32), TimeStamp datetime, TotalPac int, EToday int, ETotal int,"
            " OperatingTime double, FeedInTime double, Status varchar(10), GridRelay varchar(10),"
            " Temperature float, PRIMARY KEY (Serial));"
            "CREATE TABLE IF NOT EXISTS MonthData (TimeStamp datetime NOT NULL, Serial int NOT NULL,"
            " TotalYield int, DayYield int, PRIMARY KEY (TimeStamp, Serial));"
            "CREATE TABLE IF NOT EXISTS DayData (TimeStamp datetime NOT NULL, Serial int NOT NULL,"
            " TotalYield int, Power int, PVoutput int, PRIMARY KEY (TimeStamp, Serial));");
    }
    ~SbfspotDb() { close(); }
    SbfspotDb(const SbfspotDb&) = delete;
    SbfspotDb& operator=(const SbfspotDb&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        // SQLite allocates the message it hands back, which must go back through sqlite3_free; the
        // thrown text carries the SQL plus the message, or '?' when there is none.
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + text);
        }
    }
    void month(long long stamp, long long serial, long long dayYieldWh, long long totalWh = 0) {
        // MonthData's columns are TimeStamp, Serial, TotalYield, DayYield, so totalWh is bound
        // before dayYieldWh although the arguments come the other way round.
        insert("INSERT INTO MonthData VALUES (?1, ?2, ?3, ?4)", stamp, serial, totalWh, dayYieldWh);
    }
    void day(long long stamp, long long serial, long long totalYieldWh, long long powerW) {
        // PVoutput is always written as 0.
        insert("INSERT INTO DayData VALUES (?1, ?2, ?3, ?4, 0)", stamp, serial, totalYieldWh, powerW);
    }
    sqlite3* handle() const { return db_; }
    void close() {
        // Nulling the handle makes a second close, or the destructor after an explicit close, do
        // nothing.
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

private:
    void insert(const char* sql, long long a, long long b, long long c, long long d) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sql);
        const long long values[] = {a, b, c, d};
        // Parameters count from 1, so values[i] goes to ?(i+1).
        for (int i = 0; i < 4; ++i) sqlite3_bind_int64(s, i + 1, values[i]);
        // The statement is finalized before the result is checked, so it is released on failure
        // too; anything but SQLITE_DONE, such as a repeated (TimeStamp, Serial) key, throws.
        const int rc = sqlite3_step(s);
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
};

// The day of Plant-20240715.csv as DayData of two inverters, five-minute readings: inverter A's
// power 10 W times the reading's index, inverter B 500 W, both in daylight (slots 36 to 119).
inline void writePlantDay(SbfspotDb& db, int year = 2024, int month = 7, int day = 15) {
    // One transaction around all 576 inserts.
    db.exec("BEGIN");
    for (int i = 0; i < 288; ++i) {
        // i counts five-minute readings and i/2 ten-minute slots, so readings 72 to 239 (06:00 to
        // 19:55) have power. For example, i = 73 is 06:05, where A gives 730 W and B 500 W.
        const bool light = i / 2 >= 36 && i / 2 < 120;
        const long long stamp = localStamp(year, month, day, i / 12, i % 12 * 5);
        db.day(stamp, 2130011111, 41234567 + i * 10, light ? 10 * i : 0);
        db.day(stamp, 2130022222, 20111000 + i * 20, light ? 500 : 0);
    }
    db.exec("COMMIT");
}

}  // namespace lumetra::test
