/*
 * Tests the file transfers behind the settings. backupData copies the data directory's plain files
 * into the backup directory, restoreData copies them back and reloads the yields, backupOnClose
 * runs the backup only when automatic backup is on and reports failures, and uploadToday copies
 * today's day file from the SMA directory or the logger source into the upload directory. A
 * pending hook runs before each file, and the tests use it to count files, change files during a
 * run or start a nested operation. TransferTest builds DATA and BACKUP in a temporary directory;
 * UploadTest adds SMA and WWW and fixes today's date through Clock.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "base/Clock.h"
#include "base/ErrorReporter.h"
#include "lumetra/settings/SettingsFakes.h"
#include "settings/FileTransfer.h"
#include "support/FixedToday.h"
#include "support/SbfspotDatabaseFixture.h"
#include "support/TempDir.h"

using namespace lumetra;
using lumetra::test::errorOf;

namespace {

// Lists every entry, hidden ones included but not . and .., so extra or leftover files show in
// comparisons. Sorting by name counts case, which puts jahre.dat after the uppercase names.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> out;
    for (const QString& e :
         QDir(fromCp1252(dir)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        out.push_back(toCp1252(e));
    return out;
}

// Working directory with DATA and BACKUP beside LUMETRA.INI.
class TransferTest : public ::testing::Test {
protected:
    TransferTest() {
        dir.mkdir("DATA");
        dir.mkdir("BACKUP");
        dirs = {dir.path(), dir.file("DATA"), dir.file("BACKUP"), dir.path()};
    }
    // Three plain files plus a hidden file and a subdirectory, which the transfers must leave out.
    void writeData() {
        dir.write("DATA/DATEN.DAT", "20090305;05.03.2009;12,5\r\n");
        dir.write("DATA/GLOBAL.DAT", "Berlin;1;1;1;1;1;1;1;1;1;1;1;1;890\r\n");
        dir.write("DATA/jahre.dat", "2009\r\n");
        dir.write("DATA/.hidden", "h");
        dir.mkdir("DATA/SUB");
        dir.write("DATA/SUB/inner", "i");
    }
    // "Daten rücksichern" as the settings dialog runs it, on yields read before.
    void restore(const PendingEvents& pending = {}) {
        context.dirs = dirs;
        // Yields are loaded first, as the dialog would hold them, so restoreData has the state
        // that was read before to compare against.
        context.yieldFile.loadIfExists(dirs.data, context.yields);
        // The callback counts how often the windows are told to follow the restored yields.
        restoreData(context, pending, [this] { ++yieldsReplaced; });
    }
    test::TempDir dir;
    Directories dirs;
    AppContext context;
    int yieldsReplaced = 0;          // the windows were told to follow the restored yields
    std::vector<std::string> order;  // what the pending hook saw before each file
};

TEST_F(TransferTest, BackupCopiesPlainFilesByNameCaseIgnored) {
    writeData();
    dir.write("BACKUP/OTHER.TXT", "other");
    int pending = 0;
    backupData(dirs, [&] { ++pending; });
    // Three calls for the three plain files; the hidden file and SUB do not count.
    EXPECT_EQ(pending, 3);
    // OTHER.TXT, already in the backup, stays: the backup adds and replaces files but does not
    // delete any.
    EXPECT_EQ(entries(dir.file("BACKUP")),
              (std::vector<std::string>{"DATEN.DAT", "GLOBAL.DAT", "OTHER.TXT", "jahre.dat"}));
    EXPECT_EQ(dir.read("BACKUP/DATEN.DAT"), "20090305;05.03.2009;12,5\r\n");
    EXPECT_EQ(dir.read("BACKUP/OTHER.TXT"), "other");
}

TEST_F(TransferTest, RestoreReplacesDataFilesAndBringsForeignOnes) {
    writeData();
    // Restore also brings OTHER.TXT, which DATA never had, and leaves GLOBAL.DAT alone because the
    // backup lacks it.
    dir.write("BACKUP/DATEN.DAT", "alt\r\n");
    dir.write("BACKUP/OTHER.TXT", "other");
    restore();
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"), "alt\r\n");
    EXPECT_EQ(dir.read("DATA/OTHER.TXT"), "other");
    EXPECT_EQ(dir.read("DATA/GLOBAL.DAT"), "Berlin;1;1;1;1;1;1;1;1;1;1;1;1;890\r\n");
}

TEST_F(TransferTest, RestoreKeepsTheReplacedYieldsAndShowsTheRestoredOnes) {
    writeData();
    // The lowercase name in the backup matches DATEN.DAT in DATA because names are compared
    // ignoring case.
    dir.write("BACKUP/daten.dat", "20090301;01.03.2009;4\r\n");
    dir.mkdir("DATA/Versionen");
    // An earlier version from the same day already exists, so the new version must get its own
    // time in the name.
    dir.write("DATA/Versionen/DATEN-20090306-080000.DAT", "earlier today");
    {
        // Scoped, so the fixed day and time only apply to the restore; they become the suffix
        // -20090306-093000 checked below.
        const test::FixedToday fixedToday({2009, 3, 6}, {9, 30, 0});
        restore();
    }
    // The data directory's own name is kept; no second file under the backup's spelling.
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"), "20090301;01.03.2009;4\r\n");
    EXPECT_FALSE(dir.exists("DATA/daten.dat"));
    // The replaced content is kept in Versionen under date and time, beside the earlier version of
    // the day.
    EXPECT_EQ(dir.read("DATA/Versionen/DATEN-20090306-093000.DAT"), "20090305;05.03.2009;12,5\r\n");
    // context.yields now holds the restored line, and the windows were told once.
    EXPECT_EQ(context.yields.lines(), std::vector<std::string>{"20090301;01.03.2009;4"});
    EXPECT_EQ(yieldsReplaced, 1);

    // Changed behind the program's back: the restore leaves it, and the files before it stay copied.
    dir.write("DATA/DATEN.DAT", "20090310;10.03.2009;1\r\n");
    dir.write("BACKUP/GLOBAL.DAT", "Hamburg");
    dir.write("BACKUP/A.TXT", "a");
    // There is no reload this time: the context still holds the restored yields while
    // DATA/DATEN.DAT now differs, so restoreData stops with an error.
    EXPECT_NE(errorOf([&] { restoreData(context, {}); }).find("von einem anderen Programm"),
              std::string::npos);
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"), "20090310;10.03.2009;1\r\n");
    // A.TXT, earlier in name order, was copied before the conflict was found; GLOBAL.DAT, after
    // it, was not.
    EXPECT_EQ(dir.read("DATA/A.TXT"), "a");
    EXPECT_NE(dir.read("DATA/GLOBAL.DAT"), "Hamburg");
}

TEST_F(TransferTest, TheProgramsLocksStayBehind) {
    dir.write(".lumetra.lock", "4711\nlumetra\nhost\n");
    dir.write("DATA/.lumetraweb.lock", "4712\nlumetraweb\nhost\n");
    // With the backup in the working directory, copying could carry DATA's lock up and the working
    // lock down; the checks below show that neither lock moves.
    dirs.backup = dirs.working;
    backupData(dirs, {});
    restore();
    EXPECT_FALSE(dir.exists("DATA/.lumetra.lock"));
    EXPECT_FALSE(dir.exists(".lumetraweb.lock"));
}

TEST_F(TransferTest, DefaultBackupDirectoryIsTheWorkingDirectory) {
    writeData();
    dir.write("LUMETRA.INI", "[SET]\r\n");
    // LUMETRA.INI then sits among the backup files, and the restore copies it into DATA.
    dirs.backup = dirs.working;
    backupData(dirs, {});
    EXPECT_EQ(dir.read("DATEN.DAT"), "20090305;05.03.2009;12,5\r\n");
    // SUB's content is not copied flat into the backup.
    EXPECT_FALSE(dir.exists("inner"));
    restore();
    EXPECT_EQ(dir.read("DATA/LUMETRA.INI"), "[SET]\r\n");
}

TEST_F(TransferTest, AMissingDirectoryIsReportedByHandAndSkippedSilentlyOnClose) {
    writeData();
    const std::string none = dir.file("NONE");
    struct Case {
        bool backup;  // else restore
        Path data, backupDir;
        std::string message;
    };
    // Backup and restore, each with either the backup or the data directory missing; the message
    // names the missing one and the operation.
    const Case cases[] = {
        {true, dirs.data, none,
         "Das Sicherungsverzeichnis " + none + " existiert nicht; es wurde nichts gesichert"},
        {true, none, dirs.backup,
         "Das Datenverzeichnis " + none + " existiert nicht; es wurde nichts gesichert"},
        {false, dirs.data, none,
         "Das Sicherungsverzeichnis " + none + " existiert nicht; es wurde nichts zurückgesichert"},
        {false, none, dirs.backup,
         "Das Datenverzeichnis " + none + " existiert nicht; es wurde nichts zurückgesichert"},
    };
    int pending = 0;
    for (const Case& c : cases) {
        context.dirs = {dirs.working, c.data, c.backupDir, ""};
        const std::string message = errorOf([&] {
            if (c.backup)
                backupData(context.dirs, [&] { ++pending; });
            else
                restoreData(context, [&] { ++pending; });
        });
        EXPECT_EQ(message, c.message);
    }
    // The hook never ran, so the check happens before any file is touched.
    EXPECT_EQ(pending, 0);
    // A missing directory is not created.
    EXPECT_FALSE(dir.exists("NONE"));
    EXPECT_EQ(entries(dir.file("BACKUP")), std::vector<std::string>{});

    context.dirs = {dirs.working, dirs.data, none, ""};
    context.autoBackup = true;
    // Nothing is raised on close: the missing backup directory is skipped silently.
    EXPECT_EQ(errorOf([&] { backupOnClose(context, [&] { ++pending; }); }), "<no error>");
    EXPECT_EQ(pending, 3);  // events are still handled before each skipped file
}

TEST_F(TransferTest, UnopenableSourceStopsAfterEarlierFilesAndKeepsTheTarget) {
    writeData();
    dir.write("BACKUP/GLOBAL.DAT", "alte Fassung");
    // GLOBAL.DAT vanishes between the listing and its copy.
    backupData(dirs, [] {});
    dir.write("DATA/DATEN.DAT", "neu");
    const std::string message = errorOf([&] {
        int n = 0;
        backupData(dirs, [&] {
            // The second hook call comes before GLOBAL.DAT, the second file in name order, so
            // removing it there makes its open fail.
            if (++n == 2) QFile::remove(fromCp1252(dir.file("DATA/GLOBAL.DAT")));
        });
    });
    EXPECT_EQ(message, "Datei " + dir.file("DATA/GLOBAL.DAT") + " kann nicht geöffnet werden");
    EXPECT_EQ(dir.read("BACKUP/DATEN.DAT"), "neu");                                      // before: copied
    EXPECT_EQ(dir.read("BACKUP/GLOBAL.DAT"), "Berlin;1;1;1;1;1;1;1;1;1;1;1;1;890\r\n");  // whole old copy
    EXPECT_EQ(dir.read("BACKUP/jahre.dat"), "2009\r\n");  // from the first run only
}

TEST_F(TransferTest, UncreatableTargetStopsAndLeavesNoTemporaryFile) {
    writeData();
    dir.mkdir("BACKUP/GLOBAL.DAT");  // a directory in the way
    EXPECT_EQ(errorOf([&] { backupData(dirs, {}); }),
              "Datei " + dir.file("BACKUP/GLOBAL.DAT") + " kann nicht erstellt werden");
    // Nothing after GLOBAL.DAT was copied, and no temporary file is left beside the blocking
    // directory.
    EXPECT_EQ(entries(dir.file("BACKUP")), (std::vector<std::string>{"DATEN.DAT", "GLOBAL.DAT"}));
}

TEST_F(TransferTest, BackupIntoTheDataDirectoryItselfKeepsTheFiles) {
    writeData();
    dirs.backup = dirs.data;
    backupData(dirs, {});
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"), "20090305;05.03.2009;12,5\r\n");
    // Five entries as written by writeData: three files, .hidden and SUB.
    EXPECT_EQ(entries(dir.file("DATA")).size(), 5u);  // nothing left behind
}

TEST_F(TransferTest, OperationStartedBetweenFilesSeesAndLeavesWholeFiles) {
    writeData();
    // A 300000-byte file, so a copy cut short would show in the comparison.
    const std::string big(300000, 'x');
    dir.write("DATA/DATEN.DAT", big);
    bool nested = false;
    backupData(dirs, [&] {
        // The flag lets the nested restore and backup run only once, from the first hook call.
        if (nested) return;
        nested = true;
        restore();  // another button pressed during the backup
        backupData(dirs, {});
    });
    for (const char* name : {"DATEN.DAT", "GLOBAL.DAT", "jahre.dat"})
        EXPECT_EQ(dir.read(std::string("BACKUP/") + name), dir.read(std::string("DATA/") + name)) << name;
    EXPECT_EQ(dir.read("BACKUP/DATEN.DAT"), big);
}

class UploadTest : public TransferTest {
protected:
    UploadTest() {
        // The day file is named from today as two-digit year, month and day followed by smaNumber:
        // 090305 plus 00 gives 09030500.suo.
        Clock::setToday({2009, 3, 5});
        dir.mkdir("SMA");
        dir.mkdir("WWW");
        fields.smaDir = pathFromText(dir.file("SMA"));
        fields.uploadDir = pathFromText(dir.file("WWW"));
        fields.smaNumber = "00";
    }
    // Clock::reset drops the fixed day, so later tests get the real one.
    ~UploadTest() override { Clock::reset(); }
    SettingsValues fields;
};

TEST_F(UploadTest, CopiesTodaysDayFileFoundWhateverItsCase) {
    // The previous day's file must not be taken.
    dir.write("SMA/09030400.suo", "gestern");
    dir.write("SMA/09030500.SUO", "heute 1");
    dir.write("WWW/09030500.suo", "alt");
    int pending = 0;
    uploadToday(fields, [&] { ++pending; });
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(dir.read("WWW/09030500.suo"), "heute 1");  // under the name the web viewer asks for
    // The old lowercase copy is overwritten and not joined by a second file in another spelling.
    EXPECT_EQ(entries(dir.file("WWW")), std::vector<std::string>{"09030500.suo"});
}

TEST_F(UploadTest, TodaysDayFileComesFromTheLoggersDatabase) {
    {
        test::SbfspotDb db(dir.file("SBFspot.db"));
        test::writePlantDay(db, 2009, 3, 5);
    }
    fields.dataSource = pathFromText(dir.file("SBFspot.db"));
    uploadToday(fields, [] {});
    // The day file names the logger database it came from and is the same as the one written into
    // SMA.
    EXPECT_NE(dir.read("WWW/09030500.suo").find("SBFspot-Datenbank SBFspot.db"), std::string::npos);
    EXPECT_EQ(dir.read("WWW/09030500.suo"), dir.read("SMA/09030500.suo"));
}

TEST_F(UploadTest, NothingWithoutTheFileOrTheDirectories) {
    dir.write("SMA/09030501.suo", "other number");
    int pending = 0;
    // Number 00 finds no file; number 01 finds it but the upload directory is missing; an empty
    // SMA directory finds nothing. Only the second call reaches the hook.
    uploadToday(fields, [&] { ++pending; });
    fields.smaNumber = "01";
    fields.uploadDir = pathFromText(dir.file("NONE"));
    uploadToday(fields, [&] { ++pending; });
    fields.smaDir = pathFromText("");
    uploadToday(fields, [&] { ++pending; });
    EXPECT_EQ(pending, 1);  // only where the file was found
    EXPECT_EQ(entries(dir.file("WWW")), std::vector<std::string>{});
}

TEST_F(UploadTest, SmaNumberWithASlashWritesNothingOutside) {
    // "00/../../escaped" would make the day file SMA/090305 + "00/../../escaped.suo".
    dir.mkdir("deep/SMA/09030500");
    dir.mkdir("deep/er/WWW/09030500");
    dir.write("deep/escaped.suo", "geheim");
    fields.smaDir = pathFromText(dir.file("deep/SMA"));
    fields.uploadDir = pathFromText(dir.file("deep/er/WWW"));
    fields.smaNumber = "00/../../escaped";
    // A number containing a slash is rejected before any path is built from it.
    EXPECT_EQ(errorOf([&] { uploadToday(fields, {}); }), "Ungültige SMA-Nummer '00/../../escaped'");
    EXPECT_FALSE(dir.exists("deep/er/escaped.suo"));
}

TEST_F(UploadTest, UncreatableTargetIsReported) {
    dir.write("SMA/09030500.suo", "heute");
    // A directory under the target's name makes creating the file fail.
    dir.mkdir("WWW/09030500.suo");
    EXPECT_EQ(errorOf([&] { uploadToday(fields, {}); }),
              "Datei " + dir.file("WWW/09030500.suo") + " kann nicht erstellt werden");
}

// Names are what the file system holds; one outside Windows-1252 is copied like any other.
TEST_F(TransferTest, FilesOfAnyNameAreBackedUpAndRestored) {
    writeData();
    // Both names hold characters outside Windows-1252, so the file is written through Qt paths and
    // not the Cp1252 helpers.
    const Path sun = Path(dirs.data) / "Sonne\u2600.txt", moon = Path(dirs.backup) / "Mond\u263E.txt";
    QFile out(qtPath(sun));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("sonnig");
    out.close();
    dir.write("DATA/zuletzt.dat", "z");
    AppContext context;
    context.dirs = dirs;
    RecordingReporter reporter;
    // guarded is true here, where no error is reported, and false below, where one is.
    EXPECT_TRUE(guarded([&] { backupOnClose(context, {}); }));
    EXPECT_EQ(reporter.errors, std::vector<std::string>{});
    EXPECT_EQ(readFile(Path(dirs.backup) / sun.filename()), "sonnig");
    EXPECT_EQ(dir.read("BACKUP/zuletzt.dat"), "z");

    // Renaming the file in the backup checks that the restore carries the new name too.
    std::filesystem::rename(Path(dirs.backup) / sun.filename(), moon);
    restore();
    EXPECT_EQ(readFile(Path(dirs.data) / moon.filename()), "sonnig");
}

TEST_F(TransferTest, CloseRunsTheBackupOnlyWhenAskedAndFailsTheClose) {
    writeData();
    RecordingReporter reporter;
    AppContext context;
    context.dirs = dirs;
    context.autoBackup = false;
    // With automatic backup off, the close succeeds and copies nothing.
    EXPECT_TRUE(guarded([&] { backupOnClose(context, {}); }));
    EXPECT_FALSE(dir.exists("BACKUP/DATEN.DAT"));

    context.autoBackup = true;
    EXPECT_TRUE(guarded([&] { backupOnClose(context, {}); }));
    EXPECT_TRUE(dir.exists("BACKUP/DATEN.DAT"));

    dir.write("DATA/neu.dat", "neu");
    dir.mkdir("BACKUP/neu.dat");
    // A directory in the way of neu.dat fails the close, and the reporter's message ends with a
    // period, unlike the text errorOf returns.
    EXPECT_FALSE(guarded([&] { backupOnClose(context, {}); }));
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(reporter.errors[0], "Datei " + dir.file("BACKUP/neu.dat") + " kann nicht erstellt werden.");
}

}  // namespace

TEST_F(UploadTest, AnSbfspotDayIsWrittenIntoTheSmaDirectoryAndCopied) {
    Clock::setToday({2024, 7, 15});
    dir.mkdir("SMA/2024");
    const QString fixtures = QString(LUMETRA_TEST_DATA) + "/sbfspot/";
    ASSERT_TRUE(
        QFile::copy(fixtures + "Plant-20240715.csv", fromCp1252(dir.file("SMA/2024/Plant-20240715.csv"))));
    uploadToday(fields, {});
    const std::string written = dir.read("SMA/24071500.suo");
    // rfind from position 0 checks that the file starts with the header line.
    EXPECT_EQ(written.rfind("Lumetra-Tagesdatei aus SBFspot-Datei Plant-20240715.csv\r\n", 0), 0u);
    EXPECT_EQ(dir.read("WWW/24071500.suo"), written);

    Clock::setToday({2024, 7, 17});
    ASSERT_TRUE(
        QFile::copy(fixtures + "Bad-20240717.csv", fromCp1252(dir.file("SMA/2024/Bad-20240717.csv"))));
    // A bad CSV is reported with its file and line; no day file is written, and WWW keeps only the
    // earlier one.
    EXPECT_EQ(errorOf([&] { uploadToday(fields, {}); }),
              "SBFspot-Datei " + dir.file("SMA/2024/Bad-20240717.csv") + ", Zeile 11: keine Zahl: '1.5'");
    EXPECT_FALSE(dir.exists("SMA/24071700.suo"));
    EXPECT_EQ(entries(dir.file("WWW")), std::vector<std::string>{"24071500.suo"});
}
