#pragma once
// The settings dialog (TForm2): LUMETRA.INI's fields, the location choice, the folder
// choosers, backup, restore and upload with the upload timer. Created once at start-up, then
// loads the settings. Its fields are the values in use for other windows: it writes them into
// the context's settings values whenever one changes.
#include <QTimer>
#include <array>
#include <optional>

#include "data/AppContext.h"
#include "data/SettingsFile.h"
#include "ui/FixedWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace lumetra {

class LocationEditor;

class SettingsDialog : public ui::FixedWindow, public SettingsForm {
    Q_OBJECT
public:
    explicit SettingsDialog(AppContext& context, QWidget* parent = nullptr);

    // LUMETRA.INI into the fields (the creation step's second half, once the dialog is wired).
    void load();

    // The editor registers itself when it is created after this dialog.
    void setLocationEditor(LocationEditor* editor) { editor_ = editor; }

    Path pathOf(SettingsField field) const;

    // SettingsForm
    std::string text(SettingsField field) const override;
    void setText(SettingsField field, const std::string& text) override;
    bool checked(SettingsSwitch sw) const override;
    void setChecked(SettingsSwitch sw, bool on) override;
    void setLocationNames(LocationNames names) override;

    void OKButtonClick();
    void AbbruchButtonClick();
    void SichernButtonClick();
    void RuecksichernButtonClick();
    void UploadButtonClick();
    void StandorteButtonClick();
    void ComboBox1Change();
    void AutoUploadClick(bool on);
    void Timer1Timer();
    void chooseDataSource();

signals:
    // After "OK" has stored the settings.
    void saved();
    // The main window: its chart takes over DISPLAY; its reference caption tells what failed.
    void chartShowsInactive(bool show);
    void referenceCaptionChanged(const std::string& text);
    // The main window evaluates with its current selection. A failure is reported where it is
    // handled and sets `failed`: "OK" then leaves the dialog open, as after any failed step.
    void evaluationRequested(bool& failed);
    // DATEN.DAT was restored and read again: the windows that show the yields follow.
    void yieldsReplaced();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // the window's close button cancels

private:
    // What "Abbruch" puts back: the dialog as it was shown, and the directories in use then.
    struct Shown {
        std::array<QString, 14> edits;
        std::array<bool, 3> boxes{};
        QString pacMax;
        QString location;
        Directories dirs;
    };
    void restoreShown();
    void publishValues();
    SettingsEffects effects(bool* evaluationFailed = nullptr);

    void buildPlantFields();
    void buildDirectoryFields();
    void buildDataSourceField();
    void buildButtons();
    QLineEdit* addDirectoryField(SettingsField field, const char* name, const QString& label,
                                 const QString& browseTitle, int top);
    void chooseDirectory(SettingsField field, const QString& title);

    AppContext& context_;
    LocationEditor* editor_ = nullptr;
    std::array<QLineEdit*, 14> edits_{};  // by SettingsField; none for Standort
    std::array<QCheckBox*, 3> boxes_{};   // by SettingsSwitch
    QLineEdit* pacMaxField_ = nullptr;
    QComboBox* locationField_ = nullptr;
    bool settingLocationQuietly_ = false;
    QTimer timer1_;
    std::optional<Shown> shown_;
};

}  // namespace lumetra
