#pragma once
// DATEN.DAT on disk: every read and every write of it goes through one YieldFile, which
// remembers what this program last read or wrote there. A save never replaces a file that
// someone else changed in between (that writer's days would be lost), and the file being
// replaced is kept in DATA/Versionen/ before a save that drops stored days, before a
// restore and before the first save of each day.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/DelimitedLineList.h"
#include "base/Files.h"

namespace lumetra {

// What the file held when this program last read or wrote it.
struct YieldFileStamp {
    Path path;  // empty: the program has not looked at the file yet
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds of the modification time
    std::uint64_t hash = 0;     // of the whole content
    friend bool operator==(const YieldFileStamp&, const YieldFileStamp&) = default;
};

class YieldFile {
public:
    static constexpr int kKeptVersions = 30;

    // DATEN.DAT in `dataDirectory`, its name found without regard to case.
    static Path path(const Path& dataDirectory);
    static Path versionDirectory(const Path& dataDirectory) { return dataDirectory / "Versionen"; }

    // Fills `list` from the file when it exists (loadFromFile), otherwise keeps the list;
    // either way remembers what is there now.
    bool loadIfExists(const Path& dataDirectory, DelimitedLineList& list);
    // The file's lines as they are on disk now, without remembering them; empty when missing.
    static std::vector<std::string> linesOnDisk(const Path& dataDirectory);

    // Writes the list. Refuses, writing nothing, when the file is not what this program last
    // read or wrote. `keepVersion` keeps the replaced file even when today already has one.
    void save(const Path& dataDirectory, const DelimitedLineList& list, bool keepVersion = false);
    // A restore: the backup's copy replaces the file, the replaced one is kept as a version.
    void restoreFrom(const Path& source, const Path& dataDirectory);

    const YieldFileStamp& stamp() const { return stamp_; }

private:
    void replace(const Path& dataDirectory, std::string_view bytes, bool keepVersion);

    YieldFileStamp stamp_;
};

// The versions kept in `versionDirectory`, oldest first.
std::vector<Path> keptVersions(const Path& versionDirectory);

}  // namespace lumetra
