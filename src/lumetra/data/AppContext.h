#pragma once
// What the windows of the desktop program share: plain data, no windows. One instance lives
// for the whole run, owned by the application; every window gets a reference at creation.
#include <string>

#include "base/Files.h"
#include "data/DailyYieldList.h"
#include "data/SettingsDefaults.h"
#include "data/SettingsValues.h"
#include "data/YieldFile.h"
#include "evaluation/EvaluationState.h"

namespace lumetra {

// Directories in use (paths without trailing "/"); the SMA and upload directories are read
// from the settings values instead.
struct Directories {
    Path working;  // the process's current directory at start-up; holds LUMETRA.INI
    Path data;     // working / "DATA" until the settings say otherwise
    Path backup;   // working
    Path archive;  // working
};

struct AppContext {
    Directories dirs;
    bool autoBackup = defaults::kInitialAutoBackup;
    EvaluationState evaluation;
    DailyYieldList yields;          // edited by the manual entry dialog, read by the evaluation
    YieldFile yieldFile;            // every read and write of DATEN.DAT
    std::string datePickerPurpose;  // "Tagesdatum" or "Kalender"

    SettingsValues settings;
};

}  // namespace lumetra
