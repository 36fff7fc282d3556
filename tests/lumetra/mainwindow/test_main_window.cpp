/*
 * Tests MainWindow on its own, with a bare AppContext, today fixed at 20 May 2024 and a
 * StatisticsDialog wired to its signals as the program wires them. SetUp's MonatClick runs the
 * first month evaluation. The tests then add yield lines straight into context.yields and drive
 * navigation, view, reference and pointer handlers. They check captions, chart columns, the
 * positions of the reference panels and the figures sent to the statistics dialog. markFigures and
 * evaluated tell whether a handler evaluated again: one figure is overwritten with "-", and a
 * rewrite shows a new evaluation.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "base/Errors.h"
#include "mainwindow/MainWindow.h"
#include "reporting/StatisticsDialog.h"
#include "support/Controls.h"
#include "support/QtApp.h"
#include "support/Screenshot.h"
#include "ui/Dialogs.h"
#include "ui/WindowKit.h"

using namespace lumetra;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        // In test mode, dialogs record what they would show instead of blocking.
        ui::Dialogs::setTestMode(true);
        Clock::setToday({2024, 5, 20});
        window = std::make_unique<MainWindow>(context);
        // The window is its parent, so window.reset() deletes it too.
        statistics = new StatisticsDialog(window.get());
        // As the program wires them.
        QObject::connect(window.get(), &MainWindow::figureSet, statistics, &StatisticsDialog::setFigure);
        QObject::connect(window.get(), &MainWindow::statisticsRequested, statistics,
                         [this] { ui::bringToFront(statistics); });
        QObject::connect(window.get(), &MainWindow::statisticsWithdrawn, statistics, &QWidget::hide);
        // The first evaluation; from here on the tests expect today's month to be shown.
        window->MonatClick();
    }
    void TearDown() override {
        window.reset();
        Clock::reset();
    }

    template <typename T = QLabel>
    T* find(const char* name) const {
        return test::control<T>(window.get(), name);
    }
    QString text(const char* name) const { return find(name)->text(); }
    int top(const char* name) const { return find<QWidget>(name)->y(); }
    void click(const char* name) { find<QPushButton>(name)->click(); }
    // Turns 'DD.MM.YYYY' into the YYYYMMDD id, e.g. '05.04.2024' with '3,5' becomes
    // '20240405;05.04.2024;3,5'.
    void add(const std::string& date, const std::string& energy) {
        context.yields.appendLine(date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2) + ";" + date +
                                  ";" + energy);
    }
    // Marks a figure so that a following evaluation shows itself by rewriting it.
    void markFigures() { statistics->setFigure(Figure::YearEnergyAverage, "-"); }
    // Label17 receives the YearEnergyAverage figure. Any value other than the '-' mark means an
    // evaluation has run since markFigures.
    bool evaluated() const { return statistics->labelText("Label17") != "-"; }

    RecordingReporter reporter;
    AppContext context;
    std::unique_ptr<MainWindow> window;
    StatisticsDialog* statistics = nullptr;
};

TEST_F(MainWindowTest, StartsOnTodaysMonthWithTheLineAt1000PerKwp) {
    EXPECT_EQ(window->objectName(), "TForm1");
    EXPECT_EQ(window->windowTitle(), "Lumetra +");
    EXPECT_EQ(window->size(), QSize(689, 450));
    EXPECT_EQ(text("Label1"), "20.05.2024");
    EXPECT_EQ(context.evaluation.selectedDateText, "20.05.2024");
    EXPECT_EQ(text("Label14"), "Mai");
    EXPECT_EQ(text("Label21"), "2024");
    // Panel2 is the reference line, 150 units above the baseline at 315 for 1000 kWh/kWp. Panels 3
    // to 14 sit at y 1000, below the 450-high window, until the year view.
    EXPECT_EQ(top("Panel2"), 315 - 150);
    for (int p = 3; p <= 14; ++p) EXPECT_EQ(top(qPrintable(QString("Panel%1").arg(p))), 1000);
    EXPECT_EQ(window->chart()->Columns(), 31);
    EXPECT_EQ(window->chart()->BarWidth(), 20);
    EXPECT_TRUE(find<QPushButton>("StatistikButton")->isEnabled());
    EXPECT_TRUE(find("Label15")->isVisibleTo(window.get()));
    EXPECT_TRUE(find("Label28")->isVisibleTo(window.get()));
    EXPECT_FALSE(find("Label2")->isVisibleTo(window.get()));
    EXPECT_EQ(context.dirs.data, context.dirs.working / "DATA");
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(MainWindowTest, NavigationClampsAndEvaluatesEveryTime) {
    struct Case {
        int month, year;
        void (MainWindow::*action)();
        int wantMonth, wantYear;
        const char* caption;
    };
    // Buttons 9 and 1 step the month and clamp at January and December without changing the year.
    // Buttons 2 and 3 step the year within 1970 to 2100. A press at a limit still evaluates.
    const Case cases[] = {
        {1, 2024, &MainWindow::LedBitmapButton9Click, 1, 2024, "Januar"},
        {3, 2024, &MainWindow::LedBitmapButton9Click, 2, 2024, "Februar"},
        {12, 2024, &MainWindow::LedBitmapButton1Click, 12, 2024, "Dezember"},
        {2, 2024, &MainWindow::LedBitmapButton1Click, 3, 2024, "März"},
        {5, 1970, &MainWindow::LedBitmapButton2Click, 5, 1970, "Mai"},
        {5, 1971, &MainWindow::LedBitmapButton2Click, 5, 1970, "Mai"},
        {5, 2100, &MainWindow::LedBitmapButton3Click, 5, 2100, "Mai"},
        {5, 2099, &MainWindow::LedBitmapButton3Click, 5, 2100, "Mai"},
    };
    for (const auto& c : cases) {
        context.evaluation.selectedMonth = static_cast<std::uint16_t>(c.month);
        context.evaluation.selectedYear = static_cast<std::uint16_t>(c.year);
        markFigures();
        (window.get()->*c.action)();
        EXPECT_EQ(context.evaluation.selectedMonth, c.wantMonth);
        EXPECT_EQ(context.evaluation.selectedYear, c.wantYear);
        EXPECT_TRUE(evaluated());
        // Month names go through CP1252 and back, so März compares correctly.
        EXPECT_EQ(text("Label14"), fromCp1252(cp1252FromUtf8(c.caption)));
        EXPECT_EQ(text("Label21"), QString::number(c.wantYear));
    }
    // February 2024 has 29 columns; the chart follows.
    context.evaluation.selectedMonth = 3;
    context.evaluation.selectedYear = 2024;
    window->LedBitmapButton9Click();
    // Stepping back from March lands on February 2024, which has 29 columns in a leap year.
    EXPECT_EQ(window->chart()->Columns(), 29);
}

TEST_F(MainWindowTest, ArrowButtonsAreWired) {
    // Emitting clicked reaches the same handlers: the month goes from 5 to 4 and the year from
    // 2024 to 2025.
    emit find<TLedBitmapButton>("LedBitmapButton9")->clicked();
    EXPECT_EQ(context.evaluation.selectedMonth, 4);
    emit find<TLedBitmapButton>("LedBitmapButton3")->clicked();
    EXPECT_EQ(context.evaluation.selectedYear, 2025);
}

TEST_F(MainWindowTest, YearViewAndBackToTodaysMonth) {
    statistics->show();
    click("JahrButton");
    EXPECT_EQ(context.evaluation.viewMode, ViewMode::Jahr);
    EXPECT_EQ(window->chart()->Columns(), 12);
    EXPECT_EQ(window->chart()->BarWidth(), 53);
    EXPECT_FALSE(find<QPushButton>("StatistikButton")->isEnabled());
    // The year view withdraws the statistics dialog and disables its button.
    EXPECT_FALSE(statistics->isVisible());
    EXPECT_FALSE(find("Label15")->isVisibleTo(window.get()));
    EXPECT_FALSE(find("Label28")->isVisibleTo(window.get()));
    EXPECT_TRUE(find("Label2")->isVisibleTo(window.get()));
    // In the year view the line moves off screen, and Panels 3 to 14 mark each month's reference
    // instead.
    EXPECT_EQ(top("Panel2"), 1000);
    // 0.833 % of 1000 kWh/kWp: 8 units above the baseline.
    EXPECT_EQ(top("Panel3"), 315 - 8);

    // Month arrows do nothing here; year arrows move the year view.
    markFigures();
    window->LedBitmapButton9Click();
    window->LedBitmapButton1Click();
    EXPECT_FALSE(evaluated());
    // The month arrows leave the month at 5 and do not evaluate.
    EXPECT_EQ(context.evaluation.selectedMonth, 5);
    window->LedBitmapButton2Click();
    window->LedBitmapButton2Click();
    EXPECT_TRUE(evaluated());
    // Two year-back presses take 2024 to 2022.
    EXPECT_EQ(text("Label21"), "2022");
    EXPECT_EQ(window->chart()->Columns(), 12);

    Clock::setToday({2024, 7, 1});
    // MonatButton returns to today's month, now July, whatever year was shown.
    click("MonatButton");
    EXPECT_EQ(context.evaluation.selectedMonth, 7);
    EXPECT_EQ(context.evaluation.selectedYear, 2024);
    EXPECT_EQ(window->chart()->Columns(), 31);
    EXPECT_EQ(window->chart()->BarWidth(), 20);
    EXPECT_TRUE(find<QPushButton>("StatistikButton")->isEnabled());
    EXPECT_EQ(top("Panel3"), 1000);
    // 165 = 315 − 150, the 1000 kWh/kWp line again.
    EXPECT_EQ(top("Panel2"), 165);
}

TEST_F(MainWindowTest, ReferenceButtons) {
    context.evaluation.forecastYield = 900;
    context.evaluation.averageYield = 1000;
    struct Case {
        const char* button;
        const char* caption;
        QColor colour;
        int lineTop;
    };
    // Expected line tops: 150 × 900 / 1000 = 135 units for the forecast, and 150 both for the
    // average of 1000 and for the fixed 1000.
    const Case cases[] = {
        {"sBitBtn2", "Prognostizierte Tageswerte kWh/kWp", QColor(0, 128, 0), 315 - 135},
        {"sBitBtn3", "Durchschntttliche Tageswerte kWh/kWp lt. Durchschnittstabelle", QColor(255, 255, 0),
         315 - 150},
        {"sBitBtn1", "Tageswerte bei 1000 kWh/kWp lt. Durchschnittstabelle", QColor(255, 0, 0), 315 - 150},
    };
    for (const auto& c : cases) {
        markFigures();
        find<QToolButton>(c.button)->click();
        EXPECT_TRUE(evaluated());
        EXPECT_EQ(text("Label22"), c.caption);
        EXPECT_EQ(find("Label22")->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(find<QWidget>("Panel2")->palette().color(QPalette::Window), c.colour) << c.button;
        EXPECT_GE(top("Panel2"), c.lineTop);
        EXPECT_LE(top("Panel2"), c.lineTop + 1);  // a quotient just below a whole number
        // The three buttons form one group, so only the one pressed is checked.
        for (const char* other : {"sBitBtn1", "sBitBtn2", "sBitBtn3"})
            EXPECT_EQ(find<QToolButton>(other)->isChecked(), std::string(other) == c.button);
    }
    // The reference survives a view change; a settings message stays until a button is pressed.
    find<QToolButton>("sBitBtn2")->click();
    click("JahrButton");
    click("MonatButton");
    EXPECT_EQ(context.evaluation.referenceMode, ReferenceMode::Prognose);
    // A caption set from outside, as the settings set it for a backup failure, survives a view
    // click.
    window->setReferenceCaption("Backupverzeichnis kann nicht erstellt werden");
    click("MonatButton");
    EXPECT_EQ(text("Label22"), "Backupverzeichnis kann nicht erstellt werden");
}

TEST_F(MainWindowTest, DayValueUnderThePointer) {
    add("05.04.2024", "3,5");
    add("30.04.2024", "12,25");
    window->LedBitmapButton9Click();  // April: 30 days
    struct Case {
        int x;
        const char* text;
    };
    // Day d's bar covers x from 4 + 21 × (d − 1) to 24 + 21 × (d − 1), so 88 and 108 both fall on
    // 5 April. Days without a yield and points outside April's 30 bars show 0,00.
    const Case cases[] = {
        {0, "0,00 kWh"},
        {4 + 21 * 4, "3,5 kWh"},
        {24 + 21 * 4, "3,5 kWh"},
        {25 + 21 * 4, "0,00 kWh"},
        {4 + 21 * 29, "12,25 kWh"},
        {4 + 21 * 30 + 3, "0,00 kWh"},  // right of the month's last bar
        {659, "0,00 kWh"},              // beyond the 31st column
        {-40, "0,00 kWh"},
    };
    for (const auto& c : cases) {
        window->LedSpectrum1MouseMove(c.x);
        EXPECT_EQ(text("Label15"), c.text) << c.x;
    }
    // The chart's pointerMoved signal reaches the same handler.
    emit window->chart()->pointerMoved(4 + 21 * 4, 100);
    EXPECT_EQ(text("Label15"), "3,5 kWh");

    click("JahrButton");
    // In the year view the pointer leaves the day value unchanged.
    window->LedSpectrum1MouseMove(0);
    EXPECT_EQ(text("Label15"), "3,5 kWh");
}

TEST_F(MainWindowTest, BadLineIsReportedAndTheWindowGoesOn) {
    add("01.05.2024", "2");
    // An unreadable energy in the middle of May.
    context.yields.appendLine("20240502;02.05.2024;viel");
    add("03.05.2024", "2");
    click("MonatButton");
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(reporter.errors[0], cp1252FromUtf8("'viel' ist kein gültiger Gleitkommawert."));
    // Day 1 is shown but day 3 after the bad line is not: the evaluation stops at the error and
    // reports it once.
    EXPECT_GT(window->chart()->Items(0).Value(), 0);
    EXPECT_EQ(window->chart()->Items(2).Value(), 0);
    EXPECT_TRUE(find<QPushButton>("StatistikButton")->isEnabled());

    click("JahrButton");
    // The year view meets the same line and reports it again.
    EXPECT_EQ(reporter.errors.size(), 2u);
    EXPECT_FALSE(find<QPushButton>("StatistikButton")->isEnabled());

    // Index 1 is the bad line. Without it there is no further error, and the month totals 2 + 2 =
    // 4.00.
    context.yields.remove(1);
    click("MonatButton");
    EXPECT_EQ(reporter.errors.size(), 2u);
    EXPECT_EQ(statistics->labelText("Label4"), "    4.00 kWh");
}

TEST_F(MainWindowTest, OpeningOtherWindows) {
    int picker = 0, settings = 0, dayValues = 0, entry = 0, import = 0;
    QObject::connect(window.get(), &MainWindow::datePickerRequested, [&] { ++picker; });
    QObject::connect(window.get(), &MainWindow::settingsRequested, [&] { ++settings; });
    QObject::connect(window.get(), &MainWindow::dayValuesRequested, [&] { ++dayValues; });
    QObject::connect(window.get(), &MainWindow::manualEntryRequested, [&] { ++entry; });
    QObject::connect(window.get(), &MainWindow::csvImportRequested, [&] { ++import; });
    find<QToolButton>("sBitBtn4")->click();
    click("EinstellungenButton");
    click("TageswerteButton");
    click("ManuelleDatenerfassungButton");
    click("ImportCsvButton");
    // A sum of 5 and a product of 1 allow only a count of one for each, so every button emits its
    // signal exactly once.
    EXPECT_EQ(picker + settings + dayValues + entry + import, 5);
    EXPECT_EQ(picker * settings * dayValues * entry * import, 1);
    EXPECT_EQ(context.datePickerPurpose, "Tagesdatum");

    click("StatistikButton");
    EXPECT_TRUE(statistics->isVisible());
    // The main window was never shown in this fixture; the statistics dialog opens on its own.
    EXPECT_FALSE(window->isVisible());  // modeless: the main window is not involved
    test::click(statistics, "OkButton");
    EXPECT_FALSE(statistics->isVisible());
}

TEST_F(MainWindowTest, PickedDateInAnotherMonthShowsItsYield) {
    add("24.12.2023", "7,5");
    // A date in December 2023 while May 2024 stays shown. The statistics show that day's yield and
    // date, and the month caption does not change.
    window->setSelectedDateText("24.12.2023");
    window->WeiterBerechnung();
    EXPECT_EQ(text("Label1"), "24.12.2023");
    EXPECT_EQ(text("Label14"), "Mai");
    EXPECT_EQ(statistics->labelText("Label11"), "    7.50 kWh");
    EXPECT_EQ(statistics->labelText("Label22"), "am: 24.12.2023");
}

TEST_F(MainWindowTest, CloseRunsTheHandlerAndStaysOpenWhenItFails) {
    int closed = 0;
    QObject::connect(window.get(), &MainWindow::closed, [&] { ++closed; });
    window->show();
    // A throwing handler is reported; the window stays open and closed is not emitted.
    window->setCloseHandler([]() -> bool { throw LumetraError("Datei x kann nicht erstellt werden"); });
    click("ProgrammendeButton");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(reporter.errors.size(), 1u);
    window->setCloseHandler([] { return false; });
    click("ProgrammendeButton");
    EXPECT_TRUE(window->isVisible());
    // Only a handler that returns true hides the window, and closed is then emitted once.
    window->setCloseHandler([] { return true; });
    click("ProgrammendeButton");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed, 1);
}

}  // namespace

// A first start (no yields, no location) says what to do first; something to show ends it.
TEST_F(MainWindowTest, HintLineShowsTheFirstStepsUntilThereIsSomethingToShow) {
    auto* hint = find("hintLine");
    // A narrow label in the title area, so longer texts are cut and kept whole in the tooltip.
    EXPECT_EQ(hint->geometry(), QRect(240, 8, 196, 16));
    EXPECT_TRUE(hint->isVisibleTo(window.get()));
    const QString full = hint->toolTip();  // cut in the line, whole in the hint
    EXPECT_TRUE(full.contains("Einstellungen") && full.contains("Standort")) << full.toStdString();
    EXPECT_NE(hint->text(), full);
    test::saveScreenshot(*window, "main-window-first-start.png");

    add("20.05.2024", "4");
    // With a yield for today, the first-start hint is cleared, both text and tooltip.
    window->WeiterBerechnung();
    EXPECT_FALSE(hint->isVisibleTo(window.get()));
    EXPECT_EQ(hint->text(), "");
    EXPECT_EQ(hint->toolTip(), "");

    // Another report stays until it is replaced; a short one is whole and has no hint.
    window->setHintLine("Datenquelle: 3 Tage übernommen");
    window->WeiterBerechnung();
    // A report set through setHintLine is not cleared by an evaluation. It fits, so it gets no
    // tooltip.
    EXPECT_EQ(hint->text(), "Datenquelle: 3 Tage übernommen");
    EXPECT_EQ(hint->toolTip(), "");
    // An empty text hides the line.
    window->setHintLine(QString());
    EXPECT_FALSE(hint->isVisibleTo(window.get()));
}

TEST_F(MainWindowTest, HintLineStaysEmptyWithALocation) {
    // A location average alone ends the first-start hint, even with no yields.
    context.evaluation.averageYield = 950;
    window->WeiterBerechnung();
    EXPECT_FALSE(find("hintLine")->isVisibleTo(window.get()));
}
