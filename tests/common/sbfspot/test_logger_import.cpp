// Logger month files through the CSV import: the left list, ">>" and the DATEN.DAT it writes.
#include <gtest/gtest.h>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "entry/CsvExport.h"
#include "entry/CsvImport.h"
#include "support/SbfspotFixtures.h"
#include "support/TempDir.h"

using namespace lumetra;
using lumetra::test::sbfspotFixture;
using lumetra::test::sbfspotPath;

namespace {

// Copies every line of the import's left list into a vector through count() and line(i). The tests
// can then compare the whole list, in its order, with one EXPECT_EQ.
std::vector<std::string> leftRows(CsvImport& import) {
    std::vector<std::string> rows;
    for (int i = 0; i < import.importLines().count(); ++i) rows.emplace_back(import.importLines().line(i));
    return rows;
}

}  // namespace

// Two month files are taken whole and saved. Each day becomes yyyymmdd;dd.mm.yyyy;yield with CR
// LF. Each yield keeps its own file's digits, so 7,75 stands next to 50,620. The 2025 and 2024
// days are interleaved as the left list holds them, not grouped by file.
TEST(LoggerImport, MonthFilesOfEveryKindArriveInDatenDat) {
    test::TempDir data;
    CsvImport import;
    import.loadCsvFiles({sbfspotPath("Garage-202503.csv"), sbfspotPath("Plant-202406.csv")});
    import.takeAll();
    import.save(data.path());
    // In the left list's order, as ">>" always takes it.
    EXPECT_EQ(data.read("DATEN.DAT"),
              "20250301;01.03.2025;7,75\r\n20240601;01.06.2024;50,620\r\n20250302;02.03.2025;6,50\r\n"
              "20240602;02.06.2024;48,537\r\n20240603;03.06.2024;4,000\r\n");
}

// The file with a "---" day makes loadCsvFiles throw. The days of both files that do have a yield
// are still expected in the left list. The error reports the skipped day without undoing the load.
TEST(LoggerImport, DaysWithoutAYieldAreNamedAndNotTaken) {
    CsvImport import;
    try {
        import.loadCsvFiles({sbfspotPath("SE-202106.csv"), sbfspotPath("Inverter-202503.csv")});
        // This line is reached only if nothing was thrown, which would leave the message check
        // below unrun.
        FAIL() << "no message";
    } catch (const LumetraError& e) {
        // The error text is CP1252, so it is turned into UTF-8 before it is compared with this
        // UTF-8 literal and its umlauts.
        EXPECT_EQ(utf8FromCp1252(e.what()),
                  "Für diese Tage enthält die Datei keinen Ertrag (\"---\"); sie wurden nicht übernommen: "
                  "02.06.2021");
    }
    EXPECT_EQ(leftRows(import),
              (std::vector<std::string>{"01.03.2025;6,215", "01.06.2021;25,100", "02.03.2025;2,753",
                                        "03.03.2025;6,422", "03.06.2021;25,200"}));
}

// This is a round trip. The rows of a logger file are written with csvExportBytes and read by a
// fresh import, whose left list must equal the first one line for line.
TEST(LoggerImport, TheProgramsOwnExportComesBackAsItWasWritten) {
    test::TempDir dir;
    CsvImport first;
    first.loadCsvFiles({sbfspotPath("Inverter-202503.csv")});
    first.takeAll();
    dir.write("export.csv", csvExportBytes(first.originalLines()));
    CsvImport second;
    second.loadCsvFiles({dir.file("export.csv")});
    EXPECT_EQ(leftRows(second), leftRows(first));
}

TEST(LoggerImport, AHeaderlessMonthFileKeepsItsCounterWhereTheCheckFindsIt) {
    CsvImport import;
    import.loadCsvFiles({sbfspotPath("Nohead-202503.csv")});
    ASSERT_EQ(import.importLines().count(), 2);
    // Field 1 of the first row must be the counter exactly as the file wrote it, with no date or
    // yield put in its place.
    EXPECT_EQ(import.importLines().field(0, 1), "21402,337");

    // With slashed dates it cannot be the import's own form: refused, and the list kept.
    test::TempDir dir;
    // The same reading with slashed dates is refused by loadCsvFiles. The list keeps the two rows
    // it already held, so a failed load adds nothing and drops nothing.
    dir.write("n.csv", "01/03/2025;21402,337;6,215\n");
    EXPECT_THROW(import.loadCsvFiles({dir.file("n.csv")}), LumetraError);
    EXPECT_EQ(import.importLines().count(), 2);
}
