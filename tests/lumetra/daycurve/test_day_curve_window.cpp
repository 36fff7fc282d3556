/*
 * Drives DayCurveWindow through its handlers and buttons and checks what it shows. That covers a
 * day's power as 144 LED columns, the caption, the hover label, and archiving of the shown day as
 * a copy of its day file plus a BMP of the panel. The fixture points the SMA and archive folders
 * of an AppContext at temporary directories, selects 15.07.2008 and places that day's file.
 * Handlers run through guarded, so errors land in a RecordingReporter instead of escaping. Column
 * values are percent of PAC max.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "chart/TLedSpectrum.h"
#include "daycurve/DayCurveWindow.h"
#include "support/Controls.h"
#include "support/Fixtures.h"
#include "support/QtApp.h"
#include "support/SbfspotDatabaseFixture.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "ui/Dialogs.h"

using namespace lumetra;

namespace {

class DayCurveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In test mode the file dialog takes its answer from setNextFileName and records its
        // title, folder and filter for the checks.
        ui::Dialogs::setTestMode(true);
        context.settings.smaDir = pathFromText(sma.path());
        context.dirs.archive = archive.path();
        context.evaluation.selectedDateText = "15.07.2008";
        // Day files are named by year, month, day and two-digit SMA number, so 15.07.2008 with
        // number 00 is 08071500.suo.
        sma.write("08071500.suo", test::fixtureBytes("dayfiles/08071500.suo"));
    }

    template <typename T>
    T* child(const char* name) {
        return test::control<T>(&window, name);
    }
    QString label1() { return child<QLabel>("Label1")->text(); }
    bool archiveEnabled() { return child<QPushButton>("sButton2")->isEnabled(); }
    // Value of chart column i, in percent of PAC max.
    int column(int i) { return child<TLedSpectrum>("LedSpectrum1")->Items(i).Value(); }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    // Lit segments of column `c`, counted from the bottom, in a picture with the chart at `at`.
    int litInPicture(const QImage& picture, QPoint at, int c) {
        auto* chart = child<TLedSpectrum>("LedSpectrum1");
        const LedSpectrumLayout& l = chart->layout();
        int lit = 0;
        // k counts segment rows from the top, so starting at n − 1 walks up from the bottom. The
        // walk stops at the first segment in neither the lit colour for its row nor the marker
        // colour, so the count is the height of the lit bar.
        for (int k = l.n - 1; k >= 0; --k) {
            // Row k is compared with the lit colour activeStrip holds at offset k × pitch, the
            // row's top pixel.
            const QRgb px = picture.pixel(at + QPoint(l.columnLeft(c), l.inner.top() + k * l.pitch));
            if (px != l.activeStrip[static_cast<std::size_t>(k * l.pitch)] &&
                px != chart->MarkerColor().rgb())
                break;
            ++lit;
        }
        return lit;
    }
    // A handler as its signal runs it: through the error path.
    void run(void (DayCurveWindow::*handler)()) {
        guarded([&] { (window.*handler)(); });
    }

    // Declared first so the QApplication exists before any widget is built; window comes last
    // because it is bound to context.
    QApplication& app = test::qtApp();
    // Collects each reported error text; the messages compared below are CP1252.
    RecordingReporter errors;
    test::TempDir sma, archive;
    AppContext context;
    DayCurveWindow window{context};
};

}  // namespace

TEST_F(DayCurveWindowTest, Layout) {
    EXPECT_EQ(window.objectName(), "TForm10");
    EXPECT_EQ(window.windowTitle(), "Tageswerte");
    EXPECT_EQ(window.size(), QSize(464, 310));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(child<QWidget>("Panel1")->geometry(), QRect(8, 8, 449, 232));
    auto* chart = child<TLedSpectrum>("LedSpectrum1");
    EXPECT_EQ(chart->geometry(), QRect(4, 4, 441, 225));
    // 144 columns of ten minutes cover 24 hours; layout().n is the number of segments in a column,
    // 108 at this height.
    EXPECT_EQ(chart->Count(), 144);
    EXPECT_EQ(chart->layout().n, 108);
    EXPECT_EQ(child<QLabel>("Label1")->geometry().right() + 1, 448);
    EXPECT_EQ(child<QPushButton>("sButton2")->text(), "Tageswerte archivieren");
    EXPECT_TRUE(archiveEnabled());
}

TEST_F(DayCurveWindowTest, ShowsTheMainWindowsDay) {
    run(&DayCurveWindow::showDayValues);
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Tageswerte vom 15.07.2008");
    // The fixture sets no PAC max, and the label reads 5000.
    EXPECT_EQ(child<QLabel>("Label2")->text(), "PAC max: 5000 Watt");
    // 103 data lines: the first on column 72 - 51 = 21.
    EXPECT_EQ(column(20), 0);
    EXPECT_EQ(column(21), 0);  // 19.871 W of 5000 is 0 %
    // Around noon the summer day is above 80 % of 5000 W.
    EXPECT_GT(column(72), 80);
    EXPECT_TRUE(archiveEnabled());
}

TEST_F(DayCurveWindowTest, HoverShowsThePowerOfTheColumnUnderThePointer) {
    // Five header lines, then 144 data lines with power k.5 W, so column k shows k.5 and each
    // column can be told apart by its label.
    std::string bytes = "K\r\nK\r\nK\r\nK\r\nK\r\n";
    for (int k = 0; k < 144; ++k) bytes += "15.07.2008;0;" + std::to_string(k) + ".5\r\n";
    sma.write("08071500.suo", bytes);
    run(&DayCurveWindow::showDayValues);
    EXPECT_EQ(label1(), "");

    struct Case {
        int x;
        const char* text;
    };
    // The cases run in order and share the label. x = 6 is column 0, 7 to 9 column 1, 10 column 2
    // and 430 column 142. x = 5, 0 and 440 lie off the columns and leave the 142.5 Watt of the
    // case before.
    const Case cases[] = {
        {6, "0.5 Watt"},   {7, "1.5 Watt"},     {9, "1.5 Watt"},   {10, "2.5 Watt"},    {430, "142.5 Watt"},
        {5, "142.5 Watt"}, {431, "142.5 Watt"}, {0, "142.5 Watt"}, {440, "142.5 Watt"},
    };
    for (const auto& c : cases) {
        window.LedSpectrum1MouseMove(c.x, 100);
        EXPECT_EQ(label1(), c.text) << "X = " << c.x;
    }

    // The chart's own pointer events reach the handler.
    auto* chart = child<TLedSpectrum>("LedSpectrum1");
    // A real mouse-move event at chart x = 100, which falls on column 32.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), chart->mapToGlobal(QPointF(100, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    EXPECT_EQ(label1(), "32.5 Watt");
}

TEST_F(DayCurveWindowTest, HoverOverAnEmptyColumnAndLabel1AfterReads) {
    run(&DayCurveWindow::showDayValues);
    window.LedSpectrum1MouseMove(6, 0);
    // Column 0 of the fixture day is empty, and an empty column shows 0,000 Watt.
    EXPECT_EQ(label1(), "0,000 Watt");
    window.LedSpectrum1MouseMove(13, 0);  // column 3
    // A read whose file is missing keeps the old text, one that finds it empties it.
    context.evaluation.selectedDateText = "16.07.2008";
    // 16.07.2008 has no day file: the caption follows the new date while the label keeps its text.
    run(&DayCurveWindow::showDayValues);
    EXPECT_EQ(label1(), "0,000 Watt");
    EXPECT_EQ(window.windowTitle(), "Tageswerte vom 16.07.2008");
    context.evaluation.selectedDateText = "15.07.2008";
    run(&DayCurveWindow::showDayValues);
    EXPECT_EQ(label1(), "");
}

TEST_F(DayCurveWindowTest, ArchivesTheDayOnShowAsDayFileAndPicture) {
    run(&DayCurveWindow::showDayValues);
    // sButton2 archives the day on show.
    click("sButton2");
    EXPECT_TRUE(errors.errors.empty());
    // The day file is copied unchanged, and the panel is saved as TW_ plus year, month and day.
    EXPECT_EQ(archive.read("08071500.suo"), test::fixtureBytes("dayfiles/08071500.suo"));
    const QImage picture(QString::fromStdString(archive.file("TW_080715.bmp")), "BMP");
    // The picture has the size of Panel1, 449 × 232, chart included.
    EXPECT_EQ(picture.size(), QSize(449, 232));
    // The panel's own pixels, not a blank: the chart's frame is black and lit columns are coloured.
    EXPECT_EQ(picture.pixel(10, 10), qRgb(0, 0, 0));
    bool lit = false;
    for (int x = 0; x < 449 && !lit; ++x)
        for (int y = 0; y < 232 && !lit; ++y) lit = qGreen(picture.pixel(x, y)) > 200;
    EXPECT_TRUE(lit);
}

TEST_F(DayCurveWindowTest, ArchiveKeepsTheDayOnShowWhenTheMainDateMoved) {
    run(&DayCurveWindow::showDayValues);
    // The main window's date moves on, yet the archive must still name its files after the day
    // read, 15.07.2008.
    context.evaluation.selectedDateText = "20.08.2008";
    click("sButton2");
    EXPECT_TRUE(archive.exists("08071500.suo"));
    EXPECT_TRUE(archive.exists("TW_080715.bmp"));
    EXPECT_FALSE(archive.exists("08082000.suo"));
    EXPECT_FALSE(archive.exists("TW_080820.bmp"));
}

TEST_F(DayCurveWindowTest, ReadingBackFromTheArchive) {
    run(&DayCurveWindow::showDayValues);
    click("sButton2");
    // Lines of another day than the name says are drawn all the same.
    archive.write("08071600.suo", test::fixtureBytes("dayfiles/filtered.suo"));

    // Queues the file that the open dialog returns on the next click of sButton3.
    ui::Dialogs::setNextFileName(QString::fromStdString(archive.file("08071600.suo")));
    click("sButton3");
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_EQ(ui::Dialogs::lastTitle(), QString::fromUtf8("Statistik öffnen"));
    EXPECT_EQ(ui::Dialogs::lastDirectory(), QString::fromStdString(archive.path()));
    EXPECT_EQ(ui::Dialogs::lastFilter(), "SMA-Tageswerte (*.SUO)");
    EXPECT_EQ(window.windowTitle(), "Tageswerte aus Archiv 08071600.suo");
    // A day read from the archive cannot be archived again.
    EXPECT_FALSE(archiveEnabled());
    EXPECT_EQ(column(72), 4);  // 200 W, though dated 14.07.2008
    EXPECT_EQ(column(21), 0);

    // Cancelled: nothing changes.
    click("sButton3");
    EXPECT_EQ(window.windowTitle(), "Tageswerte aus Archiv 08071600.suo");
    EXPECT_EQ(column(72), 4);

    // sButton1 reads the day selected in the main window again and makes it archivable.
    click("sButton1");
    EXPECT_EQ(window.windowTitle(), "Tageswerte vom 15.07.2008");
    EXPECT_TRUE(archiveEnabled());
}

TEST_F(DayCurveWindowTest, MissingDayFileDisablesArchivingSoNoArchivedDayIsEmptied) {
    run(&DayCurveWindow::showDayValues);
    click("sButton2");
    context.evaluation.selectedDateText = "16.07.2008";
    // Puts a file at the name that an archive of 16.07.2008 would write.
    archive.write("08071600.suo", "archiviert");
    run(&DayCurveWindow::showDayValues);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(column(72), 0);
    EXPECT_FALSE(archiveEnabled());
    // The handler is called directly, past the disabled button, and must still write nothing.
    run(&DayCurveWindow::sButton2Click);
    EXPECT_EQ(archive.read("08071600.suo"), "archiviert");
    EXPECT_EQ(archive.read("08071500.suo"), test::fixtureBytes("dayfiles/08071500.suo"));
}

TEST_F(DayCurveWindowTest, PacMaxFieldScalesAndIsShownAsEntered) {
    // PAC max is read with a German decimal comma, and the label shows it as entered.
    context.settings.pacMax = "4600,5";
    std::string bytes = "K\r\nK\r\nK\r\nK\r\nK\r\n15.07.2008;0;4600.5\r\n15.07.2008;0;2300\r\n";
    sma.write("08071500.suo", bytes);
    run(&DayCurveWindow::showDayValues);
    EXPECT_EQ(child<QLabel>("Label2")->text(), "PAC max: 4600,5 Watt");
    // 4600.5 W is 100 %, and 2300 W is 2300 / 4600.5 × 100 = 49.99, cut to 49. The tests place the
    // first line at 72 minus half the line count: 2 lines start at 71, 103 at 21 and 144 at 0.
    EXPECT_EQ(column(71), 100);
    EXPECT_EQ(column(72), 49);
}

TEST_F(DayCurveWindowTest, BadPacMaxFieldChangesNothing) {
    run(&DayCurveWindow::showDayValues);
    const int before = column(72);
    struct Case {
        const char* field;
        const char* message;
    };
    // Each bad field is reported once. Columns, PAC label, caption and archiving stay from the
    // 15.07 read, though the date moved to 16.07.
    const Case cases[] = {
        {"5000 W", "'5000 W' ist kein g\xFCltiger Gleitkommawert."},
        {"0", "PAC max darf nicht 0 sein."},
    };
    for (const auto& c : cases) {
        errors.errors.clear();
        context.settings.pacMax = c.field;
        context.evaluation.selectedDateText = "16.07.2008";
        run(&DayCurveWindow::showDayValues);
        ASSERT_EQ(errors.errors.size(), 1u);
        EXPECT_EQ(errors.errors[0], c.message);
        EXPECT_EQ(column(72), before);
        EXPECT_EQ(child<QLabel>("Label2")->text(), "PAC max: 5000 Watt");
        EXPECT_EQ(window.windowTitle(), "Tageswerte vom 15.07.2008");
        EXPECT_TRUE(archiveEnabled());
    }
}

TEST_F(DayCurveWindowTest, UnreadableDayFileClearsTheChartButKeepsCaptionAndWindowHidden) {
    context.evaluation.selectedDateText = "16.07.2008";
    run(&DayCurveWindow::showDayValues);
    window.hide();
    context.evaluation.selectedDateText = "15.07.2008";
    sma.write("08071500.suo", "");
    // QFile::link does not replace an existing file, so the day file is removed first.
    QFile::remove(QString::fromStdString(sma.file("08071500.suo")));
    // Root reads any file whatever its mode; this one exists and fails on read.
    ASSERT_TRUE(QFile::link("/proc/self/mem", QString::fromStdString(sma.file("08071500.suo"))));
    run(&DayCurveWindow::showDayValues);
    ASSERT_EQ(errors.errors.size(), 1u);
    // The error names the path in CP1252, as the reporter receives it.
    EXPECT_EQ(errors.errors[0],
              cp1252FromUtf8("Datei " + sma.file("08071500.suo") + " kann nicht geöffnet werden."));
    // The failed read keeps the caption of the last shown day, keeps the window hidden and leaves
    // nothing to archive.
    EXPECT_EQ(window.windowTitle(), "Tageswerte vom 16.07.2008");
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(archiveEnabled());
}

TEST_F(DayCurveWindowTest, ShowInactiveFollowsTheSetting) {
    auto* chart = child<TLedSpectrum>("LedSpectrum1");
    // Each show applies the setting to the chart again.
    context.settings.showInactive = false;
    run(&DayCurveWindow::showDayValues);
    EXPECT_FALSE(chart->ShowInactive());
    context.settings.showInactive = true;
    run(&DayCurveWindow::showDayValues);
    EXPECT_TRUE(chart->ShowInactive());
}

// A July day as the window shows it: dark through the night, a hill of lit columns over the
// day peaking around noon, each column as high as its value, and the pointed-at value in Watt.
TEST_F(DayCurveWindowTest, LooksRightWithASummerDay) {
    run(&DayCurveWindow::showDayValues);
    ASSERT_TRUE(errors.errors.empty()) << errors.errors[0];
    window.show();
    QApplication::processEvents();
    // RGB32 makes pixel() return plain QRgb values, comparable with the layout's colours.
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    test::saveScreenshot(picture, "daycurve.png");

    auto* chart = child<TLedSpectrum>("LedSpectrum1");
    const LedSpectrumLayout& l = chart->layout();
    ASSERT_TRUE(l.valid);
    // The chart's origin in window coordinates, since the picture shows the whole window.
    const QPoint at = chart->mapTo(&window, QPoint(0, 0));
    std::vector<int> lit(144);
    for (int c = 0; c < 144; ++c) {
        lit[c] = litInPicture(picture, at, c);
        // litSegments turns a value in 0 to 100 into lit segments out of n, and the picture must
        // agree column by column.
        EXPECT_EQ(lit[c], litSegments(column(c), 0, 100, l.n)) << c;
    }
    const auto peak = std::max_element(lit.begin(), lit.end());
    const int noonish = static_cast<int>(peak - lit.begin());  // ten minutes a column
    for (int c : {0, 20, 130, 143}) EXPECT_EQ(lit[c], 0) << c;
    EXPECT_GT(noonish, 60);
    EXPECT_LT(noonish, 90);
    EXPECT_GT(*peak, l.n / 2);

    window.LedSpectrum1MouseMove(220, 100);
    EXPECT_EQ(label1(), "4697.482 Watt");
}

TEST_F(DayCurveWindowTest, OkHides) {
    run(&DayCurveWindow::showDayValues);
    // sButton6 only hides the window; the caption stays.
    click("sButton6");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Tageswerte vom 15.07.2008");
}

TEST_F(DayCurveWindowTest, AnSbfspotDayIsDrawnOneSlotPerColumn) {
    // The logger's CSV for a day lies in a folder named after its year.
    sma.mkdir("2024");
    QFile source(QString(LUMETRA_TEST_DATA) + "/sbfspot/Plant-20240715.csv");
    ASSERT_TRUE(source.copy(QString::fromStdString(sma.file("2024/Plant-20240715.csv"))));
    context.evaluation.selectedDateText = "15.07.2024";
    run(&DayCurveWindow::showDayValues);
    ASSERT_TRUE(errors.errors.empty()) << errors.errors[0];
    EXPECT_EQ(window.windowTitle(), "Tageswerte vom 15.07.2024");
    // Showing the CSV day leaves a day file 24071500.suo in the SMA folder, and that day can be
    // archived.
    EXPECT_TRUE(sma.exists("24071500.suo"));
    EXPECT_TRUE(archiveEnabled());

    // Inverter A's two lines 0.010 kW × their index 2s and 2s + 1, inverter B 500 W, in daylight.
    const auto pac = [](int s) { return s >= 36 && s < 120 ? 20.0 * s + 505.0 : 0.0; };
    auto* chart = child<TLedSpectrum>("LedSpectrum1");
    const LedSpectrumLayout& l = chart->layout();
    ASSERT_TRUE(l.valid);
    for (int c = 0; c < 144; ++c) {
        // Columns are percent of 5000 W, so pac × 100 / 5000 = pac × 0.02; slot 100 gives 2505 W
        // and 50, and the cast truncates.
        const int value = static_cast<int>(pac(c) * 0.02);
        EXPECT_EQ(column(c), value) << c;
        // In the image the chart shows.
        EXPECT_EQ(litInPicture(chart->image(), QPoint(0, 0), c), litSegments(value, 0, 100, l.n)) << c;
    }
    EXPECT_GT(litSegments(column(119), 0, 100, l.n), litSegments(column(36), 0, 100, l.n));
    // x = 306 lies on column 100: 20 × 100 + 505 = 2505 W.
    window.LedSpectrum1MouseMove(6 + 3 * 100, 0);
    EXPECT_EQ(label1(), "2505.0 Watt");
    test::saveScreenshot(window, "daycurve-sbfspot.png");
}

TEST_F(DayCurveWindowTest, AMalformedSbfspotDayIsReportedAndWritesNothing) {
    run(&DayCurveWindow::showDayValues);
    window.hide();
    const int before = column(72);
    QFile source(QString(LUMETRA_TEST_DATA) + "/sbfspot/Bad-20240717.csv");
    // Copied straight into the SMA folder without a year folder, and still found for 17.07.2024.
    ASSERT_TRUE(source.copy(QString::fromStdString(sma.file("Bad-20240717.csv"))));
    context.evaluation.selectedDateText = "17.07.2024";
    run(&DayCurveWindow::showDayValues);
    EXPECT_EQ(errors.errors, std::vector<std::string>{"SBFspot-Datei " + sma.file("Bad-20240717.csv") +
                                                      ", Zeile 11: keine Zahl: '1.5'"});
    EXPECT_FALSE(sma.exists("24071700.suo"));
    EXPECT_EQ(window.windowTitle(), "Tageswerte vom 15.07.2008");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(column(72), before);
}

// A day without a day file says over the empty chart which file was looked for where.
TEST_F(DayCurveWindowTest, MissingDayFileIsNamedUntilADayIsShown) {
    auto* missing = child<QLabel>("missingFileLabel");
    context.evaluation.selectedDateText = "16.07.2008";
    // Called directly, not through guarded, since no error is expected.
    window.showDayValues();
    EXPECT_TRUE(missing->isVisible());
    // The label names the day, the file name derived from it and the SMA folder searched.
    EXPECT_EQ(missing->text(), "Keine Tagesdatei für den 16.07.2008: gesucht wurde 08071600.suo in " +
                                   QString::fromStdString(sma.path()));
    EXPECT_TRUE(errors.errors.empty());
    test::saveScreenshot(window, "day-window-without-day-file.png");

    context.evaluation.selectedDateText = "15.07.2008";
    // Showing a day that has a file hides the label again.
    click("sButton1");
    EXPECT_FALSE(missing->isVisible());
    EXPECT_GT(column(60), 0);
}

// A plant logged into the logger's database: "Tageswerte" of a day without a day file makes
// one from the day's five-minute readings and draws its 144 columns.
TEST_F(DayCurveWindowTest, ADayOfTheLoggersDatabaseIsDrawn) {
    test::TempDir logger;
    {
        // The block closes the database before the window reads it.
        test::SbfspotDb db(logger.file("SBFspot.db"));
        test::writePlantDay(db);
    }
    context.settings.dataSource = pathFromText(logger.file("SBFspot.db"));
    context.settings.pacMax = "5000";
    context.evaluation.selectedDateText = "15.07.2024";
    run(&DayCurveWindow::showDayValues);
    EXPECT_TRUE(errors.errors.empty());
    // The day file made from the database carries the database's name in its text.
    ASSERT_NE(sma.read("24071500.suo").find("SBFspot-Datenbank SBFspot.db"), std::string::npos);
    for (int slot = 0; slot < 144; ++slot) {
        // Inverter B's 500 W alone would be 10 %; inverter A adds its rising power.
        if (slot < 36 || slot >= 120)
            EXPECT_EQ(column(slot), 0) << slot;
        else
            EXPECT_GT(column(slot), 10) << slot;
    }
}
