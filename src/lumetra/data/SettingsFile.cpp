/*
 * Maps the settings form to the settings section of the profile file in the working directory and
 * back. loadSettings fills the form from the file, falling back to a default for each key, then
 * derives the shared state from the form: forecast yield, CO2 factor, auto backup and the backup,
 * archive and data directories. saveSettings writes the form out and derives the same state. It
 * then tries to create the backup directory and asks for a new evaluation through the optional
 * SettingsEffects callbacks.
 */
#include "data/SettingsFile.h"

#include <array>

#include "base/Cp1252.h"
#include "base/Files.h"
#include "base/German.h"
#include "base/ProfileFile.h"
#include "data/SettingsDefaults.h"

namespace lumetra {
namespace {

// The thirteen fields that are read and written alike; Quelle is left out because both load and
// save handle it separately.
constexpr std::array kFields{SettingsField::Kwp,      SettingsField::Euro,     SettingsField::Fl,
                             SettingsField::Standort, SettingsField::Prognose, SettingsField::Co2,
                             SettingsField::Backup,   SettingsField::Mail,     SettingsField::SmaDir,
                             SettingsField::SmaPar,   SettingsField::Archiv,   SettingsField::Upload,
                             SettingsField::Data};
constexpr std::array kSwitches{SettingsSwitch::AutoLoad, SettingsSwitch::Bak, SettingsSwitch::Display};

// Number fields default to kMissingNumber and directories to DATA under the working directory;
// Standort, Backup, Mail and Quelle default to empty text.
std::string defaultText(SettingsField field, const Directories& dirs) {
    switch (field) {
        case SettingsField::Kwp:
        case SettingsField::Euro:
        case SettingsField::Fl:
        case SettingsField::Prognose:
            return defaults::kMissingNumber;
        case SettingsField::Co2:
            return defaults::kCo2Text;
        case SettingsField::SmaPar:
            return defaults::kMissingSmaNumber;
        case SettingsField::SmaDir:
        case SettingsField::Archiv:
        case SettingsField::Upload:
        case SettingsField::Data:
            return pathText(dirs.working / "DATA");
        case SettingsField::Standort:
        case SettingsField::Backup:
        case SettingsField::Mail:
        case SettingsField::Quelle:
            break;
    }
    return {};
}

const char* defaultSwitch(SettingsSwitch sw) {
    switch (sw) {
        case SettingsSwitch::AutoLoad:
            return defaults::kMissingAutoUpload;
        case SettingsSwitch::Bak:
            return defaults::kMissingAutoBackup;
        case SettingsSwitch::Display:
            return defaults::kMissingDisplay;
    }
    return "";
}

bool isZero(const std::string& text) { return strToFloat(text) == 0.0; }

// With no callback set, nothing is shown or hidden.
void showInactive(const SettingsEffects& effects, bool show) {
    if (effects.chartShowsInactive) effects.chartShowsInactive(show);
}

}  // namespace

// Keys as stored in the file; a value outside the switch gives an empty key.
const char* settingsKey(SettingsField field) {
    switch (field) {
        case SettingsField::Kwp:
            return "KWP";
        case SettingsField::Euro:
            return "EURO";
        case SettingsField::Fl:
            return "FL";
        case SettingsField::Standort:
            return "STANDORT";
        case SettingsField::Prognose:
            return "PROGNOSE";
        case SettingsField::Co2:
            return "CO2";
        case SettingsField::Backup:
            return "BACKUP";
        case SettingsField::Mail:
            return "MAIL";
        case SettingsField::SmaDir:
            return "SMADIR";
        case SettingsField::SmaPar:
            return "SMAPAR";
        case SettingsField::Archiv:
            return "ARCHIV";
        case SettingsField::Upload:
            return "UPLOAD";
        case SettingsField::Data:
            return "DATA";
        case SettingsField::Quelle:
            return "QUELLE";
    }
    return "";
}

const char* settingsKey(SettingsSwitch sw) {
    switch (sw) {
        case SettingsSwitch::AutoLoad:
            return "AUTOLOAD";
        case SettingsSwitch::Bak:
            return "BAK";
        case SettingsSwitch::Display:
            return "DISPLAY";
    }
    return "";
}

// The file is looked up in the working directory by name, without regard to case.
Path settingsFilePath(const Directories& dirs) { return findFileNoCase(dirs.working, kSettingsFileName); }

void loadSettings(SettingsForm& form, AppContext& context, const SettingsEffects& effects) {
    Directories& dirs = context.dirs;
    // Set before the file is checked, so without a settings file the form shows the current data
    // directory in both fields and nothing else changes.
    form.setText(SettingsField::Data, pathText(dirs.data));
    form.setText(SettingsField::Upload, pathText(dirs.data));

    const ProfileFile file(settingsFilePath(dirs));
    // Without the file, the context keeps its directories and evaluation values.
    if (!file.exists()) return;

    // One snapshot serves every read below.
    const ProfileSnapshot values = file.snapshot();
    for (SettingsField field : kFields)
        form.setText(field, values.read(kSettingsSection, settingsKey(field), defaultText(field, dirs)));
    form.setText(SettingsField::Quelle,
                 values.read(kSettingsSection, settingsKey(SettingsField::Quelle), ""));
    std::array<std::string, kSwitches.size()> switches;
    for (std::size_t i = 0; i < kSwitches.size(); ++i)
        switches[i] = values.read(kSettingsSection, settingsKey(kSwitches[i]), defaultSwitch(kSwitches[i]));

    // Parsed from the form after the read, so the default text applies when the key is absent.
    context.evaluation.forecastYield = strToInt(form.text(SettingsField::Prognose));

    // Anything but "1" or "0" leaves the box as it was.
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        if (switches[i] == "1")
            form.setChecked(kSwitches[i], true);
        else if (switches[i] == "0")
            form.setChecked(kSwitches[i], false);
    }

