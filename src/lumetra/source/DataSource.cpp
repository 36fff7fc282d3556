/*
 * Finds and reads a yield source, either a database that sbfspot recognises or a folder of month
 * CSV files, into day rows that stop before today. A folder source's month files are those in the
 * folder itself and in its four-digit year subfolders. sourceSignature builds a string from each
 * such file's path, size and modification time, so a caller can tell whether a reread is needed
 * without opening any file. readSourceRows collects the rows of every readable month file and
 * records one problem for each file that throws, while a missing source throws.
 */
#include "source/DataSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <tuple>

#include "base/Errors.h"
#include "sbfspot/SbfspotDatabase.h"
#include "sbfspot/SbfspotFiles.h"

namespace lumetra {
namespace {

// Empty text does not count as all digits.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The logger's and the maker's tool's month files end "-yyyymm.csv"; day files have eight
// digits there, and the event files ("…-Events-yyyymm-yyyymm.csv") are no yields.
bool isMonthFileName(const Path& file) {
    const std::string name = lower(file.filename().string());
    constexpr std::string_view kEnd = ".csv";
    // The shortest accepted name has 12 characters, e.g. "a-202401.csv": one stem character, "-",
    // six digits and ".csv". That length also keeps stem index size-7 in range.
    if (name.size() < 12 || !name.ends_with(kEnd)) return false;
    const std::string_view stem(name.data(), name.size() - kEnd.size());
    // The seventh character from the stem's end must be "-", followed by six digits. In
    // "x-20240115.csv" that position holds "0", so day files fail.
    return stem[stem.size() - 7] == '-' && allDigits(stem.substr(stem.size() - 6)) &&
           name.find("-events-") == std::string::npos;
}

std::vector<Path> yearFolders(const Path& folder) {
    std::vector<Path> years;
    std::error_code ec;
    // An error ends the scan with what was found so far; an unreadable folder gives no year
    // folders.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only directories whose names are four digits, such as "2024", count as year folders.
        if (name.size() == 4 && allDigits(name) && it->is_directory(ec)) years.push_back(it->path());
    }
    // Sorted, so year folders are read in ascending name order.
    std::sort(years.begin(), years.end());
    return years;
}

std::string stampText(const Path& file) {
    struct stat st {};
    // A file that cannot be stat'ed contributes "-", which still changes the signature.
    if (::stat(file.c_str(), &st) != 0) return "-";
    // Size, then seconds and nanoseconds of the modification time. For example, a file of 1830
    // bytes gives "1830:<seconds>.<nanoseconds>".
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

bool before(const Date& a, const Date& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

std::vector<std::string> completeDays(const std::vector<std::string>& rows, const Date& today) {
    std::vector<std::string> out;
    for (const std::string& row : rows) {
        // The day is the text before the first ";"; a row with no ";" is tried whole.
        const std::optional<Date> day = tryDayText(row.substr(0, row.find(';')));
        // A row that is no day stays, for the merge to report it.
        if (!day || before(*day, today)) out.push_back(row);
    }
    return out;
}

}  // namespace

std::string sourceName(const Path& source) {
    // A path ending in a separator has no filename, so the last folder's name is used.
    const Path name = source.has_filename() ? source.filename() : source.parent_path().filename();
    return pathText(name);
}

std::vector<Path> monthFilesIn(const Path& folder) {
    std::vector<Path> files;
    const auto take = [&](const Path& dir) {
        for (const Path& name : listPlainFiles(dir))
            if (isMonthFileName(name)) files.push_back(dir / name);
    };
    // Files in the folder itself come first, then each year folder in sorted order.
    take(folder);
    for (const Path& year : yearFolders(folder)) take(year);
    return files;
}

std::string sourceSignature(const Path& source) {
    if (source.empty()) return {};
    if (sbfspot::isDatabaseSource(source)) return sbfspot::databaseSignature(source);
    if (!dirExists(source)) return {};
    std::string signature = "folder";
    // The "folder" prefix makes an existing folder with no month files differ from a missing one,
    // which gives an empty signature.
    for (const Path& file : monthFilesIn(source)) signature += "|" + file.string() + "=" + stampText(file);
    return signature;
}

SourceRows readSourceRows(const Path& source, const Date& today) {
    if (source.empty() || (!fileExists(source) && !dirExists(source)))
        fail("Datenquelle %s nicht gefunden", pathText(source));
    SourceRows result;
    if (sbfspot::isDatabaseSource(source)) {
        // Database rows are also cut to the days before today.
        result.rows = completeDays(sbfspot::databaseYieldRows(source, today), today);
        return result;
    }
    for (const Path& file : monthFilesIn(source)) {
        // Each month file has its own try, so a bad file costs only its own rows.
        try {
            const std::vector<std::string> rows =
                completeDays(sbfspot::monthRows(readFile(file), file), today);
            result.rows.insert(result.rows.end(), rows.begin(), rows.end());
        } catch (const LumetraError& e) {
            result.problems.push_back({file, e.what()});
        }
    }
    return result;
}

}  // namespace lumetra
