#pragma once
// One program per working directory: a lock file there, held for the whole run. Two
// programs on one DATEN.DAT would each write their own list over the other's days.
//
// The lock is stale only when the process it names is gone (a crash or a kill leaves the
// file behind), never because of its age: a program may run for weeks. The file's name
// starts with a dot, so backup, restore and upload, which copy plain visible files only,
// never carry it along.
#include <QLockFile>
#include <memory>
#include <string>
#include <string_view>

#include "Files.h"

namespace lumetra {

class ProgramLock {
public:
    static constexpr const char* kLumetra = ".lumetra.lock";
    static constexpr const char* kLumetraWeb = ".lumetraweb.lock";

    // `programName` is how the refusal names the program ("Lumetra").
    ProgramLock(const Path& directory, const char* fileName, std::string programName);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Takes the lock. When another running program holds it, or the lock cannot be made,
    // throws the German text that names the directory; nothing else is touched.
    void acquire();
    bool held() const;
    Path path() const { return directory_ / fileName_; }

private:
    Path directory_;
    const char* fileName_;
    std::string programName_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace lumetra
