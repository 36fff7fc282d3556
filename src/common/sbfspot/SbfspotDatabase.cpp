/*
 * Reads the SBFspot logger's SQLite database read-only while the logger may still be writing it,
 * and turns its rows into the program's day yield rows and day files. Every query goes through
 * readDatabase. It picks an access mode from the WAL state, opens a Connection and runs Statement
 * steps inside a callback. It then retries, or maps the SQLite result code to a German message
 * through failFor. databaseDayRows feeds dayFileFromRows, whose first line records the row count
 * and last stamp. writeIfOther compares that line with the existing file, so an unchanged day is
 * not rewritten, and a target that lacks the database marker is never overwritten.
 */
#include "SbfspotDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "SbfspotCsv.h"
#include "SbfspotSlots.h"
#include "base/DelimitedLineList.h"
#include "base/Errors.h"
#include "dayfile/DayFileName.h"

namespace lumetra::sbfspot {
namespace {

namespace fs = std::filesystem;

// Each open waits up to this long on a busy lock before SQLite reports SQLITE_BUSY; together with
// kAttempts opens and the 2 ms pauses this bounds how long a locked database is waited for.
constexpr int kBusyTimeoutMs = 200;
constexpr int kAttempts = 5;

constexpr std::string_view kLocked =
    "SBFspot-Datenbank %s ist gerade gesperrt, bitte später erneut versuchen";
constexpr std::string_view kTruncated = "SBFspot-Datenbank %s ist unvollständig (abgeschnitten)";
constexpr std::string_view kCorrupt = "SBFspot-Datenbank %s ist beschädigt";
constexpr std::string_view kNotADatabase = "Datei %s ist keine SQLite-Datenbank";
constexpr std::string_view kNotSbfspot = "Datei %s ist keine SBFspot-Datenbank";
constexpr std::string_view kBadStamp = "SBFspot-Datenbank %s enthält einen ungültigen Zeitstempel";
constexpr std::string_view kUnreadable = "SBFspot-Datenbank %s kann nicht gelesen werden";

// Carries a raw SQLite result code, possibly an extended one, from Connection and Statement to
// readDatabase, which alone turns it into a message.
struct SqliteError {
    int code;
};

// Identity and change marks of a file: readDatabase compares two of these around an Idle read, and
// databaseSignature prints them; device and inode tell a replaced file from one rewritten in
// place.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeSec = 0, mtimeNsec = 0;  // not ctime: SQLite as root hands the log to the file's owner
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A file that cannot be stat'ed yields a default stamp with exists false, so two stamps of a
// missing file compare equal.
FileStamp stampOf(const Path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

Path walOf(const Path& database) { return Path(database.native() + "-wal"); }

// At most the 100-byte SQLite file header; shorter when the file is, and empty when it cannot be
// opened.
std::string headerOf(const Path& database) {
    std::ifstream in(database, std::ios::binary);
    std::string head(100, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

// Reads n bytes from offset at as one big-endian number, the byte order of SQLite's header fields;
// the caller keeps at + n within bytes.
unsigned long bigEndian(std::string_view bytes, std::size_t at, std::size_t n) {
    unsigned long v = 0;
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The file ends before the pages its header counts: cut off in a copy or a transfer.
bool isTruncated(const Path& database) {
    constexpr std::string_view magic{"SQLite format 3\0", 16};
    const std::string head = headerOf(database);
    // A header shorter than 100 bytes counts as cut off when its bytes match the start of the
    // magic, e.g. a 40-byte file beginning with the magic text.
    if (head.size() < 100)
        return !head.empty() && magic.substr(0, head.size()) == head.substr(0, magic.size());
    if (head.substr(0, magic.size()) != magic) return false;
    // The page size sits at offset 16; the stored value 1 stands for 65536, which two bytes cannot
    // hold.
    unsigned long pageSize = bigEndian(head, 16, 2);
    if (pageSize == 1) pageSize = 65536;
    // The page count at offset 28 is trusted only when the change counter at 24 equals the
    // version-valid-for number at 92. Example: 10 pages of 4096 bytes need 40960 bytes, so a
    // 32768-byte file is truncated.
    const bool countValid = bigEndian(head, 24, 4) == bigEndian(head, 92, 4);
    const unsigned long pages = bigEndian(head, 28, 4);
    std::error_code ec;
    const auto size = fs::file_size(database, ec);
    return !ec && countValid && pages > 0 && static_cast<unsigned long long>(pageSize) * pages > size;
}

// Bytes 18 and 19 are the write and read format versions, both 2 for a database in WAL mode.
bool isWalDatabase(const Path& database) {
    const std::string head = headerOf(database);
    return head.size() >= 20 && head[18] == 2 && head[19] == 2;
}

// Maps a SQLite result code to a German message. code & 0xff strips an extended code to its
// primary one, so SQLITE_BUSY_RECOVERY also reads as locked; corrupt or non-database files are
// checked for truncation first.
[[noreturn]] void failFor(int code, const Path& database) {
    const std::string name = pathText(database);
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            fail(kLocked, name);
        case SQLITE_CORRUPT:
            fail(isTruncated(database) ? kTruncated : kCorrupt, name);
        case SQLITE_NOTADB:
            fail(isTruncated(database) ? kTruncated : kNotADatabase, name);
        case SQLITE_CANTOPEN:
            fail(msg::CannotOpen, name);
        case SQLITE_ERROR:  // a table or column of the logger's schema is missing
            fail(kNotSbfspot, name);
        default:
            fail(kUnreadable, name);
    }
}

enum class Access {
    Idle,           // no lock, no index: only while no one writes, which the caller checks
    ReadOnlyIndex,  // the writer's index as it is
    Shared,         // SQLite's read-only access, which may create the index
};

// Builds a file: URI from the absolute path, or from the given path when that fails. Every byte
// except letters, digits and / - . _ ~ is percent-encoded, so a space becomes %20 and a '?' or '#'
// in the name cannot end the path early.
std::string uriOf(const Path& database, Access access) {
    std::error_code ec;
    const Path absolute = fs::absolute(database, ec);
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : (ec ? database : absolute).native()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    switch (access) {
        case Access::Idle:
            return uri + "?mode=ro&immutable=1";
        case Access::ReadOnlyIndex:
            return uri + "?mode=ro&readonly_shm=1";
        case Access::Shared:
            break;
    }
    return uri + "?mode=ro";
}

class Connection {
public:
    // Opens read-only through the URI; any failure becomes SqliteError for readDatabase to sort
    // out, and the busy timeout makes a briefly locked database wait instead of failing at once.
    Connection(const Path& database, Access access) {
        const std::string uri = uriOf(database, access);
        const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) throw SqliteError{rc};
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    // A prepare failure, e.g. SQLITE_ERROR for a missing table or column, surfaces as SqliteError
    // and becomes kNotSbfspot in failFor.
    Statement(const Connection& connection, const char* sql) {
        const int rc = sqlite3_prepare_v2(connection.get(), sql, -1, &statement_, nullptr);
        if (rc != SQLITE_OK) throw SqliteError{rc};
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void bind(int index, long long value) {
        const int rc = sqlite3_bind_int64(statement_, index, value);
        if (rc != SQLITE_OK) throw SqliteError{rc};
    }
    // false once no row is left
    bool step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Any other code met mid-scan, such as SQLITE_BUSY, is thrown so that readDatabase can
        // retry or report it.
        throw SqliteError{rc};
    }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Integer and real cells become a double; NULL, text and blob cells give no value, which callers
// treat as an invalid yield or a reading left out.
std::optional<double> numberAt(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        default:
            return std::nullopt;
    }
}

// Only integer cells count as a stamp or serial; a real or text cell gives no value.
std::optional<long long> stampAt(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(statement, column);
}

// One read in a connection of its own. A WAL database whose log is missing or empty holds
// everything in its file: it is read without a lock and without the log's index beside it, and
// the read counts only if the file did not change meanwhile (a checkpoint is the only way a WAL
// writer touches it). Otherwise the log is read through the writer's index, opened read-only so
// that we never run its recovery, which would hold the writer's lock; only when that index
// will not come do we let SQLite make it.
template <class Read>
auto readDatabase(const Path& database, Read read) -> decltype(read(std::declval<const Connection&>())) {
    // A missing file fails at once; otherwise its cannot-open code would be taken for a writer's
    // index not yet ready and retried.
    if (!fileExists(database)) fail(msg::CannotOpen, pathText(database));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A 2 ms pause between attempts gives a writer time to finish a checkpoint or recovery.
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::error_code ec;
        const auto walSize = fs::file_size(walOf(database), ec);
        // With kAttempts 5: while the log is missing or empty every attempt goes Idle; otherwise
        // attempts one to four use ReadOnlyIndex, and only the fifth lets SQLite build the index
        // as Shared.
        const Access access = isWalDatabase(database) && (ec || walSize == 0) ? Access::Idle
                              : attempt + 1 < kAttempts                       ? Access::ReadOnlyIndex
                                                                              : Access::Shared;
        const FileStamp before = stampOf(database);
        try {
            const Connection connection(database, access);
            auto result = read(connection);
            // An Idle result is kept only when the file's stamp is unchanged; otherwise it is
            // dropped and the loop reads again.
            if (access != Access::Idle || stampOf(database) == before) return result;
        } catch (const SqliteError& e) {
            // A writer that came or went meanwhile, or whose index is not ready yet.
            const int code = e.code & 0xff;
            // For Idle, a failure is retried only when the file changed meanwhile. The other modes
            // retry only the read-only, cannot-open and busy-recovery codes, and the last attempt
            // always reports through failFor.
            const bool again = access == Access::Idle ? !(stampOf(database) == before)
                                                      : code == SQLITE_READONLY || code == SQLITE_CANTOPEN ||
                                                            e.code == SQLITE_BUSY_RECOVERY;
            if (!again || attempt + 1 == kAttempts) failFor(e.code, database);
        }
    }
    // Reached only when the last attempt was an Idle read of a file that changed meanwhile.
    fail(kLocked, pathText(database));
}

// ok is false when the stamp does not fit time_t, when localtime_r fails, or when the year falls
// outside 1 to 9999.
std::tm localTime(long long stamp, bool& ok) {
    std::tm tm{};
    const auto t = static_cast<std::time_t>(stamp);
    ok = static_cast<long long>(t) == stamp && localtime_r(&t, &tm) != nullptr && tm.tm_year + 1900 >= 1 &&
         tm.tm_year + 1900 <= 9999;
    return tm;
}

// Steps back one day across month and year ends: 1 March 2024 gives 29 February through
// daysInMonth, and 1 January gives 31 December of the year before.
Date previousDay(const Date& d) {
    if (d.day > 1) return {d.year, d.month, d.day - 1};
    if (d.month > 1) return {d.year, d.month - 1, daysInMonth(d.year, d.month - 1)};
    return {d.year - 1, 12, 31};
}

// Unix time of the local midnight that starts `day` plus `days` days.
long long localMidnight(const Date& day, int days) {
    std::tm tm{};
    tm.tm_year = day.year - 1900;
    tm.tm_mon = day.month - 1;
    // mktime normalises an overflowing tm_mday, so 31 January plus one is 1 February. tm_isdst -1
    // lets it pick the offset, so a day across a clock change spans 23 or 25 hours.
    tm.tm_mday = day.day + days;
    tm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&tm));
}

// Sorts like the date itself: 1 March 2024 is 20240301.
int dayKey(const Date& d) { return d.year * 10000 + d.month * 100 + d.day; }

// Missing: no file. MadeHere: begins with the database marker and may be replaced. Other: any
// other file, which is never overwritten.
enum class Target { Missing, MadeHere, Other };

// Unlike a missing file, a folder or an unopenable file throws CannotOpen; only the marker's
// length is read to classify the rest.
Target targetState(const Path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return Target::Missing;
    if (!fs::is_regular_file(status)) fail(msg::CannotOpen, pathText(path));
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(msg::CannotOpen, pathText(path));
    std::string head(kDatabaseDayFileMarker.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return isMadeFromDatabase(head) ? Target::MadeHere : Target::Other;
}

// Everything before the first CR or LF, or the whole text when there is none.
std::string firstLine(std::string_view bytes) {
    return std::string(bytes.substr(0, bytes.find_first_of("\r\n")));
}

// Writes `bytes` unless the day file made earlier came from the same rows.
bool writeIfOther(const Path& target, Target state, const std::string& bytes) {
    // Only a file made here is compared, and a missing one is simply written. Equal first lines
    // mean the same database name, row count and last stamp, so nothing is written.
    if (state == Target::MadeHere) {
        const std::optional<std::string> old = readFileIfExists(target);
        if (old && firstLine(*old) == firstLine(bytes)) return false;
    }
    saveFileSafely(target, bytes);
    return true;
}

}  // namespace

// Anything that exists and is not a directory counts, whatever its content; opening it later
// decides whether it is a database.
bool isDatabaseSource(const Path& source) { return fileExists(source) && !dirExists(source); }

std::vector<std::string> databaseYieldRows(const Path& database, const Date& today) {
    struct Day {
        Date date;
        double wh = 0;
        bool valid = true;
    };
    std::map<int, Day> days;
    // The map is cleared inside the read because readDatabase may run the callback again after
    // discarding an Idle read.
    readDatabase(database, [&](const Connection& connection) {
        days.clear();
        Statement s(connection, "SELECT TimeStamp, DayYield FROM MonthData");
        while (s.step()) {
            const std::optional<long long> stamp = stampAt(s.get(), 0);
            bool ok = false;
            const std::tm tm = stamp ? localTime(*stamp, ok) : std::tm{};
            if (!ok) fail(kBadStamp, pathText(database));
            Date date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
            // A row stamped exactly at local midnight is the yield of the day that ended then:
            // 00:00:00 on 2 March counts for 1 March.
            if (tm.tm_hour == 0 && tm.tm_min == 0 && tm.tm_sec == 0) date = previousDay(date);
            // Rows of several inverters for one day add up into one entry.
            Day& day = days.try_emplace(dayKey(date), Day{date}).first->second;
            const std::optional<double> wh = numberAt(s.get(), 1);
            // One non-numeric yield marks the whole day invalid, whatever the other rows hold.
            if (!wh)
                day.valid = false;
            else
                day.wh += *wh;
        }
        // A value is returned because readDatabase stores the callback's result in a variable,
        // which a void result could not fill.
        return 0;
    });
    std::vector<std::string> rows;
    for (const auto& [key, day] : days) {
        // The map runs in date order, so the first key at or after today ends the list; today and
        // later days are left out.
        if (key >= dayKey(today)) break;
        const bool valid = day.valid && std::isfinite(day.wh);
        // Wh become kWh with three decimals and a decimal comma, e.g. 12345 Wh as 12.345 kWh. An
        // invalid or non-finite sum leaves the value after the semicolon empty.
        rows.push_back(formatDate(day.date) + ";" + (valid ? formatDecimal(day.wh / 1000.0, 3, ',') : ""));
    }
    return rows;
}

// Device, inode, size and nanosecond mtime of the database and of its -wal file, with '-' for a
// missing log.
std::string databaseSignature(const Path& database) {
    const auto text = [](const FileStamp& s) {
        if (!s.exists) return std::string("-");
        return std::to_string(s.device) + ":" + std::to_string(s.inode) + ":" + std::to_string(s.size) + ":" +
               std::to_string(s.mtimeSec) + "." + std::to_string(s.mtimeNsec);
    };
    const FileStamp db = stampOf(database);
    if (!db.exists) return {};
    return text(db) + "|" + text(stampOf(walOf(database)));
}

std::vector<DayDataRow> databaseDayRows(const Path& database, const Date& day) {
    // A half-open range of local midnights, so a row stamped at the next midnight belongs to the
    // next day here.
    const long long from = localMidnight(day, 0), to = localMidnight(day, 1);
    return readDatabase(database, [&](const Connection& connection) {
        Statement s(connection,
                    "SELECT TimeStamp, Serial, TotalYield, Power FROM DayData"
                    " WHERE TimeStamp >= ?1 AND TimeStamp < ?2 ORDER BY TimeStamp, Serial");
        s.bind(1, from);
        s.bind(2, to);
        std::vector<DayDataRow> rows;
        while (s.step()) {
            const std::optional<long long> stamp = stampAt(s.get(), 0), serial = stampAt(s.get(), 1);
            // Rows without an integer stamp or serial cannot be placed and are dropped; a missing
            // yield or power stays empty for dayFileFromRows.
            if (!stamp || !serial) continue;
            rows.push_back({*stamp, *serial, numberAt(s.get(), 2), numberAt(s.get(), 3)});
        }
        return rows;
    });
}

bool isMadeFromDatabase(std::string_view dayFileBytes) {
    return dayFileBytes.substr(0, kDatabaseDayFileMarker.size()) == kDatabaseDayFileMarker;
}

std::string dayFileFromRows(const std::vector<DayDataRow>& rows, std::string_view databaseName,
                            const Date& day) {
    struct Local {
        const DayDataRow* row;
        int second;
    };
    std::vector<Local> ofDay;
    std::set<long long> serials;
    long long last = 0;
    for (const DayDataRow& r : rows) {
        bool ok = false;
        const std::tm tm = localTime(r.stamp, ok);
        // Each row's local date is checked again, since the caller may pass rows from any range.
        if (!ok || Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday} != day) continue;
        // last ends as the greatest stamp of the day's rows.
        if (ofDay.empty() || r.stamp > last) last = r.stamp;
        // Seconds of the day, with a leap second 60 clamped to 59 so it stays in its minute;
        // 10:20:05 gives 37205.
        ofDay.push_back({&r, (tm.tm_hour * 60 + tm.tm_min) * 60 + std::min(tm.tm_sec, 59)});
        serials.insert(r.serial);
    }
    // The set sorts the serials ascending, so an inverter's index is its rank, which lower_bound
    // finds; the header line lists the serials in the same order.
    const std::vector<long long> inverters(serials.begin(), serials.end());
    std::vector<SlotReading> readings;
    for (const Local& l : ofDay) {
        // Rows without a yield or power still count in the first line's row number and serial
        // list, but add no reading.
        if (!l.row->totalYield || !l.row->power) continue;
        const auto inverter = static_cast<std::size_t>(
            std::lower_bound(inverters.begin(), inverters.end(), l.row->serial) - inverters.begin());
        // TotalYield in Wh becomes kWh, matching the E-Total [kWh] column.
        readings.push_back({inverter, l.second, *l.row->totalYield / 1000.0, *l.row->power});
    }
    // The callback, given an index, throws the value-too-large message naming the database, which
    // ends the whole day file.
    const std::vector<std::string> slotTexts = slotLines(day, inverters.size(), readings, [&](std::size_t) {
        fail("Wert zu groß in SBFspot-Datenbank %s", databaseName);
    });

