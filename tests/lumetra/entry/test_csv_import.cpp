/*
 * Tests the CSV import logic (CsvImport) and its window (CsvImportDialog). loadCsv fills the left
 * list with whole lines sorted by text. takeAll, takeSelected and the complement button move lines
 * into the right list as "yyyymmdd;date;energy..." lines, and save writes that list to DATEN.DAT.
 * The dialog tests press buttons found by object name and answer file and question dialogs through
 * ui::Dialogs' test queues. They then check shown messages, reporter errors, context.yields, and
 * the WeiterBerechnung call recorded when yieldsReplaced fires. Every test starts from
 * EntryFixture's temporary DATA directory and the fixed today of 20.04.2008.
 */
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "EntryFixture.h"
#include "entry/CsvImport.h"
#include "entry/CsvImportDialog.h"
#include "support/Controls.h"
#include "ui/LineListView.h"

using namespace lumetra;
using namespace lumetra::test;

namespace {

using Lines = std::vector<std::string>;

// LUMETRA_TEST_DATA is a macro naming the test data directory.
std::string csv(const std::string& name) { return std::string(LUMETRA_TEST_DATA) + "/csv/" + name; }

class CsvImportTest : public EntryFixture {
protected:
    // gtest builds a new fixture for each test, so every test starts with empty lists.
    CsvImport import;
};

}  // namespace

// The sort is by text, not by date: "01.04.2008" comes before "15.04.2008". The header line
// "Datum;Energie" sorts after the lines that start with digits, which puts it at index 2.
TEST_F(CsvImportTest, LeftListHoldsWholeLinesSortedByText) {
    import.loadCsv(csv("days.csv"));
    EXPECT_EQ(import.importLines().lines(), (Lines{"01.04.2008;3,2", "15.04.2008;12,5", "16.04.2008;7"}));
    import.loadCsv(csv("header.csv"));
    EXPECT_EQ(import.importLines().line(2), "Datum;Energie");
}

// takeAll drops the loaded 20080301 line and carries the left list in its order. The line appended
// after loading comes last, with its id 20080402 built from the date.
TEST_F(CsvImportTest, TakeAllReplacesEveryDayAndSaveWritesOnlyThose) {
    writeData("20080301;01.03.2008;1\r\n");
    ASSERT_TRUE(import.fillOriginalsIfExists(context.dirs.data));
    import.loadCsv(csv("three_fields.csv"));
    import.importLines().appendLine("02.04.2008;1,5");
    import.takeAll();
    EXPECT_EQ(import.originalLines().lines(), (Lines{"20080415;15.04.2008;12,5", "20080402;02.04.2008;1,5"}));
    import.save(context.dirs.data);
    EXPECT_EQ(data(), "20080415;15.04.2008;12,5\r\n20080402;02.04.2008;1,5\r\n");
}

// header.csv's sorted list has two dated lines before "Datum". takeAll keeps what it took up to
// the failing row, and the message names that row's text. In iso_dates.csv the first row already
// fails, so the right list ends empty, and the appended 20080301 is gone in both cases. Nothing is
// written to disk.
TEST_F(CsvImportTest, TakeAllStopsAtTheFirstRowWithoutADate) {
    struct Case {
        const char* file;
        Lines taken;
        std::string message;
    };
    const Case cases[] = {
        {"header.csv", {"20080415;15.04.2008;12,5", "20080416;16.04.2008;8,1"}, notADate("Datum")},
        {"iso_dates.csv", {}, notADate("2008-04-15")},
    };
    for (const auto& c : cases) {
        import.originalLines().appendLine("20080301;01.03.2008;1");
        import.loadCsv(csv(c.file));
        try {
            import.takeAll();
            ADD_FAILURE() << c.file;
        } catch (const LumetraError& e) {
            // completeErrorText turns the exception text into the message the user would see.
            EXPECT_EQ(completeErrorText(e.what()), c.message);
        }
        EXPECT_EQ(import.originalLines().lines(), c.taken) << c.file;
    }
    EXPECT_FALSE(dir.exists("DATA/DATEN.DAT"));
}

