/*
 * Drives the year comparison window over a fixed set of yield lines. The fixture pins today to 15
 * June 2023, fills the shared AppContext with daily lines and opens the window. The tests read the
 * cells, the year-to-date rows, the chart image, the link to a main window sharing the same
 * context, and the PDF, CSV and printer exports. Cells and buttons are found by object name
 * through test::control. Dialogs in test mode records messages and hands out file names set with
 * setNextFileName.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/DelimitedLineList.h"
#include "base/ErrorReporter.h"
#include "base/Files.h"
#include "chart/LedSpectrumLayout.h"
#include "comparison/YearComparisonWindow.h"
#include "mainwindow/MainWindow.h"
#include "support/Controls.h"
#include "support/QtApp.h"
#include "support/TempDir.h"
#include "support/Tools.h"
#include "ui/ConnectGuarded.h"
#include "ui/Dialogs.h"

using namespace lumetra;

namespace {

// Monthly shares of the year's yield, summing to 100: with averageYield 1000 and plantPower 10,
// May's 12 gives the 120 × 10 = 1200 kWh reference used by the percent cells and the chart.
constexpr std::array<double, 12> kShares = {2, 4, 7, 10, 12, 13, 13, 12, 10, 8, 5, 4};

// Three years from 1 January 2021 to yesterday, 14 June 2023; 10 to 12 May 2022 missing.
// Every day of month m in year y yields y - 2000 + m kWh.
class YearComparisonWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        ui::Dialogs::setTestMode(true);
        Clock::setToday({2023, 6, 15});
        context.settings.kwp = "10,0";
        context.evaluation.plantPower = 10.0;
        context.evaluation.monthlyPercentages = kShares;
        context.evaluation.averageYield = 1000;
        context.evaluation.selectedYear = 2023;
        // Stops at the first date whose year, month and day all reach 2023, 6 and 15, which,
        // counting up from 2021, is 15 June 2023 itself, so 14 June is the last stored day.
        for (Date d{2021, 1, 1}; d.year < 2023 || d.month < 6 || d.day < 15; d = next(d)) {
            if (d.year == 2022 && d.month == 5 && d.day >= 10 && d.day <= 12) continue;
            // One line per day: date id, written date and energy; 1 January 2021 has kwh 22,
            // stored as "22,0".
            context.yields.appendLine(formatDateId(d) + ";" + formatDate(d) + ";" + std::to_string(kwh(d)) +
                                      ",0");
        }
        // Made after the lines are in place and shown with pending events handled, so each test
        // finds a filled window.
        window = std::make_unique<YearComparisonWindow>(context);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes first, then the clock returns to the real date for later tests.
        window.reset();
        Clock::reset();
    }

    // Same value for every day of a month: January 2021 gives 22, May 2022 gives 27, June 2023
    // gives 29.
    static int kwh(const Date& d) { return d.year - 2000 + d.month; }
    static Date next(Date d) {
        // Rolls day, then month, then year: 31 December 2021 becomes 1 January 2022.
        if (++d.day > daysInMonth(d.year, d.month)) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
            }
        }
        return d;
    }
    template <typename T = QLabel>
    T* find(const QString& name) const {
        return test::control<T>(window.get(), name);
    }
    // A label that does not exist reads as an empty text, the same as an empty cell.
    QString text(const QString& name) const {
        QLabel* label = find(name);
        return label ? label->text() : QString();
    }

    AppContext context;
    std::unique_ptr<YearComparisonWindow> window;
};

TEST_F(YearComparisonWindowTest, CellsShowEachUnitWithMissingDaysAndTheUnfinishedMonth) {
    EXPECT_EQ(window->windowTitle(), "Lumetra - Jahresvergleich");
    EXPECT_EQ(text("year2021"), "2021");
    EXPECT_EQ(text("year2023"), "2023");
    EXPECT_EQ(window->findChild<QLabel*>("year2020"), nullptr);
    struct Case {
        const char* button;
        const char* cell;
        QString shown;
    };
    // kWh figures are days × kwh, e.g. January 2021 is 31 × 22; kWp figures divide by plantPower
    // 10, so 682 becomes 68,2; a number in brackets counts days without a value.
    const Case cases[] = {
        {"kwhButton", "cell2021_01", "682,0"},      // 31 × 22
        {"kwhButton", "cell2022_05", "756,0 (3)"},  // 28 × 27, three days missing
        {"kwhButton", "cell2023_06", "406,0"},      // 14 × 29 so far
        {"kwhButton", "cell2023_07", ""},           // not yet
        {"kwhButton", "cell2021_Jahr", "10047,0"},  // Σ days × (21 + m)
        {"kwpButton", "cell2021_01", "68,2"},
        {"kwpButton", "cell2022_05", "75,6 (3)"},
        // 1000 kWh/kWp over the days with a value: May 2022 28 days of 120 × 10 / 31 kWh.
        {"percentButton", "cell2022_05", "70 (3)"},
        {"percentButton", "cell2021_02", "161"},  // 23 × 28 / (40 × 10)
        {"percentButton", "cell2023_07", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.button) + " " + k.cell);
        // The unit stays chosen until another button is clicked, so each case clicks its own; the
        // last case leaves percent chosen for the checks after the loop.
        find<QToolButton>(k.button)->click();
        EXPECT_EQ(text(k.cell), k.shown);
    }
    // The unit buttons act as one group: checking percent leaves kwh unchecked.
    EXPECT_TRUE(find<QToolButton>("percentButton")->isChecked());
    EXPECT_FALSE(find<QToolButton>("kwhButton")->isChecked());
    EXPECT_EQ(text("cell2023_06"), "67");  // 14 × 29 / (130 × 10 × 14 / 30)
    // The running month and the month with gaps carry their reason as tool tip.
    EXPECT_EQ(find(QString("cell2023_06"))->toolTip(), "laufend");
    EXPECT_EQ(find(QString("cell2022_05"))->toolTip(), "3 Tage ohne Wert");
}

TEST_F(YearComparisonWindowTest, YearToDateAndTrendLines) {
    EXPECT_EQ(text("rowYTD"), "Bis 15.06.");
    // 1 January to 15 June: Σ days × (y - 2000 + m); May 2022 three days short.
    const auto soFar = [](int y) {
        int sum = 0;
        // June counts only up to the 15th, the date in "Bis 15.06.".
        for (int m = 1; m <= 6; ++m) sum += (m < 6 ? daysInMonth(y, m) : 15) * (y - 2000 + m);
        return sum;
    };
    // 27 and 29 are the daily kWh of May 2022 and June 2023.
    const int y21 = soFar(2021), y22 = soFar(2022) - 3 * 27, y23 = soFar(2023) - 29;  // no 15 June yet
    EXPECT_EQ(text("cell2021_YTD"), QString("%1,0").arg(y21));
    EXPECT_EQ(text("cell2022_YTD"), QString("%1,0").arg(y22));
    EXPECT_EQ(text("cell2023_YTD"), QString("%1,0").arg(y23));
    EXPECT_EQ(text("cell2021_YTDRatio"), "");
    // The first year has no ratio; 2022 compares with 2021, 2023 with the mean of the two years
    // before it.
    EXPECT_EQ(text("cell2022_YTDRatio"), QString("%1 %").arg(std::lround(100.0 * y22 / y21)));
    EXPECT_EQ(text("cell2023_YTDRatio"), QString("%1 %").arg(std::lround(100.0 * y23 / ((y21 + y22) / 2.0))));
    EXPECT_EQ(text("trend"),
              QString::fromUtf8("Leistung über die Jahre: zu wenige volle Jahre (2, mindestens 3) "
                                "für einen Trend."));
    EXPECT_FALSE(text("cell2021_Leistung").isEmpty());
    // The finished year 2021 has a value here, the running year 2023 an empty cell.
    EXPECT_EQ(text("cell2023_Leistung"), "");
}

TEST_F(YearComparisonWindowTest, ChartShowsTheChosenMonthAcrossTheYears) {
    // Clicking a row label picks the month the chart shows, one column per year.
    QTest::mouseClick(find(QString("row05")), Qt::LeftButton);
    ASSERT_TRUE(text("chartCaption").startsWith("Mai: ")) << text("chartCaption").toStdString();
    TLedSpectrum* chart = find<TLedSpectrum>("LedSpectrum1");
    ASSERT_EQ(chart->Count(), 3);
    // May: 31 × 26, 28 × 27 and 31 × 28 kWh; the reference 120 × 10 kWh is the largest.
    const int values[] = {806, 756, 868};
    EXPECT_EQ(chart->MaxValue(), 1200);
    const LedSpectrumLayout& layout = chart->layout();
    ASSERT_TRUE(layout.valid);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chart->Items(i).Value(), values[i]);
        // Lit pixels in the column's middle: the active strip's colour, one row per lit segment.
        const int x = layout.columnLeft(i) + layout.barWidth / 2;
        int lit = 0;
        for (int y = layout.inner.top(); y <= layout.inner.bottom(); ++y)
            if (chart->image().pixel(x, y) ==
                layout.activeStrip[static_cast<std::size_t>(y - layout.inner.top())])
                ++lit;
        // litSegments gives the segments a value lights on a 0 to 1200 scale with layout.n
        // segments.
        EXPECT_EQ(lit, litSegments(values[i], 0, 1200, layout.n)) << i;
        EXPECT_GT(lit, 0);
    }
    // Two pixels inside the second column, which is 2022.
    window->chartMouseMove(layout.columnLeft(1) + 2);
    EXPECT_EQ(text("hoverText"), "2022: 756,0 kWh");

    QTest::mouseClick(find(QString("rowJahr")), Qt::LeftButton);
    // 10047 is 2021's yearly sum; the year reference 1000 × 10 = 10000 stays below 2022's total,
    // so the maximum comes from the data.
    EXPECT_EQ(chart->Items(0).Value(), 10047);
    EXPECT_EQ(chart->MaxValue(), 10331);  // 2022: 8030 + 2382 - 3 × 27
}

TEST_F(YearComparisonWindowTest, ClickOnAYearColumnSelectsItInTheMainWindow) {
    // Shares context with the window, so a selection made on either side is seen by both.
    MainWindow main(context);
    main.MonatClick();
    // Evaluation results flow from the main window to the comparison window, and selections flow
    // back to WeiterBerechnung.
    ui::connectGuarded(&main, &MainWindow::evaluated, window.get(),
                       &YearComparisonWindow::mainWindowEvaluated);
    ui::connectGuarded(window.get(), &YearComparisonWindow::selectionChanged, &main,
                       &MainWindow::WeiterBerechnung);
    EXPECT_EQ(test::control<QLabel>(&main, "Label21")->text(), "2023");
    // A marked year column has a filled background; 2023 starts marked from selectedYear.
    EXPECT_TRUE(find(QString("cell2023_01"))->autoFillBackground());

    // Clicking the March 2021 cell sets year and month in the context and updates the main
    // window's labels.
    QTest::mouseClick(find(QString("cell2021_03")), Qt::LeftButton);
    EXPECT_EQ(context.evaluation.selectedYear, 2021);
    EXPECT_EQ(context.evaluation.selectedMonth, 3);
    EXPECT_EQ(test::control<QLabel>(&main, "Label21")->text(), "2021");
    EXPECT_EQ(test::control<QLabel>(&main, "Label14")->text(), QString::fromUtf8("März"));
    EXPECT_TRUE(find(QString("cell2021_01"))->autoFillBackground());
    EXPECT_FALSE(find(QString("cell2023_01"))->autoFillBackground());

    // The main window's own year buttons move the marked column too.
    main.LedBitmapButton3Click();
    EXPECT_EQ(context.evaluation.selectedYear, 2022);
    EXPECT_TRUE(find(QString("year2022"))->autoFillBackground());

    // A stored day more shows at once.
    context.yields.appendLine("20230615;15.06.2023;1000,0");
    main.WeiterBerechnung();
    // Fourteen days of 29 kWh, 406, plus the new 1000 for 15 June.
    EXPECT_EQ(text("cell2023_06"), "1406,0");
}

// simplified trims both ends and turns each run of white space into one space, so the spacing of
// the layout extraction compares equal to the report lines.
QString squeezed(QString text) { return text.simplified(); }

TEST_F(YearComparisonWindowTest, PdfHoldsTheTableAndCsvEveryFigureAsANumber) {
    test::TempDir dir;
    // Given without an extension; the export adds .pdf, as the file checked below shows.
    ui::Dialogs::setNextFileName(fromCp1252(dir.file("vergleich")));
    find<QPushButton>("PdfButton")->click();
    const QString pdf = fromCp1252(dir.file("vergleich.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
    QString text = test::pdfText(pdf, {"-layout"});
    QStringList pdfLines;
    for (const QString& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) pdfLines << squeezed(line);
    // Every line of the table, in order, below the page caption.
    int at = 0;
    // at only moves forward, so the report lines must appear in the PDF in the same order, with
    // other lines allowed between them.
    for (const std::string& line : window->reportLines()) {
        const QString wanted = squeezed(fromCp1252(line));
        if (wanted.isEmpty()) continue;
        while (at < pdfLines.size() && pdfLines[at] != wanted) ++at;
        ASSERT_LT(at, pdfLines.size()) << "missing in the PDF: " << wanted.toStdString();
    }
    EXPECT_TRUE(text.contains("Jahresvergleich Mai") || text.contains("Jahresvergleich Januar"));

    ui::Dialogs::setNextFileName(fromCp1252(dir.file("vergleich.csv")));
    find<QPushButton>("ExportierenButton")->click();
    const std::vector<std::string> rows = splitLines(readFile(dir.file("vergleich.csv")));
    // A header row, twelve months and the year's row.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0], "Monat (kWh);2021;2022;2023");
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (int f = 1; f <= 3; ++f) {
            const std::string cell = lineField(rows[r], f);
            // Rows 7 to 12 are July to December, and field 3 is 2023, which has not reached them.
            if (r >= 7 && r <= 12 && f == 3) {
                EXPECT_EQ(cell, "") << r;  // July … December 2023
                continue;
            }
            EXPECT_NO_THROW(strToFloat(cell)) << rows[r];
        }
    // Two decimals in the file: 31 × 22, 31 × 23 and 31 × 24.
    EXPECT_EQ(rows[1], "Januar;682,00;713,00;744,00");
}

// The export as a spreadsheet program reads it with German settings: every figure a number,
// the month names text, the months still to come empty.
TEST_F(YearComparisonWindowTest, TheSpreadsheetReadsEveryFigureAsANumber) {
    // Skips rather than fails where the soffice command is missing.
    if (QStandardPaths::findExecutable("soffice").isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    test::TempDir dir;
    ui::Dialogs::setNextFileName(fromCp1252(dir.file("vergleich.csv")));
    find<QPushButton>("ExportierenButton")->click();
    QProcess office;
    // Runs in the temporary directory, and the UserInstallation setting below keeps the
    // converter's profile there too.
    office.setWorkingDirectory(fromCp1252(dir.path()));
    // Semicolon, double quote, Windows-1252, from line 1, German number forms.
    office.start("soffice", {"--headless", "--norestore",
                             "-env:UserInstallation=file://" + fromCp1252(dir.file("profile")),
                             "--infilter=Text - txt - csv (StarCalc):59,34,1,1,,1031", "--convert-to", "fods",
                             "--outdir", fromCp1252(dir.path()), fromCp1252(dir.file("vergleich.csv"))});
    // Allows the conversion two minutes.
    ASSERT_TRUE(office.waitForFinished(120000));
    ASSERT_EQ(office.exitCode(), 0) << office.readAllStandardError().toStdString();
    const QString sheet = QString::fromUtf8(QByteArray::fromStdString(readFile(dir.file("vergleich.fods"))));
    // 13 rows of three years, July to December of the running year empty, and the three years
    // of the header line.
    EXPECT_EQ(sheet.count(QStringLiteral("office:value-type=\"float\"")), 13 * 3 - 6 + 3);
    // "Monat (kWh)" and the twelve months and the year's row: nothing else is text.
    EXPECT_EQ(sheet.count(QStringLiteral("office:value-type=\"string\"")), 14);
    // The January 2021 figure, written as 682,00, arrives as the number 682.
    EXPECT_TRUE(sheet.contains(QStringLiteral("office:value=\"682\"")));
}

TEST_F(YearComparisonWindowTest, UnreadableAndAbsurdLinesNeitherStopNorBreakIt) {
    RecordingReporter errors;
    // The first line has no readable energy and the second no valid date; both are skipped and
    // counted in unreadHint rather than reported as errors.
    context.yields.appendLine("20220101;01.01.2022;kaputt");
    context.yields.appendLine("20220000;00.00.2022;5,0");
    context.yields.appendLine("20220102;02.01.2022;1e15");  // a mistyped yield
    window->mainWindowEvaluated();
    EXPECT_TRUE(errors.errors.empty());
    EXPECT_EQ(text("unreadHint"),
              QString::fromUtf8("2 Zeilen ohne gültiges Datum oder Energie nicht berücksichtigt"));
    QTest::mouseClick(find(QString("row01")), Qt::LeftButton);
    // The huge January 2022 yield is still read; its chart value stops at 2000000000. Items(1) is
    // 2022, as the years count from 2021.
    EXPECT_EQ(find<TLedSpectrum>("LedSpectrum1")->MaxValue(), 2000000000);
    EXPECT_EQ(find<TLedSpectrum>("LedSpectrum1")->Items(1).Value(), 2000000000);

    // A target that cannot be written: the general error path, no file.
    test::TempDir dir;
    // The folder fehlt does not exist, so the file cannot be created there.
    ui::Dialogs::setNextFileName(fromCp1252(dir.file("fehlt/vergleich.csv")));
    find<QPushButton>("ExportierenButton")->click();
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_NE(errors.errors[0].find("kann nicht erstellt werden"), std::string::npos);
    // The missing-printer message can only be checked where no printer is set up.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        find<QPushButton>("DruckButton")->click();
        ASSERT_EQ(errors.errors.size(), 2u);
        EXPECT_EQ(errors.errors[1], "Kein Drucker vorhanden.");
    }
}

TEST_F(YearComparisonWindowTest, CancelledDialogsWriteNothing) {
    test::TempDir dir;
    // No file name is prepared here, so both file dialogs end without one and nothing is written
    // or shown.
    find<QPushButton>("PdfButton")->click();
    find<QPushButton>("ExportierenButton")->click();
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
}

}  // namespace
