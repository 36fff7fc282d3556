/*
 * Copies plain files between the data, backup and upload directories for backup, restore and the
 * periodic upload. Each loop lists the source first, then calls the pending-events hook before
 * every file and checks the target directory again, because handling events may run other
 * operations in between. Restore sends the daily-yield file through the context's YieldFile and,
 * once that file has been replaced, reads the yields again even when a later copy throws.
 */
#include "settings/FileTransfer.h"

#include <QCoreApplication>
#include <algorithm>
#include <cctype>

#include "base/Clock.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "dayfile/DayFileName.h"
#include "entry/ManualEntry.h"
#include "sbfspot/SbfspotDayFiles.h"

namespace lumetra {

void handlePendingEvents() {
    // Without an application instance there is no event loop to serve, so nothing runs.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void copyDirectoryFiles(const Path& from, const Path& to, const PendingEvents& pending) {
    // Copies: the pending events may change the directories in use.
    const Path source = from, target = to;
    for (const Path& name : listPlainFiles(source)) {
        if (pending) pending();
        // Checked for each file: a target removed while events were handled makes the remaining
        // files be skipped quietly rather than fail.
        if (dirExists(target)) copyFileSafely(source / name, target / name);
    }
}

namespace {

void requireDirectory(const Path& dir, std::string_view utf8Message) {
    if (!dirExists(dir)) fail(utf8Message, pathText(dir));
}

bool isYieldFileName(const Path& name) {
    const std::string a = name.string();
    // Each character of the name, upper-cased, must equal the character at the same place in
    // kFileName, and both lengths must match, so a name matches when its upper-cased form equals
    // kFileName.
    const std::string_view b = DailyYieldList::kFileName;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == y; });
}

}  // namespace

void backupData(const Directories& dirs, const PendingEvents& pending) {
    requireDirectory(dirs.data, "Das Datenverzeichnis %s existiert nicht; es wurde nichts gesichert");
    requireDirectory(dirs.backup, "Das Sicherungsverzeichnis %s existiert nicht; es wurde nichts gesichert");
    copyDirectoryFiles(dirs.data, dirs.backup, pending);
}

void restoreData(AppContext& context, const PendingEvents& pending,
                 const std::function<void()>& yieldsReplaced) {
    const Path source = context.dirs.backup, target = context.dirs.data;
    requireDirectory(source, "Das Sicherungsverzeichnis %s existiert nicht; es wurde nichts zurückgesichert");
    requireDirectory(target, "Das Datenverzeichnis %s existiert nicht; es wurde nichts zurückgesichert");
    bool yieldsRestored = false;
    try {
        for (const Path& name : listPlainFiles(source)) {
            if (pending) pending();
            if (!dirExists(target)) continue;
            if (isYieldFileName(name)) {
                context.yieldFile.restoreFrom(source / name, target);
                yieldsRestored = true;
            } else {
                copyFileSafely(source / name, target / name);
            }
        }
    } catch (...) {
        // The yield file may already be replaced, so the yields are read again before the failure
        // goes on to the caller.
        if (yieldsRestored) refillYields(context, yieldsReplaced);
        throw;
    }
    if (yieldsRestored) refillYields(context, yieldsReplaced);
}

void uploadToday(const SettingsValues& settings, const PendingEvents& pending) {
    const Path smaDir = settings.smaDir, uploadDir = settings.uploadDir;
    const std::string name = DayFileName(formatDate(Clock::today()), settings.smaNumber);
    if (!dirExists(smaDir)) return;
    // The data source is asked for today's file before the lookup, so the lookup can find what it
    // provides.
    sbfspot::provideLoggerDayFile(settings.dataSource, smaDir, name, formatDate(Clock::today()));
    const Path source = findFileNoCase(smaDir, name);
    if (!fileExists(source)) return;
    if (pending) pending();
    if (dirExists(uploadDir)) copyFileSafely(source, uploadDir / name);
}

void backupOnClose(const AppContext& context, const PendingEvents& pending) {
    if (!context.autoBackup) return;
    // Events handled during the copy may change the settings; the backup keeps its folders.
    const Directories dirs = context.dirs;
    copyDirectoryFiles(dirs.data, dirs.backup, pending);
}

}  // namespace lumetra
