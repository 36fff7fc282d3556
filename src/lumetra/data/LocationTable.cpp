/*
 * Keeps a table of semicolon-separated text lines in one string, text_, with ends_ holding the end
 * offset of each line, so line i spans from start(i) up to ends_[i]. A file is fed in pieces
 * through a LineCutter that appends each part and records an offset when a line ends; edits splice
 * text_ and shift the offsets that follow. Free functions find, load and save the location file in
 * the data directory, list the names in field 0, and copy one location's twelve monthly
 * percentages and average yield into the evaluation state.
 */
#include "data/LocationTable.h"

#include <algorithm>
#include <filesystem>

#include "base/DelimitedLineList.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "base/German.h"

namespace lumetra {

// Appends the lines of a file read in pieces into the table's one buffer.
class LocationTable::Reader {
public:
    explicit Reader(LocationTable& table)
        : cutter_([&table](std::string_view part, bool ends) {
              // A line cut across two pieces arrives as two parts, and only the part with ends set
              // closes it, so both land in one line.
              table.text_.append(part);
              if (ends) table.ends_.push_back(table.text_.size());
          }) {}

    void feed(std::string_view bytes) { cutter_.feed(bytes); }
    void finish() { cutter_.finish(); }

private:
    LineCutter cutter_;
};

std::size_t LocationTable::start(int index) const {
    return index == 0 ? 0 : ends_[static_cast<std::size_t>(index - 1)];
}

std::string_view LocationTable::line(int index) const {
    checkIndex(index);
    const std::size_t begin = start(index);
    return std::string_view(text_).substr(begin, ends_[static_cast<std::size_t>(index)] - begin);
}

std::string LocationTable::field(int index, int number) const { return lineField(line(index), number); }

void LocationTable::setField(int index, int number, std::string_view text) {
    // Unlike line and remove, an index out of range is silently ignored here.
    if (index < 0 || index >= count()) return;
    replaceLine(index, withLineField(line(index), number, text));
}

void LocationTable::appendLine(std::string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
}

void LocationTable::remove(int index) {
    checkIndex(index);
    replaceLine(index, {});
    ends_.erase(ends_.begin() + index);
}

void LocationTable::replaceLine(int index, std::string_view line) {
    const std::size_t begin = start(index);
    const std::size_t oldSize = ends_[static_cast<std::size_t>(index)] - begin;
    text_.replace(begin, oldSize, line);
    for (auto it = ends_.begin() + index; it != ends_.end(); ++it) *it = *it - oldSize + line.size();
}

void LocationTable::reserve(std::size_t lines, std::size_t textBytes) {
    ends_.reserve(lines);
    text_.reserve(textBytes);
}

void LocationTable::clear() {
    text_.clear();
    ends_.clear();
}

void LocationTable::loadFromFile(const Path& path) {
    LocationTable loaded;
    // The text is at most the file's size: reserving it spares a doubling copy of a big table.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A size that cannot be read only skips the reservation.
    if (!error) loaded.text_.reserve(static_cast<std::size_t>(size));
    Reader reader(loaded);
    readFileInPieces(path, [&](std::string_view piece) { reader.feed(piece); });
    // finish hands over whatever is left after the last piece; only afterwards does loaded replace
    // this table, so the current content stays until reading has completed.
    reader.finish();
    *this = std::move(loaded);
}

void LocationTable::loadFromBytes(std::string_view bytes) {
    LocationTable loaded;
    Reader reader(loaded);
    reader.feed(bytes);
    reader.finish();
    *this = std::move(loaded);
}

void LocationTable::saveToFile(const Path& path) const {
    std::string bytes;
    // Two extra bytes per line for the CRLF added below.
    bytes.reserve(text_.size() + 2 * ends_.size());
    for (int i = 0; i < count(); ++i) {
        bytes += line(i);
        bytes += "\r\n";
    }
    saveFileSafely(path, bytes);
}

void LocationTable::checkIndex(int index) const {
    if (index < 0 || index >= count()) fail(msg::ListIndex, std::to_string(index));
}

Path locationFilePath(const Path& dataDir) { return findFileNoCase(dataDir, kLocationFileName); }

bool reloadLocations(LocationTable& table, const Path& dataDir) {
    const Path path = locationFilePath(dataDir);
    // Without a file, the table stays as it was and the result is false.
    if (!fileExists(path)) return false;
    table.loadFromFile(path);
    return true;
}

void saveLocations(const LocationTable& table, const Path& dataDir) {
    table.saveToFile(locationFilePath(dataDir));
}

LocationNames locationNames(const LocationTable& table) {
    // Sized first: growing by doubling would hold up to twice the names for a moment.
    std::size_t bytes = 0;
    // The first field runs up to the first ';', or is the whole line when find returns npos.
    for (int i = 0; i < table.count(); ++i) bytes += std::min(table.line(i).find(';'), table.line(i).size());
    LocationNames names;
    names.reserve(static_cast<std::size_t>(table.count()), bytes);
    for (int i = 0; i < table.count(); ++i) names.appendLine(table.field(i, 0));
    return names;
}

void takeOverLocation(const LocationTable& table, const std::string& name, EvaluationState& state) {
    auto& percentages = state.monthlyPercentages;
    percentages.fill(kDefaultMonthlyPercentage);
    for (int i = 0; i < table.count(); ++i) {
        const std::string_view line = table.line(i);
        // Every line with this name is applied, so among duplicates the last one wins; when none
        // matches, the percentages stay at the default and averageYield keeps its value.
        if (lineField(line, 0) != name) continue;
        for (int month = 1; month <= 12; ++month)
            percentages[static_cast<std::size_t>(month - 1)] = strToFloat(lineField(line, month));
        state.averageYield = strToInt(lineField(line, 13));
    }
    // A month whose field converts to 0 falls back to the default percentage.
    for (double& p : percentages)
        if (p == 0.0) p = kDefaultMonthlyPercentage;
}

}  // namespace lumetra