// Index 1 of the sorted days.csv is "15.04.2008;12,5". Its date text matches the stored line
// exactly, so the count stays 1. "15.4.08" names the same day but is spelled differently, so it is
// added beside it. Index -1 means no selection and changes nothing.
TEST_F(CsvImportTest, TakeSelectedComparesTheDateTextItself) {
    import.originalLines().addSorted("20080415;15.04.2008;12,5");
    import.loadCsv(csv("days.csv"));
    import.takeSelected(1);  // 15.04.2008 written the same way
    EXPECT_EQ(import.originalLines().count(), 1);

    import.loadCsv(csv("short_date.csv"));
    import.takeSelected(0);  // 15.4.08 is the same day, written differently
    EXPECT_EQ(import.originalLines().lines(), (Lines{"20080415;15.04.2008;12,5", "20080415;15.4.08;9,9"}));

    import.takeSelected(-1);
    EXPECT_EQ(import.originalLines().count(), 2);
}

// The taken line lands between the two stored days by id and keeps its fourth field. Index 2 of
// header.csv is the header row: it throws and leaves the three lines.
TEST_F(CsvImportTest, TakeSelectedCarriesEveryFieldToItsSortedPlace) {
    import.originalLines().addSorted("20080401;01.04.2008;1");
    import.originalLines().addSorted("20080430;30.04.2008;2");
    import.loadCsv(csv("three_fields.csv"));
    import.takeSelected(0);
    EXPECT_EQ(import.originalLines().line(1), "20080415;15.04.2008;12,5;sonnig");

    import.loadCsv(csv("header.csv"));
    EXPECT_THROW(import.takeSelected(2), LumetraError);
    EXPECT_EQ(import.originalLines().count(), 3);
}

TEST_F(CsvImportTest, BadFilesGiveMessagesNotCrashes) {
    // The explicit length of 24 keeps the embedded NUL in the written bytes.
    dir.write("binary.csv", std::string("15.04.2008;1\r\n\x89PNG\x1a\x00\xff\xfe;x", 24));
    // 50000 lines whose dates repeat every 20 lines. takeAll keeps all of them, so the large case
    // tests size, not duplicate handling.
    dir.write("big.csv", [] {
        std::string s;
        for (int i = 0; i < 50000; ++i)
            s += "01.01." + std::to_string(2000 + i % 20) + ";" + std::to_string(i) + "\r\n";
        return s;
    }());

    import.loadCsv(csv("empty.csv"));
    EXPECT_EQ(import.importLines().count(), 0);

    import.loadCsv(dir.file("binary.csv"));  // reading ends at the NUL
    // Reading stops at the NUL, so only the text before it forms the second line.
    EXPECT_EQ(import.importLines().lines(), (Lines{"15.04.2008;1", "\x89PNG\x1a"}));
    EXPECT_THROW(import.takeAll(), LumetraError);
    // The first line was taken before the dateless second line stopped takeAll.
    EXPECT_EQ(import.originalLines().count(), 1);

    import.loadCsv(dir.file("big.csv"));
    import.takeAll();
    EXPECT_EQ(import.originalLines().count(), 50000);

    // A missing file throws, and the left list from the previous load stays.
    EXPECT_THROW(import.loadCsv(dir.file("missing.csv")), LumetraError);
    EXPECT_EQ(import.importLines().count(), 50000);  // a failed read keeps the list
}

// ---- the dialog

namespace {

// yieldsReplaced is connected to the recording main window the way the program wires it, so
// main.calls shows each notification.
class CsvImportDialogTest : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        dialog = std::make_unique<CsvImportDialog>(context);
        QObject::connect(dialog.get(), &CsvImportDialog::yieldsReplaced, [this] { main.WeiterBerechnung(); });
    }
    QPushButton* button(const char* name) { return test::control<QPushButton>(dialog.get(), name); }
    // Queues one file name for the open dialog, then presses the import button.
    void importFile(const std::string& path) {
        ui::Dialogs::setNextFileName(fromCp1252(path));
        button("importButton")->click();
    }
    // Counts rows through the view's model, which is what the user sees.
    int rows(ui::LineListView& list) { return list.view()->model()->rowCount(); }
    ui::LineListView& importList() { return *test::control<ui::LineListView>(dialog.get(), "importList"); }
    ui::LineListView& originalList() {
        return *test::control<ui::LineListView>(dialog.get(), "originalList");
    }

    std::unique_ptr<CsvImportDialog> dialog;
};

}  // namespace

