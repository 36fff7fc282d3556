/*
 * Feeds PVGIS answers to readPvgisLocation and readPvgisFile, either built as JSON strings or read
 * from fixture files. Each test checks the fourteen editor texts returned or the CP1252 error
 * message thrown. answer and months assemble a minimal answer holding only the keys the reader
 * uses, and each error case changes one of them. The monthly H(i)_m values become percentage
 * shares of their sum, and E_y divided by peak_power becomes the yield. The whole text must be
 * valid JSON, even where it lies beside the keys that are used.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "settings/PvgisReader.h"

using namespace lumetra;

namespace {

std::string fixture(const std::string& name) { return std::string(LUMETRA_TEST_DATA) + "/pvgis/" + name; }

// errorOf converts the thrown message from CP1252 back to UTF-8 so it can be compared with the
// literals, and returns <no error> when nothing is thrown.
std::string errorOf(const std::string& json) {
    try {
        readPvgisLocation(json);
    } catch (const LumetraError& e) {
        return utf8FromCp1252(e.what());
    }
    return "<no error>";
}

// A small answer with the keys the reader uses; `months` and the other parts replace the defaults.
std::string answer(const std::string& months, const std::string& eY = "1000", const std::string& peak = "1",
                   const std::string& location = R"("latitude": 48.1, "longitude": -3.25)") {
    return R"({"inputs": {"location": {)" + location + R"(}, "pv_module": {"peak_power": )" + peak +
           R"(}}, "outputs": {"monthly": {"fixed": [)" + months + R"(]}, "totals": {"fixed": {"E_y": )" + eY +
           "}}}}";
}

// months writes count entries numbered from 1, each with the same H(i)_m text h; h is pasted in
// raw, so it may be null, negative or an exponent.
std::string months(const std::string& h = "10", int count = 12) {
    std::string out;
    for (int m = 1; m <= count; ++m)
        out += (m > 1 ? "," : "") + std::string(R"({"month": )") + std::to_string(m) + R"(, "H(i)_m": )" + h +
               "}";
    return out;
}

TEST(PvgisReader, FixtureGivesTheEditorsFieldTexts) {
    const LocationFields fields = readPvgisFile(fixture("munich-4.5kwp.json"));
    EXPECT_EQ(fields[0], "PVGIS 48.137, 11.575");
    // 100 × H(i)_m / 1386,6, one decimal.
    const LocationFields expected = {"PVGIS 48.137, 11.575",
                                     "3,8",
                                     "5,4",
                                     "8,6",
                                     "10,8",
                                     "12,1",
                                     "12,4",
                                     "12,9",
                                     "11,6",
                                     "9,0",
                                     "6,5",
                                     "3,9",
                                     "3,1",
                                     "1139"};  // 5123,45 kWh / 4,5 kWp
    EXPECT_EQ(fields, expected);
}

TEST(PvgisReader, MonthsAreTakenByTheirNumberNotTheirPlace) {
    std::string list;
    // The list runs from December down to January, with January at 45 and the other eleven at 5;
    // the sum is 45 + 11 × 5 = 100, so each share equals its value.
    for (int m = 12; m >= 1; --m)
        list += (m < 12 ? "," : "") + std::string(R"({"month": )") + std::to_string(m) + R"(, "H(i)_m": )" +
                (m == 1 ? "45" : "5") + "}";
    const LocationFields fields = readPvgisLocation(answer(list, "1234.5", "2"));
    EXPECT_EQ(fields[1], "45,0");  // 45 / 100
    EXPECT_EQ(fields[12], "5,0");
    EXPECT_EQ(fields[13], "617");  // 617,25 rounded
    EXPECT_EQ(fields[0], "PVGIS 48.1, -3.25");
}

TEST(PvgisReader, SharesAndYieldRoundToTheirFields) {
    // One month holds all the radiation: 100,0 is the widest share (five characters).
    std::string list = R"({"month": 1, "H(i)_m": 7})";
    // With January at 7 and all other months at 0, January's share is 7 / 7 × 100 = 100,0, and the
    // yield 9999.4 / 1 rounds down to 9999.
    for (int m = 2; m <= 12; ++m) list += R"(,{"month": )" + std::to_string(m) + R"(, "H(i)_m": 0})";
    const LocationFields fields = readPvgisLocation(answer(list, "9999.4"));
    EXPECT_EQ(fields[1], "100,0");
    EXPECT_EQ(fields[2], "0,0");
    EXPECT_EQ(fields[13], "9999");
    // A third each of three months: 33,3 and no 33,33.
    std::string thirds;
    // Three months of 1 and nine of 0 give each of the three 1 / 3 × 100 = 33,33…, which is cut to
    // one decimal.
    for (int m = 1; m <= 12; ++m)
        thirds += (m > 1 ? "," : "") + std::string(R"({"month": )") + std::to_string(m) + R"(, "H(i)_m": )" +
                  (m <= 3 ? "1" : "0") + "}";
    EXPECT_EQ(readPvgisLocation(answer(thirds))[3], "33,3");
}

TEST(PvgisReader, ForeignKeysAndOtherValuesAreNotLookedAt) {
    // The keys beside the used ones may hold any type, even text where a number would be expected,
    // because they are not looked at.
    const std::string json = R"({"inputs": {"location": {"latitude": 1, "longitude": 2, "elevation": "hoch"},
        "pv_module": {"peak_power": 1, "technology": null}},
        "outputs": {"monthly": {"fixed": [)" +
                             months("8.25") +
                             R"(]}, "totals": {"fixed": {"E_y": 950, "H(i)_y": "n/a"}}}, "meta": 7})";
    const LocationFields fields = readPvgisLocation(json);
    EXPECT_EQ(fields[0], "PVGIS 1, 2");
    EXPECT_EQ(fields[6], "8,3");  // 8,333…
    EXPECT_EQ(fields[13], "950");
}

TEST(PvgisReader, FilesThatAreNoSuchAnswerNameWhatIsMissing) {
    struct Case {
        const char* what;
        std::string json;
        const char* message;
    };
    // Each case changes one thing in an otherwise valid answer, and the message names the path of
    // the key that failed.
    const Case cases[] = {
        {"not JSON", "<html>", "Die Datei ist keine PVGIS-Datei im JSON-Format"},
        {"JSON array", "[1, 2]", "Die Datei ist keine PVGIS-Datei im JSON-Format"},
        {"no inputs", R"({"outputs": {}})", "In der PVGIS-Datei fehlt „inputs“"},
        {"no longitude", answer(months(), "1000", "1", R"("latitude": 1)"),
         "In der PVGIS-Datei fehlt „inputs.location.longitude“"},
        {"latitude text", answer(months(), "1000", "1", R"("latitude": "48", "longitude": 1)"),
         "In der PVGIS-Datei ist „inputs.location.latitude“ keine Zahl"},
        {"peak power 0", answer(months(), "1000", "0"),
         "In der PVGIS-Datei ist „inputs.pv_module.peak_power“ nicht größer als 0"},
        {"months no list", answer("").replace(answer("").find("[]"), 2, "{}"),
         "In der PVGIS-Datei ist „outputs.monthly.fixed“ keine Liste von Monaten"},
        {"eleven months", answer(months("10", 11)), "Die PVGIS-Datei enthält 11 statt 12 Monate"},
        {"no H(i)_m", answer(months().replace(months().find(R"(, "H(i)_m": 10)"), 14, "")),
         "In der PVGIS-Datei fehlt „outputs.monthly.fixed[0].H(i)_m“"},
        {"H(i)_m null", answer(months("null")),
         "In der PVGIS-Datei ist „outputs.monthly.fixed[0].H(i)_m“ keine Zahl"},
        {"H(i)_m negative", answer(months("-1")),
         "In der PVGIS-Datei ist „outputs.monthly.fixed[0].H(i)_m“ negativ"},
        {"month twice", answer(months().replace(months().find(R"("month": 2,)"), 11, R"("month": 1,)")),
         "In der PVGIS-Datei fehlt der Monat 2"},
        {"month 13", answer(months().replace(months().find(R"("month": 12,)"), 12, R"("month": 13,)")),
         "In der PVGIS-Datei ist „outputs.monthly.fixed[11].month“ kein Monat von 1 bis 12"},
        {"sum 0", answer(months("0")), "In der PVGIS-Datei ist die Summe der Monatswerte „H(i)_m“ 0"},
        {"no E_y", answer(months()).replace(answer(months()).find(R"({"E_y": 1000})"), 13, "{}"),
         "In der PVGIS-Datei fehlt „outputs.totals.fixed.E_y“"},
        {"E_y text", answer(months(), R"("1000")"),
         "In der PVGIS-Datei ist „outputs.totals.fixed.E_y“ keine Zahl"},
        {"yield five digits", answer(months(), "19999.5", "2"),
         "Der Jahresertrag aus der PVGIS-Datei hat mehr als 4 Stellen (10000 kWh/kWp)"},
        {"overflowing yield", answer(months(), "1e308", "1e-308"),
         "In der PVGIS-Datei ist „inputs.pv_module.peak_power“ zu klein: der Jahresertrag je kWp übersteigt "
         "den Zahlenbereich"},
        {"tiny peak power", answer(months(), "1000", "1e-306"),
         "In der PVGIS-Datei ist „inputs.pv_module.peak_power“ zu klein: der Jahresertrag je kWp übersteigt "
         "den Zahlenbereich"},
        {"overflowing sum", answer(months("1e308")),
         "In der PVGIS-Datei sind die Monatswerte „H(i)_m“ zu groß: ihre Summe übersteigt den Zahlenbereich"},
    };
    // Notes on some cases: removing H(i)_m from the first month only gives fixed[0]; numbering
    // month 2 as 1 is reported as month 2 missing, not as a duplicate; 19999.5 / 2 = 9999.75
    // rounds to 10000, five digits; 1e308 / 1e-308 and 1000 / 1e-306 both exceed the double range;
    // twelve months of 1e308 are each finite, but their sum is not.
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.json), c.message) << c.what;
}

TEST(PvgisReader, AHugeMonthIsAShareNotAnOverflow) {
    // A single month of 1e307 keeps the sum finite, so its share is 1e307 / 1e307 × 100 = 100,0;
    // only a sum beyond the double range is an error.
    std::string list = R"({"month": 1, "H(i)_m": 1e307})";
    for (int m = 2; m <= 12; ++m) list += R"(,{"month": )" + std::to_string(m) + R"(, "H(i)_m": 0})";
    const LocationFields fields = readPvgisLocation(answer(list));
    EXPECT_EQ(fields[1], "100,0");
    EXPECT_EQ(fields[2], "0,0");
}

// Only the keys used are looked at, but the whole file must be JSON, whatever it holds beside them.
TEST(PvgisReader, TheWholeFileIsCheckedAsJson) {
    const std::string good = answer(months());
    // good ends with the root object's closing brace, and withExtra inserts an extra key just
    // before it, so each test value is a member the reader never looks up.
    const std::string tail = good.substr(good.size() - 1);  // the closing brace
    const auto withExtra = [&](const std::string& extra) {
        return good.substr(0, good.size() - 1) + R"(, "extra": )" + extra + tail;
    };
    // nested builds depth opening brackets followed by depth closing ones; 1000 levels inside the
    // answer are accepted and 1100 refused, so the nesting limit lies between them.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    struct Case {
        const char* what;
        std::string json;
        bool isJson;
    };
    // A UTF-8 byte order mark and surrounding whitespace are accepted. Refused are anything after
    // the document, numbers too large or too small for a double, number forms JSON does not allow,
    // bad escapes and strings that are not valid UTF-8.
    const Case cases[] = {
        {"hourly series", withExtra(R"([{"time": "20050101:0010", "P": 0.0, "T2m": -2.86e0}, {"P": 1E+2}])"),
         true},
        {"text with umlauts", withExtra("\"M\xC3\xBCnchen \xF0\x9F\x8C\x9E \\\"\\u00fc\\\" \\\\\""), true},
        {"byte order mark", "\xEF\xBB\xBF" + good, true},
        {"literals", withExtra(R"({"a": true, "b": false, "c": null, "d": -0, "e": 0.5e-3})"), true},
        {"deep nesting", withExtra(nested(1000)), true},
        {"whitespace around", " \r\n\t" + good + "\n ", true},
        {"empty", "", false},
        {"cut short", good.substr(0, good.size() - 2), false},
        {"garbage after", good + "x", false},
        {"two documents", good + good, false},
        {"nesting too deep", withExtra(nested(1100)), false},
        {"number out of range", withExtra("1e400"), false},
        {"number too small", withExtra("1e-400"), false},
        {"plus sign", withExtra("+1"), false},
        {"leading zero", withExtra("01"), false},
        {"bare point", withExtra("1."), false},
        {"comma before end", withExtra("[1,]"), false},
        {"bad literal", withExtra("tru"), false},
        {"unclosed string", withExtra("\"abc"), false},
        {"short escape", withExtra(R"("\u00")"), false},
        {"Latin-1 byte", withExtra("\"M\xFCnchen\""), false},
        {"overlong UTF-8", withExtra("\"\xC0\xAF\""), false},
        {"surrogate in UTF-8", withExtra("\"\xED\xA0\x80\""), false},
        {"NUL after the end", good + std::string(1, '\0'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.json), c.isJson ? "<no error>" : "Die Datei ist keine PVGIS-Datei im JSON-Format")
            << c.what;
}

TEST(PvgisReader, EscapedKeysAreFoundAndALaterDuplicateWins) {
    std::string escaped = months();
    for (std::size_t at; (at = escaped.find("\"H(i)_m\"")) != std::string::npos;)
        escaped.replace(at, 8, R"("H\u0028i)_m")");
    EXPECT_EQ(readPvgisLocation(answer(escaped))[1], "8,3");

    // The second E_y and the second month list are the ones taken.
    std::string twice = answer(months("0"), "1", "1");
    twice.replace(twice.find(R"({"E_y": 1})"), 10, R"({"E_y": 1, "E_y": 1200})");
    // Inserting a second monthly key in front of totals gives outputs the key monthly twice.
    twice.replace(twice.find(R"("totals")"), 0, R"("monthly": {"fixed": [)" + months("5") + "]}, ");
    const LocationFields fields = readPvgisLocation(twice);
    EXPECT_EQ(fields[1], "8,3");
    EXPECT_EQ(fields[13], "1200");
}

TEST(PvgisReader, FixturesWithAKeyOrAMonthMissing) {
    const auto fileError = [](const std::string& name) {
        try {
            readPvgisFile(fixture(name));
        } catch (const LumetraError& e) {
            return utf8FromCp1252(e.what());
        }
        return std::string("<no error>");
    };
    EXPECT_EQ(fileError("no-yearly-yield.json"), "In der PVGIS-Datei fehlt „outputs.totals.fixed.E_y“");
    EXPECT_EQ(fileError("eleven-months.json"), "Die PVGIS-Datei enthält 11 statt 12 Monate");
    // A file that cannot be opened is reported with its full path.
    EXPECT_EQ(fileError("nowhere.json"), "Datei " + fixture("nowhere.json") + " kann nicht geöffnet werden");
}

}  // namespace
