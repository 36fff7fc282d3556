#pragma once
// Long work on a report (thousands of pages) goes in steps; after each it reports how far it
// got and learns whether to go on, so a window can show progress and let the user cancel.
#include <functional>

namespace lumetra {

// `done` of `total` steps finished; false: the user cancelled, stop and leave no result.
using GoOn = std::function<bool(int done, int total)>;

inline bool goesOn(const GoOn& goOn, int done, int total) { return !goOn || goOn(done, total); }

}  // namespace lumetra