// The window's object name, title and size are pinned. The "stale" yield line must be replaced by
// the saved days. With three rows the list starts at the top, and its scroll bar goes up to 2.
TEST_F(CsvImportDialogTest, ImportTakeAllAndSave) {
    EXPECT_EQ(dialog->objectName(), "TForm6");
    EXPECT_EQ(dialog->windowTitle(), "Lumetra - Import CSV");
    EXPECT_EQ(dialog->size(), QSize(545, 305));
    writeData("20080401;01.04.2008;1\r\n");
    context.yields.appendLine("stale");
    dialog->openFromMainWindow();
    EXPECT_EQ(rows(originalList()), 1);

    importFile(csv("days.csv"));
    EXPECT_EQ(ui::Dialogs::lastTitle(), "CSV importieren");
    EXPECT_TRUE(ui::Dialogs::lastFilter().startsWith("CSV-Datei (*.CSV"));
    EXPECT_EQ(rows(importList()), 3);
    EXPECT_EQ(importList().scrollBar()->value(), 0);
    EXPECT_EQ(importList().scrollBar()->maximum(), 2);

    button("takeAllButton")->click();
    EXPECT_EQ(rows(originalList()), 3);
    // The stored 01.04.2008 is still present after takeAll, so saving asks nothing. The dialog
    // closes, and context.yields and the main window are updated once.
    button("saveButton")->click();  // every stored day is still there: no question
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(data(), "20080401;01.04.2008;3,2\r\n20080415;15.04.2008;12,5\r\n20080416;16.04.2008;7\r\n");
    // The saved days are what the evaluation reads, at once.
    EXPECT_EQ(context.yields.lines(),
              (Lines{"20080401;01.04.2008;3,2", "20080415;15.04.2008;12,5", "20080416;16.04.2008;7"}));
    EXPECT_EQ(main.calls, std::vector<std::string>{"WeiterBerechnung"});
    EXPECT_TRUE(reporter.errors.empty());
}

// The three stored 2023 days are not among the five SBFspot lines taken, so saving would drop
// them. With no answer queued the question counts as "Nein": nothing is written, no Versionen
// directory appears, both lists stay, and no notification is sent.
TEST_F(CsvImportDialogTest, ASaveThatDropsStoredDaysAsksFirst) {
    const std::string sbfspot = std::string(LUMETRA_TEST_DATA) + "/sbfspot/";
    const std::string stored =
        "20230101;01.01.2023;2,5\r\n20230615;15.06.2023;30\r\n20231231;31.12.2023;1\r\n";
    writeData(stored);
    // Fixing the time of day makes the backup name predictable: today 2008-04-20 and 14:03:09 give
    // DATEN-20080420-140309.DAT.
    Clock::setTimeOfDay({14, 3, 9});
    dialog->openFromMainWindow();
    ui::Dialogs::setNextFileNames(
        {fromCp1252(sbfspot + "Plant-202406.csv"), fromCp1252(sbfspot + "Roof-202407.csv")});
    button("importButton")->click();
    button("takeAllButton")->click();
    const Lines taken = dialog->logic().originalLines().lines();
    ASSERT_EQ(taken.size(), 5u);

    button("saveButton")->click();  // "Nein"
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    const ui::ShownMessage question = ui::Dialogs::shownMessages().front();
    EXPECT_EQ(question.icon, ui::ShownMessage::Icon::Question);
    EXPECT_EQ(question.caption, "Lumetra - Import CSV");
    EXPECT_EQ(question.text,
              "Nach dem Speichern fehlen 3 Tage, die in DATEN.DAT gespeichert sind: vom 01.01.2023 bis "
              "31.12.2023.\n"
              "Die bisherige Datei wird in DATA/Versionen aufbewahrt. Trotzdem speichern?");
    EXPECT_EQ(data(), stored);
    EXPECT_FALSE(dir.exists("DATA/Versionen"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->logic().originalLines().lines(), taken);
    EXPECT_EQ(dialog->logic().importLines().count(), 5);
    EXPECT_TRUE(main.calls.empty());

    ui::Dialogs::setNextAnswer(true);
    button("saveButton")->click();  // "Ja"
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dir.read("DATA/Versionen/DATEN-20080420-140309.DAT"), stored);
    // Only the first saved line, 28 bytes long, is checked. The count in context.yields covers the
    // rest.
    EXPECT_EQ(data().substr(0, 28), "20240601;01.06.2024;50,620\r\n");
    EXPECT_EQ(context.yields.count(), 5);
    EXPECT_TRUE(reporter.errors.empty());
}

