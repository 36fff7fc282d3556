/*
 * Starts the whole program in a temporary working directory that holds a DATA folder, and checks
 * what start-up and later actions do across its windows. Each test builds a LumetraApp and calls
 * start(); afterwards there is a main window, the other windows and a first evaluation. The tests
 * then press buttons and read the results from statistics labels, the chart's bar values and the
 * record of messages ui::Dialogs has shown. Cases cover import and restore, a failed first
 * evaluation, settings at start, a failing OK or close, F1 help in each window and the about box.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "about/AboutBox.h"
#include "base/Clock.h"
#include "base/Cp1252.h"
#include "comparison/YearComparisonWindow.h"
#include "datepicker/DatePickerDialog.h"
#include "daycurve/DayCurveWindow.h"
#include "entry/CsvImportDialog.h"
#include "entry/ManualEntryDialog.h"
#include "mainwindow/LumetraApp.h"
#include "mainwindow/MainWindow.h"
#include "reporting/PrintPreviewWindow.h"
#include "reporting/StatisticsDialog.h"
#include "settings/LocationEditor.h"
#include "settings/SettingsDialog.h"
#include "support/AppWorkingDir.h"
#include "support/Controls.h"
#include "support/QtApp.h"
#include "support/TempDir.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindow.h"
#include "ui/LineListView.h"

using namespace lumetra;

namespace {

class LumetraAppTest : public ::testing::Test {
protected:
    // Each test starts with an empty DATA folder. AppWorkingDir has made the temp dir the working
    // one before this runs.
    void SetUp() override { dir.mkdir("DATA"); }

    test::TempDir dir;
    test::AppWorkingDir enter{dir};
};

TEST_F(LumetraAppTest, StartsWithTheFirstEvaluationOfTheYieldFile) {
    // Found whatever the letter case of its name.
    dir.write("DATA/daten.dat", "20240502;02.05.2024;10,5\r\n20240520;20.05.2024;4\r\n");
    LumetraApp lumetra;
    lumetra.start();
    ASSERT_NE(lumetra.mainWindow(), nullptr);
    ASSERT_NE(lumetra.statistics(), nullptr);
    EXPECT_EQ(QApplication::applicationName(), "Lumetra - Lumetrascope");
    EXPECT_TRUE(lumetra.mainWindow()->isVisible());
    EXPECT_FALSE(lumetra.statistics()->isVisible());
    EXPECT_EQ(lumetra.context().yields.count(), 2);
    EXPECT_EQ(lumetra.context().dirs.data, dir.path() + "/DATA");
    // Label4 holds the month total, 10,5 + 4 = 14.50 kWh, padded and printed with a point rather
    // than a comma.
    EXPECT_EQ(lumetra.statistics()->labelText("Label4"), "   14.50 kWh");
    EXPECT_EQ(lumetra.statistics()->labelText("Label11"), "    4.00 kWh");
    // Items(1) is 2 May. 150 units stand for a day's reference of 0.00833 × 1000 / 31 kWh, and the
    // bar value is truncated to a whole number.
    EXPECT_EQ(lumetra.mainWindow()->chart()->Items(1).Value(),
              static_cast<int>(150.0 / (0.00833 * 1000 / 31) * 10.5));
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());

    test::click(lumetra.statistics(), "DruckButton");
    ASSERT_NE(lumetra.printPreview(), nullptr);
    EXPECT_TRUE(lumetra.printPreview()->isVisible());
    EXPECT_GT(lumetra.printPreview()->pageCount(), 0);
    // The month's figures reach the report as the window shows them.
    const auto& lines = lumetra.printPreview()->document().lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("   14.50 kWh") != std::string::npos;
    }));
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());

    test::click(lumetra.mainWindow(), "InfoButton");
    EXPECT_TRUE(lumetra.about()->isVisible());
}

// The chart shows what an import or a restore saved at once, and the manual entry's list too.
TEST_F(LumetraAppTest, SavedImportsAndRestoresAreEvaluatedAtOnce) {
    dir.write("DATA/DATEN.DAT", "20240502;02.05.2024;10,5\r\n");
    dir.write("days.csv", "03.05.2024;7\r\n20.05.2024;4\r\n");
    LumetraApp lumetra;
    lumetra.start();
    const auto bar = [&](int day) {
        return lumetra.mainWindow()->chart()->Items(day - 1).Value();
    };  // day 1 at 0
    EXPECT_EQ(bar(3), 0);
    // What the owner sees: the lit pixels in the third day's column of the chart.
    const auto litInDay3 = [&] {
        const QImage chart = lumetra.mainWindow()->chart()->grab().toImage();
        int lit = 0;
        // x from 46 to 66 is the third day's 21-unit column. A pixel counts as lit when its gray
        // level is above 128.
        for (int x = 4 + 21 * 2; x < 4 + 21 * 3; ++x)
            for (int y = 0; y < chart.height(); ++y) lit += qGray(chart.pixel(x, y)) > 128;
        return lit;
    };
    const int litBefore = litInDay3();

    CsvImportDialog* import = lumetra.csvImport();
    import->openFromMainWindow();
    // Import, complement and save: the file's two days join 2 May, giving 10,5 + 7 + 4 = 21.50 kWh
    // and three list rows.
    ui::Dialogs::setNextFileName(fromCp1252(dir.file("days.csv")));
    test::click(import, "importButton");
    test::click(import, "complementButton");
    test::click(import, "saveButton");
    EXPECT_EQ(lumetra.statistics()->labelText("Label4"), "   21.50 kWh");
    EXPECT_EQ(bar(3), static_cast<int>(150.0 / (0.00833 * 1000 / 31) * 7));
    EXPECT_EQ(bar(2), static_cast<int>(150.0 / (0.00833 * 1000 / 31) * 10.5));
    // More than 100 extra lit pixels show that the chart was repainted, not just that the value
    // was stored.
    EXPECT_GT(litInDay3(), litBefore + 100);
    EXPECT_EQ(lumetra.manualEntry()->list().view()->model()->rowCount(), 3);

    dir.write("DATEN.DAT", "20240502;02.05.2024;1\r\n");  // the backup directory is the working one
    // The restore replaces the yields with the backup's single line: the total is 1.00, 3 May is
    // empty again and the list has one row.
    lumetra.settings()->RuecksichernButtonClick();
    EXPECT_EQ(lumetra.statistics()->labelText("Label4"), "    1.00 kWh");
    EXPECT_EQ(bar(3), 0);
    EXPECT_EQ(lumetra.manualEntry()->list().view()->model()->rowCount(), 1);
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
}

TEST_F(LumetraAppTest, WithoutYieldFileEveryFigureIsZero) {
    LumetraApp lumetra;
    lumetra.start();
    EXPECT_EQ(lumetra.context().yields.count(), 0);
    // Figures that are all zero still come padded and formatted, unlike after the failed
    // evaluation below.
    EXPECT_EQ(lumetra.statistics()->labelText("Label4"), "    0.00 kWh");
    EXPECT_EQ(lumetra.statistics()->labelText("Label27"), "      0.00 Euro");
    EXPECT_EQ(lumetra.statistics()->labelText("Label41"), "    0.00 kg");
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
}

TEST_F(LumetraAppTest, BadFirstEvaluationIsShownAndStartUpGoesOn) {
    // Without leading zeros the day is read as '2.', which the integer conversion rejects.
    dir.write("DATA/DATEN.DAT", "20240502;2.5.2024;10,5\r\n");
    LumetraApp lumetra;
    lumetra.start();
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    const ui::ShownMessage& shown = ui::Dialogs::shownMessages().front();
    EXPECT_EQ(shown.caption, "Lumetra - Lumetrascope");
    EXPECT_EQ(shown.text, QString::fromUtf8("'2.' ist kein gültiger Integerwert."));
    EXPECT_EQ(shown.icon, ui::ShownMessage::Icon::Error);
    ASSERT_NE(lumetra.statistics(), nullptr);
    EXPECT_TRUE(lumetra.mainWindow()->isVisible());
    // The failed evaluation leaves Label4 unformatted, yet start-up finishes and the statistics
    // button stays usable.
    EXPECT_EQ(lumetra.statistics()->labelText("Label4"), "0 kWh");
    EXPECT_TRUE(test::control<QPushButton>(lumetra.mainWindow(), "StatistikButton")->isEnabled());
}

TEST_F(LumetraAppTest, TheSettingsReachTheMainWindowFromTheStartOn) {
    // DISPLAY=0 turns off the chart's inactive display at start. The backup folder points below a
    // name that is later made a plain file.
    dir.write("LUMETRA.INI", "[SET]\r\nDISPLAY=0\r\nBACKUP=" + dir.file("nie/da") + "\r\n");
    LumetraApp lumetra;
    lumetra.start();
    EXPECT_FALSE(lumetra.mainWindow()->chart()->ShowInactive());
    dir.write("LUMETRA.INI", "");  // the backup folder cannot be made where a file stands
    dir.write("nie", "");
    lumetra.settings()->show();
    test::control<QCheckBox>(lumetra.settings(), "inactiveChartBox")->setChecked(true);
    // OK applies the checkbox and tries to make the backup folder. That failure appears as the
    // reference caption, not as a message box.
    test::click(lumetra.settings(), "okButton");
    EXPECT_TRUE(lumetra.mainWindow()->chart()->ShowInactive());
    EXPECT_EQ(test::control<QLabel>(lumetra.mainWindow(), "Label22")->text(),
              "Backupverzeichnis kann nicht erstellt werden");
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
}

// The evaluation stops at a bad line that came in behind the program's back.
TEST_F(LumetraAppTest, AnOkWhoseEvaluationFailsKeepsItsDialogOpen) {
    dir.write("DATA/DATEN.DAT", "20240502;02.05.2024;10,5\r\n");
    LumetraApp lumetra;
    lumetra.start();
    // Appended straight to the yields, bypassing any dialog, so the next evaluation meets the bad
    // date.
    lumetra.context().yields.appendLine("20240503;3.5.2024;1");
    for (QWidget* dialog :
         {static_cast<QWidget*>(lumetra.settings()), static_cast<QWidget*>(lumetra.manualEntry())}) {
        // Cleared for each dialog, so each OK must show exactly its own message.
        ui::Dialogs::shownMessages().clear();
        dialog->show();
        test::click(dialog, "okButton");
        // An OK whose evaluation fails leaves its dialog open.
        EXPECT_TRUE(dialog->isVisible()) << dialog->objectName().toStdString();
        ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
        EXPECT_EQ(ui::Dialogs::shownMessages().front().text,
                  QString::fromUtf8("'3.' ist kein gültiger Integerwert."));
    }
}

TEST_F(LumetraAppTest, EveryWindowIsCreatedOnceAndOpenedByItsButton) {
    LumetraApp lumetra;
    lumetra.start();
    MainWindow* main = lumetra.mainWindow();
    // The settings dialog shows the upload directory from the context from the start.
    EXPECT_EQ(qtPath(lumetra.context().settings.uploadDir),
              test::control<QLineEdit>(lumetra.settings(), "uploadDirField")->text());
    EXPECT_NE(lumetra.locationEditor(), nullptr);
    EXPECT_NE(lumetra.dayCurve(), nullptr);
    struct Case {
        const char* button;
        QWidget* window;
    };
    const Case cases[] = {
        {"EinstellungenButton", lumetra.settings()}, {"ManuelleDatenerfassungButton", lumetra.manualEntry()},
        {"ImportCsvButton", lumetra.csvImport()},    {"StatistikButton", lumetra.statistics()},
        {"JahreButton", lumetra.yearComparison()},
    };
    // Each window stays hidden until its button is pressed, and the main window stays shown
    // throughout.
    for (const auto& c : cases) {
        ASSERT_NE(c.window, nullptr) << c.button;
        EXPECT_FALSE(c.window->isVisible()) << c.button;
        test::click(main, c.button);
        EXPECT_TRUE(c.window->isVisible()) << c.button;
        EXPECT_TRUE(main->isVisible());
    }
    QPushButton* years = test::control<QPushButton>(main, "JahreButton");
    EXPECT_EQ(years->geometry(), QRect(352, 416, 89, 25));
    EXPECT_EQ(years->toolTip(), "Alle Jahre vergleichen");
    test::click(main, "sBitBtn4");
    EXPECT_TRUE(lumetra.datePicker()->isVisible());
    // sBitBtn4 opens the date picker and stores its purpose in the context.
    EXPECT_EQ(lumetra.context().datePickerPurpose, "Tagesdatum");
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
}

TEST_F(LumetraAppTest, AFailedBackupOnCloseIsShownOnceAndKeepsTheProgramOpen) {
    dir.write("DATA/DATEN.DAT", "20240502;02.05.2024;10,5\r\n");
    LumetraApp lumetra;
    lumetra.start();
    lumetra.context().autoBackup = true;
    // A folder standing where the copy should go makes the backup on close fail.
    dir.mkdir("sicherung/DATEN.DAT");  // a folder where the copy should go
    lumetra.context().dirs.backup = dir.file("sicherung");
    // close() returns false when the backup fails, and the failure is shown as one message.
    EXPECT_FALSE(lumetra.mainWindow()->close());
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    EXPECT_EQ(ui::Dialogs::shownMessages().front().caption, "Lumetra - Lumetrascope");
    EXPECT_TRUE(lumetra.mainWindow()->isVisible());

    lumetra.context().autoBackup = false;
    // Without auto backup the close goes through, and no second message appears.
    EXPECT_TRUE(lumetra.mainWindow()->close());
    EXPECT_EQ(ui::Dialogs::shownMessages().size(), 1);
}

}  // namespace

namespace {

TEST_F(LumetraAppTest, F1OpensTheHelpInEveryWindow) {
    LumetraApp lumetra;
    lumetra.start();
    ASSERT_NE(lumetra.mainWindow(), nullptr);
    QList<QWidget*> windows = {lumetra.mainWindow()};
    // Only top-level FixedWindow descendants of the main window count; isWindow skips the ones
    // embedded as children.
    for (ui::FixedWindow* w : lumetra.mainWindow()->findChildren<ui::FixedWindow*>())
        if (w->isWindow()) windows << w;
    EXPECT_EQ(windows.size(), 12);  // the main window and the eleven it owns
    for (QWidget* w : windows) {
        // The help window is hidden first, so only the F1 press can show it.
        ui::HelpWindow* help = ui::showHelp();
        help->hide();
        w->show();
        // From a field where the window has one: controls leave F1 to their window.
        QWidget* control = w->findChild<QLineEdit*>();
        QTest::keyClick(control && control->isVisible() ? control : w, Qt::Key_F1);
        EXPECT_TRUE(help->isVisible()) << w->objectName().toStdString();
        // Other windows are hidden again, so the next one is tested on its own.
        if (w != lumetra.mainWindow()) w->hide();
    }
    ui::showHelp()->hide();
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
}

TEST_F(LumetraAppTest, AboutBoxNamesTheVersion) {
    LumetraApp lumetra;
    lumetra.start();
    ASSERT_NE(lumetra.about(), nullptr);
    auto* version = lumetra.about()->findChild<QLabel*>("versionLabel");
    ASSERT_NE(version, nullptr);
    // The version macro is joined to the literal at compile time.
    EXPECT_EQ(version->text(), "Version " LUMETRA_TEST_PROJECT_VERSION);
}

}  // namespace
