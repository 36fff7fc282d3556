/*
 * Takes a per-directory lock file through QLockFile, kept in lock_ for the object's life, and
 * turns a failure into a German message naming the program and the directory.
 */
#include "ProgramLock.h"

#include "Errors.h"

namespace lumetra {

ProgramLock::ProgramLock(const Path& directory, const char* fileName, std::string programName)
    : directory_(directory), fileName_(fileName), programName_(std::move(programName)) {}

ProgramLock::~ProgramLock() = default;

bool ProgramLock::held() const { return lock_ && lock_->isLocked(); }

void ProgramLock::acquire() {
    if (held()) return;
    lock_ = std::make_unique<QLockFile>(qtPath(path()));
    // 0: never stale by age, only when the process named in it no longer runs.
    lock_->setStaleLockTime(0);
    // tryLock(0) does not wait: a lock held by a running process fails at once.
    if (lock_->tryLock(0)) return;
    const QLockFile::LockError error = lock_->error();
    // Dropping the failed lock keeps held() false, so a later acquire() tries anew.
    lock_.reset();
    if (error == QLockFile::LockFailedError)
        fail(programName_ + " läuft bereits im Arbeitsverzeichnis %s; dieser zweite Start wird beendet",
             pathText(directory_));
    fail(programName_ +
             " kann im Verzeichnis %s nicht gestartet werden: die Sperrdatei kann nicht angelegt "
             "werden",
         pathText(directory_));
}

}  // namespace lumetra
