#include "SbfspotFiles.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "SbfspotCsv.h"
#include "SbfspotSlots.h"
#include "base/AtOnce.h"
#include "base/DelimitedLineList.h"
#include "base/Files.h"

namespace lumetra::sbfspot {
namespace {

constexpr int kSlots = 144;

// Factor from the column's unit to the one we write, or nullopt for a unit we do not know.
std::optional<double> factor(const std::string& unit, std::string_view base, std::string_view thousandth) {
    if (unit == base) return 1.0;
    if (unit == thousandth) return 0.001;
    return std::nullopt;
}

double unitFactor(const CsvHeader& file, std::size_t column, std::string_view base,
                  std::string_view thousandth, const Path& path) {
    const auto f = factor(file.units[column], base, thousandth);
    if (!f)
        failAt(path, file.columnHeaderLine,
               "Einheit " + std::string(base) + " erwartet:", shownText(file.units[column]));
    return *f;
}

// A field of the program's own export as it was stored: quotes and the formula guard undone.
std::string exportedField(std::string_view field) {
    std::string text;
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        for (std::size_t i = 1; i + 1 < field.size(); ++i) {
            text.push_back(field[i]);
            if (field[i] == '"' && field[i + 1] == '"') ++i;
        }
    } else {
        text = field;
    }
    if (text.size() >= 2 && text.front() == '\'' &&
        std::string_view("=+-@\t\r").find(text[1]) != std::string_view::npos)
        text.erase(0, 1);
    return text;
}

std::string exportedRow(std::string_view line) {
    std::string row;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] == '"') quoted = !quoted;
        if (i < line.size() && (quoted || line[i] != ';')) continue;
        if (start) row.push_back(';');
        row += exportedField(line.substr(start, i - start));
        start = i + 1;
    }
    return row;
}

}  // namespace

namespace {

// The days of a month file's readings, each with its yield: the inverters' day yields summed.
class MonthDays {
public:
    using Sink = std::function<void(const Date&, double yield)>;

    MonthDays(const CsvHeader& header, const Path& path) : path_(path) {
        for (std::size_t c = 1; c < header.units.size(); c += 2)
            factors_.push_back(unitFactor(header, c, "kWh", "Wh", path));
    }

    // Each day of `lines` (see readCsvLines) to `day`, the dates of days without a yield to
    // `withoutYield`.
    void read(std::string_view lines, int linesBefore, CsvHeader& header,
              std::vector<std::string>* withoutYield, const Sink& day) const {
        readCsvLines(lines, linesBefore, header, path_, [&](const CsvHeader&, const Reading& r) {
            if (r.complete)
                day(r.date, yield(r));
            else if (withoutYield)
                withoutYield->push_back(formatDate(r.date));
        });
    }

private:
    double yield(const Reading& r) const {
        double sum = 0;
        for (std::size_t i = 0; i < factors_.size(); ++i) sum += r.values[2 * i + 1] * factors_[i];
        if (!std::isfinite(sum)) failAt(path_, r.lineNumber, "Wert zu groß");
        return sum;
    }

    const Path& path_;
    std::vector<double> factors_;  // from each inverter's unit to kWh
};

void appendRow(std::string& text, const Date& date, double yield, int precision) {
    appendDate(text, date);
    text += ';';
    appendDecimal(text, yield, precision, ',');
    text += "\r\n";
}

// The rows of a month file appended to `text`, each with its CR LF. With the extended header the
// precision is known from the start and each row is written as it is read; a file of millions
// of rows is then read in two parts at once.
void appendMonthRows(std::string_view bytes, const Path& path, std::string& text,
                     std::vector<std::string>* withoutYield) {
    constexpr std::size_t kPartsFrom = std::size_t{1} << 20;
    std::string storage;
    const CsvStart start = readCsvStart(bytes, path, storage);
    if (start.header.patternHasTime)
        failAt(path, start.header.columnHeaderLine,
               "eine Tagesdatei; für den Import bitte die Monatsdateien (<Anlage>-JJJJMM.csv) wählen");
    const MonthDays days(start.header, path);
    // A row is no longer than its line: one allocation instead of a copy at every doubling.
    text.reserve(text.size() + bytes.size());

    if (!start.header.extendedHeader) {
        // The precision is the most decimals any value shows, known only at the end.
        std::vector<std::pair<Date, double>> read;
        CsvHeader learnt = start.header;
        days.read(start.readings, start.linesBefore, learnt, withoutYield,
                  [&](const Date& date, double yield) { read.emplace_back(date, yield); });
        for (const auto& [date, yield] : read) appendRow(text, date, yield, learnt.precision);
        return;
    }
    const auto readPart = [&](std::string_view lines, int linesBefore, std::string& out,
                              std::vector<std::string>* without) {
        CsvHeader header = start.header;
        days.read(lines, linesBefore, header, without,
                  [&](const Date& date, double yield) { appendRow(out, date, yield, header.precision); });
    };
    const CsvHalves halves =
        start.readings.size() < kPartsFrom ? CsvHalves{start.readings, {}, 0} : halvesOf(start.readings);
    if (halves.second.empty()) {
        readPart(halves.first, start.linesBefore, text, withoutYield);
        return;
    }
    std::string secondText;
    std::vector<std::string> secondWithoutYield;
    atOnce([&] { readPart(halves.first, start.linesBefore, text, withoutYield); },
           [&] {
               secondText.reserve(halves.second.size());
               readPart(halves.second, start.linesBefore + halves.firstLines, secondText,
                        withoutYield ? &secondWithoutYield : nullptr);
           });
    text += secondText;
    if (withoutYield)
        withoutYield->insert(withoutYield->end(), secondWithoutYield.begin(), secondWithoutYield.end());
}

}  // namespace

