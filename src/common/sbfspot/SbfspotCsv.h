#pragma once
// The CSV files of the SBFspot logger and of the inverter maker's Windows tool, whose format
// SBFspot copies. Two layouts, told apart by content:
// - the extended header: "sep=", a Version line naming delimiter, decimal point and
//   precision, six more lines (serials in the sixth), then the column-header line;
// - the column-header line alone, first in the file: the delimiter is the character after its
//   date pattern, the decimal point is known from the data.
// Either way each further line is one reading with a pair of value columns per inverter.
// Text may be UTF-8 (with or without byte-order mark) or UTF-16 of either byte order with its
// mark. A run of NUL bytes at the start of a line is padding left by a power cut; a NUL
// anywhere else is an error; a last line without its line end is still being written and is
// no reading yet. A line that does not follow the header throws a message naming file and line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "base/German.h"

namespace lumetra::sbfspot {

// The bytes as 8-bit text: a UTF-8 byte-order mark dropped, UTF-16 with its mark turned into
// Windows-1252 ('?' where it has no such character) in `storage`.
std::string_view decodedText(std::string_view bytes, std::string& storage);

// Whether the bytes begin as one of the two layouts does.
bool looksLikeSbfspot(std::string_view bytes);

// Whether the bytes begin with a reading instead of a header: a logger file written with
// CSV_Header=0, whose columns cannot be known. Dotted dates without a time are left out: such a
// line is the plain "dd.mm.yyyy;<energy>" the import has always read.
bool looksLikeHeaderlessLogger(std::string_view bytes);

struct Reading {
    Date date;
    int hour = 0, minute = 0, second = 0;
    std::vector<double> values;  // two per inverter, in column order
    bool complete = true;        // false when a value is "---" (the inverter gave none)
    int lineNumber = 0;          // counted from 1
};

struct CsvHeader {
    bool extendedHeader = true;
    char delimiter = ';';
    char decimalPoint = ',';  // without the extended header: as the data shows it, ',' if none does
    int precision = 3;        // without the extended header: the most decimals a value has
    std::string datePattern;
    bool patternHasTime = false;
    int columnHeaderLine = 9;
    std::vector<std::string> units;    // one per value column
    std::vector<std::string> serials;  // one per inverter, empty without the extended header
    int inverters() const { return static_cast<int>(units.size() / 2); }
};

struct CsvFile : CsvHeader {
    std::vector<Reading> readings;  // in file order
};

using ReadingSink = std::function<void(const CsvHeader&, const Reading&)>;

// Calls `each` for every reading in file order, handing over the same object refilled; returns
// the header as the whole file showed it. `path` names the file in messages. Throws LumetraError.
// `headerRead`, when given, sees the header before the first reading.
CsvHeader readCsv(std::string_view bytes, const Path& path, const ReadingSink& each,
                  const std::function<void(const CsvHeader&)>& headerRead = {});

// readCsv in two steps, so that the readings of a huge file can be read in parts at once.
struct CsvStart {
    CsvHeader header;
    std::string_view readings;  // the text after the column-header line
    int linesBefore = 0;        // the lines before it
};
// `storage` holds the text where it had to be converted.
CsvStart readCsvStart(std::string_view bytes, const Path& path, std::string& storage);
// The readings in `text`, whose first line is line linesBefore + 1 of the file: all that
// follows the column headers, or a part of it that starts at a line of its own. Without the
// extended header, the decimal point and precision are learnt into `header` as they show.
void readCsvLines(std::string_view text, int linesBefore, CsvHeader& header, const Path& path,
                  const ReadingSink& each);

// Readings cut in two at a line end near their middle, for readCsvLines to read both at once:
// the second begins after `firstLines` lines of the first. `second` is empty where no LF
// follows the middle.
struct CsvHalves {
    std::string_view first, second;
    int firstLines = 0;
};
CsvHalves halvesOf(std::string_view readings);
CsvFile parseCsv(std::string_view bytes, const Path& path);

// "SBFspot-Datei <path>, Zeile <line>: <reason>" (reason UTF-8, the rest Windows-1252).
[[noreturn]] void failAt(const Path& path, int line, std::string_view reasonUtf8,
                         std::string_view detail = {});

// " '<text>'" with at most the text's first 100 characters.
std::string shownText(std::string_view text);

// A date and time text against a pattern of dd, MM, yyyy, yy, HH, hh (with tt for AM/PM), mm,
// ss and literal characters.
bool parseStamp(std::string_view text, std::string_view pattern, Reading& out);

// Digits with an optional sign and one decimal point `point`; nothing else.
bool parseNumber(std::string_view text, char point, double& out);

}  // namespace lumetra::sbfspot
