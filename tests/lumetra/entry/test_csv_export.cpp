/*
 * Tests that turn the right-hand day list into CSV bytes, both directly and through the import
 * dialog's export button. csvExportBytes gets lists built by dayLines and is compared byte for
 * byte: a fixed header, then the date text and energy of each line in list order, each ending in
 * CRLF. readCsvRecord parses that output the way a standard reader would, so the tests can check
 * that quoted fields come back intact and that the formula guard applies to the text a reader
 * sees. The dialog tests write DATEN.DAT before opening the dialog and answer its save dialog
 * through the queued file names of ui::Dialogs' test mode.
 */
#include <QPushButton>
#include <string_view>

#include "EntryFixture.h"
#include "entry/CsvExport.h"
#include "entry/CsvImportDialog.h"
#include "support/Controls.h"
#include "support/Screenshot.h"

using namespace lumetra;
using namespace lumetra::test;

namespace {

// appendLine keeps the order given, so the export's list order can be tested apart from id order.
DelimitedLineList dayLines(const std::vector<std::string>& lines) {
    DelimitedLineList list;
    for (const std::string& line : lines) list.appendLine(line);
    return list;
}

// The "sonnig" field and everything after the energy is left out, and the line without an energy
// field still gets its ";" and an empty cell. CP1252 bytes pass through unchanged.
TEST(CsvExport, HeaderThenDateAndEnergyAsStoredInListOrder) {
    // Rows appended by ">>" stay out of id order; a row from ">" carries further fields.
    const DelimitedLineList list =
        dayLines({"20080415;15.04.2008;12,5", "20080402;2.4.08;1,5;sonnig",
                  cp1252FromUtf8("20080403;03.04.2008;0,75 kWh ü"), "20080404;04.04.2008"});
    EXPECT_EQ(csvExportBytes(list),
              "Datum;Energie (kWh)\r\n"
              "15.04.2008;12,5\r\n"
              "2.4.08;1,5\r\n" +
                  cp1252FromUtf8("03.04.2008;0,75 kWh ü\r\n") + "04.04.2008;\r\n");
    // An empty list exports the header alone.
    EXPECT_EQ(csvExportBytes(dayLines({})), "Datum;Energie (kWh)\r\n");
}

// Imported texts reach the export unchecked: one that starts like a formula must not run as one.
TEST(CsvExport, TextsThatStartLikeAFormulaAreMarkedAsText) {
    // Each field is tried in the energy column and in the date column, so the guard covers both. A
    // leading "=", "@", "+", "-" or tab gets an apostrophe unless the whole text is a number,
    // which keeps "-1,5" and "+2" as they are. The first case also contains quotes, so it is
    // quoted after the apostrophe is added.
    const struct {
        std::string field, cell;
    } cases[] = {
        {"=HYPERLINK(\"http://example.org\")", "\"'=HYPERLINK(\"\"http://example.org\"\")\""},
        {"@SUM(1)", "'@SUM(1)"},
        {"+1+cmd|' /C calc'!A0", "'+1+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"\tx", "'\tx"},
        {"-1,5", "-1,5"},  // numbers stay numbers
        {"+2", "+2"},
        {"12,5", "12,5"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvExportBytes(dayLines({"20080415;15.04.2008;" + c.field})),
                  "Datum;Energie (kWh)\r\n15.04.2008;" + c.cell + "\r\n")
            << c.field;
        EXPECT_EQ(csvExportBytes(dayLines({"20080415;" + c.field + ";1"})),
                  "Datum;Energie (kWh)\r\n" + c.cell + ";1\r\n")
            << c.field;
    }
}

// What a standard CSV reader (RFC 4180, ";" between fields) makes of one line.
std::vector<std::string> readCsvRecord(std::string_view bytes, std::size_t& pos) {
    // The list starts with one empty field, so an empty line reads as one empty string, and each
    // ";" outside quotes opens the next field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    while (pos < bytes.size()) {
        const char c = bytes[pos++];
        if (quoted) {
            // Inside quotes a doubled quote gives one literal quote, and a single quote ends the
            // quoting. Characters after it still go into the same field.
            if (c != '"')
                fields.back() += c;
            else if (pos < bytes.size() && bytes[pos] == '"')
                fields.back() += bytes[pos++];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            fields.emplace_back();
        } else if (c == '\r' && pos < bytes.size() && bytes[pos] == '\n') {
            ++pos;
            return fields;
        } else {
            fields.back() += c;
        }
    }
    // Input that ends without CRLF returns the fields gathered so far.
    return fields;
}

// Texts that a reader would take for quoting or a record end come back as the texts they are,
// and the formula guard looks at what the reader hands the spreadsheet, not at the raw bytes.
TEST(CsvExport, QuotesAndLineBreaksAreQuotedSoEveryReaderGetsTheTextBack) {
    // Each case gives the stored field, the cell expected in the file, and what a reader returns.
    // "\"=1+1\"" starts with a quote, so it gets no apostrophe: the reader hands back the quotes
    // too. "=\"x\"" starts with "=", so the apostrophe goes in before quoting. A leading CR is
    // guarded like a tab.
    const struct {
        std::string field, cell, read;
    } cases[] = {
        {"\"=1+1\"", "\"\"\"=1+1\"\"\"", "\"=1+1\""},  // unquoted by a reader it was a formula
        {"\"13,5", "\"\"\"13,5\"", "\"13,5"},          // an open quote swallowed the rows after it
        {"13\"5", "\"13\"\"5\"", "13\"5"},
        {"=\"x\"", "\"'=\"\"x\"\"\"", "'=\"x\""},
        {"a\r\nb", "\"a\r\nb\"", "a\r\nb"},
        {"a\nb", "\"a\nb\"", "a\nb"},
        {"\r=1", "\"'\r=1\"", "'\r=1"},
        {"\"", "\"\"\"\"", "\""},
        {"12,5", "12,5", "12,5"},
    };
    // The field is used as an energy, then as a date, then a plain row follows. That row proves an
    // open quote does not swallow the lines after it.
    for (const auto& c : cases) {
        DelimitedLineList list;
        list.appendLine("20080415;15.04.2008;" + c.field);
        list.appendLine("20080415;" + c.field + ";1");
        list.appendLine("20080416;16.04.2008;2");
        const std::string bytes = csvExportBytes(list);
        EXPECT_EQ(bytes,
                  "Datum;Energie (kWh)\r\n15.04.2008;" + c.cell + "\r\n" + c.cell + ";1\r\n16.04.2008;2\r\n")
            << c.field;
        // The four reads must consume the bytes exactly. pos ending at the size shows nothing is
        // left over.
        std::size_t pos = 0;
        EXPECT_EQ(readCsvRecord(bytes, pos), (std::vector<std::string>{"Datum", "Energie (kWh)"}));
        EXPECT_EQ(readCsvRecord(bytes, pos), (std::vector<std::string>{"15.04.2008", c.read})) << c.field;
        EXPECT_EQ(readCsvRecord(bytes, pos), (std::vector<std::string>{c.read, "1"})) << c.field;
        EXPECT_EQ(readCsvRecord(bytes, pos), (std::vector<std::string>{"16.04.2008", "2"})) << c.field;
        EXPECT_EQ(pos, bytes.size()) << c.field;
    }
}

// Two stored days give the export something to write. The list exported is the one loaded from
// DATEN.DAT.
class CsvExportDialogTest : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        dialog = std::make_unique<CsvImportDialog>(context);
        writeData("20080301;01.03.2008;1\r\n20080302;02.03.2008;2,25\r\n");
        // Opening loads DATEN.DAT into the right-hand list, and that list is what the button
        // exports.
        dialog->openFromMainWindow();
    }
    QPushButton* exportButton() { return test::control<QPushButton>(dialog.get(), "exportButton"); }

    std::unique_ptr<CsvImportDialog> dialog;
};

