/*
 * Builds every window of the desktop program around one shared context, in a fixed order, and
 * wires them so that windows reach one another only through signals connected here. Each creation
 * step runs inside guarded: when a constructor throws, the failure is reported, that pointer stays
 * null and start-up goes on with the next step. The main window owns the secondary windows, while
 * the context, the reporter and the date target live in this object and must outlive them. Days
 * from the data source are taken in at start, after the settings are saved and on a five-minute
 * timer, but never while the manual entry or the CSV import is open.
 */
#include "LumetraApp.h"

#include <QApplication>
#include <QScreen>

#include "about/AboutBox.h"
#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/German.h"
#include "comparison/YearComparisonWindow.h"
#include "datepicker/DatePickerDialog.h"
#include "daycurve/DayCurveWindow.h"
#include "entry/CsvImportDialog.h"
#include "entry/ManualEntryDialog.h"
#include "entry/PurposeDatePickerTarget.h"
#include "mainwindow/MainWindow.h"
#include "reporting/BuildReport.h"
#include "reporting/PrintPreviewWindow.h"
#include "reporting/StatisticsDialog.h"
#include "settings/FileTransfer.h"
#include "settings/LocationEditor.h"
#include "settings/SettingsDialog.h"
#include "ui/LineListView.h"
#include "ui/SecondStart.h"
#include "ui/WindowKit.h"
#include "watch/YieldWatchWindow.h"

