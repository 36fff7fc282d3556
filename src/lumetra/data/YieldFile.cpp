/*
 * Guards DATEN.DAT against lost updates and keeps dated copies of it. loadIfExists and replace
 * both leave in stamp_ a fingerprint of what this program last saw: size, modification time and a
 * hash of the bytes. replace compares a fresh fingerprint with it by path, size and hash, and
 * refuses on a mismatch. Otherwise it copies the current file into the version directory when due,
 * writes, and re-stamps from the bytes it wrote. Copies are named after the moment they were made
 * and pruned to kKeptVersions.
 */
#include "YieldFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

#include "DailyYieldList.h"
#include "base/Clock.h"
#include "base/Errors.h"

namespace lumetra {
namespace {

constexpr std::uint64_t kHashBasis = 1469598103934665603ULL;  // FNV-1a

std::uint64_t contentHash(std::string_view bytes, std::uint64_t hash = kHashBasis) {
    // 1099511628211 is the 64-bit FNV prime. Passing the previous hash back in lets fingerprint
    // chain the pieces, so the result equals hashing the whole file at once.
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// Size and modification time as the file system has them now; size -1 when missing.
std::pair<std::int64_t, std::int64_t> statOf(const Path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {-1, 0};
    return {static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// The file read piece by piece, never held whole (DATEN.DAT may be big).
YieldFileStamp fingerprint(const Path& path) {
    YieldFileStamp stamp{path};
    if (!fileExists(path)) return stamp;
    stamp.exists = true;
    stamp.modified = statOf(path).second;
    stamp.hash = kHashBasis;
    // The size is summed from the pieces read rather than taken from stat, so size and hash
    // describe the same bytes.
    readFileInPieces(path, [&](std::string_view piece) {
        stamp.size += piece.size();
        stamp.hash = contentHash(piece, stamp.hash);
    });
    return stamp;
}

constexpr std::string_view kPrefix = "DATEN-";
constexpr std::string_view kSuffix = ".DAT";

// DATEN-yyyymmdd-hhmmss.DAT, a further "-n" when that second already has one.
bool isVersionName(const std::string& name) {
    // The minimum length is 6 + 15 + 4 = 25: the prefix, "yyyymmdd-hhmmss" and ".DAT". Anything
    // after the 15 stamp characters, such as "-2", is not checked.
    if (name.size() < kPrefix.size() + 15 + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return false;
    for (std::size_t i = 0; i < 15; ++i) {
        const char c = name[kPrefix.size() + i];
        if (i == 8 ? c != '-' : (c < '0' || c > '9')) return false;
    }
    return true;
}

std::string versionStem(const Date& day, const TimeOfDay& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", day.year, day.month, day.day, time.hour,
                  time.minute, time.second);
    return std::string(kPrefix) + text;
}

void keepVersionOf(const Path& dataDirectory, const Path& current, bool always) {
    const Path dir = YieldFile::versionDirectory(dataDirectory);
    const Date today = Clock::today();
    // Cut after the prefix and the eight date digits, so a copy made at any time today matches.
    const std::string todayPrefix = versionStem(today, {}).substr(0, kPrefix.size() + 8);
    std::vector<Path> versions = keptVersions(dir);
    const bool todayHasOne = std::any_of(versions.begin(), versions.end(), [&](const Path& name) {
        return name.string().starts_with(todayPrefix);
    });
    // save passes its keepVersion here and restoreFrom passes true; with false, a day that already
    // has a copy gets no second one.
    if (!always && todayHasOne) return;
    if (!dirExists(dir) && !createDirectory(dir)) fail(msg::CannotCreate, pathText(dir / "DATEN.DAT"));
    const std::string stem = versionStem(today, Clock::timeOfDay());
    Path name = stem + std::string(kSuffix);
    // Two copies in the same second would collide, so the later one becomes stem-2.DAT, then
    // stem-3.DAT and so on.
    for (int n = 2; fileExists(dir / name); ++n) name = stem + "-" + std::to_string(n) + std::string(kSuffix);
    copyFileSafely(current, dir / name);
    // Listed again so the new copy counts, then the first size − 30 names are removed. For
    // example, 32 copies lose entries 0 and 1. A failed removal is ignored.
    versions = keptVersions(dir);
    for (std::size_t i = 0; i + static_cast<std::size_t>(YieldFile::kKeptVersions) < versions.size(); ++i) {
        std::error_code ignored;
        std::filesystem::remove(dir / versions[i], ignored);
    }
}

}  // namespace

std::vector<Path> keptVersions(const Path& versionDirectory) {
    std::vector<Path> versions;
    if (!dirExists(versionDirectory)) return versions;
    for (const Path& name : listPlainFiles(versionDirectory))
        if (isVersionName(name.string())) versions.push_back(name);
    std::sort(versions.begin(), versions.end());
    return versions;
}

Path YieldFile::path(const Path& dataDirectory) {
    return findFileNoCase(dataDirectory, DailyYieldList::kFileName);
}

bool YieldFile::loadIfExists(const Path& dataDirectory, DelimitedLineList& list) {
    const Path file = path(dataDirectory);
    // Read twice (the lines, then the fingerprint); a file that changed in between is read
    // again, and one that never holds still may not be overwritten at all.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!fileExists(file)) {
            stamp_ = YieldFileStamp{file};
            return false;
        }
        const auto before = statOf(file);
        list.loadFromFile(file);
        const YieldFileStamp read = fingerprint(file);
        // The stat taken before loading must match the size and time after fingerprinting. A
        // writer in between changes one of them, and the loop reads again.
        if (read.exists && before == std::make_pair(static_cast<std::int64_t>(read.size), read.modified)) {
            stamp_ = read;
            return true;
        }
    }
    // After three unsteady reads the list holds the last read, but the stamp's size is the largest
    // uintmax_t, which no fingerprint matches. replace therefore refuses every save until a steady
    // reload.
    stamp_ = YieldFileStamp{file, true, 0, 0, 0};
    stamp_.size = static_cast<std::uintmax_t>(-1);
    return true;
}

std::vector<std::string> YieldFile::linesOnDisk(const Path& dataDirectory) {
    // Being static, it leaves stamp_ alone, so a later save still compares against the last load.
    const std::optional<std::string> bytes = readFileIfExists(path(dataDirectory));
    return bytes ? splitLines(*bytes) : std::vector<std::string>{};
}

void YieldFile::save(const Path& dataDirectory, const DelimitedLineList& list, bool keepVersion) {
    replace(dataDirectory, list.joined(), keepVersion);
}

void YieldFile::restoreFrom(const Path& source, const Path& dataDirectory) {
    replace(dataDirectory, readFile(source), true);
}

void YieldFile::replace(const Path& dataDirectory, std::string_view bytes, bool keepVersion) {
    const Path file = path(dataDirectory);
    const YieldFileStamp now = fingerprint(file);
    // A file removed meanwhile loses nothing by being written.
    const bool unchanged = !now.exists || (stamp_.path == file && stamp_.exists && stamp_.size == now.size &&
                                           stamp_.hash == now.hash);
    if (!unchanged)
        fail(
            "Datei %s wurde seit dem letzten Lesen von einem anderen Programm geändert und wird nicht "
            "überschrieben. Bitte das Fenster neu öffnen, damit die Daten neu gelesen werden",
            pathText(file));
    // The copy is made before the write so that it holds the old content; a missing file has
    // nothing to copy.
    if (now.exists) keepVersionOf(dataDirectory, file, keepVersion);
    saveFileSafely(file, bytes);
    // The stamp is computed from the bytes just written instead of rereading the file; only the
    // time comes from a stat of the new file.
    stamp_ = YieldFileStamp{file, true, bytes.size(), statOf(file).second, contentHash(bytes)};
}

}  // namespace lumetra
