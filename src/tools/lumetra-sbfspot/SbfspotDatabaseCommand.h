#pragma once
// lumetra-sbfspot with the logger's database as SOURCE: the day files of the last days.
#include <optional>
#include <ostream>
#include <string>

#include "base/Files.h"

namespace lumetra {

// The day files of the `days` calendar days ending today from `database` into `target`;
// messages go to `err` as UTF-8. 0 when every one was written or was already current.
int runSbfspotDatabase(const Path& database, const Path& target, const std::string& smaNumber, int days,
                       std::ostream& err);

// "--tage N": 1 … 3660 days, nullopt for anything else.
std::optional<int> parseDays(const std::string& text);

}  // namespace lumetra
