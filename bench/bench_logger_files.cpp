// Logger archives of normal size: month files read into the CSV import's left list, and one
// 288-line day file of each kind made into the program's day file.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "entry/CsvImport.h"
#include "sbfspot/SbfspotFiles.h"

using namespace lumetra;

namespace {

// Header lines that precede the column-header line. Month files and kind 0 day files share them.
const char* kExtendedHead =
    "sep=;\nVersion CSV1|Tool SBFspotV3.9.7 (Linux)|Linebreaks LF|Delimiter semicolon|Decimalpoint comma|"
    "Precision 3\n\n;SN: 2130011111;SN: 2130011111\n;STP 8.0-3AV-40;STP 8.0-3AV-40\n;2130011111;2130011111\n"
    ";Total yield;Day yield\n;Counter;Analog\n";

// Every month gets 28 rows whatever its length, which is what the row check relies on. Day 3 of
// February 2015 gives "03/02/2015;41060,021;13,111".
std::string monthFile(int year, int month) {
    std::string text = std::string(kExtendedHead) + "dd/MM/yyyy;kWh;kWh\n";
    char line[64];
    for (int day = 1; day <= 28; ++day) {
        std::snprintf(line, sizeof line, "%02d/%02d/%04d;%d,%03d;%d,%03d\n", day, month, year,
                      41000 + day * 20, day * 7 % 1000, 10 + day % 30, day * 37 % 1000);
        text += line;
    }
    return text;
}

// `state.range(0)` month files, read into the import's left list as "CSV importieren" does.
void BM_LoggerMonthFilesImport(benchmark::State& state) {
    QTemporaryDir dir;
    std::vector<Path> paths;
    // File n covers year 2015 + n/12 and month n%12 + 1, so n = 13 writes Plant-201602.csv. With
    // 120 files this spans 2015 to 2024.
    for (int n = 0; n < state.range(0); ++n) {
        const int year = 2015 + n / 12, month = n % 12 + 1;
        char name[64];
        std::snprintf(name, sizeof name, "/Plant-%04d%02d.csv", year, month);
        paths.emplace_back(dir.path().toStdString() + name);
        std::ofstream(paths.back(), std::ios::binary) << monthFile(year, month);
    }
    int rows = 0;
    // A fresh CsvImport in each iteration keeps rows from piling up across runs. `rows` keeps the
    // last run's count.
    for (auto _ : state) {
        CsvImport import;
        import.loadCsvFiles(paths);
        rows = import.importLines().count();
    }
    // Each file must yield exactly its 28 rows; 12 files give 336.
    if (rows != 28 * state.range(0)) state.SkipWithError("rows missing");
}

// Turns minutes since midnight into "hh:mm AM/PM". Hour 0 shows as 12 AM and hour 12 as 12 PM; 780
// minutes gives "01:00 PM".
std::string twelveHour(int minutes) {
    const int hour = minutes / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour % 12 ? hour % 12 : 12, minutes % 60,
                  hour < 12 ? "AM" : "PM");
    return text;
}

// Writes the FF FE byte-order mark, then each byte followed by a zero byte. This is UTF-16LE only
// for ASCII input.
std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += std::string(1, c) + '\0';
    return out;
}

// 0: SBFspot with its extended header; 1: SBFspot's column-header line alone; 2: the maker's tool.
std::string dayFile(int kind) {
    std::string text = kind == 0 ? std::string(kExtendedHead) + "dd/MM/yyyy HH:mm:ss;kWh;kW\n"
                       : kind == 1
                           ? std::string("dd/MM/yyyy HH:mm:ss;kWh;kW\n")
                           : std::string(
                                 "sep=;\r\nVersion CSV1|Tool SE|Linebreaks CR/LF|Delimiter semicolon|"
                                 "Decimalpoint dot|Precision 3\r\n\r\n;SN: 1;SN: 1\r\n;SB;SB\r\n;1;1\r\n"
                                 ";Total yield;Power\r\n;Counter;Analog\r\ndd/MM/yyyy hh:mm tt;kWh;kW\r\n");
    char line[96];
    // 288 readings five minutes apart run from 00:00 to 23:55. Kinds 0 and 1 use a 24-hour clock,
    // decimal commas and LF line ends. Kind 2 uses a 12-hour clock, decimal dots and CR/LF.
    for (int i = 0; i < 288; ++i) {
        const int m = i * 5;
        if (kind < 2)
            std::snprintf(line, sizeof line, "15/06/2021 %02d:%02d:00;%d,%03d;%d,%03d\n", m / 60, m % 60,
                          41234 + i / 100, i * 10 % 1000, i % 8, i * 7 % 1000);
        else
            std::snprintf(line, sizeof line, "15/06/2021 %s;%d.%03d;%d.%03d\r\n", twelveHour(m).c_str(),
                          41234 + i / 100, i * 10 % 1000, i % 8, i * 7 % 1000);
        text += line;
    }
    // Only the kind 2 file is re-encoded as UTF-16.
    return kind == 2 ? utf16le(text) : text;
}

void BM_LoggerDayFileConverted(benchmark::State& state) {
    const std::string bytes = dayFile(static_cast<int>(state.range(0)));
    std::string out;
    for (auto _ : state) {
        // The conversion runs on bytes already in memory, so no file reading is timed.
        out = sbfspot::dayFileFrom(bytes, "Plant-20210615.csv", Date{2021, 6, 15});
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

BENCHMARK(BM_LoggerMonthFilesImport)->Arg(12)->Arg(120)->Unit(benchmark::kMillisecond);
// DenseRange runs the conversion once for each of kinds 0, 1 and 2.
BENCHMARK(BM_LoggerDayFileConverted)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