    std::string name(databaseName);
    // CR and LF in the name become '?', so the marker stays one line and firstLine in writeIfOther
    // compares all of it.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
    std::vector<std::string> lines;
    // The row count and last stamp make this line change once the database gains rows for the day,
    // e.g. ';Zeilen 144;letzter Zeitstempel ...'.
    lines.push_back(std::string(kDatabaseDayFileMarker) + name + ";Zeilen " + std::to_string(ofDay.size()) +
                    ";letzter Zeitstempel " + std::to_string(last));
    lines.push_back("Datum;" + formatDate(day));
    std::string serialList;
    for (const long long s : inverters) serialList += ";" + std::to_string(s);
    lines.push_back("Wechselrichter" + serialList);
    lines.push_back("Intervall;10 Minuten");
    lines.push_back("Zeitstempel;E-Total [kWh];PAC [W]");
    lines.insert(lines.end(), slotTexts.begin(), slotTexts.end());
    return joinLines(lines);
}

bool writeDayFileFromDatabase(const Path& database, const Path& target, const Date& day) {
    const Target state = targetState(target);
    // A foreign target is checked before the database is read, so no query runs for a day that
    // would not be written.
    if (state == Target::Other) return false;
    const std::vector<DayDataRow> rows = databaseDayRows(database, day);
    // A day without DayData rows leaves the target as it is, even a missing one.
    if (rows.empty()) return false;
    return writeIfOther(target, state, dayFileFromRows(rows, pathText(database.filename()), day));
}

bool provideDayFileFromDatabase(const Path& database, const Path& smaDir, const std::string& dayFileName,
                                const std::string& dateText) {
    const std::optional<Date> day = tryDayText(dateText);
    // An unparsable date or a missing SMA folder writes nothing and returns false.
    if (!day || !dirExists(smaDir)) return false;
    return writeDayFileFromDatabase(database, findFileNoCase(smaDir, dayFileName), *day);
}

TreeResult writeDayFilesOfDatabase(const Path& database, const Path& targetDir, const std::string& smaNumber,
                                   const Date& lastDay, int days) {
    std::vector<Date> dates;
    // Dates are collected oldest first by inserting at the front: lastDay 3 March with days 3
    // gives 1, 2 and 3 March; zero or fewer days give none.
    for (Date d = lastDay; static_cast<int>(dates.size()) < days; d = previousDay(d))
        dates.insert(dates.begin(), d);
    TreeResult result;
    for (const Date& day : dates) {
        const Path target = findFileNoCase(targetDir, DayFileName(formatDate(day), smaNumber));
        std::vector<DayDataRow> rows;
        try {
            // A foreign file is skipped before the database is read; an unreadable target is a
            // failure for that day only.
            if (targetState(target) == Target::Other) continue;
        } catch (const LumetraError& e) {
            result.failures.push_back(e.what());
            continue;
        }
        try {
            rows = databaseDayRows(database, day);
        } catch (const LumetraError& e) {
            result.failures.push_back(e.what());  // the same for every day
            return result;
        }
        if (rows.empty()) continue;
        try {
            // The target is classified again here, since it may have appeared or changed while the
            // rows were read.
            if (writeIfOther(target, targetState(target),
                             dayFileFromRows(rows, pathText(database.filename()), day)))
                result.written.push_back(target);
        } catch (const LumetraError& e) {
            result.failures.push_back(e.what());
        }
    }
    return result;
}

}  // namespace lumetra::sbfspot
