#pragma once
// What the owner marked as done ("erledigt") and which findings the desktop was already
// told of, kept in WAECHTER.DAT of the data directory so both outlive a restart.
#include <set>
#include <string>
#include <vector>

#include "base/Files.h"
#include "watch/YieldWatch.h"

namespace lumetra {

class WatchMarks {
public:
    static constexpr const char* kFileName = "WAECHTER.DAT";

    // A missing or unreadable file marks nothing: the watchdog must not stop the program.
    void load(const Path& dataDirectory);
    // Safe save; throws "Datei %s kann nicht erstellt werden", the old file stays whole.
    void save(const Path& dataDirectory) const;

    // The findings not marked as done, in their order.
    std::vector<Finding> open(const std::vector<Finding>& found) const;
    // Marks each open finding that `tell` told of (it returns false where it could not);
    // true when any was marked, so the marks want saving.
    template <typename Tell>
    bool tellNew(const std::vector<Finding>& open, Tell&& tell) {
        bool told = false;
        for (const Finding& f : open)
            if (!wasNotified(f) && tell(f)) {
                markNotified(f);
                told = true;
            }
        return told;
    }

    bool isDone(const Finding& finding) const { return done_.count(finding.key()) != 0; }
    void markDone(const Finding& finding) { done_.insert(finding.key()); }
    bool wasNotified(const Finding& finding) const { return notified_.count(finding.key()) != 0; }
    void markNotified(const Finding& finding) { notified_.insert(finding.key()); }

private:
    std::set<std::string> done_;
    std::set<std::string> notified_;
};

// The thresholds from LUMETRA.INI (keys after the specified ones; a missing or unreadable
// value keeps its default).
WatchThresholds readWatchThresholds(const Path& settingsFile);

}  // namespace lumetra
