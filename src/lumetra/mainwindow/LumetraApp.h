#pragma once
// The desktop program's windows and their start-up order, in one place.
#include <QTimer>
#include <memory>

#include "base/ProgramLock.h"
#include "data/AppContext.h"
#include "source/SourceIntake.h"
#include "ui/MessageBoxReporter.h"

namespace lumetra {

class AboutBox;
class CsvImportDialog;
class DatePickerDialog;
class DayCurveWindow;
class LocationEditor;
class MainWindow;
class ManualEntryDialog;
class PrintPreviewWindow;
class PurposeDatePickerTarget;
class SettingsDialog;
class StatisticsDialog;
class YieldWatchWindow;
class YearComparisonWindow;

class LumetraApp {
public:
    static constexpr const char* kTitle = "Lumetra - Lumetrascope";

    LumetraApp();
    ~LumetraApp();

    // Takes the working directory's lock, then creates every window in the start-up order
    // and shows the main window. A failing creation step is reported and start-up goes on.
    // False when another Lumetra runs in this directory: that is reported, nothing is made.
    bool start();

    AppContext& context() { return context_; }
    MainWindow* mainWindow() const { return main_.get(); }
    // The secondary windows belong to the main window; null when their creation failed.
    SettingsDialog* settings() const { return settings_; }
    LocationEditor* locationEditor() const { return locations_; }
    AboutBox* about() const { return about_; }
    ManualEntryDialog* manualEntry() const { return manualEntry_; }
    DatePickerDialog* datePicker() const { return datePicker_; }
    CsvImportDialog* csvImport() const { return csvImport_; }
    StatisticsDialog* statistics() const { return statistics_; }
    PrintPreviewWindow* printPreview() const { return preview_; }
    DayCurveWindow* dayCurve() const { return dayCurve_; }
    YieldWatchWindow* yieldWatch() const { return watch_; }

    // The watchdog over the yields in use; at start and whenever the yields changed.
    void checkYields();
    YearComparisonWindow* yearComparison() const { return yearComparison_; }

    // Days from the data source: at start, after the settings' "OK" and on every tick.
    void takeInFromSource();
    const QTimer& sourceTimer() const { return sourceTimer_; }
    static constexpr int kSourceIntervalMs = 5 * 60 * 1000;

private:
    // Windows meet only here: each asks another through a signal wired below.
    void connectSettings();
    void connectStatistics();
    void connectWindows();
    void followReplacedYields();
    void evaluateFor(bool& failed);
    void printStatistics();

    ProgramLock lock_;
    AppContext context_;
    ui::MessageBoxReporter reporter_{kTitle};
    std::unique_ptr<PurposeDatePickerTarget> pickedDate_;
    std::unique_ptr<MainWindow> main_;
    SettingsDialog* settings_ = nullptr;
    LocationEditor* locations_ = nullptr;
    AboutBox* about_ = nullptr;
    ManualEntryDialog* manualEntry_ = nullptr;
    DatePickerDialog* datePicker_ = nullptr;
    CsvImportDialog* csvImport_ = nullptr;
    StatisticsDialog* statistics_ = nullptr;
    PrintPreviewWindow* preview_ = nullptr;
    DayCurveWindow* dayCurve_ = nullptr;
    YieldWatchWindow* watch_ = nullptr;
    YearComparisonWindow* yearComparison_ = nullptr;
    SourceIntake intake_{context_};
    QTimer sourceTimer_;
};

}  // namespace lumetra
