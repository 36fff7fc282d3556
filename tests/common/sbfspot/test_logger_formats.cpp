// Real logger archives: SBFspot without its extended header, the inverter maker's tool in
// UTF-16 with a 12-hour clock and "---" for no value, daylight-saving days.
#include <gtest/gtest.h>

#include "base/Cp1252.h"
#include "base/DelimitedLineList.h"
#include "base/Errors.h"
#include "dayfile/LoadDayCurve.h"
#include "sbfspot/SbfspotCsv.h"
#include "sbfspot/SbfspotFiles.h"
#include "support/ErrorText.h"
#include "support/SbfspotFixtures.h"
#include "support/TempDir.h"

using namespace lumetra;
using lumetra::test::errorOf;
using namespace lumetra::sbfspot;
using lumetra::test::sbfspotFixture;

namespace {

using Lines = std::vector<std::string>;

// UTF-16 LE text with its mark (as the maker's tool writes it) in another encoding of ASCII text.
std::string asciiOfUtf16le(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text.push_back(bytes[i]);
    return text;
}
std::string utf16be(const std::string& ascii) {
    std::string out = "\xFE\xFF";
    for (char c : ascii) out += std::string(1, '\0') + c;
    return out;
}

Lines dayLines(const std::string& fixture, const Date& day) {
    return splitLines(dayFileFrom(sbfspotFixture(fixture), fixture, day));
}

}  // namespace

