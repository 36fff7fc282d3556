#pragma once
// LUMETRA.INI: the load at start-up and the save on "OK". Both work on the settings
// dialog's fields through SettingsForm, so they run without widgets in tests.
#include <functional>
#include <string>
#include <vector>

#include "data/AppContext.h"
#include "data/LocationTable.h"

namespace lumetra {

// The text fields, in the order "OK" writes their keys; the data source comes last, after the
// switches, and only once it is set.
enum class SettingsField {
    Kwp,
    Euro,
    Fl,
    Standort,
    Prognose,
    Co2,
    Backup,
    Mail,
    SmaDir,
    SmaPar,
    Archiv,
    Upload,
    Data,
    Quelle
};
enum class SettingsSwitch { AutoLoad, Bak, Display };

inline constexpr const char* kSettingsFileName = "LUMETRA.INI";
inline constexpr const char* kSettingsSection = "SET";

const char* settingsKey(SettingsField field);
const char* settingsKey(SettingsSwitch sw);

// The settings dialog's fields as the load and save see them. Setting the location field
// from here never starts a take-over; checking AutoLoad switches the upload timer;
// replacing the location names keeps the location field's text.
class SettingsForm {
public:
    virtual ~SettingsForm() = default;
    virtual std::string text(SettingsField field) const = 0;
    virtual void setText(SettingsField field, const std::string& text) = 0;
    virtual bool checked(SettingsSwitch sw) const = 0;
    virtual void setChecked(SettingsSwitch sw, bool on) = 0;
    virtual void setLocationNames(LocationNames names) = 0;
};

// The settings file of the working directory (an existing one is found whatever its case).
Path settingsFilePath(const Directories& dirs);

// What the load and the save change outside the form and the context: the main window's
// chart and reference caption, and its evaluation. Any of them may be left empty.
struct SettingsEffects {
    std::function<void(bool show)> chartShowsInactive;  // DISPLAY taken over
    std::function<void(const std::string& text)> referenceCaption;
    std::function<void()> evaluate;  // with the current selection
};

// Both stop at a value that does not convert; what ran before stays done.
void loadSettings(SettingsForm& form, AppContext& context, const SettingsEffects& effects = {});
// Ends with the new evaluation; closing the dialog is the caller's.
void saveSettings(SettingsForm& form, AppContext& context, const SettingsEffects& effects = {});

}  // namespace lumetra
