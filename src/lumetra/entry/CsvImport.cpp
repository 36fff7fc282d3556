#include "CsvImport.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "base/German.h"
#include "sbfspot/SbfspotFiles.h"

namespace lumetra {
namespace {

constexpr std::string_view kWithoutYield =
    "Für diese Tage enthält die Datei keinen Ertrag (\"---\"); sie wurden nicht übernommen: %s";

// At most ten dates, then how many more.
std::string listedDays(const std::vector<std::string>& days) {
    std::string text;
    for (std::size_t i = 0; i < days.size() && i < 10; ++i) text += (i ? ", " : "") + days[i];
    if (days.size() > 10) text += " und " + std::to_string(days.size() - 10) + " weitere";
    return text;
}

}  // namespace

Path CsvImport::filePath(const Path& dataDirectory) {
    return findFileNoCase(dataDirectory, DailyYieldList::kFileName);
}

void CsvImport::loadCsv(const Path& path) { loadCsvFiles({path}); }

void CsvImport::loadCsvFiles(const std::vector<Path>& paths) {
    std::string text;
    std::vector<std::string> withoutYield;
    for (const Path& path : paths) {
        sbfspot::ImportRows more = sbfspot::importRows(readFile(path), path);
        if (text.empty())
            text = std::move(more.text);
        else
            text += more.text;
        withoutYield.insert(withoutYield.end(), more.withoutYield.begin(), more.withoutYield.end());
    }
    importLines_.loadFromBytes(text);
    if (!withoutYield.empty()) fail(kWithoutYield, listedDays(withoutYield));
}

bool CsvImport::fillOriginalsIfExists(const Path& dataDirectory) {
    const Path path = filePath(dataDirectory);
    if (!fileExists(path)) return false;
    originalLines_.loadFromFile(path);
    return true;
}

void CsvImport::takeAll() {
    originalLines_.clear();
    for (int row = 0; row < importLines_.count(); ++row) {
        const std::string dateText = importLines_.field(row, 0);
        const std::string id = formatDateId(strToDate(dateText));
        originalLines_.appendLine(DailyYieldList::makeLine(id, dateText, importLines_.field(row, 1)));
    }
}

void CsvImport::takeSelected(int leftRow) {
    if (leftRow < 0 || leftRow >= importLines_.count()) return;
    const std::string& line = importLines_.line(leftRow);
    const std::string dateText = importLines_.field(leftRow, 0);
    const std::string id = formatDateId(strToDate(dateText));
    if (hasDate(dateText)) return;
    originalLines_.addSorted(id + ";" + line);
}

bool CsvImport::hasDate(const std::string& dateText) const {
    for (int i = 0; i < originalLines_.count(); ++i)
        if (originalLines_.field(i, DailyYieldList::Datum) == dateText) return true;
    return false;
}

void CsvImport::save(const Path& dataDirectory) const { originalLines_.saveToFile(filePath(dataDirectory)); }

void removeRowIfAny(DelimitedLineList& list, int row) {
    if (row >= 0 && row < list.count()) list.remove(row);
}

}  // namespace lumetra
