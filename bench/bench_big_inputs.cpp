// Huge inputs that once froze the windows: each case makes its input in a scratch directory,
// then times the window's work on it once per iteration and reports the peak memory it took
// (the label's "peak N MB": the rise of the process's peak resident size over what it held
// before). A label, not counters: the CSV output wants the same counters in every benchmark.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "datepicker/DatePickerDialog.h"
#include "entry/CsvImportDialog.h"
#include "mainwindow/LumetraApp.h"
#include "reporting/PrintPreviewWindow.h"
#include "sbfspot/SbfspotDayFiles.h"
#include "settings/LocationEditor.h"
#include "settings/SettingsDialog.h"
#include "ui/Dialogs.h"

using namespace lumetra;

namespace {

long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key) {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

// Peak resident size from now on: the kernel starts the peak afresh at the current size.
class PeakMemory {
public:
    PeakMemory() {
        malloc_trim(0);  // what earlier cases freed would otherwise hide what this one takes
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = statusKb("VmRSS:");
    }
    double megabytes() const { return static_cast<double>(statusKb("VmHWM:") - start_) / 1024.0; }

private:
    long start_;
};

void writeFile(const QString& path, const std::string& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

void label(benchmark::State& state, double peakMegabytes, const std::string& more = {}) {
    state.SetLabel("peak " + std::to_string(static_cast<long>(peakMegabytes + 0.5)) + " MB" +
                   (more.empty() ? "" : " " + more));
}

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Runs `work` once per iteration; the highest rise of peak memory over the runs. `work`
// keeps its windows in its own scope, so each run ends with them gone.
template <typename Work>
double peakOfRuns(benchmark::State& state, Work work) {
    double peak = 0;
    for (auto _ : state) {
        PeakMemory memory;
        work();
        peak = std::max(peak, memory.megabytes());
    }
    return peak;
}

// A plant kept in `dir`, its data in DATA.
AppContext plantIn(const QTemporaryDir& dir) {
    AppContext context;
    context.dirs = {dir.path().toStdString(), dir.filePath("DATA").toStdString(), dir.path().toStdString(),
                    dir.path().toStdString()};
    return context;
}

// Start-up on a DATEN.DAT whose energy field is `MB` megabytes, with the error box it brings.
void BM_BigEnergyFieldStartup(benchmark::State& state) {
    QTemporaryDir dir;
    std::string daten = "20240101;01.01.2024;12,5\r\n20240102;02.01.2024;";
    daten.append(static_cast<std::size_t>(state.range(0)) << 20, '7');
    daten += "x\r\n";
    writeFile(dir.filePath("DATA/DATEN.DAT"), daten);
    const QString home = QDir::currentPath();
    QDir::setCurrent(dir.path());
    ui::Dialogs::setTestMode(true);
    const double peak = peakOfRuns(state, [&] {
        ui::Dialogs::shownMessages().clear();
        LumetraApp app;
        app.start();
        settle();
        // What the error dialog would lay out.
        for (const ui::ShownMessage& shown : ui::Dialogs::shownMessages()) {
            QMessageBox box(QMessageBox::Critical, shown.caption, shown.text, QMessageBox::Ok);
            benchmark::DoNotOptimize(box.sizeHint());
        }
    });
    label(state, peak, std::to_string(ui::Dialogs::shownMessages().size()) + " messages");
    ui::Dialogs::setTestMode(false);
    QDir::setCurrent(home);
}

// The CSV import of a file whose one line holds a field of `MB` megabytes, shown and painted.
void BM_BigCsvLineImport(benchmark::State& state) {
    QTemporaryDir dir;
    std::string csv = "01.04.2008;";
    csv.append(static_cast<std::size_t>(state.range(0)) << 20, '5');
    csv += "\r\n02.04.2008;7\r\n";
    writeFile(dir.filePath("big.csv"), csv);
    AppContext context = plantIn(dir);
    ui::Dialogs::setTestMode(true);
    RecordingReporter reporter;
    const double peak = peakOfRuns(state, [&] {
        CsvImportDialog dialog(context);
        ui::Dialogs::setNextFileName(dir.filePath("big.csv"));
        dialog.importButtonClick();
        for (int paint = 0; paint < 5; ++paint) benchmark::DoNotOptimize(dialog.grab());
    });
    ui::Dialogs::setTestMode(false);
    label(state, peak);
}

// Opening a statistics file of `MB` megabytes of text in the print preview.
void BM_BigReportOpen(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string line =
        "   Erbrachte Energie am Tag: 12,5 kWh, vermiedene Emission 8,3 kg, Ertrag 5,84 Euro,"
        " und so weiter bis zum Zeilenende\r\n";
    std::string text;
    const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
    text.reserve(size + line.size());
    while (text.size() < size) text += line;
    writeFile(dir.filePath("big.PVS"), text);
    AppContext context;
    context.dirs.data = dir.path().toStdString();
    ui::Dialogs::setTestMode(true);
    RecordingReporter reporter;
    int pages = 0;
    const double peak = peakOfRuns(state, [&] {
        PrintPreviewWindow preview(context);
        ui::Dialogs::setNextFileName(dir.filePath("big.PVS"));
        preview.openClick();
        preview.show();
        settle();
        benchmark::DoNotOptimize(preview.grab());
        pages = preview.pageCount();
    });
    ui::Dialogs::setTestMode(false);
    label(state, peak, std::to_string(pages) + " pages");
}

// The location editor on a GLOBAL.DAT of `rows` rows, created and painted.
void BM_BigLocationTable(benchmark::State& state) {
    QTemporaryDir dir;
    std::string table;
    for (int row = 0; row < state.range(0); ++row)
        table +=
            "Ort " + std::to_string(row) + ";1,9;3,6;7,2;10,9;14,2;14,9;14,6;12,4;8,7;5,6;2,4;1,6;890\r\n";
    writeFile(dir.filePath("DATA/GLOBAL.DAT"), table);
    AppContext context = plantIn(dir);
    ui::Dialogs::setTestMode(true);
    RecordingReporter reporter;
    const double peak = peakOfRuns(state, [&] {
        SettingsDialog settings(context);
        settings.load();
        LocationEditor editor(context, settings);
        benchmark::DoNotOptimize(editor.grab());
    });
    ui::Dialogs::setTestMode(false);
    label(state, peak);
}

// The date picker on a JAHRE.DAT of `rows` lines.
void BM_BigYearList(benchmark::State& state) {
    QTemporaryDir dir;
    std::string years;
    for (int row = 0; row < state.range(0); ++row) years += std::to_string(1900 + row % 125) + "\r\n";
    writeFile(dir.filePath("JAHRE.DAT"), years);
    RecordingReporter reporter;
    const double peak = peakOfRuns(state, [&] {
        DatePickerDialog picker(dir.path().toStdString(), nullptr);
        benchmark::DoNotOptimize(picker.grab());
    });
    label(state, peak);
}

// The location editor's "PVGIS..." on an answer of `MB` megabytes: PVGIS's hourly series beside
// the monthly figures. "held" is what the process still holds once the editor is gone.
void BM_BigPvgisFile(benchmark::State& state) {
    QTemporaryDir dir;
    std::string json = R"({"inputs": {"location": {"latitude": 48.137, "longitude": 11.575},
  "pv_module": {"peak_power": 4.5}},
 "outputs": {"monthly": {"fixed": [)";
    for (int m = 1; m <= 12; ++m)
        json += (m > 1 ? "," : "") + std::string(R"({"month": )") + std::to_string(m) + R"(, "H(i)_m": )" +
                std::to_string(40 + 10 * m) + ".5}";
    json += R"(]}, "totals": {"fixed": {"E_y": 5123.45}},
  "hourly": [)";
    const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
    json.reserve(size + 256);
    for (long hour = 0; json.size() < size; ++hour)
        json +=
            std::string(hour ? ",\n" : "") + R"({"time": "2005)" + std::to_string(1010000 + hour % 10000) +
            R"j(:0010", "P": 1234.56, "G(i)": 456.78, "H_sun": 35.2, "T2m": -2.86, "WS10m": 1.52, "Int": 0.0})j";
    json += "]}}\n";
    writeFile(dir.filePath("DATA/answer.json"), json);
    std::string().swap(json);
    AppContext context = plantIn(dir);
    ui::Dialogs::setTestMode(true);
    RecordingReporter reporter;
    malloc_trim(0);
    const long before = statusKb("VmRSS:");
    const double peak = peakOfRuns(state, [&] {
        SettingsDialog settings(context);
        settings.load();
        LocationEditor editor(context, settings);
        ui::Dialogs::setNextFileName(dir.filePath("DATA/answer.json"));
        editor.PvgisClick();
        benchmark::DoNotOptimize(editor.grab());
    });
    const double held = static_cast<double>(statusKb("VmRSS:") - before) / 1024.0;
    ui::Dialogs::setTestMode(false);
    label(state, peak, "held " + std::to_string(static_cast<long>(held + 0.5)) + " MB");
}

}  // namespace