// Complement keeps every stored day, even when its energy differs: 15.04. stays at 10. Only the
// new 16.04. is added. "3,20" and "3,2" count as the same energy, so 01.04. is not listed. The one
// message names the differing day with both values.
TEST_F(CsvImportDialogTest, ComplementKeepsEveryStoredDayAndListsTheDifferingOnes) {
    writeData("20080401;01.04.2008;3,20\r\n20080415;15.04.2008;10\r\n20080501;01.05.2008;4\r\n");
    dialog->openFromMainWindow();
    importFile(csv("days.csv"));  // 01.04. same energy, 15.04. another, 16.04. new
    QPushButton* complement = button("complementButton");
    ASSERT_NE(complement, nullptr);
    EXPECT_EQ(complement->geometry(), QRect(216, 8, 113, 33));
    EXPECT_EQ(complement->text(), "Ergänzen");
    EXPECT_EQ(complement->toolTip(), "Neue Tage übernehmen, vorhandene behalten");
    complement->click();
    EXPECT_EQ(dialog->logic().originalLines().lines(),
              (Lines{"20080401;01.04.2008;3,20", "20080415;15.04.2008;10", "20080416;16.04.2008;7",
                     "20080501;01.05.2008;4"}));
    EXPECT_EQ(rows(originalList()), 4);
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    EXPECT_EQ(ui::Dialogs::shownMessages().front().text,
              "Diese Tage sind schon mit einer anderen Energie vorhanden und wurden nicht übernommen:\n"
              "15.04.2008: 12,5 kWh (vorhanden: 10 kWh)");
    ui::Dialogs::shownMessages().clear();
    button("saveButton")->click();
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());  // nothing dropped, nothing asked
    EXPECT_EQ(data(),
              "20080401;01.04.2008;3,20\r\n20080415;15.04.2008;10\r\n20080416;16.04.2008;7\r\n"
              "20080501;01.05.2008;4\r\n");
}

// DifferingDay carries the date, the stored energy, then the imported one, as the text shows.
// Twelve days list the first ten and end with "und 2 weitere.". An empty list gives an empty text,
// and a single missing day uses the singular wording with "der" and one date.
TEST_F(CsvImportTest, TheDifferingDaysMessageListsTenThenCounts) {
    std::vector<DifferingDay> days;
    for (int i = 1; i <= 12; ++i) days.push_back({std::to_string(i) + ".01.2024", "2", "1"});
    const std::string text = utf8FromCp1252(differingDaysMessage(days));
    EXPECT_NE(text.find("\n10.01.2024: 1 kWh (vorhanden: 2 kWh)\nund 2 weitere."), std::string::npos) << text;
    EXPECT_EQ(text.find("11.01.2024"), std::string::npos);
    EXPECT_EQ(differingDaysMessage({}), "");
    EXPECT_EQ(utf8FromCp1252(missingDaysQuestion({1, "05.03.2022", "05.03.2022"})),
              "Nach dem Speichern fehlt ein Tag, der in DATEN.DAT gespeichert ist: der 05.03.2022.\n"
              "Die bisherige Datei wird in DATA/Versionen aufbewahrt. Trotzdem speichern?");
}

// "15.4.08" matches the stored 15.04.2008 as a day. The missing ones are 16.04.2008 and the line
// "kaputt". first is the earliest dated one.
TEST_F(CsvImportTest, MissingDaysCompareDaysNotTheirSpelling) {
    writeData("20080415;15.04.2008;1\r\n20080416;16.04.2008;2\r\nkaputt\r\n");
    import.originalLines().appendLine("20080415;15.4.08;1");
    const MissingDays missing = import.missingDays(context.dirs.data);
    EXPECT_EQ(missing.count, 2);  // 16.04.2008 and the line that holds no date
    EXPECT_EQ(missing.first, "16.04.2008");
}

