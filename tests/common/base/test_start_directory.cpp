/*
 * Tests how the program chooses and enters its working folder. workingDirectoryFor decides only
 * from the program kind, the current folder and the home folder. Started in home, it moves to
 * Lumetra, or Lumetra/Web for the web program, unless that program's own settings file lies in
 * home; any other folder is kept. enterWorkingDirectory applies the choice to the process and
 * creates what it needs. The StartIn fixture points HOME at a temporary folder and restores it
 * afterward.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "base/StartDirectory.h"
#include "support/TempDir.h"

using namespace lumetra;

namespace {

namespace fs = std::filesystem;

TEST(StartDirectory, HomeWithoutSettingsMeansTheMenuEntrysFolder) {
    test::TempDir home;
    home.mkdir("Projekt");
    const Path h = pathFromText(home.path());
    struct Case {
        StartProgram program;
        Path current;
        const char* settingsInHome;  // nullptr: none
        Path expected;
    };
    // Folders are compared as places, not as text, so h / "." still counts as home. The settings
    // name matches without regard to case, and only the starting program's own file keeps it in
    // home.
    const Case cases[] = {
        {StartProgram::Lumetra, h, nullptr, h / "Lumetra"},
        {StartProgram::LumetraWeb, h, nullptr, h / "Lumetra" / "Web"},
        {StartProgram::Lumetra, h / "Projekt", nullptr, h / "Projekt"},
        {StartProgram::Lumetra, h / ".", nullptr, h / "Lumetra"},  // the same folder spelt otherwise
        // A plant kept in the home folder stays there; the other program's file says nothing.
        {StartProgram::Lumetra, h, "lumetra.ini", h},
        {StartProgram::LumetraWeb, h, "LUMWEB.INI", h},
        {StartProgram::LumetraWeb, h, "LUMETRA.INI", h / "Lumetra" / "Web"},
    };
    for (const Case& c : cases) {
        if (c.settingsInHome) home.write(c.settingsInHome, "[SET]\r\n");
        EXPECT_EQ(workingDirectoryFor(c.program, c.current, h), c.expected)
            << c.current << " " << (c.settingsInHome ? c.settingsInHome : "-");
        // Removing the file keeps each case free of the one before.
        if (c.settingsInHome) fs::remove(h / c.settingsInHome);
    }
    // An empty home path stands for no HOME, and the current folder is kept.
    EXPECT_EQ(workingDirectoryFor(StartProgram::Lumetra, h, Path()), h);  // no HOME
}

class StartIn : public ::testing::Test {
protected:
    // Saves the current folder and HOME because the tests change both for the whole process; the
    // destructor restores them, unsetting HOME if it had no value.
    StartIn() : previous_(fs::current_path()) {
        if (const char* h = std::getenv("HOME")) previousHome_ = h;
        setenv("HOME", home.path().c_str(), 1);
    }
    ~StartIn() override {
        // Runs in the destructor body, before the members, home included, are destroyed.
        fs::current_path(previous_);
        if (previousHome_)
            setenv("HOME", previousHome_->c_str(), 1);
        else
            unsetenv("HOME");
    }
    test::TempDir home;

private:
    Path previous_;
    std::optional<std::string> previousHome_;
};

TEST_F(StartIn, HomeMakesAndEntersLumetraWithItsData) {
    fs::current_path(home.path());
    const Path entered = enterWorkingDirectory(StartProgram::Lumetra);
    EXPECT_EQ(entered, pathFromText(home.file("Lumetra")));
    EXPECT_EQ(fs::current_path(), entered);
    // Entering the Lumetra folder from home also creates its DATA subfolder.
    EXPECT_TRUE(home.exists("Lumetra/DATA"));

    fs::current_path(home.path());
    EXPECT_EQ(enterWorkingDirectory(StartProgram::LumetraWeb), pathFromText(home.file("Lumetra/Web")));
    EXPECT_TRUE(home.exists("Lumetra/Web"));
}

TEST_F(StartIn, AnyOtherFolderStaysAsItIsAndMakesNothing) {
    home.mkdir("leer");
    fs::current_path(home.file("leer"));
    EXPECT_EQ(enterWorkingDirectory(StartProgram::Lumetra), pathFromText(home.file("leer")));
    // Started outside home, nothing is created there or in home.
    EXPECT_FALSE(home.exists("leer/DATA"));
    EXPECT_FALSE(home.exists("Lumetra"));
}

}  // namespace
