/*
 * Parses the day count and runs the database writer for the days ending today.
 */
#include "SbfspotDatabaseCommand.h"

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "sbfspot/SbfspotDatabase.h"

namespace lumetra {

std::optional<int> parseDays(const std::string& text) {
    // At most four digits keep n below 10000, so the sum cannot overflow. Signs, spaces and empty
    // text are refused, while leading zeros as in "0007" pass.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 3660) return std::nullopt;
    return n;
}

int runSbfspotDatabase(const Path& database, const Path& target, const std::string& smaNumber, int days,
                       std::ostream& err) {
    // Only the target directory is checked here; the database path goes to writeDayFilesOfDatabase
    // as given.
    if (!dirExists(target)) {
        err << "Ordner " << utf8FromCp1252(pathText(target)) << " nicht gefunden\n";
        return 1;
    }
    const sbfspot::TreeResult result =
        sbfspot::writeDayFilesOfDatabase(database, target, smaNumber, Clock::today(), days);
    for (const std::string& message : result.failures) err << utf8FromCp1252(message) << "\n";
    return result.failures.empty() ? 0 : 1;
}

}  // namespace lumetra