// takeAll reports through the reporter and keeps the two dated lines it took before the header
// row. DATEN.DAT is not touched.
TEST_F(CsvImportDialogTest, HeaderLineStopsTakeAllWithAMessageAndNothingIsWritten) {
    writeData("20080301;01.03.2008;1\r\n");
    dialog->openFromMainWindow();
    importFile(csv("header.csv"));
    button("takeAllButton")->click();
    EXPECT_EQ(reporter.errors, std::vector<std::string>{notADate("Datum")});
    EXPECT_EQ(rows(originalList()), 2);
    EXPECT_EQ(data(), "20080301;01.03.2008;1\r\n");

    // A cancelled file dialog keeps the left list.
    button("importButton")->click();
    EXPECT_EQ(rows(importList()), 3);
}

// Taking with no selection does nothing. Taking the same line twice adds it once, and deleting
// with no selection does nothing. None of these buttons writes DATEN.DAT.
TEST_F(CsvImportDialogTest, TakeSelectedRowAndDeleteButtons) {
    importFile(csv("three_fields.csv"));
    button("takeOneButton")->click();  // nothing selected
    EXPECT_EQ(rows(originalList()), 0);
    importList().selectRow(0);
    button("takeOneButton")->click();
    button("takeOneButton")->click();  // the same date again
    EXPECT_EQ(dialog->logic().originalLines().lines(), Lines{"20080415;15.04.2008;12,5;sonnig"});

    button("deleteOriginalRowButton")->click();  // nothing selected there
    EXPECT_EQ(rows(originalList()), 1);
    originalList().selectRow(0);
    button("deleteOriginalRowButton")->click();
    EXPECT_EQ(rows(originalList()), 0);
    button("clearImportButton")->click();
    EXPECT_EQ(rows(importList()), 0);
    EXPECT_FALSE(dir.exists("DATA/DATEN.DAT"));
}

// Without DATEN.DAT, opening keeps the right list as it was. With the file present, opening
// replaces it with the file's lines. The left list survives both openings.
TEST_F(CsvImportDialogTest, OpeningKeepsTheRightListWithoutAFileAndTheLeftListAlways) {
    importFile(csv("days.csv"));
    dialog->logic().originalLines().appendLine("20080101;01.01.2008;1");
    dialog->openFromMainWindow();
    EXPECT_EQ(rows(originalList()), 1);
    writeData("20080301;01.03.2008;1\r\n20080302;02.03.2008;1\r\n");
    dialog->openFromMainWindow();
    EXPECT_EQ(dialog->logic().originalLines().line(0), "20080301;01.03.2008;1");
    EXPECT_EQ(rows(importList()), 3);
}

