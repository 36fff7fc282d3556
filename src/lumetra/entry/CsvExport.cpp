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
// The text looked at is the cell as the reader hands it over, i.e. before quoting below.
std::string guarded(const std::string& text) {
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos)
        return text;
    return isNumber(text) ? text : "'" + text;
}

// A bare quote opens a quoted field in every CSV reader and a line break ends the record,
// so such a text is quoted whole, its own quotes doubled.
std::string asCell(const std::string& text) {
    std::string cell = guarded(text);
    if (cell.find_first_of(";\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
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
