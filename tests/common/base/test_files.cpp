/*
 * Tests the file helpers in a temporary directory. A failed save leaves the old file untouched,
 * saving works up to the longest names, and missing and unreadable files are told apart. Lookup
 * ignores case, and only regular files are read or listed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/DelimitedLineList.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "support/ErrorText.h"
#include "support/TempDir.h"

using namespace lumetra;

using test::errorOf;

TEST(SafeSave, FailureLeavesTheOldFileByteForByte) {
    test::TempDir dir;
    const std::string old = "20080415;15.04.2008;12,5\r\n";
    dir.write("DATEN.DAT", old);
    // A directory with the target's name makes the save into it fail.
    dir.mkdir("DATEN.BAK");
    DelimitedLineList list;
    list.appendLine("neu");
    // A directory in place of the target, and a path through a regular file.
    EXPECT_EQ(errorOf([&] { list.saveToFile(dir.file("DATEN.BAK")); }),
              "Datei " + dir.file("DATEN.BAK") + " kann nicht erstellt werden");
    EXPECT_EQ(errorOf([&] { list.saveToFile(dir.file("DATEN.DAT/x")); }),
              "Datei " + dir.file("DATEN.DAT/x") + " kann nicht erstellt werden");
    // After both failed saves, the old contents, line ending included, are still in place.
    EXPECT_EQ(dir.read("DATEN.DAT"), old);
    list.saveToFile(dir.file("DATEN.DAT"));
    // The saved line gets a CR LF ending.
    EXPECT_EQ(dir.read("DATEN.DAT"), "neu\r\n");
}

// The temporary file beside the target must not outgrow the longest name the target may have.
TEST(SafeSave, NamesOfTheLongestLengthAreSaved) {
    test::TempDir dir;
    for (const std::size_t length : {200u, 250u, 255u}) {
        // The extension brings each name to exactly `length` bytes.
        const std::string name = std::string(length - 4, 'x') + ".PVS";
        saveFileSafely(dir.file(name), "neu");
        EXPECT_EQ(dir.read(name), "neu") << length;
        // A single file means no temporary file was left beside the target.
        EXPECT_EQ(listPlainFiles(dir.path()).size(), 1u);
        ::unlink(dir.file(name).c_str());
    }
}

TEST(SafeSave, UnreadableFileAndMissingFile) {
    test::TempDir dir;
    dir.mkdir("DATEN.DAT");
    DelimitedLineList list;
    EXPECT_EQ(errorOf([&] { list.loadFromFile(dir.file("DATEN.DAT")); }),
              "Datei " + dir.file("DATEN.DAT") + " kann nicht geöffnet werden");
    // A missing file gives nullopt from readFileIfExists but makes readFile throw.
    EXPECT_FALSE(readFileIfExists(dir.file("nothing")).has_value());
    EXPECT_THROW(readFile(dir.file("nothing")), LumetraError);
}

TEST(Files, CaseBlindLookupAndPlainFileList) {
    test::TempDir dir;
    dir.write("08071500.SUO", "x");
    dir.write("b.dat", "x");
    dir.write("A.dat", "x");
    dir.write(".hidden", "x");
    dir.mkdir("sub");
    EXPECT_EQ(findFileNoCase(dir.path(), "08071500.suo"), dir.file("08071500.SUO"));
    // When there is no match, the directory is joined with the name as asked.
    EXPECT_EQ(findFileNoCase(dir.path(), "none.suo"), dir.file("none.suo"));
    // The dot file and the subdirectory are left out, and names come in byte order, so "A.dat"
    // precedes "b.dat".
    EXPECT_EQ(listPlainFiles(dir.path()), (std::vector<Path>{"08071500.SUO", "A.dat", "b.dat"}));
}

// A FIFO would block the read, a device would fill memory: only regular files are read.
TEST(Files, OnlyRegularFilesAreRead) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("DATEN.DAT").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.file("GLOBAL.DAT").c_str()), 0);
    dir.mkdir("BACKUP");
    for (const char* name : {"DATEN.DAT", "GLOBAL.DAT"}) {
        const std::string expected = "Datei " + dir.file(name) + " ist keine reguläre Datei";
        DelimitedLineList list;
        EXPECT_EQ(errorOf([&] { list.loadFromFile(dir.file(name)); }), expected);
        EXPECT_EQ(errorOf([&] { readFileIfExists(dir.file(name)); }), expected);
        EXPECT_EQ(errorOf([&] { copyFileSafely(dir.file(name), dir.file("BACKUP/x")); }), expected);
    }
    // The FIFO, the symlink to a device and the directory are all left out of the listing.
    EXPECT_EQ(listPlainFiles(dir.path()), std::vector<Path>{});
    EXPECT_FALSE(dir.exists("BACKUP/x"));
}
