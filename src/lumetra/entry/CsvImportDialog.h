#pragma once
// The CSV import dialog (TForm6): the file's lines on the left, the day lines of DATEN.DAT
// on the right; days move left to right and "Speichern" writes the right list.
#include "CsvImport.h"
#include "data/AppContext.h"
#include "ui/FixedWindow.h"

namespace lumetra {

namespace ui {
class LineListView;
}

class CsvImportDialog : public ui::FixedWindow {
    Q_OBJECT
public:
    explicit CsvImportDialog(AppContext& context, QWidget* parent = nullptr);

    // The main window's "Import CSV": the right list from DATEN.DAT when it exists, then show.
    void openFromMainWindow();

    CsvImport& logic() { return logic_; }

    // Handlers, public for tests.
    void complementButtonClick();  // "Ergänzen"
    void importButtonClick();
    void takeAllButtonClick();
    void takeOneButtonClick();
    void exportButtonClick();  // the right list as a spreadsheet file
    void cancelButtonClick();
    void saveButtonClick();
    void clearImportButtonClick();
    void deleteImportRowButtonClick();
    void clearOriginalButtonClick();
    void deleteOriginalRowButtonClick();

signals:
    // "Speichern" replaced DATEN.DAT and the yields were read again: the windows follow.
    void yieldsReplaced();

private:
    CsvRows readBesideWindow(const std::vector<Path>& paths);
    TakeRule screened(const std::vector<int>& rows, Screening& screening);
    void tellScreening(const Screening& screening);

    AppContext& context_;
    CsvImport logic_;
    ui::LineListView* importList_;
    ui::LineListView* originalList_;
};

}  // namespace lumetra