std::vector<std::string> monthRows(std::string_view bytes, const Path& path,
                                   std::vector<std::string>* withoutYield) {
    std::string text;
    appendMonthRows(bytes, path, text, withoutYield);
    return splitLines(text);
}

ImportRows importRows(std::string_view bytes, const Path& path) {
    ImportRows result;
    if (looksLikeSbfspot(bytes)) {
        appendMonthRows(bytes, path, result.text, &result.withoutYield);
        return result;
    }
    if (looksLikeHeaderlessLogger(bytes)) parseCsv(bytes, path);  // throws its message
    std::string storage;
    std::string_view text = decodedText(bytes, storage);
    text = text.substr(0, text.find('\0'));
    if (text.substr(0, kOwnExportHeader.size()) == kOwnExportHeader) {
        std::vector<std::string> lines = splitLines(text);
        if (lines.front() == kOwnExportHeader) {
            lines.erase(lines.begin());
            for (std::string& line : lines) line = exportedRow(line);
            result.text = joinLines(lines);
            return result;
        }
    }
    result.text = text;
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') result.text += "\r\n";
    return result;
}

bool isMadeFromSbfspot(std::string_view dayFileBytes) {
    return dayFileBytes.substr(0, kDayFileMarker.size()) == kDayFileMarker;
}

std::string dayFileFrom(std::string_view bytes, const Path& path, const Date& day,
                        std::string_view sourceRecord) {
    // Every line holds all inverters, so the line's sums are one reading of the plant.
    SlotAccumulator accumulator(1);
    std::vector<double> counterFactor, powerFactor;
    const CsvHeader file = readCsv(
        bytes, path,
        [&](const CsvHeader& header, const Reading& r) {
            if (r.date != day) failAt(path, r.lineNumber, "gehört nicht zum Tag", " " + formatDate(day));
            if (!r.complete) return;
            double power = 0, sum = 0;
            for (int i = 0; i < header.inverters(); ++i) {
                const auto k = static_cast<std::size_t>(i);
                sum += r.values[2 * k] * counterFactor[k];
                power += r.values[2 * k + 1] * powerFactor[k];
            }
            if (!accumulator.add({0, (r.hour * 60 + r.minute) * 60 + r.second, sum, power}))
                failAt(path, r.lineNumber, "Wert zu groß");
        },
        [&](const CsvHeader& header) {
            if (!header.patternHasTime)
                failAt(path, header.columnHeaderLine,
                       "das Datumsmuster enthält keine Uhrzeit:", shownText(header.datePattern));
            for (std::size_t c = 0; c < header.units.size(); c += 2) {
                counterFactor.push_back(unitFactor(header, c, "kWh", "Wh", path));
                powerFactor.push_back(1000.0 * unitFactor(header, c + 1, "kW", "W", path));
            }
        });

    std::vector<std::string> lines;
    lines.reserve(5 + kSlots);
    std::string serials;
    for (const std::string& s : file.serials) serials += ";" + s;
    const std::string date = formatDate(day);
    lines.push_back(std::string(kDayFileMarker) + pathText(path.filename()));
    lines.push_back("Datum;" + date + (sourceRecord.empty() ? "" : ";Quelle;" + std::string(sourceRecord)));
    lines.push_back("Wechselrichter" + serials);
    lines.push_back("Intervall;10 Minuten");
    lines.push_back("Zeitstempel;E-Total [kWh];PAC [W]");
    bool finite = true;  // always, with one inverter whose every reading was finite
    const std::vector<std::string> slotTexts = accumulator.lines(day, finite);
    lines.insert(lines.end(), slotTexts.begin(), slotTexts.end());
    return joinLines(lines);
}

}  // namespace lumetra::sbfspot
