#pragma once
// Days taken in from the data source by themselves: every complete day that DATEN.DAT lacks
// is added by the one merge rule and saved. Whatever cannot be taken, and a source that
// cannot be read, is told once per run; the hint line hears of every read.
#include <set>
#include <string>

#include "base/German.h"
#include "data/AppContext.h"

namespace lumetra {

class SourceIntake {
public:
    explicit SourceIntake(AppContext& context) : context_(context) {}

    struct Outcome {
        bool read = false;  // the source was read (it changed since the last read)
        int added = 0;      // days added to the yields and saved
        std::string hint;   // for the hint line (Windows-1252); empty: leave it as it is
    };

    // Reads the source of the settings unless it is unchanged since the last read (or none is
    // set). Problems go to the error path, each once.
    Outcome run(const Date& today);

private:
    void reportOnce(const std::string& key, const std::string& text);

    AppContext& context_;
    std::string lastRead_;
    std::set<std::string> reported_;
};

// DATEN.DAT from the yields in use, in the data directory.
void saveYields(AppContext& context);

}  // namespace lumetra
