/*
 * Builds a fixed-size window of number and text fields, three switch boxes, a location combo box
 * and folder choosers, and keeps the context's settings values in step with them: every text
 * change and each Display toggle runs publishValues. The fields are addressed by SettingsField and
 * SettingsSwitch through the edits_ and boxes_ arrays, which text, setText, checked and setChecked
 * read and write for the shared loadSettings and saveSettings routines. Each non-spontaneous
 * showing snapshots the visible state and the context's directories into shown_, and cancel or the
 * close button put that snapshot back. OK hides the window only when the evaluation that
 * saveSettings triggers reports no failure, and the upload timer follows the auto-upload box.
 */
#include "settings/SettingsDialog.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "base/Files.h"
#include "data/SettingsDefaults.h"
#include "settings/FileTransfer.h"
#include "settings/LocationEditor.h"
#include "ui/Dialogs.h"
#include "ui/WindowKit.h"

namespace lumetra {
namespace {

// Shared height of the number, text and combo fields, so the controls in one row line up.
constexpr int kFieldHeight = 21;

// The location box's list, read from the names as they are shown.
class LocationNameModel : public QAbstractListModel {
public:
    LocationNameModel(LocationNames names, QObject* parent)
        : QAbstractListModel(parent), names_(std::move(names)) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: only the invisible root has rows, so no name ever gets children.
        return parent.isValid() ? 0 : names_.count();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Rows past the end, and any role other than display or edit, give an empty QVariant, so
        // the box shows and edits the same text.
        if (!index.isValid() || index.row() >= names_.count() ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return fromCp1252(names_.line(index.row()));
    }

private:
    LocationNames names_;
};

// Each enumerator's value is its slot, so edits_ holds 14 slots and boxes_ holds 3, indexed by
// these values.
std::size_t index(SettingsField field) { return static_cast<std::size_t>(field); }
std::size_t index(SettingsSwitch sw) { return static_cast<std::size_t>(sw); }

QLabel* addLabel(QWidget* parent, const QString& text, int left, int top, int width = 0,
                 const ui::LabelLook& look = {}) {
    // Labels get an empty object name and a fixed height of 16 pixels.
    return ui::placeLabel(parent, QString(), text, QRect(left, top, width, 16), look);
}

// Right edge at `right`, for labels left of their field.
QLabel* addLabelBefore(QWidget* parent, const QString& text, int right, int top,
                       const ui::LabelLook& look = {}) {
    // Right alignment is forced onto the given look, so the text ends at `right`, just before its
    // field.
    return ui::placeLabelLeftOf(parent, QString(), text, right, top, 16, look.align(Qt::AlignRight));
}

QLineEdit* addNumberField(QWidget* parent, const char* name, int left, int top, int width, int maxLength,
                          bool decimal) {
    return ui::placeNumberField(parent, name, QRect(left, top, width, kFieldHeight), maxLength, decimal);
}

}  // namespace

// The build steps must come first, because they fill edits_, boxes_, pacMaxField_ and
// locationField_, which the connections and publishValues below dereference. Stored settings
// arrive later through load, so this first publish carries the defaults.
SettingsDialog::SettingsDialog(AppContext& context, QWidget* parent)
    : FixedWindow({"TForm2", "Lumetra - Einstellungen", QSize(658, 394)}, parent), context_(context) {
    timer1_.setParent(this);  // found by its name, like the controls
    timer1_.setObjectName("Timer1");
    // The timer runs only while the auto-upload box is on; AutoUploadClick starts and stops it.
    timer1_.setInterval(kUploadIntervalMs);
    ui::connectGuarded(&timer1_, &QTimer::timeout, this, &SettingsDialog::Timer1Timer);

    buildPlantFields();
    buildDirectoryFields();
    buildDataSourceField();
    buildButtons();

    // Slots without a field (Standort has none) stay null and are skipped.
    for (QLineEdit* edit : edits_)
        if (edit) ui::connectGuarded(edit, &QLineEdit::textChanged, this, &SettingsDialog::publishValues);
    // pacMaxField_ and the Display box are connected separately. Bak and the auto-upload box are
    // not published.
    ui::connectGuarded(pacMaxField_, &QLineEdit::textChanged, this, &SettingsDialog::publishValues);
    ui::connectGuarded(boxes_[index(SettingsSwitch::Display)], &QCheckBox::toggled, this,
                       &SettingsDialog::publishValues);
    // One publish, so other windows see the defaults before any field changes.
    publishValues();
}

void SettingsDialog::load() {
    // No flag is passed to effects(), so nothing records whether an evaluation requested during
    // loading failed.
    guarded([&] { loadSettings(*this, context_, effects()); });
}

// Other windows read these at the moment of use, so they follow every change of a field.
void SettingsDialog::publishValues() {
    // Exactly ten values are published. Data, Archiv and Backup reach context_.dirs only through
    // chooseDirectory, and Fl, Prognose and Standort are not written here.
    SettingsValues& v = context_.settings;
    v.kwp = text(SettingsField::Kwp);
    v.euro = text(SettingsField::Euro);
    v.co2 = text(SettingsField::Co2);
    v.mail = text(SettingsField::Mail);
    v.smaDir = pathOf(SettingsField::SmaDir);
    v.smaNumber = text(SettingsField::SmaPar);
    v.uploadDir = pathOf(SettingsField::Upload);
    // PAC max has its own field outside edits_, so it is read directly and converted to
    // Windows-1252 the way text() does.
    v.pacMax = toCp1252(pacMaxField_->text());
    v.showInactive = checked(SettingsSwitch::Display);
    v.dataSource = pathOf(SettingsField::Quelle);
}

SettingsEffects SettingsDialog::effects(bool* evaluationFailed) {
    // Three callbacks for loadSettings and saveSettings, each forwarded as one of this dialog's
    // signals.
    return {[this](bool show) { emit chartShowsInactive(show); },
            [this](const std::string& text) { emit referenceCaptionChanged(text); },
            [this, evaluationFailed] {
                // Starts false, so a receiver that leaves it untouched counts as success. It is
                // copied out only when the caller passed a flag, as OKButtonClick does.
                bool failed = false;
                emit evaluationRequested(failed);
                if (evaluationFailed) *evaluationFailed = failed;
            }};
}

void SettingsDialog::buildPlantFields() {
    addLabel(this, "KWp:", 16, 10);
    addLabel(this, "Euro/KWh", 16, 34);  // "KWh" as users know it
    addLabel(this, "Fläche (m²)", 16, 58);
    // Arguments are left, top, width, maximum length and decimal flag. For example, the KWp field
    // sits at x 80, y 8, is 41 wide and takes up to 5 characters.
    edits_[index(SettingsField::Kwp)] = addNumberField(this, "kwpField", 80, 8, 41, 5, true);
    edits_[index(SettingsField::Euro)] = addNumberField(this, "euroField", 80, 32, 41, 6, true);
    edits_[index(SettingsField::Fl)] = addNumberField(this, "areaField", 80, 56, 41, 7, true);

    addLabelBefore(this, "Ertragsprognose in kWh/kWp und Jahr:", 354, 10);
    addLabelBefore(this, "1 kWh entspricht", 354, 34);
    // markup() is used where the text carries <sub> tags.
    addLabelBefore(this, "PAC<sub>max</sub>", 354, 56, ui::LabelLook().markup());
    edits_[index(SettingsField::Prognose)] = addNumberField(this, "forecastField", 360, 8, 49, 7, false);
    edits_[index(SettingsField::Co2)] = addNumberField(this, "co2Field", 360, 32, 49, 6, true);
    pacMaxField_ = addNumberField(this, "pacMaxField", 360, 56, 49, 6, true);
    // Set to 20 instead of the 16 used for plain labels, because this text holds a subscript.
    addLabel(this, "kg CO<sub>2</sub>", 416, 32, 0, ui::LabelLook().markup())->setFixedHeight(20);
    addLabel(this, "W", 416, 58);

    boxes_[index(SettingsSwitch::Display)] =
        ui::placeCheckBox(this, "inactiveChartBox", "Inaktives Diagramm anzeigen", QRect(16, 88, 260, 17));
    boxes_[index(SettingsSwitch::Bak)] = ui::placeCheckBox(
        this, "autoBackupBox", "Automatische Datensicherung bei Programmende", QRect(16, 112, 320, 17));

    // The double blank is how users know the caption.
    addLabelBefore(this, "Durchschnittliche Globalstrahlung  (%) Monatsmittelwert", 649, 92);
    addLabelBefore(this, "Standort:", 402, 114);
    // The location box is editable by text: changes arrive through editTextChanged, not through a
    // selection.
    locationField_ = ui::placeComboBox(this, "locationField", QRect(408, 112, 193, kFieldHeight));
    // Code that sets the location raises settingLocationQuietly_ first, so only user edits reach
    // ComboBox1Change and take over a location.
    ui::connectGuarded(locationField_, &QComboBox::editTextChanged, this, [this] {
        if (!settingLocationQuietly_) ComboBox1Change();
    });
    auto* locations = ui::placeButton(this, "locationsButton", "...", QRect(608, 112, 41, 21),
                                      ui::ButtonLook().tip("Standorte bearbeiten"));
    ui::connectGuarded(locations, &QPushButton::clicked, this, &SettingsDialog::StandorteButtonClick);

    // These values are set before the constructor connects textChanged, so they do not publish one
    // by one; the constructor's single publishValues call does that.
    pacMaxField_->setText(defaults::kInitialPacMax);
    setText(SettingsField::Kwp, defaults::kInitialKwp);
    setText(SettingsField::Euro, defaults::kInitialEuro);
    setText(SettingsField::Fl, defaults::kInitialFl);
    setText(SettingsField::Prognose, defaults::kInitialPrognose);
    setText(SettingsField::Co2, defaults::kCo2Text);
    boxes_[index(SettingsSwitch::Display)]->setChecked(defaults::kInitialShowInactive);
    boxes_[index(SettingsSwitch::Bak)]->setChecked(defaults::kInitialAutoBackup);
}

QLineEdit* SettingsDialog::addDirectoryField(SettingsField field, const char* name, const QString& label,
                                             const QString& browseTitle, int top) {
    // The label sits 16 pixels above its field. The browse button is named after the field plus
    // "Button", e.g. "dataDirFieldButton".
    addLabel(this, label, 16, top - 16);
    QLineEdit* edit = ui::placeTextField(this, name, QRect(16, top, 265, kFieldHeight));
    edits_[index(field)] = edit;
    auto* browse = ui::placeButton(this, QString(name) + "Button", "...", QRect(288, top, 41, 21));
    // field and browseTitle are captured by value, so each button opens the chooser for its own
    // field.
    ui::connectGuarded(browse, &QPushButton::clicked, this,
                       [this, field, browseTitle] { chooseDirectory(field, browseTitle); });
    return edit;
}

void SettingsDialog::buildDirectoryFields() {
    ui::placeSeparator(this, QString(), QRect(8, 138, 642, 2));
    // Rows are 40 pixels apart: tops 160, 200, 240, 280 and 320.
    addDirectoryField(SettingsField::Data, "dataDirField", "Datenverzeichnis", "Datenverzeichnis wählen",
                      160);
    addDirectoryField(SettingsField::SmaDir, "smaDirField", "Verzeichnis SMA Online",
                      "Verzeichnis für SMA-Onlinedaten wählen", 200);
    addDirectoryField(SettingsField::Archiv, "archiveDirField", "Archivverzeichnis für Tageswerte",
                      "Verzeichnis für Tagesarchivdaten", 240);
    addDirectoryField(SettingsField::Backup, "backupDirField", "Verzeichnis für Datensicherung",
                      "Verzeichnis für Datensicherung wählen", 280);
    addDirectoryField(SettingsField::Upload, "uploadDirField", "Verzeichnis auf Webserver",
                      "Verzeichnis für Upload wählen", 320);
    // Data and Upload start from the context's data directory; SmaDir, Archiv and Backup are left
    // empty here.
    setText(SettingsField::Data, pathText(context_.dirs.data));
    setText(SettingsField::Upload, pathText(context_.dirs.data));

    // "{NN}" stands literally: the caption names the two digits to type.
    addLabelBefore(this, "SMA {NN}:", 396, 202);
    // A plain text field, right-aligned and 33 pixels wide, holding the SMA number.
    QLineEdit* smaNumber = ui::placeTextField(this, "smaNumberField", QRect(400, 200, 33, kFieldHeight));
    smaNumber->setText(defaults::kInitialSmaNumber);
    smaNumber->setAlignment(Qt::AlignRight);
    edits_[index(SettingsField::SmaPar)] = smaNumber;

    addLabel(this, "Mailempfänger für Statistik", 336, 264);
    edits_[index(SettingsField::Mail)] =
        ui::placeTextField(this, "mailField", QRect(336, 280, 265, kFieldHeight));
}

void SettingsDialog::buildDataSourceField() {
    addLabel(this, "Datenquelle (SBFspot-Datenbank oder CSV-Ordner)", 336, 146);
    edits_[index(SettingsField::Quelle)] =
        ui::placeTextField(this, "dataSourceField", QRect(336, 160, 264, kFieldHeight));
    auto* choose = ui::placeButton(this, "dataSourceButton", "...", QRect(608, 160, 41, 21),
                                   ui::ButtonLook().tip("Datenquelle wählen"));
    ui::connectGuarded(choose, &QPushButton::clicked, this, &SettingsDialog::chooseDataSource);
}

// A database is the usual source; who keeps CSV files cancels and gets the folder dialog.
void SettingsDialog::chooseDataSource() {
    // The file dialog's start folder depends on the current text. Empty text gives none, a folder
    // starts inside itself, and a file starts in its folder: "/srv/sbf/SBFspot.db" starts in
    // "/srv/sbf".
    const QString current = edits_[index(SettingsField::Quelle)]->text();
    const QFileInfo info(current);
    const QString start = current.isEmpty() ? QString() : info.isDir() ? current : info.absolutePath();
    QString chosen =
        ui::Dialogs::openFileName(this, "SBFspot-Datenbank wählen (für einen CSV-Ordner: Abbrechen)", start,
                                  "SBFspot-Datenbank (*.db *.sqlite);;Alle Dateien (*)");
    // An empty result from the file dialog, as after a cancel, falls through to the folder dialog.
    // Cancelling both leaves the field as it was.
    if (chosen.isEmpty()) chosen = ui::Dialogs::existingDirectory(this, "CSV-Ordner als Datenquelle wählen");
    // Setting the text fires textChanged, which publishes dataSource into the context.
    if (!chosen.isEmpty()) edits_[index(SettingsField::Quelle)]->setText(chosen);
}

void SettingsDialog::buildButtons() {
    auto* upload = ui::placeButton(this, "uploadButton", "Upload", QRect(336, 320, 79, 21));
    ui::connectGuarded(upload, &QPushButton::clicked, this, &SettingsDialog::UploadButtonClick);
    auto* autoUpload =
        ui::placeCheckBox(this, "autoUploadBox", "Automatischer Upload", QRect(418, 321, 200, 17));
    // Auto-upload is kept in boxes_ too, so showEvent captures it and restoreShown resets it.
    boxes_[index(SettingsSwitch::AutoLoad)] = autoUpload;
    ui::connectGuarded(autoUpload, &QCheckBox::toggled, this, &SettingsDialog::AutoUploadClick);

    ui::placeSeparator(this, QString(), QRect(8, 348, 642, 2));
    ui::placeButtons<SettingsDialog>(
        this, this,
        {
            {"okButton", "OK", QRect(16, 357, 75, 28), &SettingsDialog::OKButtonClick},
            {"cancelButton", "Abbruch", QRect(96, 357, 75, 28), &SettingsDialog::AbbruchButtonClick},
            {"backupButton", "Daten sichern", QRect(176, 357, 97, 28), &SettingsDialog::SichernButtonClick},
            {"restoreButton", "Daten rücksichern", QRect(280, 357, 113, 28),
             &SettingsDialog::RuecksichernButtonClick},
        });
}

std::string SettingsDialog::text(SettingsField field) const {
    // Standort has no slot in edits_, so its text comes from the combo box.
    if (field == SettingsField::Standort) return toCp1252(locationField_->currentText());
    return toCp1252(edits_[index(field)]->text());
}

// Paths are taken straight from the Qt text, without the Windows-1252 conversion.
Path SettingsDialog::pathOf(SettingsField field) const { return pathFromQt(edits_[index(field)]->text()); }

void SettingsDialog::setText(SettingsField field, const std::string& text) {
    if (field != SettingsField::Standort) {
        edits_[index(field)]->setText(fromCp1252(text));
        return;
    }
    // The quiet flag keeps this change made from code from running ComboBox1Change.
    settingLocationQuietly_ = true;
    locationField_->setEditText(fromCp1252(text));
    settingLocationQuietly_ = false;
}

bool SettingsDialog::checked(SettingsSwitch sw) const { return boxes_[index(sw)]->isChecked(); }

// setChecked emits toggled. Display then publishes, and AutoLoad starts or stops the upload timer.
void SettingsDialog::setChecked(SettingsSwitch sw, bool on) { boxes_[index(sw)]->setChecked(on); }

void SettingsDialog::setLocationNames(LocationNames names) {
    // The typed text is saved and written back around setModel, so the new list does not replace
    // it. The flag keeps both changes from taking over a location.
    settingLocationQuietly_ = true;
    const QString text = locationField_->currentText();
    locationField_->setModel(new LocationNameModel(std::move(names), locationField_));
    locationField_->setEditText(text);
    settingLocationQuietly_ = false;
}

void SettingsDialog::chooseDirectory(SettingsField field, const QString& title) {
    // A cancelled chooser returns an empty string and leaves both the field and the context
    // untouched.
    const QString chosen = ui::Dialogs::existingDirectory(this, title);
    if (chosen.isEmpty()) return;
    const Path path = pathFromQt(chosen);
    // setText fires publishValues, which is how SmaDir and Upload reach the context.
    edits_[index(field)]->setText(chosen);
    // These are held by the main window and take effect at once; "Abbruch" puts them back.
    if (field == SettingsField::Data)
        context_.dirs.data = path;
    else if (field == SettingsField::Archiv)
        context_.dirs.archive = path;
    else if (field == SettingsField::Backup)
        context_.dirs.backup = path;
}

void SettingsDialog::OKButtonClick() {
    // The effects callback sets this during saveSettings. After a failure the dialog stays open
    // with the values as typed.
    bool evaluationFailed = false;
    saveSettings(*this, context_, effects(&evaluationFailed));
    if (evaluationFailed) return;
    hide();
    emit saved();
}

void SettingsDialog::AbbruchButtonClick() {
    // Restoring first makes publishValues hand the old values back to the context before the
    // window hides.
    restoreShown();
    hide();
}

void SettingsDialog::showEvent(QShowEvent* event) {
    // A window brought back from the task bar is no new showing.
    if (!event->spontaneous()) {
        // Each showing snapshots every field, switch, the PAC max text, the location text and the
        // directories, for restoreShown to use.
        Shown now;
        // Null slots leave an empty QString in the snapshot.
        for (std::size_t i = 0; i < edits_.size(); ++i)
            if (edits_[i]) now.edits[i] = edits_[i]->text();
        for (std::size_t i = 0; i < boxes_.size(); ++i) now.boxes[i] = boxes_[i]->isChecked();
        now.pacMax = pacMaxField_->text();
        now.location = locationField_->currentText();
        now.dirs = context_.dirs;
        shown_ = std::move(now);
    }
    FixedWindow::showEvent(event);
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
    // The close button cancels: the restore runs guarded before the base class handles the event.
    guarded([&] { restoreShown(); });
    FixedWindow::closeEvent(event);
}

// Values typed and folders chosen since the dialog was shown must not be used after a cancel:
// other windows read the fields at the moment of use.
void SettingsDialog::restoreShown() {
    // Before the first showing there is nothing to put back.
    if (!shown_) return;
    const Shown was = *shown_;
    for (std::size_t i = 0; i < edits_.size(); ++i)
        if (edits_[i] && edits_[i]->text() != was.edits[i]) edits_[i]->setText(was.edits[i]);
    pacMaxField_->setText(was.pacMax);
    // Through the box, so the upload timer follows it back.
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(was.boxes[i]);
    // Exactly the three directories that chooseDirectory writes into context_.dirs are put back.
    context_.dirs.data = was.dirs.data;
    context_.dirs.archive = was.dirs.archive;
    context_.dirs.backup = was.dirs.backup;
    // The old location is set quietly and ComboBox1Change is then called once, so a location is
    // taken over only when the text really differs.
    if (locationField_->currentText() != was.location) {
        settingLocationQuietly_ = true;
        locationField_->setEditText(was.location);
        settingLocationQuietly_ = false;
        ComboBox1Change();
    }
}

void SettingsDialog::SichernButtonClick() { backupData(context_.dirs); }

void SettingsDialog::RuecksichernButtonClick() {
    // The lambda turns restoreData's completion callback into the yieldsReplaced signal.
    restoreData(context_, handlePendingEvents, [this] { emit yieldsReplaced(); });
}

// The manual upload and the timer tick do the same work from the published settings, so both use
// the values currently in the fields.
void SettingsDialog::UploadButtonClick() { uploadToday(context_.settings); }

void SettingsDialog::Timer1Timer() { uploadToday(context_.settings); }

void SettingsDialog::AutoUploadClick(bool on) {
    if (on)
        timer1_.start();
    else
        timer1_.stop();
}

void SettingsDialog::StandorteButtonClick() {
    // Without a registered editor the button does nothing.
    if (!editor_) return;
    // The table is reloaded first, so the combo list shows the current locations before the editor
    // comes to the front.
    editor_->reloadTable();
    setLocationNames(locationNames(editor_->table()));
    ui::bringToFront(editor_);
}

void SettingsDialog::ComboBox1Change() {
    // An empty table stands in when no editor is registered, so takeOverLocation always receives a
    // table reference.
    static const LocationTable kNoLocations;
    takeOverLocation(editor_ ? editor_->table() : kNoLocations, text(SettingsField::Standort),
                     context_.evaluation);
}

}  // namespace lumetra
