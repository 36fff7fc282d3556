#pragma once
// The data source of the settings: the logger's SQLite database, or a folder of its (or the
// inverter maker's tool's) month CSV files, read as day rows "dd.mm.yyyy;kWh".
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/German.h"

namespace lumetra {

struct SourceProblem {
    Path file;
    std::string text;  // German, Windows-1252
};

struct SourceRows {
    std::vector<std::string> rows;        // complete days only (before today)
    std::vector<SourceProblem> problems;  // one per month file that could not be read
};

// The file or folder name for messages, Windows-1252.
std::string sourceName(const Path& source);

// Changes whenever what the source would give may have changed; empty when it is missing.
// Cheap: no file is opened.
std::string sourceSignature(const Path& source);

// The month files of a folder source: "<name>-yyyymm.csv" in the folder and in its year
// folders ("2024"), in name order.
std::vector<Path> monthFilesIn(const Path& folder);

// Throws a German message when the source is missing or the database cannot be read. A month
// file that cannot be read is one problem; the others are still read.
SourceRows readSourceRows(const Path& source, const Date& today);

}  // namespace lumetra
