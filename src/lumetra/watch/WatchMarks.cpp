/*
 * Keeps two sets of finding keys, done and notified, in a semicolon-separated text file in the
 * data directory. load rebuilds both sets from the lines whose first field names a set; save
 * writes every key back under its set's name; open filters findings by the done set.
 * readWatchThresholds reads the watchdog's limits from the SET section of a settings file.
 */
#include "WatchMarks.h"

#include <exception>

#include "base/DelimitedLineList.h"
#include "base/ProfileFile.h"

namespace lumetra {
namespace {

constexpr const char* kDone = "erledigt";
constexpr const char* kNotified = "gemeldet";

}  // namespace

// Both sets are cleared first, so a missing or unreadable file leaves nothing marked rather than
// the marks of an earlier load.
void WatchMarks::load(const Path& dataDirectory) {
    done_.clear();
    notified_.clear();
    const Path path = findFileNoCase(dataDirectory, kFileName);
    if (!fileExists(path)) return;
    DelimitedLineList lines(DelimitedLineList::Order::Unsorted);
    try {
        lines.loadFromFile(path);
    } catch (const std::exception&) {
        return;  // marks are a convenience; an unreadable file only shows findings again
    }
    // A line whose first field names neither set is passed over, and one key may sit in both sets.
    for (const std::string_view line : lines) {
        const std::string kind = lineField(line, 0), key = lineField(line, 1);
        if (kind == kDone) done_.insert(key);
        if (kind == kNotified) notified_.insert(key);
    }
}

void WatchMarks::save(const Path& dataDirectory) const {
    std::vector<std::string> lines;
    for (const std::string& key : done_) lines.push_back(std::string(kDone) + ";" + key);
    for (const std::string& key : notified_) lines.push_back(std::string(kNotified) + ";" + key);
    saveFileSafely(findFileNoCase(dataDirectory, kFileName), joinLines(lines));
}

std::vector<Finding> WatchMarks::open(const std::vector<Finding>& found) const {
    std::vector<Finding> open;
    for (const Finding& f : found)
        if (!isDone(f)) open.push_back(f);
    return open;
}

WatchThresholds readWatchThresholds(const Path& settingsFile) {
    const ProfileSnapshot ini(settingsFile);
    WatchThresholds t;
    // A value that cannot be read as a number, or is negative, keeps the default; the int fields
    // are cut toward zero, so 2.9 becomes 2.
    auto number = [&](const char* key, double fallback) {
        const std::optional<double> v = tryStrToFloat(ini.read("SET", key, ""));
        return v && *v >= 0 ? *v : fallback;
    };
    t.deadDaysSummer = int(number("WAECHTER_TOTTAGE", t.deadDaysSummer));
    t.deadDaysWinter = int(number("WAECHTER_WINTERTAGE", t.deadDaysWinter));
    t.weakMonthPercent = number("WAECHTER_MONAT", t.weakMonthPercent);
    t.dropPercent = number("WAECHTER_ABFALL", t.dropPercent);
    t.dropDays = int(number("WAECHTER_ABFALLTAGE", t.dropDays));
    return t;
}

}  // namespace lumetra
