/*
 * Holds the import's two lists and moves day rows between them. Text from one or more month or
 * export files is read into a sorted left list and screened for energies that are no number,
 * negative or too large. Rows are then copied into the right list of id;Datum;Leistung lines by
 * take-all, take-one or complement, each steered by a TakeRule built from that screening. Reading
 * is static and touches no member, so it can run apart from the window before takeRows installs
 * its result. Before a save, missingDays compares the right list with the file on disk by day, and
 * the German messages are built as Windows-1252 text.
 */
#include "CsvImport.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "base/German.h"
#include "sbfspot/SbfspotFiles.h"

namespace lumetra {
namespace {

// Filled in by listedDays and raised through fail() in takeRows, only after the left list was
// already replaced.
constexpr std::string_view kWithoutYield =
    "Für diese Tage enthält die Datei keinen Ertrag (\"---\"); sie wurden nicht übernommen: %s";

// At most ten dates, then how many more.
std::string listedDays(const std::vector<std::string>& days) {
    // With 13 days this gives the first ten joined by ", " followed by " und 3 weitere"; with ten
    // or fewer it is just the list.
    std::string text;
    for (std::size_t i = 0; i < days.size() && i < 10; ++i) text += (i ? ", " : "") + days[i];
    if (days.size() > 10) text += " und " + std::to_string(days.size() - 10) + " weitere";
    return text;
}

}  // namespace

Path CsvImport::filePath(const Path& dataDirectory) { return YieldFile::path(dataDirectory); }

void CsvImport::loadCsv(const Path& path) { loadCsvFiles({path}); }

// If reading throws, takeRows is never reached and the left list keeps its rows.
void CsvImport::loadCsvFiles(const std::vector<Path>& paths) { takeRows(readCsvFiles(paths)); }

CsvRows CsvImport::readCsvFiles(const std::vector<Path>& paths) {
    std::string text;
    CsvRows rows;
    // All files become one text that is loaded once at the end, so the left list is sorted across
    // files and a failing file leaves no partial result; the first file's text is moved rather
    // than appended.
    for (const Path& path : paths) {
        sbfspot::ImportRows more = sbfspot::importRows(readFile(path), path);
        if (text.empty())
            text = std::move(more.text);
        else
            text += more.text;
        rows.withoutYield.insert(rows.withoutYield.end(), more.withoutYield.begin(), more.withoutYield.end());
    }
    rows.lines.loadFromText(std::move(text));
    return rows;
}

void CsvImport::takeRows(CsvRows rows) {
    // The list is replaced before the message is raised, so the rows read stay in the list even
    // though the caller sees an error.
    importLines_ = std::move(rows.lines);
    if (!rows.withoutYield.empty()) fail(kWithoutYield, listedDays(rows.withoutYield));
}

bool CsvImport::fillOriginalsIfExists(const Path& dataDirectory) {
    return file_->loadIfExists(dataDirectory, originalLines_);
}

namespace {

// Every point becomes a comma: "12.5" gives "12,5", and "1.234.5" gives "1,234,5".
std::string withComma(std::string energy) {
    std::replace(energy.begin(), energy.end(), '.', ',');
    return energy;
}

std::string energyAsTaken(const DelimitedLineList& left, int row, const TakeRule& rule) {
    const std::string energy = left.field(row, 1);
    return rule.pointsAsCommas ? withComma(energy) : energy;
}

}  // namespace

// The date is parsed before the leftOut check, so a row whose date fails to parse stops the run
// even when screening left it out; the lines appended so far remain. Lines are appended in
// left-list order, not placed by date.
void CsvImport::takeAll(const TakeRule& rule) {
    originalLines_.clear();
    for (int row = 0; row < importLines_.count(); ++row) {
        const std::string dateText = importLines_.field(row, 0);
        const std::string id = formatDateId(strToDate(dateText));
        if (rule.leftOut.count(row)) continue;
        originalLines_.appendLine(
            DailyYieldList::makeLine(id, dateText, energyAsTaken(importLines_, row, rule)));
    }
}

void CsvImport::takeSelected(int leftRow, const TakeRule& rule) {
    // The date is parsed before any other check, so a row without a date throws before anything is
    // added. Duplicates are found by exact date text, unlike complement: two spellings of one day
    // are both taken. The whole left line is kept with the id put in front, fields after the
    // energy included; only the energy field is rewritten when points become commas.
    if (leftRow < 0 || leftRow >= importLines_.count()) return;
    std::string line(importLines_.line(leftRow));
    const std::string dateText = importLines_.field(leftRow, 0);
    const std::string id = formatDateId(strToDate(dateText));
    if (hasDate(dateText) || rule.leftOut.count(leftRow)) return;
    if (rule.pointsAsCommas) line = withLineField(line, 1, energyAsTaken(importLines_, leftRow, rule));
    originalLines_.addSorted(id + ";" + line);
}

std::vector<int> CsvImport::allLeftRows() const {
    std::vector<int> rows(static_cast<std::size_t>(importLines_.count()));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    return rows;
}

Screening CsvImport::screen(const std::vector<int>& rows, std::string_view kwpText) const {
    Screening result;
    // A file of plain numbers with decimal points ("12.5") is offered with commas, so long as
    // no energy uses a comma (then a point could be a thousands separator).
    bool anyPoint = false, anyComma = false, allReadWithComma = true;
    // First pass: pointsAsCommas needs at least one point, no comma anywhere, and every energy
    // holding a point still readable after conversion. "12.5" with "3" qualifies; "1.234,5" does
    // not because a comma is present, nor does "1.2.3" because "1,2,3" is no number. An empty row
    // set leaves every flag false and both lists empty.
    for (int row : rows) {
        const std::string energy = importLines_.field(row, 1);
        anyPoint |= energy.find('.') != std::string::npos;
        anyComma |= energy.find(',') != std::string::npos;
        if (energy.find('.') != std::string::npos && !tryStrToFloat(withComma(energy)))
            allReadWithComma = false;
    }
    result.pointsAsCommas = anyPoint && !anyComma && allReadWithComma;
    // Second pass judges each energy in the form a take would write it; left rows not named in
    // `rows` are never looked at.
    for (int row : rows) {
        std::string energy = importLines_.field(row, 1);
        if (result.pointsAsCommas) energy = withComma(energy);
        switch (plausibility(energy, kwpText)) {
            // Ok and NoDate put the row into neither list, so it is taken as it is.
            case Plausibility::Ok:
            case Plausibility::NoDate:
                break;
            case Plausibility::NoNumber:
            case Plausibility::Negative:
                result.refused.push_back(row);
                break;
            case Plausibility::TooLarge:
                result.tooLarge.push_back(row);
                break;
        }
    }
    return result;
}

bool CsvImport::hasDate(const std::string& dateText) const {
    // A linear scan comparing the stored Datum text exactly, without parsing it.
    for (int i = 0; i < originalLines_.count(); ++i)
        if (originalLines_.field(i, DailyYieldList::Datum) == dateText) return true;
    return false;
}

namespace {

// A day by its date, whatever form its text has; a text that is no date stands for itself.
std::string dayKey(const std::string& dateText) {
    // Real days are keyed by formatDateId, so different spellings of one day meet. The "~" prefix
    // keeps texts that are no date apart from them, and missingDays uses it as the boundary that
    // lower_bound("~") looks for.
    try {
        return formatDateId(strToDate(dateText));
    } catch (const LumetraError&) {
        return "~" + dateText;
    }
}

bool sameEnergy(const std::string& a, const std::string& b) {
    // Equal texts, or two texts that both parse to the same number, so two spellings of one value
    // are not reported as differing; if either text fails to parse, they differ.
    if (a == b) return true;
    const std::optional<double> x = tryStrToFloat(a), y = tryStrToFloat(b);
    return x && y && *x == *y;
}

}  // namespace

std::vector<DifferingDay> CsvImport::complement(const TakeRule& rule) {
    // emplace keeps the first line of a day when the right list holds that day twice.
    std::map<std::string, std::string> stored;  // day → energy
    for (int i = 0; i < originalLines_.count(); ++i)
        stored.emplace(dayKey(originalLines_.field(i, DailyYieldList::Datum)),
                       originalLines_.field(i, DailyYieldList::Leistung));
    std::vector<DifferingDay> differing;
    // As in takeAll, date and energy are worked out before the leftOut check, so an unparsable
    // date stops the loop even in a left-out row, keeping what was already added.
    for (int row = 0; row < importLines_.count(); ++row) {
        const std::string dateText = importLines_.field(row, 0);
        const std::string energy = energyAsTaken(importLines_, row, rule);
        const std::string id = formatDateId(strToDate(dateText));
        if (rule.leftOut.count(row)) continue;
        // A newly taken day enters the map too, so a second left row for that day is compared with
        // the one just taken instead of being added again.
        const auto [at, added] = stored.emplace(id, energy);
        if (added)
            originalLines_.addSorted(DailyYieldList::makeLine(id, dateText, energy));
        else if (!sameEnergy(at->second, energy))
            differing.push_back({dateText, at->second, energy});
    }
    return differing;
}

MissingDays CsvImport::missingDays(const Path& dataDirectory) const {
    // Right-list days by dayKey; a line on disk is missing when its key is not among them.
    std::set<std::string> kept;
    for (int i = 0; i < originalLines_.count(); ++i)
        kept.insert(dayKey(originalLines_.field(i, DailyYieldList::Datum)));
    // Day → how the question names it; lines without a date sort after every day.
    std::map<std::string, std::string> missing;
    for (const std::string& line : YieldFile::linesOnDisk(dataDirectory)) {
        const std::string dateText = lineField(line, DailyYieldList::Datum);
        std::string key = dayKey(dateText);
        if (kept.count(key)) continue;
        // A line without a date is keyed by the whole line, so distinct such lines each count and
        // are named by their quoted text, while identical ones count once.
        if (key.starts_with('~')) key = "~" + line;
        missing.emplace(key, key.starts_with('~') ? "'" + quotedText(line) + "'" : dateText);
    }
    MissingDays result;
    // The count includes lines without a date.
    result.count = static_cast<int>(missing.size());
    if (!missing.empty()) {
        // lower_bound("~") is the first entry without a date, and the one before it is the latest
        // missing day; this relies on every day id sorting before "~". With missing days d1 and d2
        // plus one line without a date, first is d1 and last is d2. When only lines without a date
        // are missing, lower_bound hits begin and last becomes the final entry. With none of them,
        // lower_bound gives end and prev gives the last day.
        auto last = missing.lower_bound("~");
        last = last == missing.begin() ? std::prev(missing.end()) : std::prev(last);
        result.first = missing.begin()->second;
        result.last = last->second;
    }
    return result;
}

void CsvImport::save(const Path& dataDirectory, bool dropsDays) {
    // dropsDays is handed through to YieldFile::save unchanged.
    file_->save(dataDirectory, originalLines_, dropsDays);
}

std::string missingDaysQuestion(const MissingDays& missing) {
    if (missing.count == 0) return {};
    std::string text;
    if (missing.count == 1)
        text = formatMessage("Nach dem Speichern fehlt ein Tag, der in DATEN.DAT gespeichert ist: der %s.",
                             missing.first);
    else
        text = formatMessage("Nach dem Speichern fehlen %s Tage, die in DATEN.DAT gespeichert sind",
                             std::to_string(missing.count)) +
               formatMessage(": vom %s", missing.first) + formatMessage(" bis %s.", missing.last);
    // Only texts with umlauts go through cp1252FromUtf8; the format strings above are plain ASCII.
    return text +
           cp1252FromUtf8("\nDie bisherige Datei wird in DATA/Versionen aufbewahrt. Trotzdem speichern?");
}

std::string differingDaysMessage(const std::vector<DifferingDay>& days) {
    if (days.empty()) return {};
    // With 12 days, ten lines are listed, then "und 2 weitere."; each date and energy goes through
    // quotedText.
    constexpr std::size_t kListed = 10;
    std::string text = cp1252FromUtf8(
        "Diese Tage sind schon mit einer anderen Energie vorhanden und wurden nicht übernommen:");
    for (std::size_t i = 0; i < days.size() && i < kListed; ++i)
        text += "\n" + quotedText(days[i].date) + ": " + quotedText(days[i].offered) +
                formatMessage(" kWh (vorhanden: %s kWh)", quotedText(days[i].stored));
    if (days.size() > kListed)
        text += formatMessage("\nund %s weitere.", std::to_string(days.size() - kListed));
    return text;
}

namespace {

std::string countedRest(std::size_t count, const char* oneMore, const char* more) {
    // count includes the row already named: 1 adds nothing, 2 adds oneMore, and 5 adds `more` with
    // "4".
    if (count <= 1) return {};
    return count == 2 ? std::string(oneMore) : formatMessage(more, std::to_string(count - 1));
}

}  // namespace

std::string tooLargeQuestion(const DelimitedLineList& left, const Screening& screening,
                             std::string_view kwpText) {
    // Only the first too-large row is quoted in full, the others are counted through countedRest,
    // and the daily limit is shown with one decimal.
    if (screening.tooLarge.empty()) return {};
    const std::string_view first = left.line(screening.tooLarge.front());
    std::string text =
        formatMessage("Die Zeile '%s' nennt mehr Energie, als die Anlage an einem Tag erzeugen kann",
                      quotedText(first)) +
        formatMessage(" (%s kWh)", formatDecimal(dailyLimitKwh(kwpText), 1)) +
        countedRest(screening.tooLarge.size(), ", ebenso eine weitere Zeile", ", ebenso %s weitere Zeilen") +
        cp1252FromUtf8(". Ist es vielleicht ein Zählerstand?");
    // With no plant power set, the text explains that the fixed limit of 1000 kWh was used.
    if (kwpIsDefault(kwpText))
        text += cp1252FromUtf8(
            " Solange in den Einstellungen keine Leistung der Anlage eingetragen ist, gilt 1000 kWh als "
            "Grenze.");
    return text + cp1252FromUtf8("\nTrotzdem übernehmen?");
}

std::string screeningMessage(const DelimitedLineList& left, const Screening& screening) {
    std::string text;
    // Too-large rows are not mentioned here because the user was asked about them before the take.
    // The points sentence comes first, then the refused rows, joined by a newline; the result is
    // empty when neither applies.
    if (screening.pointsAsCommas)
        text = cp1252FromUtf8(
            "Die Energien der Datei sind mit Dezimalpunkt geschrieben; sie wurden mit Dezimalkomma "
            "übernommen.");
    if (!screening.refused.empty()) {
        if (!text.empty()) text += "\n";
        text +=
            formatMessage("Die Zeile '%s' wurde nicht ", quotedText(left.line(screening.refused.front()))) +
            cp1252FromUtf8("übernommen: ihre Energie ist keine Zahl mit Dezimalkomma oder negativ") +
            countedRest(screening.refused.size(), "; ebenso eine weitere Zeile",
                        "; ebenso %s weitere Zeilen") +
            ".";
    }
    return text;
}

void removeRowIfAny(DelimitedLineList& list, int row) {
    // A negative row or one past the end does nothing.
    if (row >= 0 && row < list.count()) list.remove(row);
}

}  // namespace lumetra
