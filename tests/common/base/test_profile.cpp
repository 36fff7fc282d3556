/*
 * Tests ProfileFile, an INI reader and writer bound to one file path. Section and key names match
 * without regard to case, spaces around the equals sign are dropped on reading, and a missing file
 * or key gives the caller's default. Writes replace a key in place, add it at the end of its
 * section or append a new section; the batch write must leave the same bytes as the single writes.
 * Over-long values are cut to 2047 bytes, and a write that cannot reach its file throws.
 */
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/ProfileFile.h"
#include "support/TempDir.h"

using namespace lumetra;

TEST(ProfileFile, ReadsKeysWithoutRegardToCase) {
    test::TempDir dir;
    // KWP also appears under [other] and MAIL under [x]; only entries inside [set] may count.
    dir.write("LUMETRA.INI", "[other]\nKWP=9\n[set]\r\nkwp = 9,8\nEURO=0,0812\n\n[x]\nMAIL=no\n");
    ProfileFile ini(dir.file("LUMETRA.INI"));
    EXPECT_EQ(ini.read("SET", "KWP", "0"), "9,8");
    EXPECT_EQ(ini.read("SET", "Euro", "0"), "0,0812");
    EXPECT_EQ(ini.read("SET", "MAIL", "none"), "none");
    EXPECT_EQ(ProfileFile(dir.file("missing.ini")).read("SET", "KWP", "0"), "0");
}

TEST(ProfileFile, WriteReplacesInPlaceAppendsAndCreates) {
    test::TempDir dir;
    ProfileFile ini(dir.file("LUMETRA.INI"));
    ini.write("SET", "KWP", "1");
    EXPECT_EQ(dir.read("LUMETRA.INI"), "[SET]\r\nKWP=1\r\n");
    dir.write("LUMETRA.INI", "[SET]\r\nKWP=1\r\nEURO=0,4675\r\n\r\n[Other]\r\nA=b\r\n");
    // The existing key takes the spelling of the write, "kwp=9,8". CO2 is added after EURO, ahead
    // of the blank line that closes SET.
    ini.write("SET", "kwp", "9,8");
    ini.write("SET", "CO2", "0,662");
    ini.write("NEW", "X", "y");
    EXPECT_EQ(dir.read("LUMETRA.INI"),
              "[SET]\r\nkwp=9,8\r\nEURO=0,4675\r\nCO2=0,662\r\n\r\n[Other]\r\nA=b\r\n[NEW]\r\nX=y\r\n");
}

// The settings dialogs save all their keys at once; the file must come out as the writes one
// by one would leave it, whatever it held before.
TEST(ProfileFile, ManyKeysInOneWriteAsWrittenOneByOne) {
    const std::vector<ProfileEntry> entries{{"KWP", "9,8"}, {"euro", "0,4675"}, {"MAIL", ""}, {"NEU", "1"}};
    // The cases are an empty file, a bare section, LF ends with a key in another section, and a
    // key ahead of any section header with no final line end.
    for (const std::string before :
         {"", "[SET]\r\n", "[set]\nEURO=1\n\n[X]\nKWP=0\n", "A=1\r\n[SET]\r\nKWP=0"}) {
        SCOPED_TRACE(before);
        test::TempDir dir;
        dir.write("single.ini", before);
        dir.write("batch.ini", before);
        for (const ProfileEntry& e : entries)
            ProfileFile(dir.file("single.ini")).write("SET", e.key, e.value);
        ProfileFile(dir.file("batch.ini")).write("SET", entries);
        EXPECT_EQ(dir.read("batch.ini"), dir.read("single.ini"));
    }
}

TEST(ProfileFile, LongValuesAreCutAndEightBitTextKept) {
    test::TempDir dir;
    ProfileFile ini(dir.file("x.ini"));
    ini.write("SET", "STANDORT", "M\xFCnchen");
    ini.write("SET", "PATH", std::string(3000, 'a'));
    EXPECT_EQ(ini.read("SET", "standort", ""), "M\xFCnchen");
    // 3000 bytes were written; only 2047 come back.
    EXPECT_EQ(ini.read("SET", "PATH", "").size(), 2047u);
}

TEST(ProfileFile, FailedWriteNamesTheFile) {
    test::TempDir dir;
    dir.write("file", "x");
    // The path goes through a regular file, so its folder cannot exist and the write must fail.
    ProfileFile ini(dir.file("file") + "/LUMWEB.INI");
    try {
        ini.write("SET", "PATH", "x");
        FAIL();
    } catch (const LumetraError& e) {
        // The message names the path as pathText renders it.
        EXPECT_EQ(std::string(e.what()), "nach " + pathText(ini.path()) + " kann nicht geschrieben werden");
    }
}