TEST(LoggerFormats, MonthFilesOfEveryKindGiveTheDayYields) {
    const struct {
        std::string bytes;
        Lines rows, withoutYield;
    } cases[] = {
        // Column-header line only: semicolon and decimal comma.
        {sbfspotFixture("Inverter-202503.csv"),
         {"01.03.2025;6,215", "02.03.2025;2,753", "03.03.2025;6,422"},
         {}},
        // Comma and decimal dot, two inverters; the most decimals a value has.
        {sbfspotFixture("Garage-202503.csv"), {"01.03.2025;7,75", "02.03.2025;6,50"}, {}},
        // The maker's tool, UTF-16 LE; a day without a yield; an empty line at the end.
        {sbfspotFixture("SE-202106.csv"), {"01.06.2021;25,100", "03.06.2021;25,200"}, {"02.06.2021"}},
        // The same in UTF-16 BE and in UTF-8 with and without its mark.
        {utf16be(asciiOfUtf16le(sbfspotFixture("SE-202106.csv"))),
         {"01.06.2021;25,100", "03.06.2021;25,200"},
         {"02.06.2021"}},
        {"\xEF\xBB\xBF" + asciiOfUtf16le(sbfspotFixture("SE-202106.csv")),
         {"01.06.2021;25,100", "03.06.2021;25,200"},
         {"02.06.2021"}},
        // A decimal comma only in later lines.
        {"dd/MM/yyyy;kWh;kWh\n01/03/2025;21402;6\n02/03/2025;21405;2,75\n",
         {"01.03.2025;6,00", "02.03.2025;2,75"},
         {}},
        // Still being written: the cut line is not a day yet.
        {"dd/MM/yyyy;kWh;kWh\n01/03/2025;21402,337;6,215\n02/03/2025;21405,0", {"01.03.2025;6,215"}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(looksLikeSbfspot(c.bytes));
        Lines withoutYield;
        EXPECT_EQ(monthRows(c.bytes, "m.csv", &withoutYield), c.rows) << c.bytes.substr(0, 40);
        EXPECT_EQ(withoutYield, c.withoutYield);
    }
}

TEST(LoggerFormats, DayFilesOfEveryKindFillTheirSlots) {
    const struct {
        std::string fixture;
        Date day;
        std::vector<std::pair<int, std::string>> expected;
    } cases[] = {
        {"Inverter-20250317.csv",
         {2025, 3, 17},
         {{0, "17.03.2025 00:00:00;21436.118;0.0"},
          {36, "17.03.2025 06:00:00;21436.123;725.0"},
          {107, "17.03.2025 17:50:00;21436.833;2145.0"},
          {108, "17.03.2025 18:00:00;21436.843;0.0"},
          {143, "17.03.2025 23:50:00;21437.193;0.0"}}},
        {"Garage-20250318.csv",
         {2025, 3, 18},
         {{71, "18.03.2025 11:50:00;3000.000;0.0"},
          {72, "18.03.2025 12:00:00;3000.030;3250.0"},
          {74, "18.03.2025 12:20:00;3000.150;5250.0"},
          {75, "18.03.2025 12:30:00;3000.150;0.0"}}},
        // 12-hour clock; "---" at night leaves the slots without a reading.
        {"SE-20210615.csv",
         {2021, 6, 15},
         {{0, "15.06.2021 00:00:00;41234.567;0.0"},
          {29, "15.06.2021 04:50:00;41234.567;0.0"},
          {30, "15.06.2021 05:00:00;41234.577;1605.0"},
          {72, "15.06.2021 12:00:00;41235.417;2445.0"},
          {125, "15.06.2021 20:50:00;41236.477;3505.0"},
          {126, "15.06.2021 21:00:00;41236.477;0.0"}}},
        {"SE-20190520.csv",
         {2019, 5, 20},
         {{59, "20.05.2019 09:50:00;30000.000;0.0"}, {60, "20.05.2019 10:00:00;30000.100;2500.0"}}},
        // Spring: no 02:00 to 02:55. Autumn: that hour twice, the later reading counts.
        {"SE-20210328.csv",
         {2021, 3, 28},
         {{11, "28.03.2021 01:50:00;1000.023;100.0"},
          {12, "28.03.2021 02:00:00;1000.023;0.0"},
          {17, "28.03.2021 02:50:00;1000.023;0.0"},
          {18, "28.03.2021 03:00:00;1000.025;100.0"}}},
        {"SE-20211031.csv",
         {2021, 10, 31},
         {{12, "31.10.2021 02:00:00;1000.037;100.0"},
          {17, "31.10.2021 02:50:00;1000.047;100.0"},
          {18, "31.10.2021 03:00:00;1000.049;100.0"}}},
    };
    for (const auto& c : cases) {
        const Lines lines = dayLines(c.fixture, c.day);
        ASSERT_EQ(lines.size(), 149u) << c.fixture;
        for (const auto& [slot, line] : c.expected)
            EXPECT_EQ(lines[static_cast<std::size_t>(5 + slot)], line) << c.fixture << " slot " << slot;
    }
    // Serials of the maker's tool from the sixth header line; none without the extended header.
    EXPECT_EQ(dayLines("SE-20210615.csv", {2021, 6, 15})[2], "Wechselrichter;2130012345");
    EXPECT_EQ(dayLines("Garage-20250318.csv", {2025, 3, 18})[2], "Wechselrichter;;");
}

TEST(LoggerFormats, ADayWithoutAnyValueHasNoReadingInAnySlot) {
    std::string text = asciiOfUtf16le(sbfspotFixture("SE-20210615.csv"));
    text = text.substr(0, text.find("15/06/2021"));
    for (int i = 0; i < 288; ++i) {
        const int h = i * 5 / 60 % 12;
        text += "15/06/2021 " + std::string(h ? (h < 10 ? "0" : "") + std::to_string(h) : "12") + ":" +
                (i * 5 % 60 < 10 ? "0" : "") + std::to_string(i * 5 % 60) + (i < 144 ? " AM" : " PM") +
                ";---;---\r\n";
    }
    const Lines lines = splitLines(dayFileFrom(text, "SE-20210615.csv", {2021, 6, 15}));
    ASSERT_EQ(lines.size(), 149u);
    for (std::size_t i = 5; i < lines.size(); ++i) EXPECT_EQ(lineField(lines[i], 2), "0.0") << lines[i];
}

TEST(LoggerFormats, EveryDaySlotOfTheMakersFileIsAColumnOfTheChart) {
    test::TempDir dir;
    dir.write("21061500.suo",
              dayFileFrom(sbfspotFixture("SE-20210615.csv"), "SE-20210615.csv", {2021, 6, 15}));
    const DayCurveResult day = LoadDayCurve(dir.file("21061500.suo"), "15.06.2021", 5000);
    for (int s = 0; s < 144; ++s) {
        const double pac = s >= 30 && s < 126 ? 1005.0 + 20.0 * s : 0.0;
        EXPECT_EQ(day.curve[static_cast<std::size_t>(s)], static_cast<int>(pac * 0.02)) << s;
    }
}

TEST(LoggerFormats, FilesThatCannotBeReadSayWhatToDo) {
    const struct {
        std::string bytes, message;
    } cases[] = {
        {"17/03/2025 00:00:00;21436,118;0,000\n",
         "SBFspot-Datei d.csv, Zeile 1: die Spaltenköpfe fehlen; SBFspot schreibt sie mit CSV_Header=1 in "
         "seinen Einstellungen (SBFspot.cfg)"},
        {"01/03/2025;21402,337;6,215\n",
         "SBFspot-Datei d.csv, Zeile 1: die Spaltenköpfe fehlen; SBFspot schreibt sie mit CSV_Header=1 in "
         "seinen Einstellungen (SBFspot.cfg)"},
        {"dd/MM/yyyy;kWh;kWh\n01/03/2025;1,5;2.5\n", "SBFspot-Datei d.csv, Zeile 2: keine Zahl: '2.5'"},
        {"dd/MM/yyyy hh:mm tt;kWh;kW\n17/03/2025 13:00 PM;1;1\n",
         "SBFspot-Datei d.csv, Zeile 2: passt nicht zum Datumsmuster dd/MM/yyyy hh:mm tt: '17/03/2025 13:00 "
         "PM'"},
        {std::string("dd/MM/yyyy;kWh;kWh\n01/03/2025;1,5;2\0,5\n", 40),
         "SBFspot-Datei d.csv, Zeile 2: die Zeile enthält ein Nullbyte"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { parseCsv(c.bytes, "d.csv"); }), c.message);
    EXPECT_EQ(errorOf([&] { monthRows(sbfspotFixture("Inverter-20250317.csv"), "d.csv"); }),
              "SBFspot-Datei d.csv, Zeile 1: eine Tagesdatei; für den Import bitte die Monatsdateien "
              "(<Anlage>-JJJJMM.csv) wählen");
}

TEST(LoggerFormats, TheImportTellsFilesByTheirContent) {
    // Dotted dates without a header read as the plain CSV they look like: the counter stays
    // in the row, where the import's check of each energy finds it.
    EXPECT_EQ(splitLines(importRows(sbfspotFixture("Nohead-202503.csv"), "n.csv").text),
              (Lines{"01.03.2025;21402,337;6,215", "02.03.2025;21405,090;2,753"}));
    EXPECT_EQ(splitLines(importRows(sbfspotFixture("Inverter-202503.csv"), "n.csv").text),
              (Lines{"01.03.2025;6,215", "02.03.2025;2,753", "03.03.2025;6,422"}));
    // The program's own export without its header, quoting and formula guard undone.
    EXPECT_EQ(splitLines(importRows("Datum;Energie (kWh)\r\n01.03.2025;6,2\r\n02.03.2025;'=1+1\r\n"
                                    "03.03.2025;\"a\"\"b\"\r\n",
                                    "e.csv")
                             .text),
              (Lines{"01.03.2025;6,2", "02.03.2025;=1+1", "03.03.2025;a\"b"}));
    // Plain text as it stands, up to a NUL, with a line end after the last line.
    EXPECT_EQ(importRows(std::string("15.04.2008;12,5\n16.04.2008;1\0x", 29), "p.csv").text,
              "15.04.2008;12,5\n16.04.2008;1\r\n");
    EXPECT_EQ(importRows("\xEF\xBB\xBF"
                         "15.04.2008;12,5",
                         "p.csv")
                  .text,
              "15.04.2008;12,5\r\n");
}