    // Taken after the switches were applied, so an unreadable value keeps the box's previous state
    // here too.
    context.autoBackup = form.checked(SettingsSwitch::Bak);
    // A Kwp that converts to 0 shows kKwpForZero in the form instead.
    if (isZero(form.text(SettingsField::Kwp))) form.setText(SettingsField::Kwp, defaults::kKwpForZero);
    showInactive(effects, form.checked(SettingsSwitch::Display));

    const std::string backup = form.text(SettingsField::Backup);
    // An empty backup path means the working directory.
    dirs.backup = backup.empty() ? dirs.working : pathFromText(backup);
    context.evaluation.co2Factor = strToFloat(form.text(SettingsField::Co2));
    dirs.archive = pathFromText(form.text(SettingsField::Archiv));
    // dirs.data changes only at the end, after every field was read; defaultText uses
    // dirs.working, not dirs.data.
    dirs.data = pathFromText(form.text(SettingsField::Data));
}

void saveSettings(SettingsForm& form, AppContext& context, const SettingsEffects& effects) {
    Directories& dirs = context.dirs;
    const std::string co2 = form.text(SettingsField::Co2);
    // An empty or "0" CO2 text is replaced before the entries are built, so the file stores the
    // default text.
    if (co2.empty() || co2 == "0") form.setText(SettingsField::Co2, defaults::kCo2Text);

    std::vector<ProfileEntry> entries;
    for (SettingsField field : kFields) entries.push_back({settingsKey(field), form.text(field)});
    // Switches are stored as "1" or "0", the only two values loadSettings accepts.
    for (SettingsSwitch sw : kSwitches) entries.push_back({settingsKey(sw), form.checked(sw) ? "1" : "0"});
    const ProfileFile file(settingsFilePath(dirs));
    // A plant without a data source keeps the file as it always was; a source once stored is
    // cleared by an empty field, or it would come back at the next start.
    const std::string source = form.text(SettingsField::Quelle);
    const char* sourceKey = settingsKey(SettingsField::Quelle);
    if (!source.empty() || !file.read(kSettingsSection, sourceKey, "").empty())
        entries.push_back({sourceKey, source});
    file.write(kSettingsSection, entries);

    context.autoBackup = form.checked(SettingsSwitch::Bak);
    context.evaluation.forecastYield = strToInt(form.text(SettingsField::Prognose));

    // Replaced only after writing: a Kwp that converts to 0 is saved as typed, and only the form
    // then shows kKwpForZero.
    if (isZero(form.text(SettingsField::Kwp))) form.setText(SettingsField::Kwp, defaults::kKwpForZero);
    showInactive(effects, form.checked(SettingsSwitch::Display));

    const double co2Factor = strToFloat(form.text(SettingsField::Co2));
    // A factor that converts to 0 falls back to kCo2Factor.
    context.evaluation.co2Factor = co2Factor == 0.0 ? defaults::kCo2Factor : co2Factor;

    const std::string backup = form.text(SettingsField::Backup);
    dirs.backup = backup.empty() ? dirs.working : pathFromText(backup);
    dirs.archive = pathFromText(form.text(SettingsField::Archiv));
    dirs.data = pathFromText(form.text(SettingsField::Data));

    // Creation is tried only when the directory is missing; a failure is reported through
    // referenceCaption when that callback is set.
    if (!dirExists(dirs.backup) && !createDirectory(dirs.backup) && effects.referenceCaption)
        effects.referenceCaption("Backupverzeichnis kann nicht erstellt werden");

    // Runs last, so the evaluation sees the directories and values set above.
    if (effects.evaluate) effects.evaluate();
}

}  // namespace lumetra
