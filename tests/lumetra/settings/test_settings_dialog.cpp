/*
 * Drives the settings dialog through the WindowTest fixture. Each test writes LUMETRA.INI or
 * GLOBAL.DAT, calls create(), then types, clicks or queues choices in ui::Dialogs. It checks the
 * widgets, the values in use in context, the settings file and the fake main window's count of
 * evaluations. Edits reach context at once, while LUMETRA.INI is written only by OK. Cancel and
 * the close button restore what the dialog showed when opened, and OK makes the current values the
 * new point to restore to.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include "base/Clock.h"
#include "lumetra/settings/WindowFixture.h"
#include "support/FixedToday.h"

using namespace lumetra;

namespace {

// One Berlin line with its line ending, so it can be the whole table or be joined with another
// line.
const char* const kBerlin = "Berlin;1,9;3,6;7,2;10,9;14,2;14,9;14,6;12,4;8,7;5,6;2,4;1,6;890\r\n";

class SettingsDialogTest : public test::WindowTest {
protected:
    QComboBox* location() { return control<QComboBox>(settings.get(), "locationField"); }
    QCheckBox* box(const char* name) { return control<QCheckBox>(settings.get(), name); }
    // Timer1 is found by its object name; its state follows autoUploadBox.
    const QTimer* uploadTimer() { return test::control<QTimer>(settings.get(), "Timer1"); }
};

TEST_F(SettingsDialogTest, InitialContentsWithoutSettingsFile) {
    create();
    EXPECT_EQ(settings->objectName(), "TForm2");
    EXPECT_EQ(settings->windowTitle(), "Lumetra - Einstellungen");
    EXPECT_EQ(settings->size(), QSize(658, 394));
    // Without a settings file the fields show their defaults, and both the data folder field and
    // the upload folder field show the data folder.
    const std::pair<const char*, QString> fields[] = {{"kwpField", "1"},
                                                      {"euroField", "0,4675"},
                                                      {"areaField", "0"},
                                                      {"forecastField", "0"},
                                                      {"co2Field", "0,662"},
                                                      {"pacMaxField", "5000"},
                                                      {"dataDirField", qtPath(context.dirs.data)},
                                                      {"smaDirField", ""},
                                                      {"smaNumberField", "00"},
                                                      {"archiveDirField", ""},
                                                      {"backupDirField", ""},
                                                      {"mailField", ""},
                                                      {"uploadDirField", qtPath(context.dirs.data)}};
    for (const auto& [name, text] : fields) EXPECT_EQ(field(settings.get(), name)->text(), text) << name;
    EXPECT_TRUE(box("inactiveChartBox")->isChecked());
    EXPECT_TRUE(box("autoBackupBox")->isChecked());
    EXPECT_FALSE(box("autoUploadBox")->isChecked());
    EXPECT_FALSE(uploadTimer()->isActive());
    EXPECT_EQ(location()->currentText(), "");
    EXPECT_EQ(context.settings.uploadDir, context.dirs.data);  // the values in use are the dialog's
    EXPECT_EQ(control<QPushButton>(settings.get(), "locationsButton")->toolTip(), "Standorte bearbeiten");
    EXPECT_EQ(control<QPushButton>(settings.get(), "okButton")->geometry(), QRect(16, 357, 75, 28));
    EXPECT_EQ(location()->geometry(), QRect(408, 112, 193, 21));
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(SettingsDialogTest, NumberFieldsAcceptOnlyNumbersOfTheirKind) {
    create();
    struct Case {
        const char* name;
        const char* typed;
        QString shown;
    };
    // Decimal fields take digits and one comma, and a typed point becomes the comma. The kWp field
    // stops at five characters. The forecast field takes digits only, so 9,5a0 becomes 950 and 9.8
    // becomes 98. The SMA number field also takes letters.
    const Case cases[] = {{"kwpField", "4,3x2", "4,32"},
                          {"kwpField", "123456", "12345"},
                          {"forecastField", "9,5a0", "950"},
                          {"euroField", "0,1,2", "0,12"},
                          {"smaNumberField", "A1", "A1"},
                          // A point is the decimal comma in every decimal field.
                          {"kwpField", "9.8", "9,8"},
                          {"euroField", "0.082", "0,082"},
                          {"areaField", "25.5", "25,5"},
                          {"co2Field", "0.55", "0,55"},
                          {"pacMaxField", "4.6", "4,6"},
                          {"forecastField", "9.8", "98"}};
    for (const Case& c : cases) {
        QLineEdit* edit = field(settings.get(), c.name);
        edit->clear();
        // The text is typed key by key, so each character passes the field's checks as it would
        // for a user.
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown) << c.name << " " << c.typed;
    }
}

TEST_F(SettingsDialogTest, AutoUploadSwitchesTheTimerAtOnce) {
    dir.write("LUMETRA.INI", "[SET]\r\nAUTOLOAD=1\r\n");
    create();
    EXPECT_TRUE(uploadTimer()->isActive());
    EXPECT_EQ(uploadTimer()->interval(), 300000);
    // Each click on the box starts or stops the timer at once, before any OK.
    QTest::mouseClick(box("autoUploadBox"), Qt::LeftButton);
    EXPECT_FALSE(uploadTimer()->isActive());
    QTest::mouseClick(box("autoUploadBox"), Qt::LeftButton);
    click(settings.get(), "cancelButton");  // the uploads go on for this run
    EXPECT_TRUE(uploadTimer()->isActive());
    // Cancel writes nothing, so the file keeps its bytes.
    EXPECT_EQ(dir.read("LUMETRA.INI"), "[SET]\r\nAUTOLOAD=1\r\n");
}

// Typed values, boxes, the location and chosen folders as the dialog was shown, so a
// cancelled edit never reaches the next evaluation; the window's close button is a cancel.
TEST_F(SettingsDialogTest, CancelPutsBackWhatWasShown) {
    dir.write("LUMETRA.INI", "[SET]\r\nEURO=0,4675\r\nSTANDORT=Berlin\r\n");
    dir.write("DATA/GLOBAL.DAT", kBerlin);
    // Both ways of closing go through the same steps; the windows are destroyed and created anew,
    // so each pass starts from the files.
    for (const bool byCloseButton : {false, true}) {
        editor.reset();
        settings.reset();
        create();
        const Directories before = context.dirs;
        // June's share before the edit; the edit text Berl matches no row, so equality after the
        // cancel shows the location was restored and taken over again.
        const double berlinJune = context.evaluation.monthlyPercentages[5];
        settings->show();
        QLineEdit* euro = field(settings.get(), "euroField");
        euro->clear();
        QTest::keyClicks(euro, "0,57");
        field(settings.get(), "pacMaxField")->setText("900");
        field(settings.get(), "smaNumberField")->setText("07");
        QTest::mouseClick(box("inactiveChartBox"), Qt::LeftButton);
        QTest::mouseClick(box("autoUploadBox"), Qt::LeftButton);
        location()->setEditText("Berl");
        // Each folder button takes the queued folder, and the folders in use change at once, as
        // the assertion on the backup folder shows.
        for (const char* button : {"dataDirFieldButton", "archiveDirFieldButton", "backupDirFieldButton"}) {
            ui::Dialogs::setNextFolder("/anderswo");
            click(settings.get(), button);
        }
        ASSERT_EQ(context.dirs.backup, pathFromText("/anderswo"));
        ASSERT_EQ(context.settings.euro, "0,57");

        if (byCloseButton)
            settings->close();
        else
            click(settings.get(), "cancelButton");
        EXPECT_FALSE(settings->isVisible());
        EXPECT_EQ(context.settings.euro, "0,4675") << byCloseButton;
        EXPECT_EQ(context.settings.pacMax, "5000");
        EXPECT_EQ(context.settings.smaNumber, "00");
        EXPECT_TRUE(context.settings.showInactive);
        // The box was off when the dialog was shown, so the cancel stops the timer that the click
        // had started.
        EXPECT_FALSE(uploadTimer()->isActive());
        EXPECT_EQ(location()->currentText(), "Berlin");
        EXPECT_EQ(context.evaluation.monthlyPercentages[5], berlinJune);
        EXPECT_EQ(context.dirs.data, before.data);
        EXPECT_EQ(context.dirs.archive, before.archive);
        EXPECT_EQ(context.dirs.backup, before.backup);
        EXPECT_EQ(field(settings.get(), "dataDirField")->text(), qtPath(before.data));
        EXPECT_EQ(dir.read("LUMETRA.INI"), "[SET]\r\nEURO=0,4675\r\nSTANDORT=Berlin\r\n");
        // A cancel runs no evaluation.
        EXPECT_EQ(main.evaluations, 0);
        EXPECT_TRUE(reporter.errors.empty());
    }
}

TEST_F(SettingsDialogTest, CancelAfterOkKeepsWhatOkTookOver) {
    create();
    settings->show();
    field(settings.get(), "euroField")->setText("0,57");
    // OK takes 0,57 over, so the next cancel restores to 0,57 and not to the first value.
    click(settings.get(), "okButton");
    settings->show();
    field(settings.get(), "euroField")->setText("0,99");
    click(settings.get(), "cancelButton");
    EXPECT_EQ(context.settings.euro, "0,57");
}

TEST_F(SettingsDialogTest, DataSourceChosenAsDatabaseOrFolderStoredByOkRestoredByAbbruch) {
    create();
    QLineEdit* source = field(settings.get(), "dataSourceField");
    auto* choose = control<QPushButton>(settings.get(), "dataSourceButton");
    EXPECT_EQ(source->geometry(), QRect(336, 160, 264, 21));
    EXPECT_EQ(choose->geometry(), QRect(608, 160, 41, 21));
    EXPECT_EQ(choose->toolTip(), "Datenquelle wählen");
    EXPECT_EQ(source->text(), "");
    EXPECT_TRUE(context.settings.dataSource.empty());

    // A cancelled file dialog leads to the folder dialog; both cancelled change nothing.
    settings->show();
    // No file name is queued, so the file dialog is cancelled and the folder dialog returns the
    // queued folder; the data source changes at once.
    ui::Dialogs::setNextFolder(qtPath(dir.file("smadata")));
    click(settings.get(), "dataSourceButton");
    EXPECT_EQ(ui::Dialogs::lastTitle(), "CSV-Ordner als Datenquelle wählen");
    EXPECT_EQ(context.settings.dataSource, dir.file("smadata"));
    // A second click with nothing queued cancels both dialogs and leaves the chosen folder in
    // place.
    click(settings.get(), "dataSourceButton");
    EXPECT_EQ(source->text(), qtPath(dir.file("smadata")));
    // Cancel restores the empty source and writes no settings file.
    click(settings.get(), "cancelButton");
    EXPECT_EQ(source->text(), "");
    EXPECT_FALSE(dir.exists("LUMETRA.INI"));

    settings->show();
    // This time the file dialog returns the database file, so no folder dialog follows.
    ui::Dialogs::setNextFileName(qtPath(dir.file("SBFspot.db")));
    click(settings.get(), "dataSourceButton");
    EXPECT_EQ(ui::Dialogs::lastTitle(), "SBFspot-Datenbank wählen (für einen CSV-Ordner: Abbrechen)");
    int saved = 0;
    // saved is counted to check that one OK emits it once.
    QObject::connect(settings.get(), &SettingsDialog::saved, [&] { ++saved; });
    click(settings.get(), "okButton");
    EXPECT_EQ(saved, 1);
    const std::string ini = dir.read("LUMETRA.INI");
    // QUELLE is written as the last entry of the file, right after DISPLAY=1.
    EXPECT_EQ(ini.substr(ini.find("DISPLAY=")), "DISPLAY=1\r\nQUELLE=" + dir.file("SBFspot.db") + "\r\n");

    // The next start finds it again.
    settings.reset();
    editor.reset();
    create();
    EXPECT_EQ(context.settings.dataSource, dir.file("SBFspot.db"));
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(SettingsDialogTest, OkSavesEvaluatesAndCloses) {
    create();
    settings->show();
    field(settings.get(), "forecastField")->setText("950");
    // OK saves the file, evaluates once through the main window, takes the forecast over and hides
    // the dialog.
    click(settings.get(), "okButton");
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(main.evaluations, 1);
    EXPECT_EQ(context.evaluation.forecastYield, 950);
    EXPECT_NE(dir.read("LUMETRA.INI").find("PROGNOSE=950\r\n"), std::string::npos);
}

TEST_F(SettingsDialogTest, FailingOkKeepsTheDialogOpen) {
    create();
    settings->show();
    // A lone comma fails the decimal conversion of the CO2 field.
    field(settings.get(), "co2Field")->setText(",");
    click(settings.get(), "okButton");
    EXPECT_TRUE(settings->isVisible());
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(reporter.errors[0], cp1252FromUtf8("',' ist kein gültiger Gleitkommawert."));
    // create() alone writes no settings file, so its existence shows that OK wrote it even though
    // OK then failed.
    EXPECT_TRUE(dir.exists("LUMETRA.INI"));
    EXPECT_EQ(main.evaluations, 0);
}

TEST_F(SettingsDialogTest, FolderButtonsWithTheirTitles) {
    create();
    struct Case {
        const char* button;
        const char* field;
        QString title;
        Path Directories::*inUse;  // nullptr: read from the field
    };
    const Case cases[] = {
        {"dataDirFieldButton", "dataDirField", "Datenverzeichnis wählen", &Directories::data},
        {"smaDirFieldButton", "smaDirField", "Verzeichnis für SMA-Onlinedaten wählen", nullptr},
        {"archiveDirFieldButton", "archiveDirField", "Verzeichnis für Tagesarchivdaten",
         &Directories::archive},
        {"backupDirFieldButton", "backupDirField", "Verzeichnis für Datensicherung wählen",
         &Directories::backup},
        {"uploadDirFieldButton", "uploadDirField", "Verzeichnis für Upload wählen", nullptr},
    };
    for (const Case& c : cases) {
        const QString before = field(settings.get(), c.field)->text();
        // No folder is queued, so this first click cancels the dialog.
        click(settings.get(), c.button);  // cancelled: nothing changes
        EXPECT_EQ(ui::Dialogs::lastTitle(), c.title);
        EXPECT_EQ(field(settings.get(), c.field)->text(), before);

        // The chosen paths contain a non-ASCII letter, so they pass through CP1252 both into the
        // queued text and into the expected path.
        const std::string chosen = "/gewählt/" + std::string(c.field);
        ui::Dialogs::setNextFolder(fromCp1252(chosen));
        click(settings.get(), c.button);
        EXPECT_EQ(field(settings.get(), c.field)->text(), fromCp1252(chosen));
        // The data, archive and backup folders in use change at once; the SMA and upload folders
        // are checked through their fields, and the upload folder in use is checked after the
        // loop.
        if (c.inUse) {
            EXPECT_EQ(context.dirs.*c.inUse, pathFromText(chosen)) << c.field;
        }
    }
    // Choosing folders writes no settings file.
    EXPECT_FALSE(dir.exists("LUMETRA.INI"));
    EXPECT_EQ(context.settings.uploadDir, pathFromText("/gewählt/uploadDirField"));
}

TEST_F(SettingsDialogTest, TypingALocationTakesItOverLetterByLetter) {
    dir.write("DATA/GLOBAL.DAT", kBerlin);
    create();
    // A yield of 17 shows whether a failed match leaves the yield alone.
    context.evaluation.averageYield = 17;
    // Every keystroke takes over the text typed so far: Berl matches no row, so the months fall to
    // 0.833 and the yield stays 17; typing in then completes Berlin, whose row gives 14.9 for June
    // and 890.
    QTest::keyClicks(location()->lineEdit(), "Berl");
    EXPECT_EQ(context.evaluation.monthlyPercentages[5], 0.833);
    EXPECT_EQ(context.evaluation.averageYield, 17);
    QTest::keyClicks(location()->lineEdit(), "in");
    EXPECT_EQ(context.evaluation.monthlyPercentages[5], 14.9);
    EXPECT_EQ(context.evaluation.averageYield, 890);
}

TEST_F(SettingsDialogTest, ChoosingFromTheListTakesOver) {
    dir.write("DATA/GLOBAL.DAT", std::string("Bonn;2;2;2;2;2;2;2;2;2;2;2;2;700\r\n") + kBerlin);
    create();
    ASSERT_EQ(location()->count(), 2);
    // Item 1 in file order is Berlin, and choosing it takes it over just as typing does.
    location()->setCurrentIndex(1);
    EXPECT_EQ(location()->currentText(), "Berlin");
    EXPECT_EQ(context.evaluation.averageYield, 890);
}

TEST_F(SettingsDialogTest, StartUpTakesOverTheStoredLocation) {
    dir.write("DATA/GLOBAL.DAT", kBerlin);
    // BAK=0 is read at start and turns off automatic backup in context.
    dir.write("LUMETRA.INI", "[SET]\r\nSTANDORT=Berlin\r\nBAK=0\r\n");
    create();
    EXPECT_EQ(location()->currentText(), "Berlin");
    EXPECT_EQ(context.evaluation.averageYield, 890);
    EXPECT_FALSE(context.autoBackup);
}

TEST_F(SettingsDialogTest, LocationsButtonReloadsKeepsTheTypedNameAndShowsTheEditor) {
    create();
    QTest::keyClicks(location()->lineEdit(), "Nirgendwo");
    // GLOBAL.DAT is written only after create(), so the two rows can only come from the reload
    // that the button does.
    dir.write("DATA/GLOBAL.DAT", std::string(kBerlin) + "Bonn;2;2;2;2;2;2;2;2;2;2;2;2;700\r\n");
    click(settings.get(), "locationsButton");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(location()->currentText(), "Nirgendwo");
    ASSERT_EQ(location()->count(), 2);
    EXPECT_EQ(location()->itemText(1), "Bonn");
    // The editor's table is reloaded along with the combo box.
    EXPECT_EQ(editor->table().count(), 2);
    EXPECT_EQ(context.evaluation.monthlyPercentages[0], 0.833);  // the reload takes nothing over
}

TEST_F(SettingsDialogTest, BackupRestoreAndUploadButtons) {
    dir.mkdir("BAK");
    dir.mkdir("SMA");
    dir.mkdir("WWW");
    dir.write("DATA/DATEN.DAT", "neu");
    dir.write("SMA/09030500.suo", "Tag");
    create();
    // The backup folder is chosen through its button, so the folder in use changes before the
    // backup runs.
    ui::Dialogs::setNextFolder(fromCp1252(dir.file("BAK")));
    click(settings.get(), "backupDirFieldButton");
    click(settings.get(), "backupButton");
    // The backup copied DATEN.DAT from the data folder into the chosen folder.
    EXPECT_EQ(dir.read("BAK/DATEN.DAT"), "neu");

    // The backup copy is changed so that the restore can be seen copying it back.
    dir.write("BAK/DATEN.DAT", "gesichert");
    context.yieldFile.loadIfExists(context.dirs.data, context.yields);  // as the start-up reads it
    click(settings.get(), "restoreButton");
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"), "gesichert");

    {
        // Today is fixed for both the upload button and the timer tick, and the braces end
        // fixedToday's lifetime after them.
        const test::FixedToday fixedToday({2009, 3, 5});
        field(settings.get(), "smaDirField")->setText(fromCp1252(dir.file("SMA")));
        field(settings.get(), "uploadDirField")->setText(fromCp1252(dir.file("WWW")));
        click(settings.get(), "uploadButton");
        // Timer1Timer is called directly instead of waiting for the timer to fire.
        settings->Timer1Timer();
    }
    // After the button and one tick, the file from the smaDirField folder sits in the
    // uploadDirField folder.
    EXPECT_EQ(dir.read("WWW/09030500.suo"), "Tag");
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(SettingsDialogTest, PictureShowsNumbersRightAlignedAndBothSeparators) {
    dir.write("DATA/GLOBAL.DAT", kBerlin);
    dir.write("LUMETRA.INI", "[SET]\r\nSTANDORT=Berlin\r\nKWP=4,32\r\n");
    create();
    const QImage shot = picture(settings.get(), "settings_dialog.png");

    // "4,32" at the right end of the KWp field (80, 8, 41 wide), its left side blank.
    EXPECT_EQ(countPixels(shot, QRect(83, 12, 12, 14), dark), 0);
    EXPECT_GT(countPixels(shot, QRect(100, 12, 18, 14), dark), 10);
    // The sunken lines at 138 and 348 stand out from the window around them.
    const QRgb window = shot.pixel(300, 130);
    // Each check takes a column three pixels high and needs at least one pixel that differs from
    // the window colour sampled at (300, 130).
    for (int top : {138, 348})
        EXPECT_GT(countPixels(shot, QRect(300, top, 1, 3), [&](QRgb p) { return p != window; }), 0) << top;
}

}  // namespace