// Pointing the data directory at a missing folder makes the save fail. The error names the full
// path, the dialog stays open with its list, and the real DATEN.DAT is unchanged.
TEST_F(CsvImportDialogTest, FailedSaveKeepsDialogListAndOldFile) {
    writeData("20080301;01.03.2008;1\r\n");
    dialog->openFromMainWindow();
    importFile(csv("days.csv"));
    button("takeAllButton")->click();
    context.dirs.data = dir.file("gone");
    button("saveButton")->click();
    ASSERT_EQ(reporter.errors.size(), 1u);
    EXPECT_EQ(reporter.errors[0], "Datei " + dir.file("gone/DATEN.DAT") + " kann nicht erstellt werden.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rows(originalList()), 3);
    EXPECT_EQ(data(), "20080301;01.03.2008;1\r\n");
}

// One pick of three files fills a single left list sorted by text, mixing SBFspot and plain files.
// SBFspot lines arrive as "dd.MM.yyyy;energy".
TEST_F(CsvImportDialogTest, SbfspotMonthFilesOfSeveralPicksTakenAndSaved) {
    const std::string sbfspot = std::string(LUMETRA_TEST_DATA) + "/sbfspot/";
    ui::Dialogs::setNextFileNames({fromCp1252(sbfspot + "Roof-202407.csv"),
                                   fromCp1252(sbfspot + "Plant-202406.csv"), fromCp1252(csv("days.csv"))});
    button("importButton")->click();
    EXPECT_EQ(dialog->logic().importLines().lines(),
              (Lines{"01.04.2008;3,2", "01.06.2024;50,620", "02.06.2024;48,537", "03.06.2024;4,000",
                     "15.04.2008;12,5", "16.04.2008;7", "30.07.2024;21,13", "31.07.2024;0,50"}));
    button("clearImportButton")->click();
    importFile(sbfspot + "Plant-202406.csv");
    button("takeAllButton")->click();
    button("saveButton")->click();
    EXPECT_TRUE(reporter.errors.empty());
    EXPECT_EQ(data(),
              "20240601;01.06.2024;50,620\r\n20240602;02.06.2024;48,537\r\n20240603;03.06.2024;4,000\r\n");
}

// A bad line in the second file discards the whole pick, including the good first file. The left
// list from before stays, and the error names the file, the line number and the expected pattern.
TEST_F(CsvImportDialogTest, AMalformedSbfspotFileKeepsTheLeftList) {
    const std::string sbfspot = std::string(LUMETRA_TEST_DATA) + "/sbfspot/";
    importFile(csv("days.csv"));
    ui::Dialogs::setNextFileNames(
        {fromCp1252(sbfspot + "Plant-202406.csv"), fromCp1252(sbfspot + "Bad-202405.csv")});
    button("importButton")->click();
    EXPECT_EQ(reporter.errors,
              std::vector<std::string>{
                  "SBFspot-Datei " + sbfspot +
                  "Bad-202405.csv, Zeile 11: passt nicht zum Datumsmuster dd/MM/yyyy: '2024-05-02'"});
    EXPECT_EQ(dialog->logic().importLines().lines(),
              (Lines{"01.04.2008;3,2", "15.04.2008;12,5", "16.04.2008;7"}));
    EXPECT_EQ(rows(importList()), 3);
    EXPECT_FALSE(dir.exists("DATA/DATEN.DAT"));
}

// Nothing from outside reaches DATEN.DAT unchecked: a meter reading, a word or a decimal
// point in the energy column.
TEST_F(CsvImportDialogTest, ACounterIsTakenOnlyWhenTheUserSaysSo) {
    // The Nohead file holds two rows above the daily limit, and one question covers both. "Nein"
    // takes nothing, for takeAll and for complement alike. "Ja" takes both rows. Without kwp set,
    // the limit is 1000 kWh.
    struct Case {
        const char* button;
        bool answer;
        int taken;
    };
    const std::string nohead = std::string(LUMETRA_TEST_DATA) + "/sbfspot/Nohead-202503.csv";
    for (const Case& c : {Case{"takeAllButton", false, 0}, Case{"complementButton", false, 0},
                          Case{"takeAllButton", true, 2}}) {
        // The right list and the message record are reset so each case counts only its own lines
        // and question.
        dialog->logic().originalLines().clear();
        ui::Dialogs::shownMessages().clear();
        importFile(nohead);
        ui::Dialogs::setNextAnswer(c.answer);
        button(c.button)->click();
        ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1) << c.button;
        const ui::ShownMessage& question = ui::Dialogs::shownMessages().front();
        EXPECT_EQ(question.icon, ui::ShownMessage::Icon::Question);
        EXPECT_EQ(question.text.toStdString(),
                  "Die Zeile '01.03.2025;21402,337;6,215' nennt mehr Energie, als die Anlage an einem Tag "
                  "erzeugen kann (1000,0 kWh), ebenso eine weitere Zeile. Ist es vielleicht ein Zählerstand? "
                  "Solange in den Einstellungen keine Leistung der Anlage eingetragen ist, gilt 1000 kWh als "
                  "Grenze.\nTrotzdem übernehmen?");
        EXPECT_EQ(dialog->logic().originalLines().count(), c.taken) << c.button;
    }
    // With the plant's power set, the limit is what it makes in 24 hours.
    context.settings.kwp = "9,8";
    ui::Dialogs::shownMessages().clear();
    importFile(nohead);
    button("takeOneButton")->click();  // nothing selected: nothing asked
    EXPECT_TRUE(ui::Dialogs::shownMessages().isEmpty());
    importList().selectRow(1);
    button("takeOneButton")->click();
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    EXPECT_NE(ui::Dialogs::shownMessages().front().text.indexOf("(235,2 kWh)"), -1);
}

