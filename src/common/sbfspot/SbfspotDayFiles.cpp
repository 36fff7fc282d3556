/*
 * Finds the logger's CSV day files by their "-YYYYMMDD.csv" ending and turns each into the
 * program's day file for that date through dayFileFrom. A target made here records its source's
 * size and time after ";Quelle;" in its second line. writeDayFileIfStale rewrites such a target
 * only when that record differs, and leaves files made otherwise alone. provideDayFile serves one
 * date from an SMA folder and its year subfolder, writeDayFilesOfTree a whole tree, each choosing
 * one source per day by before(). provideLoggerDayFile offers the database path first, then the
 * CSV path.
 */
#include "SbfspotDayFiles.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "SbfspotDatabase.h"
#include "SbfspotFiles.h"
#include "base/DelimitedLineList.h"
#include "base/Errors.h"
#include "dayfile/DayFileName.h"

namespace lumetra::sbfspot {
namespace {

namespace fs = std::filesystem;

// Foreign: a file not made here, which is left alone. Unreadable: a non-file or a file that cannot
// be opened, which writeDayFileIfStale reports.
enum class Target { Missing, MadeHere, Foreign, Unreadable };

struct TargetState {
    Target kind;
    std::string record;  // what a day file made here was made from, empty when it does not say
};

TargetState targetState(const Path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return {Target::Missing, {}};
    if (!fs::is_regular_file(status)) return {Target::Unreadable, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {Target::Unreadable, {}};
    // Only the first 4096 bytes are examined; the record is looked for in the second line among
    // them.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (!isMadeFromSbfspot(head)) return {Target::Foreign, {}};
    const std::vector<std::string> lines = splitLines(head);
    constexpr std::string_view mark = ";Quelle;";
    // The record is taken only when at least three lines were read, and runs from after ";Quelle;"
    // to the end of the second line.
    const std::size_t at = lines.size() > 2 ? lines[1].find(mark) : std::string::npos;
    return {Target::MadeHere, at == std::string::npos ? std::string() : lines[1].substr(at + mark.size())};
}

// Size and modification time of the source: a day file made from it keeps them, and is made
// again as soon as either differs, so a reading appended while it was made is never lost.
std::string sourceRecord(const Path& path) {
    // Either query failing gives an empty record, which never matches, so the day file is made
    // again each time.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return {};
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (ec) return {};
    // E.g. "52311;<ticks>": the byte size, then the raw tick count of the file clock.
    return std::to_string(size) + ";" + std::to_string(time.time_since_epoch().count());
}

struct Candidate {
    std::string name;  // as on disk
    Path path;
};

// Orders by lineLess on the names, then by full path, so the same source is chosen whatever order
// the folders are listed in.
bool before(const Candidate& a, const Candidate& b) {
    if (lineLess(a.name, b.name)) return true;
    if (lineLess(b.name, a.name)) return false;
    return a.path < b.path;
}

}  // namespace

std::optional<Date> dateOfDayFileName(std::string_view name) {
    constexpr std::size_t tail = 13;  // "-YYYYMMDD.csv"
    // At least one character must precede the 13-character tail; "Plant-20240315.csv" gives 15
    // March 2024.
    if (name.size() <= tail) return std::nullopt;
    const std::string_view end = name.substr(name.size() - tail);
    const std::string_view ext = end.substr(9);
    // The extension is matched without regard to case by setting the ASCII lowercase bit.
    if (end[0] != '-' || ext[0] != '.' || (ext[1] | 0x20) != 'c' || (ext[2] | 0x20) != 's' ||
        (ext[3] | 0x20) != 'v')
        return std::nullopt;
    int n[8];
    for (int i = 0; i < 8; ++i) {
        const char c = end[static_cast<std::size_t>(1 + i)];
        if (c < '0' || c > '9') return std::nullopt;
        n[i] = c - '0';
    }
    const Date d{n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]};
    if (!isValidDate(d.year, d.month, d.day)) return std::nullopt;
    // The logger's spot and battery files share the day file's ending.
    const std::string_view stem = name.substr(0, name.size() - tail);
    // A stem ending in "-Spot" or "-Battery" is rejected, e.g. "Plant-Spot-20240315.csv".
    for (std::string_view other : {"-Spot", "-Battery"})
        if (stem.size() > other.size() && stem.substr(stem.size() - other.size()) == other)
            return std::nullopt;
    return d;
}

std::optional<Path> findDayFileSource(const Path& smaDir, const Date& day) {
    std::optional<Candidate> first;
    // Both the SMA folder and its year subfolder are searched, and the single best candidate by
    // before() across both wins.
    for (const Path& dir : {smaDir, smaDir / std::to_string(day.year)}) {
        if (!dirExists(dir)) continue;
        for (const Path& name : listPlainFiles(dir)) {
            if (dateOfDayFileName(name.native()) != day) continue;
            Candidate c{name.native(), dir / name};
            if (!first || before(c, *first)) first = std::move(c);
        }
    }
    if (!first) return std::nullopt;
    return first->path;
}

bool writeDayFileIfStale(const Path& source, const Path& target, const Date& day) {
    const TargetState state = targetState(target);
    if (state.kind == Target::Foreign) return false;
    if (state.kind == Target::Unreadable) fail(msg::CannotOpen, pathText(target));
    // Taken before the read: a reading appended meanwhile makes the next run differ.
    const std::string record = sourceRecord(source);
    // Skipped only when the target was made here and records exactly this size and time; an empty
    // record never skips.
    if (state.kind == Target::MadeHere && !record.empty() && state.record == record) return false;
    saveFileSafely(target, dayFileFrom(readFile(source), source, day, record));
    return true;
}

bool provideDayFile(const Path& smaDir, const std::string& dayFileName, const std::string& dateText) {
    const std::optional<Date> day = tryDayText(dateText);
    if (!day || !dirExists(smaDir)) return false;
    const Path target = findFileNoCase(smaDir, dayFileName);
    // The logger's own day files, and one we cannot read, take the way they always took.
    const Target state = targetState(target).kind;
    if (state == Target::Foreign || state == Target::Unreadable) return false;
    const std::optional<Path> source = findDayFileSource(smaDir, *day);
    if (!source) return false;
    return writeDayFileIfStale(*source, target, *day);
}

TreeResult writeDayFilesOfTree(const Path& sourceDir, const Path& targetDir, const std::string& smaNumber) {
    std::map<int, std::pair<Date, Candidate>> byDay;
    std::error_code ec;
    // Folders denied by permission are skipped. Any other iteration error stops the walk and is
    // reported once, while the days found so far are still written.
    for (fs::recursive_directory_iterator it(sourceDir, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().native();
        std::error_code dirError;
        // SBFspot's -loadlive copies of the day files: never in place of the real ones.
        if (name == "LoadLive" && it->is_directory(dirError)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::optional<Date> day = dateOfDayFileName(name);
        std::error_code typeError;
        if (!day || !it->is_regular_file(typeError)) continue;
        Candidate c{name, it->path()};
        // Keyed as yyyymmdd, so the map visits days in date order with one best source per day.
        const int key = day->year * 10000 + day->month * 100 + day->day;
        auto found = byDay.find(key);
        if (found == byDay.end())
            byDay.emplace(key, std::make_pair(*day, std::move(c)));
        else if (before(c, found->second.second))
            found->second.second = std::move(c);
    }
    TreeResult result;
    if (ec) result.failures.push_back(formatMessage(msg::CannotOpen, pathText(sourceDir)));
    for (const auto& [key, entry] : byDay) {
        const auto& [day, source] = entry;
        const Path target = findFileNoCase(targetDir, DayFileName(formatDate(day), smaNumber));
        try {
            // Each day fails on its own, and the remaining days are still tried.
            if (writeDayFileIfStale(source.path, target, day)) result.written.push_back(target);
        } catch (const LumetraError& e) {
            result.failures.push_back(e.what());
        }
    }
    return result;
}

void provideLoggerDayFile(const Path& dataSource, const Path& smaDir, const std::string& dayFileName,
                          const std::string& dateText) {
    // The database path is tried first, and provideDayFile runs after it whatever that call did.
    if (!dataSource.empty() && dirExists(smaDir) && isDatabaseSource(dataSource))
        provideDayFileFromDatabase(dataSource, smaDir, dayFileName, dateText);
    provideDayFile(smaDir, dayFileName, dateText);
}

}  // namespace lumetra::sbfspot