TEST_F(CsvExportDialogTest, ButtonSavesTheRightListUnderTheChosenName) {
    ASSERT_NE(exportButton(), nullptr);
    EXPECT_EQ(exportButton()->text(), "Exportieren");
    EXPECT_EQ(exportButton()->toolTip(), "Originaldaten als CSV-Datei speichern");
    // The button's placement is fixed, and a screenshot of the dialog is saved alongside.
    EXPECT_EQ(exportButton()->geometry(), QRect(216, 176, 113, 33));
    test::saveScreenshot(*dialog, "csv-import-export.png");

    const std::string expected = "Datum;Energie (kWh)\r\n01.03.2008;1\r\n02.03.2008;2,25\r\n";
    struct Case {
        std::string typed, written;
    };
    // A name without an extension, or ending in a bare dot, gets ".csv". Any other extension is
    // kept. Each click uses one queued name.
    const Case cases[] = {{"ertrag", "ertrag.csv"}, {"ertrag.", "ertrag.csv"}, {"ertrag.txt", "ertrag.txt"}};
    for (const Case& c : cases) {
        ui::Dialogs::setNextFileName(fromCp1252(dir.file(c.typed)));
        exportButton()->click();
        EXPECT_EQ(dir.read(c.written), expected) << c.typed;
    }
    EXPECT_EQ(ui::Dialogs::lastTitle(), "CSV exportieren");
    EXPECT_EQ(ui::Dialogs::lastFilter(), "CSV-Datei (*.csv)");
    // The save dialog opens in the data directory.
    EXPECT_EQ(ui::Dialogs::lastDirectory(), qtPath(context.dirs.data));
    EXPECT_TRUE(reporter.errors.empty());
    // Exporting reads the list only; the stored file keeps its bytes.
    EXPECT_EQ(data(), "20080301;01.03.2008;1\r\n20080302;02.03.2008;2,25\r\n");  // DATEN.DAT untouched

    // An emptied list writes the header alone, over the old export.
    test::click(dialog.get(), "clearOriginalButton");
    // The same name again overwrites the earlier export.
    ui::Dialogs::setNextFileName(fromCp1252(dir.file("ertrag")));
    exportButton()->click();
    EXPECT_EQ(dir.read("ertrag.csv"), "Datum;Energie (kWh)\r\n");
}

TEST_F(CsvExportDialogTest, CancelWritesNothingAndAFailedSaveIsReported) {
    // With no name queued, the test-mode dialog returns nothing, which counts as a cancel: no file
    // and no error.
    exportButton()->click();  // no name: the user cancelled
    EXPECT_TRUE(reporter.errors.empty());

    // The directory "gone" does not exist. The export neither creates it nor closes the dialog,
    // and it reports one error.
    ui::Dialogs::setNextFileName(fromCp1252(dir.file("gone/ertrag.csv")));
    exportButton()->click();
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(reporter.errors[0], "Datei " + dir.file("gone/ertrag.csv") + " kann nicht erstellt werden.");
    EXPECT_FALSE(dir.exists("gone"));
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
