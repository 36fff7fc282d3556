/*
 * Checks loadSettings and saveSettings, which move the sixteen [SET] keys of LUMETRA.INI between
 * the file, the settings form and the AppContext. The fixture points every directory into a
 * temporary folder. FakeForm stands in for the dialog's fields and boxes, and RecordingMain
 * records the calls made on the main window, such as evaluations and captions. Both functions work
 * in steps, and a failed number conversion stops them at its step. What came before it is kept,
 * and what follows is left untouched.
 */
#include <gtest/gtest.h>

#include "data/SettingsFile.h"
#include "lumetra/settings/SettingsFakes.h"
#include "support/TempDir.h"

using namespace lumetra;
using lumetra::test::errorOf;

namespace {

// All sixteen keys in the order a save writes them; QUELLE is absent, so its field loads empty.
const char* const kAllKeys =
    "[SET]\r\nKWP=4,32\r\nEURO=0,5\r\nFL=30\r\nSTANDORT=Berlin\r\nPROGNOSE=950\r\nCO2=0,7\r\n"
    "BACKUP=/b\r\nMAIL=a@b.de\r\nSMADIR=/sma\r\nSMAPAR=01\r\nARCHIV=/arch\r\nUPLOAD=/up\r\n"
    "DATA=/data\r\nAUTOLOAD=1\r\nBAK=0\r\nDISPLAY=0\r\n";

class SettingsFileTest : public ::testing::Test {
protected:
    // All directories lie in the temporary folder, the data directory in DATA below it.
    SettingsFileTest() { context.dirs = {dir.path(), dir.path() + "/DATA", dir.path(), dir.path()}; }
    // Writes the given text as the settings file, then loads it; each call overwrites the file.
    void load(const std::string& ini) {
        dir.write("LUMETRA.INI", ini);
        loadSettings(form, context, main.effects());
    }
    std::string fileText() const { return dir.read("LUMETRA.INI"); }

