/*
 * Binds the manual entry widgets to ManualEntry, which keeps the list logic, the button states and
 * the remembered row. The constructor lays out the fields, the list and the buttons, connects the
 * picker and list signals, and then runs FormCreate, which loads the file and puts today's date
 * into the date field. Each handler that can change the fields goes through runOnFields. That step
 * reads both fields, lets the logic edit a copy, and then writes back only the fields that differ.
 * It refreshes the list when rows may have changed and sets the Add, Change and Delete buttons
 * from the logic's state.
 */
#include "ManualEntryDialog.h"

#include <QLineEdit>

#include "PurposeDatePickerTarget.h"
#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "ui/LineListView.h"
#include "ui/WindowKit.h"

namespace lumetra {
ManualEntryDialog::ManualEntryDialog(AppContext& context, QWidget* parent)
    : FixedWindow({"TForm5", "Lumetra - Datenerfassung", QSize(300, 239)}, parent),
      context_(context),
      logic_(context) {
    ui::placeLabel(this, QString(), "Datum:", QRect(8, 11, 0, 0));
    // The mask's blank character is '_'. fields() turns unfilled places into spaces before the
    // text reaches the logic.
    dateEdit_ = ui::placeMaskedField(this, "dateEdit", QRect(104, 8, 73, 21), "99.99.9999;_");
    auto* pickerButton = ui::placeButton(this, "pickerButton", "...", QRect(184, 8, 33, 21));

    ui::placeLabel(this, QString(), "Erbrachte Energie:", QRect(8, 35, 0, 0));
    energyEdit_ = ui::placeNumberField(this, "energyEdit", QRect(104, 32, 73, 21), 12, true);
    energyEdit_->setText("0");
    ui::placeLabel(this, QString(), "kWh", QRect(180, 35, 0, 0));

    ui::placeLabel(this, QString(), "Datum", QRect(11, 65, 0, 0));
    ui::placeLabel(this, QString(), "Energie", QRect(113, 65, 0, 0));
    // The view shows context_.yields itself, so it must be refreshed after each change the logic
    // makes to that list.
    list_ = new ui::LineListView(this, context_.yields, {0, 100, 70}, "listView", QRect(8, 80, 175, 153),
                                 QRect(187, 80, 17, 153));

    using D = ManualEntryDialog;
    // Each entry gives the object name, the caption, the position, the click handler and the
    // member that keeps the button. showState depends on addButton_, changeButton_ and
    // deleteButton_ being set here.
    ui::placeButtons<D>(
        this, this,
        {
            {"newButton", "Neu", QRect(216, 80, 75, 25), &D::newButtonClick, "", &D::newButton_},
            {"addButton", "Hinzufügen", QRect(216, 112, 75, 25), &D::addButtonClick, "", &D::addButton_},
            {"changeButton", "Ändern", QRect(216, 144, 75, 25), &D::changeButtonClick, "", &D::changeButton_},
            {"deleteButton", "Löschen", QRect(216, 176, 75, 25), &D::deleteButtonClick, "",
             &D::deleteButton_},
            {"okButton", "OK", QRect(216, 208, 75, 25), &D::okButtonClick, "", &D::okButton_},
        });

    ui::connectGuarded(pickerButton, &QPushButton::clicked, this, &ManualEntryDialog::pickerButtonClick);
    ui::connectGuarded(list_, &ui::LineListView::rowClicked, this, &ManualEntryDialog::listViewClick);
    ui::connectGuarded(list_, &ui::LineListView::rowDoubleClicked, this,
                       &ManualEntryDialog::listViewDblClick);

    // Runs last because it uses dateEdit_, list_ and the buttons, which all exist only from this
    // point.
    FormCreate();
}

void ManualEntryDialog::FormCreate() {
    guarded([&] { logic_.fillFromFileIfExists(); });
    // The date field starts at today. The logic works in Windows-1252, so the text is converted
    // into a QString here.
    dateEdit_->setText(fromCp1252(formatDate(Clock::today())));
    list_->refresh();
    showState();
}

void ManualEntryDialog::openFromMainWindow() {
    // The list is refreshed and the window raised in the second step, after the refill from the
    // file.
    ui::thenAlways([&] { logic_.fillFromFileIfExists(); },
                   [&] {
                       list_->refresh();
                       ui::bringToFront(this);
                   });
}

void ManualEntryDialog::acceptDate(const std::string& dateText) { dateEdit_->setText(fromCp1252(dateText)); }

EntryFields ManualEntryDialog::fields() const {
    // Unfilled mask places stay blanks, so a half-typed date keeps its positions and fails
    // the conversion instead of being stored as "1.04.2008".
    EntryFields f{toCp1252(dateEdit_->displayText().replace(QLatin1Char('_'), QLatin1Char(' '))),
                  toCp1252(energyEdit_->text())};
    // A field made only of dots and blanks becomes empty, so the logic sees no date at all. For
    // example, the untouched mask "__.__.____" turns into "  .  .    " and then into "".
    if (f.date.find_first_not_of(". ") == std::string::npos) f.date.clear();
    return f;
}

void ManualEntryDialog::showFields(const EntryFields& now, const EntryFields& before) {
    // Only touch what changed: re-setting a half-typed masked text would move its digits.
    if (now.date != before.date) dateEdit_->setText(fromCp1252(now.date));
    if (now.energy != before.energy) energyEdit_->setText(fromCp1252(now.energy));
}

template <typename Action>
void ManualEntryDialog::runOnFields(Action&& action, bool listChanges) {
    // before stays as it was read, so showFields can compare against it. The action edits only the
    // copy now.
    const EntryFields before = fields();
    EntryFields now = before;
    ui::thenAlways([&] { action(now); },
                   [&] {
                       showFields(now, before);
                       // New and a double click only fill the fields, so they pass false and skip
                       // the list refresh.
                       if (listChanges) list_->refresh();
                       showState();
                   });
}

void ManualEntryDialog::showState() {
    const EntryButtons& b = logic_.buttons();
    addButton_->setEnabled(b.add);
    changeButton_->setEnabled(b.change);
    deleteButton_->setEnabled(b.remove);
}

void ManualEntryDialog::pickerButtonClick() {
    // The purpose is set before the signal, so PurposeDatePickerTarget sends the confirmed date to
    // this dialog's acceptDate.
    context_.datePickerPurpose = kPurposeCalendar;
    emit datePickerRequested();
}

void ManualEntryDialog::newButtonClick() {
    runOnFields([&](EntryFields& f) { logic_.neu(f); }, false);
}

void ManualEntryDialog::addButtonClick() {
    runOnFields([&](EntryFields& f) { logic_.add(f); }, true);
}

void ManualEntryDialog::changeButtonClick() {
    runOnFields([&](EntryFields& f) { logic_.change(f); }, true);
}

void ManualEntryDialog::deleteButtonClick() {
    // The row is read before the logic runs. A negative row removes nothing, but the list is still
    // saved.
    const int row = list_->selectedRow();
    runOnFields([&](EntryFields&) { logic_.remove(row); }, true);
}

void ManualEntryDialog::okButtonClick() {
    // The receiver sets failed through the reference. If no receiver is connected, it stays false
    // and the dialog hides.
    bool failed = false;
    emit evaluationRequested(failed);
    if (failed) return;
    hide();
}

void ManualEntryDialog::listViewClick(int row) {
    // A single click changes only the remembered row and the button states, not the fields, so
    // runOnFields is not used.
    logic_.rowClicked(row);
    showState();
}

void ManualEntryDialog::listViewDblClick(int row) {
    runOnFields([&](EntryFields& f) { logic_.rowDoubleClicked(row, f); }, false);
}

}  // namespace lumetra
