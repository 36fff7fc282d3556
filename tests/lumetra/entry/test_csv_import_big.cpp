// Files too big to read in a blink are read beside the window: the rows and the messages must
// be those of the same files read right away.
#include <QPushButton>

#include "EntryFixture.h"
#include "entry/CsvImport.h"
#include "entry/CsvImportDialog.h"
#include "support/Controls.h"

using namespace lumetra;
using namespace lumetra::test;

namespace {

// An SBFspot month file of about `size` bytes (its days repeated), then `last`.
std::string bigMonthFile(std::size_t size, const std::string& last) {
    // The header rows come before any day row, so the day rows start right after the line
    // "dd/MM/yyyy;kWh;kWh".
    std::string text =
        "sep=;\nVersion CSV1|Tool SBFspotV3.9.7 (Linux)|Linebreaks LF|Delimiter semicolon|"
        "Decimalpoint comma|Precision 3\n\n;SN: 1;SN: 1\n;T;T\n;1;1\n;Total yield;Day yield\n"
        ";Counter;Analog\ndd/MM/yyyy;kWh;kWh\n";
    // The loop runs until the text reaches `size`. With a size of 0 the header alone already
    // passes the test, so no day rows are added and only `last` follows.
    for (long n = 0; text.size() < size; ++n) {
        // The day runs from 1 to 28, so each generated row is a real February date. For example, n
        // = 30 gives "03/02/2024;41030,5;30,0".
        const long day = n % 28 + 1;
        text += (day < 10 ? "0" : "") + std::to_string(day) + "/02/2024;" + std::to_string(41000 + n % 977) +
                ",5;" + std::to_string(n % 40) + "," + std::to_string(n % 10) + "\n";
    }
    // `last` is the final row, so a bad date or a bad value shows up only after the whole bulk of
    // the file has been read.
    return text + last + "\n";
}

class CsvImportBigFileTest : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        dialog = std::make_unique<CsvImportDialog>(context);
    }
    void import(const std::string& name) {
        // The file name is preset for the dialog's file chooser before the button is clicked.
        ui::Dialogs::setNextFileName(fromCp1252(dir.file(name)));
        test::control<QPushButton>(dialog.get(), "importButton")->click();
    }

    std::unique_ptr<CsvImportDialog> dialog;
};

}  // namespace

TEST_F(CsvImportBigFileTest, RowsAndMessageAsReadRightAway) {
    // 17 << 20 is 17,825,792 bytes. The last row has "---" yields, and the test expects an error
    // naming 29.02.2024.
    dir.write("Big-202402.csv", bigMonthFile(17 << 20, "29/02/2024;---;---"));
    import("Big-202402.csv");

    // Reading the same file directly gives the reference rows and message for the dialog to match.
    CsvImport direct;
    std::string message;
    try {
        direct.loadCsv(dir.file("Big-202402.csv"));
    } catch (const LumetraError& e) {
        message = e.what();
    }
    ASSERT_GT(direct.importLines().count(), 500000);
    EXPECT_EQ(dialog->logic().importLines().lines(), direct.importLines().lines());
    ASSERT_EQ(reporter.errors.size(), 1u);
    // The dialog's report is the direct message with a period added.
    EXPECT_EQ(reporter.errors[0], message + ".");
    EXPECT_NE(message.find("29.02.2024"), std::string::npos) << message;
}

TEST_F(CsvImportBigFileTest, AFailureKeepsTheRowsShownBefore) {
    dir.write("Small-202402.csv", bigMonthFile(0, "01/02/2024;41000,5;3,5"));
    // 30/02/2024 is no date, so only the very last row of the big file fails.
    dir.write("Bad-202402.csv", bigMonthFile(17 << 20, "30/02/2024;41000,5;3,5"));
    import("Small-202402.csv");
    ASSERT_EQ(dialog->logic().importLines().lines(), std::vector<std::string>{"01.02.2024;3,500"});
    import("Bad-202402.csv");
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_NE(reporter.errors[0].find("passt nicht zum Datumsmuster"), std::string::npos)
        << reporter.errors[0];
    // A failed import leaves the rows from the earlier import in place.
    EXPECT_EQ(dialog->logic().importLines().lines(), std::vector<std::string>{"01.02.2024;3,500"});
}