namespace lumetra {
// The lock is taken on the directory main entered just before, so two instances in the same
// working directory exclude each other.
LumetraApp::LumetraApp() : lock_(currentDirectory(), ProgramLock::kLumetra, "Lumetra") {}

LumetraApp::~LumetraApp() {
    // The windows refer to the context and the date target; they go first.
    main_.reset();
    // The current reporter is cleared only if it is still this one, so a reporter set elsewhere in
    // the meantime stays in place.
    if (&ErrorReporter::current() == &reporter_) ErrorReporter::setCurrent(nullptr);
}

bool LumetraApp::start() {
    QApplication::setApplicationName(kTitle);
    // Made current before the lock is taken, so that a refused lock is already reported through
    // this object's message boxes.
    ErrorReporter::setCurrent(&reporter_);
    // Returns before any window exists; main then ends with exit code 1.
    if (!ui::takeProgramLock(lock_, reporter_)) return false;

    guarded([&] {
        main_ = std::make_unique<MainWindow>(context_);
        reporter_.setOwner(main_.get());
    });
    // Every later window is owned by the main window, so none of them is made without it.
    if (!main_) return true;
    QWidget* owner = main_.get();

    guarded([&] { settings_ = new SettingsDialog(context_, owner); });
    if (settings_) {
        connectSettings();  // before the load, which already tells the main window's chart
        settings_->load();
    }
    // Needs the settings dialog it edits, so it is only made when that dialog exists.
    guarded([&] {
        if (settings_) locations_ = new LocationEditor(context_, *settings_, owner);
    });
    guarded([&] { about_ = new AboutBox("Lumetra+", owner); });
    guarded([&] { manualEntry_ = new ManualEntryDialog(context_, owner); });
    guarded([&] {
        // The first callback puts the picked date into the main window and evaluates again; the
        // second passes it to the manual entry, if that exists.
        pickedDate_ = std::make_unique<PurposeDatePickerTarget>(
            context_,
            [this](const std::string& dateText) {
                main_->setSelectedDateText(dateText);
                main_->WeiterBerechnung();
            },
            [this](const std::string& dateText) {
                if (manualEntry_) manualEntry_->acceptDate(dateText);
            });
        // In the same guarded step as its target, so there is no date picker without a target to
        // receive its date.
        datePicker_ = new DatePickerDialog(context_.dirs.data, pickedDate_.get(), owner);
    });
    guarded([&] { csvImport_ = new CsvImportDialog(context_, owner); });
    guarded([&] {
        statistics_ = new StatisticsDialog(owner);
        // Connected before the first evaluation, so the figures that MonatClick computes already
        // reach the statistics window.
        connectStatistics();
        main_->MonatClick();  // the first evaluation
    });
    guarded([&] {
        preview_ = new PrintPreviewWindow(context_, owner);
        // The chart's parent widget is looked up only when the preview asks for it, not at this
        // point.
        preview_->setChartSource([this]() -> QWidget* { return main_->chart()->parentWidget(); });
    });
    guarded([&] { dayCurve_ = new DayCurveWindow(context_, owner); });
    guarded([&] { watch_ = new YieldWatchWindow(context_, owner); });
    guarded([&] { yearComparison_ = new YearComparisonWindow(context_, owner); });

    // Runs after every creation step, so it can test which windows exist and wire only those.
    connectWindows();
    // Without a primary screen the main window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        main_->move(screen->availableGeometry().center() - main_->rect().center());
    main_->show();
    checkYields();

    sourceTimer_.setInterval(kSourceIntervalMs);
    ui::connectGuarded(&sourceTimer_, &QTimer::timeout, main_.get(), [this] { takeInFromSource(); });
    sourceTimer_.start();
    // The first intake runs at once instead of waiting for the first timer tick.
    takeInFromSource();
    return true;
}

void LumetraApp::takeInFromSource() {
    // The manual entry loads DATEN.DAT; without it the yields in use are not the file's, and a
    // save would drop every stored day.
    if (!main_ || !manualEntry_) return;
    // Both edit DATEN.DAT by their own rows; new days wait until they are closed.
    if ((manualEntry_ && manualEntry_->isVisible()) || (csvImport_ && csvImport_->isVisible())) return;
    guarded([&] {
        // The outcome carries a hint for the main window and the number of days added.
        const SourceIntake::Outcome outcome = intake_.run(Clock::today());
        // The hint is shown even when nothing was added.
        if (!outcome.hint.empty()) main_->setHintLine(fromCp1252(outcome.hint));
        if (outcome.added == 0) return;
        // Only when days were added: the entry list is refreshed first, then the main window
        // evaluates again and the watch checks the new yields.
        if (manualEntry_) manualEntry_->list().refresh();
        main_->WeiterBerechnung();
        checkYields();
    });
}

// DATEN.DAT was replaced and read again: every view of the yields follows at once.
void LumetraApp::followReplacedYields() {
    // The entry list is refreshed from the replaced file before the watch and the main window use
    // the yields again.
    if (manualEntry_) manualEntry_->list().refresh();
    checkYields();
    main_->WeiterBerechnung();
}

// For windows that close only after the main window evaluated: a failure is reported here and
// keeps them open.
void LumetraApp::evaluateFor(bool& failed) {
    // If WeiterBerechnung throws, the reset to false is never reached and the caller still sees
    // true.
    failed = true;
    main_->WeiterBerechnung();
    failed = false;
}

void LumetraApp::checkYields() {
    // With no watch window there is nothing to check.
    if (!watch_) return;
    guarded([&] { watch_->check(); });
}

// "Druck": the report from the statistics window's labels and the month's day values.
void LumetraApp::printStatistics() {
    // Without a print preview "Druck" does nothing.
    if (!preview_) return;
    ReportInput input;
    // Every label named by reportLabelNames is copied from the statistics window as it is shown
    // now.
    for (const std::string& name : reportLabelNames()) input.labels[name] = statistics_->labelText(name);
    input.monthName = germanMonthName(context_.evaluation.selectedMonth);
    input.year = std::to_string(context_.evaluation.selectedYear);
    // Month name and year are set first; the rest of the report input comes from the shared
    // context.
    fillReportInputFromContext(input, context_);
    preview_->showReport(input);
}

void LumetraApp::connectSettings() {
    MainWindow* main = main_.get();
    ui::connectGuarded(settings_, &SettingsDialog::chartShowsInactive, main,
                       &MainWindow::setChartShowsInactive);
    ui::connectGuarded(settings_, &SettingsDialog::referenceCaptionChanged, main,
                       &MainWindow::setReferenceCaption);
    // The dialog hands in a flag that it reads after the signal returns; evaluateFor leaves it
    // true when the evaluation throws.
    ui::connectGuarded(settings_, &SettingsDialog::evaluationRequested, main,
                       [this](bool& failed) { evaluateFor(failed); });
    ui::connectGuarded(settings_, &SettingsDialog::yieldsReplaced, main, [this] { followReplacedYields(); });
    // After "OK" the source may have changed, so days are taken in at once instead of at the next
    // tick.
    ui::connectGuarded(settings_, &SettingsDialog::saved, main, [this] { takeInFromSource(); });
}

void LumetraApp::connectStatistics() {
    MainWindow* main = main_.get();
    // The main window's figures are forwarded to the statistics window's labels.
    ui::connectGuarded(main, &MainWindow::figureSet, statistics_, &StatisticsDialog::setFigure);
    ui::connectGuarded(main, &MainWindow::statisticsRequested, statistics_,
                       [this] { ui::bringToFront(statistics_); });
    // Emitted when the main window leaves the month view.
    ui::connectGuarded(main, &MainWindow::statisticsWithdrawn, statistics_, [this] { statistics_->hide(); });
    ui::connectGuarded(statistics_, &StatisticsDialog::printRequested, main, [this] { printStatistics(); });
}

void LumetraApp::connectWindows() {
    MainWindow* main = main_.get();
    ui::connectGuarded(main, &MainWindow::aboutRequested, main, [this] { ui::bringToFront(about_); });
    if (manualEntry_) {
        ui::connectGuarded(manualEntry_, &ManualEntryDialog::datePickerRequested, main,
                           [this] { ui::bringToFront(datePicker_); });
        ui::connectGuarded(manualEntry_, &ManualEntryDialog::evaluationRequested, main,
                           [this](bool& failed) { evaluateFor(failed); });
    }
    if (csvImport_)
        ui::connectGuarded(csvImport_, &CsvImportDialog::yieldsReplaced, main,
                           [this] { followReplacedYields(); });
    // A change of selection in the year comparison makes the main window evaluate again.
    if (yearComparison_)
        ui::connectGuarded(yearComparison_, &YearComparisonWindow::selectionChanged, main,
                           &MainWindow::WeiterBerechnung);
    ui::connectGuarded(main, &MainWindow::settingsRequested, main, [this] { ui::bringToFront(settings_); });
    ui::connectGuarded(main, &MainWindow::datePickerRequested, main,
                       [this] { ui::bringToFront(datePicker_); });
    ui::connectGuarded(main, &MainWindow::manualEntryRequested, main, [this] {
        if (manualEntry_) manualEntry_->openFromMainWindow();
    });
    ui::connectGuarded(main, &MainWindow::csvImportRequested, main, [this] {
        if (csvImport_) csvImport_->openFromMainWindow();
    });
    ui::connectGuarded(main, &MainWindow::dayValuesRequested, main, [this] {
        if (dayCurve_) dayCurve_->showDayValues();
    });
    ui::connectGuarded(main, &MainWindow::watchRequested, main, [this] { ui::bringToFront(watch_); });
    if (watch_) {
        ui::connectGuarded(watch_, &YieldWatchWindow::monthRequested, main,
                           [main](int year, int month) { main->showMonth(year, month); });
        ui::connectGuarded(watch_, &YieldWatchWindow::openCountChanged, main,
                           [main](int count) { main->setWatchCount(count); });
    }
    ui::connectGuarded(main, &MainWindow::yearComparisonRequested, main,
                       [this] { ui::bringToFront(yearComparison_); });
    // After each evaluation of the main window, the year comparison follows it.
    ui::connectGuarded(main, &MainWindow::evaluated, main, [this] {
        if (yearComparison_) yearComparison_->mainWindowEvaluated();
    });
    // Throws on failure; the close event's guard reports it and keeps the window open.
    main->setCloseHandler([this] {
        backupOnClose(context_);
        return true;
    });
    // closed is emitted only after the close event was accepted, so a refused close never quits
    // the application.
    QObject::connect(main, &MainWindow::closed, qApp, &QCoreApplication::quit);
}

}  // namespace lumetra