// "viel" and "-1" are refused and the other rows are taken. One message names the first refused
// row and counts the other.
TEST_F(CsvImportDialogTest, AWordIsNotTakenAndPointsBecomeCommas) {
    dialog->openFromMainWindow();
    dir.write("word.csv", "01.04.2008;3,2\r\n02.04.2008;viel\r\n03.04.2008;-1\r\n04.04.2008;4\r\n");
    importFile(dir.file("word.csv"));
    button("takeAllButton")->click();
    EXPECT_EQ(dialog->logic().originalLines().lines(),
              (Lines{"20080401;01.04.2008;3,2", "20080404;04.04.2008;4"}));
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    EXPECT_EQ(ui::Dialogs::shownMessages().front().text.toStdString(),
              "Die Zeile '02.04.2008;viel' wurde nicht übernommen: ihre Energie ist keine Zahl mit "
              "Dezimalkomma oder negativ; ebenso eine weitere Zeile.");

    ui::Dialogs::shownMessages().clear();
    // When every energy uses a point, all of them are turned into commas, and a single notice says
    // so.
    dir.write("points.csv", "01.04.2008;12.5\r\n02.04.2008;7\r\n03.04.2008;0.25\r\n");
    importFile(dir.file("points.csv"));
    button("takeAllButton")->click();
    EXPECT_EQ(dialog->logic().originalLines().lines(),
              (Lines{"20080401;01.04.2008;12,5", "20080402;02.04.2008;7", "20080403;03.04.2008;0,25"}));
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 1);
    EXPECT_EQ(
        ui::Dialogs::shownMessages().front().text.toStdString(),
        "Die Energien der Datei sind mit Dezimalpunkt geschrieben; sie wurden mit Dezimalkomma übernommen.");
    button("saveButton")->click();
    EXPECT_EQ(data(), "20080401;01.04.2008;12,5\r\n20080402;02.04.2008;7\r\n20080403;03.04.2008;0,25\r\n");

    // A point beside commas may be a thousands separator: not guessed at, refused.
    ui::Dialogs::shownMessages().clear();
    // "1.234,5" mixes a point with a comma and is refused. Only the 7,5 row is taken.
    dir.write("mixed.csv", "01.04.2008;1.234,5\r\n02.04.2008;7,5\r\n");
    importFile(dir.file("mixed.csv"));
    button("takeAllButton")->click();
    EXPECT_EQ(dialog->logic().originalLines().lines(), (Lines{"20080402;02.04.2008;7,5"}));
}

// Every kind of logger month file through the window as a plant owner uses it: "CSV
// importieren", ">>", "Speichern". The window writes what the import's logic writes.
TEST_F(CsvImportDialogTest, LoggerMonthFilesOfEveryKindThroughTheWindow) {
    context.settings.kwp = "9,8";
    for (const char* name : {"Garage-202503.csv", "Inverter-202503.csv", "Plant-202406.csv",
                             "Roof-202407.csv", "SE-202106.csv"}) {
        const std::string path = std::string(LUMETRA_TEST_DATA) + "/sbfspot/" + name;
        CsvImport logic;
        try {
            // loadCsvFiles may throw after loading the usable days, so the exception is ignored
            // and the loaded lines are used.
            logic.loadCsvFiles({path});
        } catch (const LumetraError&) {  // days without a yield are named, the rest is loaded
        }
        logic.takeAll();
        std::string expected;
        for (const std::string& line : logic.originalLines().lines()) expected += line + "\r\n";
        // A non-empty expectation keeps an empty import from matching an empty file.
        ASSERT_FALSE(expected.empty()) << name;

        // An empty stored file means saving drops nothing, so no question blocks the save.
        writeData("");
        dialog->openFromMainWindow();
        ui::Dialogs::shownMessages().clear();
        importFile(path);
        EXPECT_EQ(rows(importList()), logic.importLines().count()) << name;
        button("takeAllButton")->click();
        button("saveButton")->click();
        EXPECT_EQ(data(), expected) << name;
        EXPECT_FALSE(dialog->isVisible()) << name;
    }
}
