/*
 * Keeps the viewer's settings in LUMWEB.INI, section SET, in the working directory: loading reads
 * one snapshot and falls back key by key, saving writes all six keys together, and periodMinutes
 * turns the stored TIME text into a bounded refresh period.
 */
#include "WebSettings.h"

#include <algorithm>

#include "base/Files.h"
#include "base/German.h"
#include "base/ProfileFile.h"

namespace lumetra {
namespace {
const std::string kSection = "SET";
}

// Defaults with a preset PATH, whereas loadWebSettings reads an absent PATH as empty.
WebSettingsValues designWebSettings() {
    WebSettingsValues v;
    v.path = "http://localhost/pvdaten";  // the plant's own web server publishes the uploads
    v.pac = "1000";
    v.sma = "00";
    v.time = "10";
    return v;
}

Path webSettingsPath(const Path& workingDirectory) { return workingDirectory / "LUMWEB.INI"; }

std::optional<WebSettingsValues> loadWebSettings(const Path& iniPath) {
    const ProfileFile file(iniPath);
    if (!file.exists()) return std::nullopt;
    const ProfileSnapshot values = file.snapshot();
    WebSettingsValues v;
    v.path = values.read(kSection, "PATH", "");
    v.pac = values.read(kSection, "PAC", "1000");
    v.sma = values.read(kSection, "SMA", "00");
    v.time = values.read(kSection, "TIME", "10");
    // Only the exact text "1" counts as on, so "0", "ja" or "true" all read as off.
    v.hideInactive = values.read(kSection, "Display", "1") == "1";
    v.autoRefresh = values.read(kSection, "AUTO", "1") == "1";
    return v;
}

void saveWebSettings(const Path& iniPath, const WebSettingsValues& v) {
    ProfileFile(iniPath).write(kSection, {{"PATH", v.path},
                                          {"PAC", v.pac},
                                          {"SMA", v.sma},
                                          {"TIME", v.time},
                                          {"Display", v.hideInactive ? "1" : "0"},
                                          {"AUTO", v.autoRefresh ? "1" : "0"}});
}

int periodMinutes(const std::string& timeText) {
    // Text that is not a number gives 10, and other values are held to 1…30: "45" gives 30 and "0"
    // gives 1.
    return std::clamp(tryStrToInt(timeText).value_or(10), 1, 30);
}

}  // namespace lumetra
