/*
 * Tests how the app takes days from an SBFspot database into DATEN.DAT: at start, on each timer
 * tick, when a source is chosen in the settings, and when the configured file is missing. Each
 * test starts from a two-day DATEN.DAT and a database filled through db.month, where each stamp
 * gives the day before it. A stored day that differs from the source keeps its stored value and is
 * told once in a message box. The hint line counts new and differing days.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "entry/ManualEntryDialog.h"
#include "mainwindow/LumetraApp.h"
#include "mainwindow/MainWindow.h"
#include "reporting/StatisticsDialog.h"
#include "settings/SettingsDialog.h"
#include "support/AppWorkingDir.h"
#include "support/Controls.h"
#include "support/SbfspotDatabaseFixture.h"
#include "support/TempDir.h"
#include "ui/Dialogs.h"
#include "ui/LineListView.h"

using namespace lumetra;
using lumetra::test::localStamp;
using lumetra::test::SbfspotDb;

namespace {

// Two ids under which the fixture writes rows; rows of both under one stamp add up to one day, so
// 4000 under A and 250 under B become 4,250.
constexpr long long A = 2100000001, B = 2100000002;

// The main window's hint line as a whole: its tooltip when the line is cut, else the line.
QString hintText(const LumetraApp& lumetra) {
    const QLabel* hint = test::control<QLabel>(lumetra.mainWindow(), "hintLine");
    // An empty tooltip means the visible text was not cut and is already the whole line.
    return hint->toolTip().isEmpty() ? hint->text() : hint->toolTip();
}

class SourceInAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.mkdir("DATA");
        // 49 bytes, 26 for the 2 May line and 23 for the 18 May line; the size checks below rely
        // on this.
        dir.write("DATA/DATEN.DAT", "20240502;02.05.2024;10,5\r\n20240518;18.05.2024;7\r\n");
        SbfspotDb db(dir.file("SBFspot.db"));
        // Stamped at the local midnight that ends the day.
        db.month(localStamp(2024, 5, 18), A, 4000);
        db.month(localStamp(2024, 5, 18), B, 250);
        // 8000 for day 18 against the stored 7 makes this the one differing day.
        db.month(localStamp(2024, 5, 19), A, 8000);
    }
    int manualEntryRows(LumetraApp& lumetra) {
        return lumetra.manualEntry()->list().view()->model()->rowCount();
    }

    test::TempDir dir;
    test::AppWorkingDir enter{dir};  // today 20.05.2024
};

TEST_F(SourceInAppTest, DaysComeInAtStartAndOnTheTickAndAStoredDayStays) {
    dir.write("LUMETRA.INI", "[SET]\r\nKWP=5\r\nQUELLE=" + dir.file("SBFspot.db") + "\r\n");
    LumetraApp lumetra;
    lumetra.start();
    EXPECT_EQ(lumetra.sourceTimer().interval(), 5 * 60 * 1000);
    EXPECT_TRUE(lumetra.sourceTimer().isActive());
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"),
              "20240502;02.05.2024;10,5\r\n20240517;17.05.2024;4,250\r\n20240518;18.05.2024;7\r\n");
    EXPECT_EQ(hintText(lumetra), "1 neuer Tag aus SBFspot.db übernommen, 1 abweichend");
    EXPECT_EQ(lumetra.context().yields.count(), 3);
    EXPECT_EQ(manualEntryRows(lumetra), 3);
    // 10,5 + 4,25 + 7 = 21.75, so day 18 counts with its stored 7, not the source's 8.
    EXPECT_EQ(lumetra.statistics()->labelText("Label4"), "   21.75 kWh");
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    EXPECT_EQ(ui::Dialogs::shownMessages()[0].text,
              "Der 18.05.2024 steht in DATEN.DAT mit 7 kWh, in SBFspot.db mit 8,000 kWh; der gespeicherte "
              "Wert bleibt.");

    {
        SbfspotDb db(dir.file("SBFspot.db"));
        db.month(localStamp(2024, 5, 20), A, 5125);
    }
    lumetra.takeInFromSource();  // the tick
    // The three earlier lines take 26 + 27 + 23 = 76 bytes, so the rest is the one appended line;
    // stamp 20.05 gives day 19.
    EXPECT_EQ(dir.read("DATA/DATEN.DAT").substr(76), "20240519;19.05.2024;5,125\r\n");
    // Day 18 still differs, so the hint counts it again even though no second box is shown.
    EXPECT_EQ(hintText(lumetra), "1 neuer Tag aus SBFspot.db übernommen, 1 abweichend");
    EXPECT_EQ(manualEntryRows(lumetra), 4);
    // 21.75 + 5.125 = 26.875, shown rounded to 26.88.
    EXPECT_EQ(lumetra.statistics()->labelText("Label4"), "   26.88 kWh");
    EXPECT_EQ(ui::Dialogs::shownMessages().size(), 1);  // the differing day was told already

    // While the manual entry edits rows by their place, new days wait.
    {
        SbfspotDb db(dir.file("SBFspot.db"));
        db.month(localStamp(2024, 5, 10), A, 1000);
    }
    lumetra.manualEntry()->show();
    lumetra.takeInFromSource();
    // Day 9, from the 10.05 stamp, waits while the dialog is shown and comes in on the first tick
    // after it hides.
    EXPECT_EQ(lumetra.context().yields.count(), 4);
    lumetra.manualEntry()->hide();
    lumetra.takeInFromSource();
    EXPECT_EQ(lumetra.context().yields.count(), 5);
}

TEST_F(SourceInAppTest, ASourceChosenInTheSettingsIsReadAtOk) {
    LumetraApp lumetra;
    lumetra.start();
    // Without QUELLE nothing is read at start, so the file keeps its 49 bytes.
    EXPECT_EQ(dir.read("DATA/DATEN.DAT").size(), 49u);
    SettingsDialog* settings = lumetra.settings();
    settings->show();
    // The next file dialog returns this path, so the source button picks the database without
    // input; OK then stores it and reads it at once.
    ui::Dialogs::setNextFileName(qtPath(dir.file("SBFspot.db")));
    test::click(settings, "dataSourceButton");
    test::click(settings, "okButton");
    EXPECT_EQ(dir.read("DATA/DATEN.DAT"),
              "20240502;02.05.2024;10,5\r\n20240517;17.05.2024;4,250\r\n20240518;18.05.2024;7\r\n");
    const std::string ini = dir.read("LUMETRA.INI");
    EXPECT_EQ(ini.substr(ini.find("DISPLAY=")), "DISPLAY=1\r\nQUELLE=" + dir.file("SBFspot.db") + "\r\n");
    // KWP still unset: the limit is 1,000 kWh, and the differing day is told.
    EXPECT_EQ(ui::Dialogs::shownMessages().size(), 1);
}

TEST_F(SourceInAppTest, AMissingSourceIsToldOnce) {
    dir.write("LUMETRA.INI", "[SET]\r\nQUELLE=" + dir.file("weg.db") + "\r\n");
    LumetraApp lumetra;
    lumetra.start();
    const QString text = QString::fromStdString("Datenquelle " + dir.file("weg.db") + " nicht gefunden");
    EXPECT_EQ(hintText(lumetra), text);
    lumetra.takeInFromSource();
    // A tick on a new day still shows no second box and writes nothing.
    Clock::setToday({2024, 5, 21});
    lumetra.takeInFromSource();
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    // The box text is the hint text with a final period.
    EXPECT_EQ(ui::Dialogs::shownMessages()[0].text, text + ".");
    EXPECT_EQ(dir.read("DATA/DATEN.DAT").size(), 49u);
}

}  // namespace
