/*
 * These tests check the SBFspot CSV reader. monthRows turns a month file into dd.MM.yyyy;yield
 * rows summed over the inverters. dayFileFrom turns a day file into a day file of ten-minute slots
 * that LoadDayCurve reads. importRows must give the same rows whether a large file is read in one
 * part or two. parseStamp, parseNumber and formatDecimal are checked alone, including bit-exact
 * agreement with from_chars. Faults are compared through errorOf as whole German messages that
 * name the file and the line, so the line counts below rest on the layout head builds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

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
using lumetra::test::plantPac;
using lumetra::test::sbfspotFixture;

namespace {

using Lines = std::vector<std::string>;

// The eight header lines and the column-header line of a one-inverter file.
std::string head(const std::string& columns = "dd/MM/yyyy;kWh;kWh",
                 const std::string& format = "Delimiter semicolon|Decimalpoint comma|Precision 3",
                 const std::string& sep = "sep=;") {
    return sep + "\nVersion CSV1|Tool SBFspotV3.9.7 (Linux)|Linebreaks LF|" + format +
           "\n\n;SN: 1;SN: 1\n;T;T\n;1;1\n;Total yield;Day yield\n;Counter;Analog\n" + columns + "\n";
}

}  // namespace

// Plant-202406 holds more than one inverter, and each day's yield is their sum. It is written with
// a decimal comma and the file's precision: precision 3 gives 50,620. Roof-202407 has precision 2,
// so 0.5 becomes 0,50.
TEST(SbfspotMonth, RowsSumTheInvertersWithTheFilesPrecisionAndADecimalComma) {
    EXPECT_EQ(monthRows(sbfspotFixture("Plant-202406.csv"), "Plant-202406.csv"),
              (Lines{"01.06.2024;50,620", "02.06.2024;48,537", "03.06.2024;4,000"}));
    // Comma-delimited, decimal dot, CR LF, precision 2.
    EXPECT_EQ(monthRows(sbfspotFixture("Roof-202407.csv"), "Roof-202407.csv"),
              (Lines{"30.07.2024;21,13", "31.07.2024;0,50"}));
}

// Only the opening lines decide. A line of readings, a sep line without the Version line after it,
// and empty input are all refused.
TEST(SbfspotMonth, RecognisedByItsFirstTwoLines) {
    EXPECT_TRUE(looksLikeSbfspot(sbfspotFixture("Plant-202406.csv")));
    EXPECT_TRUE(looksLikeSbfspot(sbfspotFixture("Roof-202407.csv")));
    EXPECT_FALSE(looksLikeSbfspot("15.04.2008;12,5\r\n"));
    EXPECT_FALSE(looksLikeSbfspot("sep=;\r\n15.04.2008;12,5\r\n"));
    EXPECT_FALSE(looksLikeSbfspot(""));
}

TEST(SbfspotCsv, LinesThatDoNotFollowTheFilesHeaderNameFileAndLine) {
    const std::string p = "m.csv: ";
    const struct {
        std::string bytes, message;
    } cases[] = {
        {"15.04.2008;1\n",
         "SBFspot-Datei m.csv, Zeile 1: \"sep=\" oder Spaltenköpfe wie dd/MM/yyyy;kWh;kWh erwartet"},
        {head("dd/MM/yyyy;kWh;kWh", "Delimiter tab|Decimalpoint comma"),
         "SBFspot-Datei m.csv, Zeile 2: unbekanntes Trennzeichen 'tab'"},
        {head("dd/MM/yyyy;kWh;kWh", "Delimiter semicolon|Decimalpoint comma|Precision x"),
         "SBFspot-Datei m.csv, Zeile 2: ungültige Genauigkeit 'x'"},
        {head("dd/MM/yyyy;kWh;kWh", "Delimiter comma|Decimalpoint comma"),
         "SBFspot-Datei m.csv, Zeile 2: Trennzeichen und Dezimalzeichen sind gleich"},
        {head("dd/MM/yyyy;kWh;kWh", "Delimiter semicolon|Decimalpoint comma", "sep=,"),
         "SBFspot-Datei m.csv, Zeile 1: passt nicht zum Trennzeichen der Zeile 2 'sep=,'"},
        {"sep=;\nVersion CSV1|Delimiter semicolon|Decimalpoint comma\n\n;SN\n",
         "SBFspot-Datei m.csv, Zeile 5: die Spaltenköpfe fehlen"},
        {head("dd/MM/yyyy;kWh"), "SBFspot-Datei m.csv, Zeile 9: je Wechselrichter zwei Spalten erwartet"},
        {head("dd/MM;kWh;kWh"), "SBFspot-Datei m.csv, Zeile 9: das Datumsmuster ist unvollständig 'dd/MM'"},
        {head() + "01/06/2024;1,0;2,0\n02/06/2024;1,0\n",
         "SBFspot-Datei m.csv, Zeile 11: erwartet 3 Felder, gefunden 2"},
        {head() + "01/06/2024;1,0;2,0;\n", "SBFspot-Datei m.csv, Zeile 10: erwartet 3 Felder, gefunden 4"},
        {head() + "01/06/2024;1,0;1.5\n", "SBFspot-Datei m.csv, Zeile 10: keine Zahl: '1.5'"},
        {head() + "01/06/2024;1,0;\n", "SBFspot-Datei m.csv, Zeile 10: keine Zahl: ''"},
        {head() + "1/6/2024;1,0;2,0\n",
         "SBFspot-Datei m.csv, Zeile 10: passt nicht zum Datumsmuster dd/MM/yyyy: '1/6/2024'"},
        {head() + "31/06/2024;1,0;2,0\n",
         "SBFspot-Datei m.csv, Zeile 10: passt nicht zum Datumsmuster dd/MM/yyyy: '31/06/2024'"},
        {head("dd/MM/yyyy;kWh;kW"), "SBFspot-Datei m.csv, Zeile 9: Einheit kWh erwartet: 'kW'"},
        {head("dd/MM/yyyy;kWh;kWh;kWh;kWh") + "01/06/2024;1;1" + std::string(308, '0') + ";1;1" +
             std::string(308, '0') + "\n",
         "SBFspot-Datei m.csv, Zeile 10: Wert zu groß"},
    };
    // errorOf returns the thrown message. The bytes are printed on a mismatch so the failing case
    // can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { monthRows(c.bytes, "m.csv"); }), c.message) << c.bytes;
    // Empty lines carry nothing and are passed over.
    EXPECT_EQ(monthRows(head() + "01/06/2024;1,0;2,0\n\n", "m.csv"), (Lines{"01.06.2024;2,000"}));
}

// Cases with ok false expect parseStamp to return false; no date or time is compared for them. The
// pattern decides the layout: yy 24 becomes 2024, and 29/02 is valid only in a leap year. Hour 24,
// minute 60, a wrong separator, a trailing space, a short year and a '+' in place of a digit are
// all refused.
TEST(SbfspotCsv, StampsFollowTheirPattern) {
    const struct {
        const char *text, *pattern;
        bool ok;
        Date date;
        int h, m, s;
    } cases[] = {
        {"15/07/2024 12:05:30", "dd/MM/yyyy HH:mm:ss", true, {2024, 7, 15}, 12, 5, 30},
        {"2024-07-15T23:55", "yyyy-MM-ddTHH:mm", true, {2024, 7, 15}, 23, 55, 0},
        {"15.07.24", "dd.MM.yy", true, {2024, 7, 15}, 0, 0, 0},
        {"29/02/2024", "dd/MM/yyyy", true, {2024, 2, 29}, 0, 0, 0},
        {"29/02/2023", "dd/MM/yyyy", false, {}, 0, 0, 0},
        {"15/07/2024 24:00:00", "dd/MM/yyyy HH:mm:ss", false, {}, 0, 0, 0},
        {"15/07/2024 12:60", "dd/MM/yyyy HH:mm", false, {}, 0, 0, 0},
        {"15-07-2024", "dd/MM/yyyy", false, {}, 0, 0, 0},
        {"15/07/2024 ", "dd/MM/yyyy", false, {}, 0, 0, 0},
        {"15/07/202", "dd/MM/yyyy", false, {}, 0, 0, 0},
        {"+5/07/2024", "dd/MM/yyyy", false, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Reading r;
        ASSERT_EQ(parseStamp(c.text, c.pattern, r), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(r.date, c.date) << c.text;
        // The time is compared as seconds of the day, so one check covers hour, minute and second.
        // For example, 12:05:30 gives 12·3600 + 5·60 + 30 = 43530.
        EXPECT_EQ(r.hour * 3600 + r.minute * 60 + r.second, c.h * 3600 + c.m * 60 + c.s) << c.text;
    }
}

// Only the given point is taken. A leading point, as in ",5", is allowed. A space, an exponent, a
// plus sign, nan, a lone minus, a second point and empty text are refused.
TEST(SbfspotCsv, NumbersTakeOnlyTheFilesDecimalPoint) {
    const struct {
        const char* text;
        char point;
        bool ok;
        double value;
    } cases[] = {
        {"41234,567", ',', true, 41234.567},
        {"41234.567", '.', true, 41234.567},
        {"-0,5", ',', true, -0.5},
        {"7", ',', true, 7},
        {",5", ',', true, 0.5},
        {"1.5", ',', false, 0},
        {"1,2,3", ',', false, 0},
        {" 1", ',', false, 0},
        {"1e3", '.', false, 0},
        {"", ',', false, 0},
        {"-", ',', false, 0},
        {"+1", ',', false, 0},
        {"nan", '.', false, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        ASSERT_EQ(parseNumber(c.text, c.point, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    // Short numbers are read without from_chars; they must give its very bits.
    std::mt19937_64 random(22);
    // Each number has 1 to 19 digits, and every third one is negative (i % 3 == 0). The comma goes
    // before the digit at index point; point == digits leaves no comma at all. For example, digits
    // 3 and point 1 give "d,dd".
    for (int i = 0; i < 50000; ++i) {
        std::string text = i % 3 ? "" : "-";
        const int digits = 1 + static_cast<int>(random() % 19);
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += ',';
            text += static_cast<char>('0' + random() % 10);
        }
        std::string dotted = text;
        std::replace(dotted.begin(), dotted.end(), ',', '.');
        double expected = 0, read = 0;
        // from_chars reads a copy with a dot instead of the comma. Its result is the reference
        // parseNumber must match exactly, sign of zero included, so "-0,0" must read as -0.0.
        std::from_chars(dotted.data(), dotted.data() + dotted.size(), expected);
        ASSERT_TRUE(parseNumber(text, ',', read)) << text;
        ASSERT_EQ(std::signbit(read), std::signbit(expected)) << text;
        ASSERT_EQ(read, expected) << text;
    }
    // A value that rounds to zero is written without a minus sign. Whole numbers still get their
    // decimals, as in 1225 → "1225.0". The point character is the one passed in.
    EXPECT_EQ(formatDecimal(-0.0001, 1, '.'), "0.0");
    EXPECT_EQ(formatDecimal(1225, 1, '.'), "1225.0");
    EXPECT_EQ(formatDecimal(50.62, 3, ','), "50,620");
}

TEST(SbfspotDay, FullDayGivesOneLinePerTenMinuteSlot) {
    const std::string out =
        dayFileFrom(sbfspotFixture("Plant-20240715.csv"), "/x/2024/Plant-20240715.csv", Date{2024, 7, 15});
    const Lines lines = splitLines(out);
    ASSERT_EQ(lines.size(), 149u);
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
    EXPECT_EQ(splitLines(out).size(), static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')));
    EXPECT_EQ(lines[0], "Lumetra-Tagesdatei aus SBFspot-Datei Plant-20240715.csv");
    EXPECT_TRUE(isMadeFromSbfspot(out));
    EXPECT_EQ(lines[2], "Wechselrichter;2130011111;2130022222");
    EXPECT_EQ(lines[5], "15.07.2024 00:00:00;61345.567;0.0");
    EXPECT_EQ(lines[148], "15.07.2024 23:50:00;61374.337;0.0");
    for (int s = 0; s < 144; ++s) {
        const std::string& line = lines[static_cast<std::size_t>(5 + s)];
        char stamp[32];
        // Slot s starts at hour s / 6 and minute (s % 6)·10. For example, s = 13 gives "02:10:00".
        std::snprintf(stamp, sizeof stamp, "15.07.2024 %02d:%d0:00", s / 6, s % 6);
        EXPECT_EQ(lineField(line, 0), stamp);
        char pac[32];
        std::snprintf(pac, sizeof pac, "%.1f", plantPac(s));
        EXPECT_EQ(lineField(line, 2), pac) << s;
    }
    // The chart reads it as is: one slot per column.
    test::TempDir dir;
    dir.write("24071500.suo", out);
    // With 5000 as the third argument the curve value is PAC·0.02, that is PAC·100/5000. For
    // example, 2500 W gives 50.
    const DayCurveResult day = LoadDayCurve(dir.file("24071500.suo"), "15.07.2024", 5000);
    for (int s = 0; s < 144; ++s)
        EXPECT_EQ(day.curve[static_cast<std::size_t>(s)], static_cast<int>(plantPac(s) * 0.02)) << s;
}

// Slots before the first reading carry that reading's counter with PAC 0. Slots in a gap keep the
// last counter with PAC 0. A reading at 13:07:30 alone fills slot 78, since 13·6 = 78, with its
// own counter and PAC.
TEST(SbfspotDay, GapsLeaveTheirSlotsEmptyAndCarryTheCounterOn) {
    const Lines lines =
        splitLines(dayFileFrom(sbfspotFixture("Gaps-20240716.csv"), "Gaps-20240716.csv", Date{2024, 7, 16}));
    ASSERT_EQ(lines.size(), 149u);
    const struct {
        int slot;
        const char* line;
    } cases[] = {
        {0, "16.07.2024 00:00:00;500.100;0.0"},  // before the first line: its counter
        {30, "16.07.2024 05:00:00;500.200;1200.0"},
        {71, "16.07.2024 11:50:00;508.400;1200.0"},
        {72, "16.07.2024 12:00:00;508.400;0.0"},  // gap
        {77, "16.07.2024 12:50:00;508.400;0.0"},
        {78, "16.07.2024 13:00:00;508.450;2345.0"},  // 13:07:30 alone in its slot
        {79, "16.07.2024 13:10:00;508.600;1200.0"},
        {125, "16.07.2024 20:50:00;517.800;1200.0"},
        {126, "16.07.2024 21:00:00;517.800;0.0"},
        {143, "16.07.2024 23:50:00;517.800;0.0"},
    };
    // The offset 5 skips the header lines to reach the slot's line.
    for (const auto& c : cases) EXPECT_EQ(lines[static_cast<std::size_t>(5 + c.slot)], c.line);
}

// A reading of another day names its line. A time-less pattern is refused for a day file, and the
// power column must be in kW. In the last case the power is 1e307 kW. Written in W, as 2,0 kW
// becomes 2000.0 elsewhere, that is 1e310, above the largest double, hence "Wert zu groß".
TEST(SbfspotDay, MalformedDayFilesNameFileAndLine) {
    const std::string dayHead = head("dd/MM/yyyy HH:mm:ss;kWh;kW");
    const struct {
        std::string bytes, message;
    } cases[] = {
        {sbfspotFixture("Bad-20240717.csv"), "SBFspot-Datei d.csv, Zeile 11: keine Zahl: '1.5'"},
        {dayHead + "17/07/2024 00:00:00;1,0;0,0\n18/07/2024 00:00:00;1,0;0,0\n",
         "SBFspot-Datei d.csv, Zeile 11: gehört nicht zum Tag 17.07.2024"},
        {head(), "SBFspot-Datei d.csv, Zeile 9: das Datumsmuster enthält keine Uhrzeit: 'dd/MM/yyyy'"},
        {head("dd/MM/yyyy HH:mm:ss;kWh;kWh"), "SBFspot-Datei d.csv, Zeile 9: Einheit kW erwartet: 'kWh'"},
        {dayHead + "17/07/2024 00:00:00;1,0;1" + std::string(307, '0') + "\n",
         "SBFspot-Datei d.csv, Zeile 10: Wert zu groß"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { dayFileFrom(c.bytes, "d.csv", Date{2024, 7, 17}); }), c.message);
}

TEST(SbfspotCsv, NulPaddingAtALineStartIsDroppedANulElsewhereNamesTheLine) {
    const std::string pad(4096, '\0');
    const std::string days = "01/06/2024;1,0;2,0\n02/06/2024;1,0;3,0\n";
    // A power cut left a block of NUL bytes; the logger went on appending.
    EXPECT_EQ(monthRows(head() + "01/06/2024;1,0;2,0\n" + pad + "02/06/2024;1,0;3,0\n", "m.csv"),
              (Lines{"01.06.2024;2,000", "02.06.2024;3,000"}));
    EXPECT_EQ(monthRows(head() + days + pad, "m.csv"), (Lines{"01.06.2024;2,000", "02.06.2024;3,000"}));
    EXPECT_EQ(errorOf([&] { monthRows(head() + "01/06/2024;1,0" + pad + "02/06/2024;1,0;3,0\n", "m.csv"); }),
              "SBFspot-Datei m.csv, Zeile 10: die Zeile enthält ein Nullbyte");

    const std::string dayHead = head("dd/MM/yyyy HH:mm:ss;kWh;kW");
    const Lines lines = splitLines(
        dayFileFrom(dayHead + "17/07/2024 10:00:00;1,0;1,0\n" + pad + "17/07/2024 15:00:00;2,0;2,0\n",
                    "d.csv", Date{2024, 7, 17}));
    // The reading at 15:00 falls in slot 90 (15·6). 2,0 kWh becomes 2.000, and 2,0 kW becomes
    // 2000.0 W.
    EXPECT_EQ(lines[5 + 90], "17.07.2024 15:00:00;2.000;2000.0");
}

// A last reading with no line end is left out, because it may still be being written. A lone CR
// counts as a line end, so 4,951 followed by "\r" is read.
TEST(SbfspotCsv, ALastLineWithoutItsLineEndIsNotAReadingYet) {
    EXPECT_EQ(monthRows(head() + "01/06/2024;1,0;2,0\n02/06/2024;1,0;4", "m.csv"),
              (Lines{"01.06.2024;2,000"}));
    EXPECT_EQ(monthRows(head() + "01/06/2024;1,0;2,0\r\n02/06/2024;1,0;4,951\r", "m.csv"),
              (Lines{"01.06.2024;2,000", "02.06.2024;4,951"}));
    const Lines lines = splitLines(dayFileFrom(
        head("dd/MM/yyyy HH:mm:ss;kWh;kW") + "17/07/2024 10:00:00;1,0;1,0\n17/07/2024 10:05:00;1,1;4",
        "d.csv", Date{2024, 7, 17}));
    // The 10:05 reading has no line end, so slot 60 (10:00 to 10:10) holds only the 10:00 values:
    // 1.000 and 1000.0.
    EXPECT_EQ(lines[5 + 60], "17.07.2024 10:00:00;1.000;1000.0");
}

// A 50000-character pattern, unit or value is put into the month and day readers. Each message
// must stay under 300 bytes and still start with "SBFspot-Datei ".
TEST(SbfspotCsv, MessagesQuoteAtMostAHundredCharacters) {
    const std::string huge(50000, 'd');
    const std::string pattern = "dd/MM/yyyy" + huge;
    const std::string cases[] = {
        errorOf([&] { monthRows(head(pattern + ";kWh;kWh") + "01/06/2024;1,0;2,0\n", "m.csv"); }),
        errorOf([&] { monthRows(head("dd/MM/yyyy;kWh;" + huge) + "01/06/2024;1,0;2,0\n", "m.csv"); }),
        errorOf([&] {
            dayFileFrom(head(pattern + ";kWh;kW"), "d.csv", Date{2024, 7, 17});
        }),
        errorOf([&] {
            dayFileFrom(head("dd/MM/yyyy HH:mm;kWh;" + huge), "d.csv", Date{2024, 7, 17});
        }),
        errorOf([&] { monthRows(head() + "01/06/2024;1,0;" + huge + "\n", "m.csv"); }),
    };
    for (const std::string& message : cases) {
        EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
        EXPECT_EQ(message.rfind("SBFspot-Datei ", 0), 0u) << message;
    }
}

TEST(SbfspotMonth, AHugeFileReadInTwoPartsGivesWhatOneReadGives) {
    // Over a megabyte of readings is read in two parts at once. Line ends of every kind, an empty
    // line, NUL padding and days without a yield lie in both parts; a file with lone CR line ends
    // is read in one part, so the two must agree.
    constexpr int kLines = 60000;
    // Every 7001st reading starts with 64 NULs, and the days run 10 to 29. The index bad gets "x".
    // Readings with i % 9973 == 5 (5, 9978, … 59843) get "---", which makes 7 of them. Line ends
    // cycle through CR LF, lone CR and LF, and an extra empty line follows reading 20000.
    const auto body = [](int bad) {
        std::string text;
        for (int i = 0; i < kLines; ++i) {
            if (i % 7001 == 0) text += std::string(64, '\0');
            text += std::to_string(i % 20 + 10) + "/06/2024;1,0;";
            text += i == bad        ? "x"
                    : i % 9973 == 5 ? "---"
                                    : std::to_string(i % 50) + "," + std::to_string(i % 1000);
            text += i % 3 == 0 ? "\r\n" : i % 5 == 4 ? "\r" : "\n";
            if (i == kLines / 3) text += "\n";
        }
        return text;
    };
    // Every LF becomes CR, and an LF right after a CR is dropped. All line ends end up as lone CR,
    // which the comment above says is read in one part.
    const auto withLoneCr = [](std::string text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != '\n' || i == 0 || text[i - 1] != '\r') out += text[i] == '\n' ? '\r' : text[i];
        return out;
    };
    const std::string file = head() + body(-1);
    const ImportRows twoParts = importRows(file, "m.csv"), onePart = importRows(withLoneCr(file), "m.csv");
    // This check keeps the file over 1 MiB, so the two-part reading is really tested.
    ASSERT_GT(file.size(), std::size_t{1} << 20);
    EXPECT_EQ(twoParts.text, onePart.text);
    EXPECT_EQ(twoParts.withoutYield, onePart.withoutYield);
    EXPECT_EQ(twoParts.withoutYield.size(), 7u);
    // 60000 readings less the 7 without a yield leave 59993 rows.
    EXPECT_EQ(splitLines(twoParts.text).size(), kLines - 7u);

    // The same readings as the maker's tool writes them (UTF-16 with its mark), and with a last
    // reading still being written, cut even inside a UTF-16 character.
    const auto utf16 = [](const std::string& text) {
        // The mark FF FE comes first, then each byte followed by a zero byte. For this ASCII text
        // that is UTF-16 little-endian.
        std::string out = "\xFF\xFE";
        for (const char c : text) out += std::string{c, '\0'};
        return out;
    };
    const std::string growing = file + "30/06/2024;1,0;4,9";
    const std::string growingUtf16 = utf16(growing);
    // Each variant must give the same rows: text with a last reading that has no line end, the
    // same with lone CR, UTF-16 text, UTF-16 with a growing last reading, and that last one with
    // its final byte cut.
    for (const std::string& other : {growing, withLoneCr(growing), utf16(file), growingUtf16,
                                     growingUtf16.substr(0, growingUtf16.size() - 1)}) {
        const ImportRows rows = importRows(other, "m.csv");
        EXPECT_EQ(rows.text, twoParts.text) << other.size();
        EXPECT_EQ(rows.withoutYield, twoParts.withoutYield) << other.size();
    }

    // A fault in either part names its line in the whole file (the empty line counts); where
    // both parts hold one, the earlier is named.
    const std::string late = head() + body(kLines - 10);
    EXPECT_EQ(errorOf([&] { importRows(late, "m.csv"); }),
              "SBFspot-Datei m.csv, Zeile " + std::to_string(9 + kLines - 10 + 2) + ": keine Zahl: 'x'");
    std::string both = late;
    both.replace(both.find(";1,0;2,2\n"), 9, ";1,0;y\n");
    EXPECT_EQ(errorOf([&] { importRows(both, "m.csv"); }), "SBFspot-Datei m.csv, Zeile 12: keine Zahl: 'y'");
}
