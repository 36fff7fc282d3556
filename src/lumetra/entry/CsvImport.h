#pragma once
// The CSV import's two lists without widgets: the file's lines on the left, the day lines
// that will be written to DATEN.DAT on the right. Nothing touches the file before save().
#include <set>
#include <string>
#include <vector>

#include "data/DailyYieldList.h"
#include "data/YieldFile.h"
#include "data/YieldMerge.h"

namespace lumetra {

// Stored days that a save would drop: how many, the first and the last by date.
struct MissingDays {
    int count = 0;
    std::string first, last;  // Datum as stored
};

// What the plausibility rule finds in the left rows that a take would put into the right
// list: no energy from outside reaches DATEN.DAT unchecked.
struct Screening {
    bool pointsAsCommas = false;  // every energy written with a decimal point: taken with a comma
    std::vector<int> refused;     // left rows whose energy is no number in our form, or negative
    std::vector<int> tooLarge;    // left rows above what the plant can make in a day
};

// The left rows of files as the import reads them, apart from its lists: reading a big file
// takes a while and may run beside the window.
struct CsvRows {
    DelimitedLineList lines{DelimitedLineList::Order::Sorted};
    std::vector<std::string> withoutYield;  // days a month file has no yield for
};

// How a take treats the left rows: which it leaves out and how it writes their energies.
struct TakeRule {
    std::set<int> leftOut;
    bool pointsAsCommas = false;
};

class CsvImport {
public:
    // Reads and writes DATEN.DAT through `file` (the program's one YieldFile).
    explicit CsvImport(YieldFile& file) : file_(&file) {}
    CsvImport() : file_(&ownFile_) {}
    CsvImport(const CsvImport&) = delete;
    CsvImport& operator=(const CsvImport&) = delete;

    DelimitedLineList& importLines() { return importLines_; }   // "Importdaten", whole CSV lines
    DailyYieldList& originalLines() { return originalLines_; }  // "Originaldaten", id;Datum;Leistung…

    // Replaces the left list with the file's lines, sorted; a failed read keeps it.
    void loadCsv(const Path& path);
    // As loadCsv, with the lines of all files, each told by its content: a month file of
    // SBFspot or of the inverter maker's tool gives one row "dd.mm.yyyy;<day yield>" per day,
    // the program's own export its rows without the header. Days such a file has no yield for
    // are left out, and named in a message thrown after the list was filled.
    void loadCsvFiles(const std::vector<Path>& paths);
    // loadCsvFiles in two steps: the reading, which touches no list, then the taking over.
    static CsvRows readCsvFiles(const std::vector<Path>& paths);
    void takeRows(CsvRows rows);
    // Replaces the right list with the file's day lines when it exists; otherwise keeps it.
    bool fillOriginalsIfExists(const Path& dataDirectory);

    // ">>": empties the right list, then converts the left rows top to bottom and stops
    // at the first that holds no date ("'%s' ist kein gültiges Datum"), keeping those taken.
    void takeAll(const TakeRule& rule = {});
    // ">": the whole line at its sorted place, unless its date text is already there.
    // leftRow < 0 does nothing.
    void takeSelected(int leftRow, const TakeRule& rule = {});

    // "Ergänzen": every left row whose day the right list lacks goes to its sorted place as
    // id;Datum;Leistung; a day already there with another energy is not taken and returned.
    // A row without a date stops it as ">>" does, keeping the rows taken.
    std::vector<DifferingDay> complement(const TakeRule& rule = {});

    // The plausibility rule over the left rows `rows` (as a take would read them) for a plant
    // of `kwpText`.
    Screening screen(const std::vector<int>& rows, std::string_view kwpText) const;
    std::vector<int> allLeftRows() const;

    // The days of DATEN.DAT on disk that the right list lacks (by date, whatever its form).
    MissingDays missingDays(const Path& dataDirectory) const;
    // Writes the right list to DATEN.DAT; "Datei %s kann nicht erstellt werden" keeps the old
    // file. `dropsDays` keeps the replaced file as a version whatever day it is.
    void save(const Path& dataDirectory, bool dropsDays = false);

    static Path filePath(const Path& dataDirectory);

private:
    bool hasDate(const std::string& dateText) const;

    YieldFile ownFile_;
    YieldFile* file_;
    DelimitedLineList importLines_{DelimitedLineList::Order::Sorted};
    DailyYieldList originalLines_;
};

// The question before a save that drops stored days, and the message after "Ergänzen"
// (Windows-1252; empty when there is nothing to say).
std::string missingDaysQuestion(const MissingDays& missing);
std::string differingDaysMessage(const std::vector<DifferingDay>& days);
// The question before taking rows above what the plant can make in a day (they look like a
// meter reading), and the message after a take that left rows out or changed their points.
std::string tooLargeQuestion(const DelimitedLineList& left, const Screening& screening,
                             std::string_view kwpText);
std::string screeningMessage(const DelimitedLineList& left, const Screening& screening);

// "Zeile löschen": row < 0 does nothing.
void removeRowIfAny(DelimitedLineList& list, int row);

}  // namespace lumetra
