// Every window of the desktop program on the demo plant, as it paints, against its reference.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QToolButton>

#include "DemoPlant.h"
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
#include "support/WindowPicture.h"
#include "ui/Dialogs.h"

using namespace lumetra;

namespace {

// Opens each window in a fixed order through its button or handler and compares it against its
// reference picture.
TEST(WindowPictures, EveryWindowOfTheDemoPlant) {
    const Date today{2024, 5, 20};
    test::TempDir dir;
    // Today is fixed so that date-dependent texts match the references.
    test::AppWorkingDir workingDir(dir, today);
    test::steadyPictures();
    // Relative, so the settings show the same folders wherever the test runs.
    demo::makeDemoPlant(".", LUMETRA_DEMO_SOURCE_DIR, today);
    {
        LumetraApp lumetra;
        lumetra.start();
        MainWindow* main = lumetra.mainWindow();
        // Every click below goes through the main window, so without it nothing else can run.
        ASSERT_NE(main, nullptr);
        auto click = [](QWidget* window, const char* name) { test::click(window, name); };

        test::expectWindowPicture(main, "main_window");
        click(main, "StatistikButton");
        test::expectWindowPicture(lumetra.statistics(), "statistics");
        click(main, "EinstellungenButton");
        test::expectWindowPicture(lumetra.settings(), "settings");
        click(lumetra.settings(), "locationsButton");
        test::expectWindowPicture(lumetra.locationEditor(), "location_editor");
        click(main, "ManuelleDatenerfassungButton");
        test::expectWindowPicture(lumetra.manualEntry(), "manual_entry");
        click(main, "sBitBtn4");
        test::expectWindowPicture(lumetra.datePicker(), "date_picker");
        click(main, "ImportCsvButton");
        // Set before the import handler runs, so its file dialog returns this CSV and the dialog
        // is pictured with its days loaded.
        ui::Dialogs::setNextFileName(QStringLiteral(LUMETRA_TEST_DATA "/csv/days.csv"));
        lumetra.csvImport()->importButtonClick();
        test::expectWindowPicture(lumetra.csvImport(), "csv_import");
        // The print preview opens from the statistics dialog, which the earlier click already
        // opened.
        click(lumetra.statistics(), "DruckButton");
        test::expectWindowPicture(lumetra.printPreview(), "print_preview");
        click(main, "TageswerteButton");
        test::expectWindowPicture(lumetra.dayCurve(), "day_curve");
        click(main, "InfoButton");
        test::expectWindowPicture(lumetra.about(), "about_box");
        click(main, "JahreButton");
        test::expectWindowPicture(lumetra.yearComparison(), "year_comparison");
        // None of the steps may have shown a message box.
        EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
    }
}

}  // namespace
