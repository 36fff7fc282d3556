#pragma once
// The logger's SQLite database read as the program's own forms: day rows "dd.mm.yyyy;<kWh>"
// from MonthData and day files from DayData. The logger keeps writing while we read, so the
// file is opened read-only for one read at a time and no lock of ours outlives it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SbfspotDayFiles.h"
#include "base/Files.h"
#include "base/German.h"

namespace lumetra::sbfspot {

// A plain file as a source is a database; a folder holds CSV files.
bool isDatabaseSource(const Path& source);

// One row "dd.mm.yyyy;<kWh>" per day before `today`, in date order: the day's DayYield summed
// over the inverters, in kWh with a decimal comma. A stamp at exactly local midnight belongs
// to the day that ends there, any other stamp to its local date. A day with a yield that is
// no number keeps an empty value, for the caller to report. Throws a German message when the
// database cannot be read.
std::vector<std::string> databaseYieldRows(const Path& database, const Date& today);

// Changes whenever the database or its write-ahead log is written; empty when the database
// is missing. Costs two stat calls, no open.
std::string databaseSignature(const Path& database);

struct DayDataRow {
    long long stamp = 0;  // Unix time
    long long serial = 0;
    std::optional<double> totalYield;  // Wh
    std::optional<double> power;       // W
};

// DayData rows of the local day `day`, by time stamp and serial.
std::vector<DayDataRow> databaseDayRows(const Path& database, const Date& day);

// The first header line of every day file made from a database.
inline constexpr std::string_view kDatabaseDayFileMarker = "Lumetra-Tagesdatei aus SBFspot-Datenbank ";
bool isMadeFromDatabase(std::string_view dayFileBytes);

// The day file of `day` from its DayData rows, by the same slot rule as from the logger's day
// files; rows of another day are left out. The first line names `databaseName` (Windows-1252)
// and records the number of rows and their last stamp, so a day file whose rows grew since
// differs in its first line.
std::string dayFileFromRows(const std::vector<DayDataRow>& rows, std::string_view databaseName,
                            const Date& day);

// Writes `target` for `day` from the database when it is missing or was made from the database
// out of other rows; a day without DayData or a day file made otherwise is left alone. Throws
// the reader's message or "Datei %s kann nicht erstellt werden", `target` staying as it was.
// Returns whether it wrote.
bool writeDayFileFromDatabase(const Path& database, const Path& target, const Date& day);

// Where the day file `dayFileName` of the date text dd.mm.yyyy is looked for in `smaDir`:
// makes it first from the database when that is due (see writeDayFileFromDatabase).
bool provideDayFileFromDatabase(const Path& database, const Path& smaDir, const std::string& dayFileName,
                                const std::string& dateText);

// The day files of the `days` calendar days ending with `lastDay` into `targetDir`, named by
// the date and `smaNumber`. A failure to read the database is one failure for all days.
TreeResult writeDayFilesOfDatabase(const Path& database, const Path& targetDir, const std::string& smaNumber,
                                   const Date& lastDay, int days);

}  // namespace lumetra::sbfspot