    test::TempDir dir;
    test::FakeForm form;
    test::RecordingMain main;
    AppContext context;
};

TEST_F(SettingsFileTest, NoFileKeepsInitialContentsAndStartValues) {
    loadSettings(form, context, main.effects());
    test::FakeForm initial;
    // Without a file only the Data and Upload fields change, both to the data directory.
    initial.texts[SettingsField::Data] = initial.texts[SettingsField::Upload] = dir.path() + "/DATA";
    EXPECT_EQ(form.texts, initial.texts);
    EXPECT_EQ(form.boxes, initial.boxes);
    EXPECT_EQ(context.evaluation.forecastYield, 0);
    // Stays 0 without a file, unlike the 0,662 the CO2 field gets from a file lacking the key.
    EXPECT_EQ(context.evaluation.co2Factor, 0.0);
    EXPECT_TRUE(context.autoBackup);
    EXPECT_EQ(context.dirs.data, dir.path() + "/DATA");
    EXPECT_EQ(context.dirs.backup, dir.path());
    EXPECT_TRUE(main.inactiveShown.empty());
    EXPECT_FALSE(dir.exists("LUMETRA.INI"));
}

TEST_F(SettingsFileTest, FileWithAllKeysFillsFieldsAndTakesOverState) {
    load(kAllKeys);
    const std::map<SettingsField, std::string> expected{
        {SettingsField::Kwp, "4,32"},     {SettingsField::Euro, "0,5"},
        {SettingsField::Fl, "30"},        {SettingsField::Standort, "Berlin"},
        {SettingsField::Prognose, "950"}, {SettingsField::Co2, "0,7"},
        {SettingsField::Backup, "/b"},    {SettingsField::Mail, "a@b.de"},
        {SettingsField::SmaDir, "/sma"},  {SettingsField::SmaPar, "01"},
        {SettingsField::Archiv, "/arch"}, {SettingsField::Upload, "/up"},
        {SettingsField::Data, "/data"},   {SettingsField::Quelle, ""}};
    EXPECT_EQ(form.texts, expected);
    // AUTOLOAD=1 ticks its box; BAK=0 clears its box and the autoBackup flag; DISPLAY=0 clears its
    // box and passes false once to the main window.
    EXPECT_TRUE(form.boxes[SettingsSwitch::AutoLoad]);
    EXPECT_FALSE(form.boxes[SettingsSwitch::Bak]);
    EXPECT_FALSE(form.boxes[SettingsSwitch::Display]);
    EXPECT_EQ(context.evaluation.forecastYield, 950);
    EXPECT_DOUBLE_EQ(context.evaluation.co2Factor, 0.7);
    EXPECT_FALSE(context.autoBackup);
    EXPECT_EQ(main.inactiveShown, std::vector<bool>{false});
    EXPECT_EQ(context.dirs.backup, "/b");
    EXPECT_EQ(context.dirs.archive, "/arch");
    EXPECT_EQ(context.dirs.data, "/data");
    // Loading starts no evaluation.
    EXPECT_EQ(main.evaluations, 0);
}

// Keys found whatever their case; missing ones read their defaults.
TEST_F(SettingsFileTest, SingleKeysAtLoad) {
    struct Case {
        const char* ini;
        SettingsField field;
        std::string expected;
    };
    const std::string data = dir.path() + "/DATA";
    // KWP 0 and 0,0 show as 1,0, as a missing key does; the directory fields default to the data
    // directory, Backup to empty.
    const Case cases[] = {
        {"[SET]\r\nKWP=0\r\n", SettingsField::Kwp, "1,0"},
        {"[SET]\r\nKWP=0,0\r\n", SettingsField::Kwp, "1,0"},
        {"[SET]\r\nkwp=2,5\r\n", SettingsField::Kwp, "2,5"},
        {"[SET]\r\n", SettingsField::Kwp, "1,0"},  // missing: "0", then shown as "1,0"
        {"[SET]\r\n", SettingsField::Euro, "0"},
        {"[SET]\r\n", SettingsField::Co2, "0,662"},
        {"[SET]\r\n", SettingsField::SmaPar, "00"},
        {"[SET]\r\n", SettingsField::SmaDir, data},
        {"[SET]\r\n", SettingsField::Archiv, data},
        {"[SET]\r\n", SettingsField::Upload, data},
        {"[SET]\r\n", SettingsField::Data, data},
        {"[SET]\r\n", SettingsField::Backup, ""},
    };
    for (const Case& c : cases) {
        test::FakeForm fresh;
        // Each case starts from an untouched form so values from the case before cannot leak in.
        form = fresh;
        load(c.ini);
        EXPECT_EQ(form.texts[c.field], c.expected) << c.ini << " / " << settingsKey(c.field);
    }
}

TEST_F(SettingsFileTest, KwpZeroShownAsOneWhileTheFileKeepsZero) {
    load("[SET]\r\nKWP=0\r\n");
    EXPECT_EQ(form.texts[SettingsField::Kwp], "1,0");
    // Loading writes nothing: the file still holds KWP=0.
    EXPECT_EQ(fileText(), "[SET]\r\nKWP=0\r\n");
}

TEST_F(SettingsFileTest, SwitchesOtherThanOneOrZeroLeaveTheBoxes) {
    // A value other than 1 or 0 leaves each box as the fresh form had it: AutoLoad off, Bak and
    // Display on, hence autoBackup true and true passed once.
    load("[SET]\r\nAUTOLOAD=ja\r\nBAK=ja\r\nDISPLAY=2\r\n");
    EXPECT_FALSE(form.boxes[SettingsSwitch::AutoLoad]);
    EXPECT_TRUE(form.boxes[SettingsSwitch::Bak]);
    EXPECT_TRUE(form.boxes[SettingsSwitch::Display]);
    EXPECT_TRUE(context.autoBackup);
    EXPECT_EQ(main.inactiveShown, std::vector<bool>{true});
}

TEST_F(SettingsFileTest, EmptyBackupKeyMeansTheWorkingDirectory) {
    context.dirs.backup = "/elsewhere";
    load("[SET]\r\nBACKUP=\r\n");
    // An empty BACKUP replaces any earlier backup directory with the working directory.
    EXPECT_EQ(context.dirs.backup, dir.path());
}

TEST_F(SettingsFileTest, Co2ZeroStaysZeroAtLoad) {
    load("[SET]\r\nCO2=0\r\n");
    EXPECT_EQ(context.evaluation.co2Factor, 0.0);
}

TEST_F(SettingsFileTest, ConversionFailureStopsTheLoadAtItsStep) {
    // Forecast (step 4): nothing after it runs, the fields are already filled.
    dir.write("LUMETRA.INI", "[SET]\r\nPROGNOSE=viel\r\nBAK=0\r\nDATA=/data\r\n");
    EXPECT_EQ(errorOf([&] { loadSettings(form, context, main.effects()); }),
              "'viel' ist kein gültiger Integerwert");
    // Bak is still the fresh form's true, as the BAK step comes after the forecast.
    EXPECT_TRUE(form.boxes[SettingsSwitch::Bak]);
    EXPECT_EQ(form.texts[SettingsField::Prognose], "viel");
    EXPECT_EQ(context.dirs.data, dir.path() + "/DATA");

    // KWP (step 7): switches and auto backup flag are taken, chart and directories not.
    test::FakeForm fresh;
    form = fresh;
    dir.write("LUMETRA.INI", "[SET]\r\nKWP=x\r\nBAK=0\r\nPROGNOSE=800\r\nDATA=/data\r\n");
    EXPECT_EQ(errorOf([&] { loadSettings(form, context, main.effects()); }),
              "'x' ist kein gültiger Gleitkommawert");
    // The forecast step precedes KWP, so 800 is kept.
    EXPECT_EQ(context.evaluation.forecastYield, 800);
    EXPECT_FALSE(context.autoBackup);
    EXPECT_TRUE(main.inactiveShown.empty());
    EXPECT_EQ(context.dirs.data, dir.path() + "/DATA");

    // CO2 (step 10): the backup directory is taken, archive and data not.
    dir.write("LUMETRA.INI", "[SET]\r\nCO2=\r\nBACKUP=/b\r\nDATA=/data\r\n");
    EXPECT_EQ(errorOf([&] { loadSettings(form, context, main.effects()); }),
              "'' ist kein gültiger Gleitkommawert");
    // The context carries over between the three parts and the form is not reset for this one;
    // only the steps before CO2 take effect.
    EXPECT_EQ(context.dirs.backup, "/b");
    EXPECT_EQ(context.dirs.data, dir.path() + "/DATA");
}

TEST_F(SettingsFileTest, FirstOkWritesTheSixteenKeysInOrder) {
    // Loading with no file first, so the save writes the fresh form's defaults.
    loadSettings(form, context, main.effects());
    form.texts[SettingsField::Backup] = dir.path() + "/BAK";
    saveSettings(form, context, main.effects());
    const std::string data = dir.path() + "/DATA";
    EXPECT_EQ(fileText(),
              "[SET]\r\nKWP=1\r\nEURO=0,4675\r\nFL=0\r\nSTANDORT=\r\nPROGNOSE=0\r\nCO2=0,662\r\n"
              "BACKUP=" +
                  dir.path() +
                  "/BAK\r\nMAIL=\r\nSMADIR=\r\nSMAPAR=00\r\nARCHIV=\r\n"
                  "UPLOAD=" +
                  data + "\r\nDATA=" + data + "\r\nAUTOLOAD=0\r\nBAK=1\r\nDISPLAY=1\r\n");
    // A successful save runs one evaluation and creates the backup directory.
    EXPECT_EQ(main.evaluations, 1);
    EXPECT_EQ(context.dirs.backup, dir.path() + "/BAK");
    EXPECT_TRUE(dir.exists("BAK"));
    EXPECT_TRUE(main.captions.empty());
}

TEST_F(SettingsFileTest, DataSourceStoredLastOnlyOnceSetAndClearedByAnEmptyField) {
    loadSettings(form, context, main.effects());
    form.texts[SettingsField::Quelle] = "/home/pi/smadata/SBFspot.db";
    saveSettings(form, context, main.effects());
    const std::string text = fileText();
    // QUELLE follows DISPLAY, the sixteenth key, and is written only once it has a value.
    EXPECT_EQ(text.substr(text.find("DISPLAY=")), "DISPLAY=1\r\nQUELLE=/home/pi/smadata/SBFspot.db\r\n");

    test::FakeForm again;
    loadSettings(again, context, main.effects());
    EXPECT_EQ(again.texts[SettingsField::Quelle], "/home/pi/smadata/SBFspot.db");

    again.texts[SettingsField::Quelle] = "";
    saveSettings(again, context, main.effects());
    // The offset of DISPLAY= from the first save still fits, as nothing before it changed; an
    // emptied field keeps the key with an empty value.
    EXPECT_EQ(fileText().substr(text.find("DISPLAY=")), "DISPLAY=1\r\nQUELLE=\r\n");
}

TEST_F(SettingsFileTest, SaveReplacesKeysInPlaceAndKeepsOthers) {
    dir.write("LUMETRA.INI", "[SET]\r\nDISPLAY=0\r\nFREMD=x\r\nKWP=3\r\n");
    form.texts[SettingsField::Kwp] = "5";
    saveSettings(form, context, main.effects());
    const std::string text = fileText();
    // rfind from position 0 tests that the file starts with this text: present keys are replaced
    // where they stand, the unknown FREMD stays, and missing keys follow in their order after KWP.
    EXPECT_EQ(text.rfind("[SET]\r\nDISPLAY=1\r\nFREMD=x\r\nKWP=5\r\nEURO=0,4675\r\n", 0), 0u) << text;
}

TEST_F(SettingsFileTest, Co2SavedAndUsed) {
    struct Case {
        std::string typed, saved;
        double used;
    };
    const Case cases[] = {
        {"", "0,662", 0.662}, {"0", "0,662", 0.662}, {"0,0", "0,0", 0.662}, {"0,55", "0,55", 0.55}};
    for (const Case& c : cases) {
        form.texts[SettingsField::Co2] = c.typed;
        saveSettings(form, context, main.effects());
        EXPECT_EQ(form.texts[SettingsField::Co2], c.saved) << c.typed;
        EXPECT_NE(fileText().find("\r\nCO2=" + c.saved + "\r\n"), std::string::npos) << c.typed;
        EXPECT_DOUBLE_EQ(context.evaluation.co2Factor, c.used) << c.typed;
    }
}

TEST_F(SettingsFileTest, KwpZeroSavedAsTypedAndShownAsOne) {
    form.texts[SettingsField::Kwp] = "0";
    saveSettings(form, context, main.effects());
    EXPECT_NE(fileText().find("\r\nKWP=0\r\n"), std::string::npos);
    // The file keeps the typed 0 while the form shows 1,0, as after a load.
    EXPECT_EQ(form.texts[SettingsField::Kwp], "1,0");
}

TEST_F(SettingsFileTest, SaveTakesOverSwitchesAndDirectories) {
    form.boxes[SettingsSwitch::Bak] = false;
    form.boxes[SettingsSwitch::Display] = false;
    form.texts[SettingsField::Prognose] = "1000";
    form.texts[SettingsField::Archiv] = "/arch";
    form.texts[SettingsField::Data] = "/data";
    saveSettings(form, context, main.effects());
    EXPECT_FALSE(context.autoBackup);
    EXPECT_EQ(context.evaluation.forecastYield, 1000);
    // Display unticked passes false once.
    EXPECT_EQ(main.inactiveShown, std::vector<bool>{false});
    EXPECT_EQ(context.dirs.backup, dir.path());  // empty field: the working directory
    EXPECT_EQ(context.dirs.archive, "/arch");
    EXPECT_EQ(context.dirs.data, "/data");
}

TEST_F(SettingsFileTest, NonNumberForecastStopsTheSaveAfterTheFileIsWritten) {
    form.texts[SettingsField::Prognose] = "";
    form.texts[SettingsField::Kwp] = "0";
    form.boxes[SettingsSwitch::Bak] = false;
    context.evaluation.forecastYield = 7;
    // The file is written before the forecast step fails; autoBackup is taken over before that
    // step, while the forecast, the KWP display and the evaluation are not.
    EXPECT_EQ(errorOf([&] { saveSettings(form, context, main.effects()); }),
              "'' ist kein gültiger Integerwert");
    EXPECT_NE(fileText().find("\r\nPROGNOSE=\r\n"), std::string::npos);
    EXPECT_FALSE(context.autoBackup);
    EXPECT_EQ(context.evaluation.forecastYield, 7);
    EXPECT_EQ(form.texts[SettingsField::Kwp], "0");
    EXPECT_EQ(main.evaluations, 0);
}

TEST_F(SettingsFileTest, BackupDirectoryCreatedOneLevelOnly) {
    form.texts[SettingsField::Backup] = dir.path() + "/a/b";
    saveSettings(form, context, main.effects());
    // Only the last folder of the path is created, so a/b with a missing a fails; the failure is
    // shown as a caption and the save goes on.
    EXPECT_FALSE(dir.exists("a"));
    EXPECT_EQ(main.captions, std::vector<std::string>{"Backupverzeichnis kann nicht erstellt werden"});
    EXPECT_EQ(main.evaluations, 1);  // the save still completes
}

TEST_F(SettingsFileTest, UnwritableFileStopsTheSaveBeforeTakingOver) {
    // A directory with the file's name makes the write fail; the error names the path, and nothing
    // is taken over.
    dir.mkdir("LUMETRA.INI");
    form.boxes[SettingsSwitch::Bak] = false;
    EXPECT_EQ(errorOf([&] { saveSettings(form, context, main.effects()); }),
              "nach " + dir.path() + "/LUMETRA.INI kann nicht geschrieben werden");
    EXPECT_TRUE(context.autoBackup);
    EXPECT_EQ(main.evaluations, 0);
}

}  // namespace
