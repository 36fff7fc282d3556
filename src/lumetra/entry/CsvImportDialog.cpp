/*
 * Builds the import window and routes its buttons to a CsvImport working on the program's shared
 * yield file. The two list views show logic_'s left and right lists directly, so each handler
 * changes a list through logic_ and then refreshes the view it touched. Taking rows runs in a
 * fixed order: screen the rows, ask about too-large energies, build a TakeRule, take, then report
 * what screening changed. Large files are read on a worker thread while a local event loop keeps
 * painting. Saving asks about dropped days before writing, then hides the window and rereads the
 * yields for the other windows.
 */
#include "CsvImportDialog.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QScrollBar>
#include <exception>
#include <filesystem>
#include <thread>

#include "CsvExport.h"
#include "ManualEntry.h"
#include "base/Cp1252.h"
#include "ui/Dialogs.h"
#include "ui/LineListView.h"
#include "ui/WindowKit.h"

namespace lumetra {
// logic_ is given context.yieldFile, so DATEN.DAT is read and written through the same YieldFile
// as the rest of the program; context_ is declared before logic_ and so is set first.
CsvImportDialog::CsvImportDialog(AppContext& context, QWidget* parent)
    : FixedWindow(ui::WindowSetup{"TForm6", "Lumetra - Import CSV", QSize(545, 305)}.withDesktopFont(),
                  parent),
      context_(context),
      logic_(context.yieldFile) {
    struct Label {
        const char* text;
        QPoint at;
    };
    const Label labels[] = {{"Importdaten", {11, 9}},    {"Datum", {11, 33}},  {"Energie", {113, 33}},
                            {"Originaldaten", {363, 9}}, {"Datum", {363, 33}}, {"Energie", {465, 33}}};
    for (const Label& l : labels) ui::placeLabel(this, QString(), l.text, QRect(l.at, QSize(0, 0)));
    importList_ = new ui::LineListView(this, logic_.importLines(), {100, 70}, "importList",
                                       QRect(8, 48, 175, 217), QRect(188, 48, 17, 217));
    // The right view gives its first field, the id, width 0; the labels above name only Datum and
    // Energie.
    originalList_ = new ui::LineListView(this, logic_.originalLines(), {0, 100, 70}, "originalList",
                                         QRect(360, 46, 175, 219), QRect(339, 46, 17, 219));

    using D = CsvImportDialog;
    // Each entry gives an object name, a caption, a geometry, a handler and, where present, a hint
    // text.
    ui::placeButtons<D>(
        this, this,
        {
            {"complementButton", "Ergänzen", QRect(216, 8, 113, 33), &D::complementButtonClick,
             "Neue Tage übernehmen, vorhandene behalten"},
            {"importButton", "CSV importieren", QRect(216, 48, 113, 33), &D::importButtonClick},
            {"takeAllButton", ">>", QRect(216, 88, 113, 33), &D::takeAllButtonClick, "Alle Daten übernehmen"},
            {"takeOneButton", ">", QRect(216, 128, 113, 33), &D::takeOneButtonClick, "Selektiv einfügen"},
            {"exportButton", "Exportieren", QRect(216, 176, 113, 33), &D::exportButtonClick,
             "Originaldaten als CSV-Datei speichern"},
            {"cancelButton", "Abbruch", QRect(216, 224, 113, 33), &D::cancelButtonClick},
            {"saveButton", "Speichern", QRect(216, 264, 113, 33), &D::saveButtonClick, "Daten übernehmen"},
            {"clearImportButton", "Liste löschen", QRect(8, 272, 81, 25), &D::clearImportButtonClick},
            {"deleteImportRowButton", "Zeile löschen", QRect(94, 272, 89, 25),
             &D::deleteImportRowButtonClick},
            {"clearOriginalButton", "Liste löschen", QRect(360, 272, 81, 25), &D::clearOriginalButtonClick},
            {"deleteOriginalRowButton", "Zeile löschen", QRect(446, 272, 89, 25),
             &D::deleteOriginalRowButtonClick},
        });
}

void CsvImportDialog::openFromMainWindow() {
    // The second step refreshes the right view and raises the window after the load step; when the
    // file is absent, the right list keeps its lines.
    ui::thenAlways([&] { logic_.fillOriginalsIfExists(context_.dirs.data); },
                   [&] {
                       originalList_->refresh();
                       ui::bringToFront(this);
                   });
}

void CsvImportDialog::importButtonClick() {
    // Linux file names are case-sensitive; the filter takes both spellings.
    const QStringList chosen =
        ui::Dialogs::openFileNames(this, "CSV importieren", QString(), "CSV-Datei (*.CSV *.csv)");
    // A cancelled file dialog leaves the left list untouched.
    if (chosen.isEmpty()) return;
    std::vector<Path> paths;
    for (const QString& path : chosen) paths.push_back(pathFromQt(path));
    // takeRows may raise the message about days without yield after it has replaced the list; the
    // second step then refreshes the view and scrolls it to the top.
    ui::thenAlways([&] { logic_.takeRows(readBesideWindow(paths)); },
                   [&] {
                       importList_->refresh();
                       importList_->scrollBar()->setValue(0);
                   });
}

// Files of millions of rows take seconds: they are read on a thread of its own while the
// windows keep painting; clicks and keys wait until it is done. Files that read in a blink
// are read right here, with nothing else run in between.
CsvRows CsvImportDialog::readBesideWindow(const std::vector<Path>& paths) {
    // 16 << 20 is 16,777,216 bytes, the total from which reading moves to its own thread; a file
    // whose size cannot be read counts as 0.
    constexpr std::uintmax_t kBesideFrom = std::uintmax_t{16} << 20;
    std::uintmax_t bytes = 0;
    for (const Path& path : paths) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error) bytes += size;
    }
    if (bytes < kBesideFrom) return CsvImport::readCsvFiles(paths);
    CsvRows rows;
    std::exception_ptr failure;
    QEventLoop waiting;
    // Every exception is caught inside the thread, because one escaping a std::thread ends the
    // program; it is carried out through failure. quit is queued to the loop's thread, so exec()
    // still receives it when the reader finishes before exec() starts.
    std::thread reader([&] {
        try {
            rows = CsvImport::readCsvFiles(paths);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // ExcludeUserInputEvents lets painting go on while clicks and keys wait.
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // Joining before rows and failure are read makes the thread's writes visible here.
    reader.join();
    // The error surfaces on the calling thread, just as with the direct read above.
    if (failure) std::rethrow_exception(failure);
    return rows;
}

// Before rows go to the right list: rows that are no yield stay out, a value the plant
// cannot make in a day only after the user said so.
TakeRule CsvImportDialog::screened(const std::vector<int>& rows, Screening& screening) {
    const std::string kwp = context_.settings.kwp;
    screening = logic_.screen(rows, kwp);
    TakeRule rule;
    rule.pointsAsCommas = screening.pointsAsCommas;
    rule.leftOut.insert(screening.refused.begin(), screening.refused.end());
    // The user is asked only when there are too-large rows. Answering no adds them to leftOut
    // beside the refused ones; answering yes takes them as they are.
    if (!screening.tooLarge.empty() &&
        !ui::Dialogs::question(this, windowTitle(),
                               fromCp1252(tooLargeQuestion(logic_.importLines(), screening, kwp))))
        rule.leftOut.insert(screening.tooLarge.begin(), screening.tooLarge.end());
    return rule;
}

void CsvImportDialog::tellScreening(const Screening& screening) {
    const std::string text = screeningMessage(logic_.importLines(), screening);
    if (!text.empty()) ui::Dialogs::information(this, windowTitle(), fromCp1252(text));
}

void CsvImportDialog::takeAllButtonClick() {
    Screening screening;
    const TakeRule rule = screened(logic_.allLeftRows(), screening);
    // Screening and the question come before the take, so a declined value never reaches the right
    // list; the report follows the take.
    ui::thenAlways([&] { logic_.takeAll(rule); }, [&] { originalList_->refresh(); });
    tellScreening(screening);
}

void CsvImportDialog::complementButtonClick() {
    Screening screening;
    const TakeRule rule = screened(logic_.allLeftRows(), screening);
    std::vector<DifferingDay> differing;
    // differing is filled inside the first step and shown after the screening report.
    ui::thenAlways([&] { differing = logic_.complement(rule); }, [&] { originalList_->refresh(); });
    tellScreening(screening);
    if (!differing.empty())
        ui::Dialogs::information(this, windowTitle(), fromCp1252(differingDaysMessage(differing)));
}

void CsvImportDialog::takeOneButtonClick() {
    const int row = importList_->selectedRow();
    // Checked here as well, because screening reads the row's energy before takeSelected could
    // reject the index.
    if (row < 0 || row >= logic_.importLines().count()) return;
    Screening screening;
    const TakeRule rule = screened({row}, screening);
    ui::thenAlways([&] { logic_.takeSelected(row, rule); }, [&] { originalList_->refresh(); });
    tellScreening(screening);
}

void CsvImportDialog::exportButtonClick() {
    QString path =
        ui::Dialogs::saveFileName(this, "CSV exportieren", qtPath(context_.dirs.data), "CSV-Datei (*.csv)");
    if (path.isEmpty()) return;
    // "ertrag" becomes "ertrag.csv"; "ertrag." also has an empty suffix and becomes "ertrag.csv",
    // not "ertrag..csv".
    if (QFileInfo(path).suffix().isEmpty()) path += path.endsWith(u'.') ? "csv" : ".csv";
    // A failed write throws from saveCsvExport; an export never changes the right list.
    saveCsvExport(pathFromQt(path), logic_.originalLines());
}

void CsvImportDialog::cancelButtonClick() { hide(); }

void CsvImportDialog::saveButtonClick() {
    // Missing days are found by comparing with the file on disk before it is overwritten.
    const MissingDays missing = logic_.missingDays(context_.dirs.data);
    if (missing.count > 0 &&
        !ui::Dialogs::question(this, windowTitle(), fromCp1252(missingDaysQuestion(missing))))
        return;  // both lists stay as they are
    // Any dropped day makes the save keep the replaced file as a version.
    logic_.save(context_.dirs.data, missing.count > 0);
    hide();
    // The context's yields are read back from the file just written before yieldsReplaced tells
    // the other windows.
    refillYields(context_, [this] { emit yieldsReplaced(); });
}

void CsvImportDialog::clearImportButtonClick() {
    logic_.importLines().clear();
    importList_->refresh();
}

void CsvImportDialog::deleteImportRowButtonClick() {
    removeRowIfAny(logic_.importLines(), importList_->selectedRow());
    importList_->refresh();
}

void CsvImportDialog::clearOriginalButtonClick() {
    logic_.originalLines().clear();
    originalList_->refresh();
}

void CsvImportDialog::deleteOriginalRowButtonClick() {
    removeRowIfAny(logic_.originalLines(), originalList_->selectedRow());
    originalList_->refresh();
}

}  // namespace lumetra
