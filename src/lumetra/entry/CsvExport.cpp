#include "entry/CsvExport.h"

#include "base/Errors.h"
#include "base/German.h"

namespace lumetra {
namespace {

bool isNumber(std::string_view text) {
    try {
        strToFloat(text);
        return true;
    } catch (const LumetraError&) {
        return false;
    }
}

// A spreadsheet runs a cell that starts like a formula; an imported text such as
// "=HYPERLINK(…)" must arrive as the text it is, so it gets the quote that marks text.
std::string asCell(const std::string& text) {
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos)
        return text;
    return isNumber(text) ? text : "'" + text;
}

}  // namespace

std::string csvExportBytes(const DelimitedLineList& dayLines) {
    std::vector<std::string> lines{kCsvExportHeader};
    lines.reserve(static_cast<std::size_t>(dayLines.count()) + 1);
    for (int row = 0; row < dayLines.count(); ++row)
        lines.push_back(asCell(dayLines.field(row, 1)) + ";" + asCell(dayLines.field(row, 2)));
    return joinLines(lines);
}

void saveCsvExport(const Path& path, const DelimitedLineList& dayLines) {
    saveFileSafely(path, csvExportBytes(dayLines));
}

}  // namespace lumetra