BENCHMARK(BM_BigEnergyFieldStartup)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BigCsvLineImport)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BigReportOpen)->Arg(65)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BigLocationTable)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BigYearList)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BigPvgisFile)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// Logger files of 100 MB: SBFspot's day file made into a day file, its month file read into
// the CSV import's left list, shown.
namespace {

std::string sbfspotHead(const std::string& columns) {
    return "sep=;\nVersion CSV1|Tool SBFspotV3.9.7 (Linux)|Linebreaks LF|Delimiter semicolon|"
           "Decimalpoint comma|Precision 3\n\n;SN: 1;SN: 1\n;T;T\n;1;1\n;Total "
           "yield;Power\n;Counter;Analog\n" +
           columns + "\n";
}

std::string sbfspotBytes(std::string bytes, std::size_t size, const std::function<std::string(long)>& line) {
    bytes.reserve(size + 64);
    for (long n = 0; bytes.size() < size; ++n) bytes += line(n);
    return bytes;
}

void BM_BigSbfspotDayFile(benchmark::State& state) {
    QTemporaryDir dir;
    const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
    writeFile(dir.filePath("Plant-20240715.csv"),
              sbfspotBytes(sbfspotHead("dd/MM/yyyy HH:mm:ss;kWh;kW"), size, [](long n) {
                  char line[64];
                  const long s = n % 86400;
                  std::snprintf(line, sizeof line, "15/07/2024 %02ld:%02ld:%02ld;%ld,%03ld;%ld,%03ld\n",
                                s / 3600, s / 60 % 60, s % 60, 41234 + n / 1000, n % 1000, n % 7, n % 1000);
                  return std::string(line);
              }));
    const Path source = dir.filePath("Plant-20240715.csv").toStdString();
    const Path target = dir.filePath("24071500.suo").toStdString();
    const double peak = peakOfRuns(state, [&] {
        std::filesystem::remove(target);
        sbfspot::writeDayFileIfStale(source, target, Date{2024, 7, 15});
    });
    label(state, peak);
}

void BM_BigSbfspotMonthImport(benchmark::State& state) {
    QTemporaryDir dir;
    const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
    writeFile(dir.filePath("Plant-202406.csv"),
              sbfspotBytes(sbfspotHead("dd/MM/yyyy;kWh;kWh"), size, [](long n) {
                  char line[64];
                  std::snprintf(line, sizeof line, "%02ld/06/2024;%ld,%03ld;%ld,%03ld\n", n % 30 + 1,
                                41234 + n / 1000, n % 1000, n % 50, n % 1000);
                  return std::string(line);
              }));
    AppContext context = plantIn(dir);
    ui::Dialogs::setTestMode(true);
    RecordingReporter reporter;
    int rows = 0;
    malloc_trim(0);
    const long before = statusKb("VmRSS:");
    const double peak = peakOfRuns(state, [&] {
        CsvImportDialog dialog(context);
        ui::Dialogs::setNextFileName(dir.filePath("Plant-202406.csv"));
        dialog.importButtonClick();
        for (int paint = 0; paint < 5; ++paint) benchmark::DoNotOptimize(dialog.grab());
        rows = dialog.logic().importLines().count();
    });
    // What the process still holds once the window is gone, without a trim of our own.
    const double held = static_cast<double>(statusKb("VmRSS:") - before) / 1024.0;
    ui::Dialogs::setTestMode(false);
    label(state, peak,
          std::to_string(rows) + " rows held " + std::to_string(static_cast<long>(held + 0.5)) + " MB");
}

}  // namespace

BENCHMARK(BM_BigSbfspotDayFile)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BigSbfspotMonthImport)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
