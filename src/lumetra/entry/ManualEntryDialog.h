#pragma once
// The manual entry dialog (TForm5): adds, changes and deletes daily yields in DailyYieldList,
// saving DATEN.DAT after every change. It is also where the date picker's "Kalender" goes.
#include "ManualEntry.h"
#include "ui/FixedWindow.h"

class QLineEdit;
class QPushButton;

namespace lumetra {

namespace ui {
class LineListView;
}

class ManualEntryDialog : public ui::FixedWindow {
    Q_OBJECT
public:
    // Fills DailyYieldList from DATEN.DAT (creation step at start-up).
    explicit ManualEntryDialog(AppContext& context, QWidget* parent = nullptr);

    // The main window's "Manuelle Datenerfassung": refill from the file when it exists, show.
    void openFromMainWindow();
    // The date picker's "Kalender" result goes into the date field.
    void acceptDate(const std::string& dateText);

    ManualEntry& logic() { return logic_; }
    ui::LineListView& list() { return *list_; }

    // Handlers, public for tests.
    void pickerButtonClick();
    void newButtonClick();
    void addButtonClick();
    void changeButtonClick();
    void deleteButtonClick();
    void okButtonClick();
    void listViewClick(int row);
    void listViewDblClick(int row);

signals:
    // "...": the date picker, its purpose set to "Kalender".
    void datePickerRequested();
    // "OK": the main window evaluates with its current selection. A failure is reported where
    // it is handled and sets `failed`; the dialog then stays open.
    void evaluationRequested(bool& failed);

private:
    void FormCreate();
    EntryFields fields() const;
    void showFields(const EntryFields& now, const EntryFields& before);
    template <typename Action>
    void runOnFields(Action&& action, bool listChanges);
    void showState();

    AppContext& context_;
    ManualEntry logic_;
    QLineEdit* dateEdit_;
    QLineEdit* energyEdit_;
    ui::LineListView* list_;
    QPushButton* newButton_;
    QPushButton* addButton_;
    QPushButton* changeButton_;
    QPushButton* deleteButton_;
    QPushButton* okButton_;
};

}  // namespace lumetra
