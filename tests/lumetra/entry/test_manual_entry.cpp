/*
 * Tests manual entry of daily yields, first through the ManualEntry logic and then through
 * ManualEntryDialog's widgets. Both work on the fixture's context.yields list and on the DATEN.DAT
 * file in the data directory. Each line there is "id;date;energy", where the id is the date as
 * yyyymmdd and the file is written with CRLF endings. The logic tests pass EntryFields into add,
 * change, remove and the row clicks, then check the fields, the list, the file and the enabled
 * buttons. The dialog tests drive the same steps with QTest clicks and key presses, and route
 * evaluationRequested to main.WeiterBerechnung, which records each call in main.calls.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "EntryFixture.h"
#include "entry/ManualEntry.h"
#include "entry/ManualEntryDialog.h"
#include "entry/PurposeDatePickerTarget.h"
#include "support/Controls.h"
#include "ui/LineListView.h"

using namespace lumetra;
using namespace lumetra::test;

namespace {

using Lines = std::vector<std::string>;

class ManualEntryTest : public EntryFixture {
protected:
    ManualEntry entry{context};
};

}  // namespace

TEST_F(ManualEntryTest, AddAppendsSavesAndRefusesTheSameDayTwice) {
    // The test starts from a file holding one day.
    writeData("20080410;10.04.2008;4\r\n");
    ASSERT_TRUE(entry.fillFromFileIfExists());
    EntryFields f{"15.04.2008", "12,5"};
    // After a successful add, the energy field is reset to "0" and the date field keeps the day
    // just added.
    entry.add(f);
    EXPECT_EQ(f.energy, "0");
    EXPECT_EQ(f.date, "15.04.2008");
    const std::string saved = "20080410;10.04.2008;4\r\n20080415;15.04.2008;12,5\r\n";
    EXPECT_EQ(data(), saved);

    f.energy = "99";
    // The same day again is refused without throwing, since nothing here catches. The list, the
    // file and the typed energy all stay as they were.
    entry.add(f);
    EXPECT_EQ(context.yields.count(), 2);
    EXPECT_EQ(data(), saved);
    EXPECT_EQ(f.energy, "99");  // refused before the field is reset
}

// A program started in a fresh folder has no DATA yet; the first yield must not be lost to it.
TEST_F(ManualEntryTest, FirstAddMakesAMissingDataDirectory) {
    // Only the last folder, DATA, is missing under the existing "neu".
    context.dirs.data = dir.file("neu/DATA");
    dir.mkdir("neu");
    EntryFields f{"15.04.2008", "12,5"};
    entry.add(f);
    EXPECT_EQ(dir.read("neu/DATA/DATEN.DAT"), "20080415;15.04.2008;12,5\r\n");
}

TEST_F(ManualEntryTest, EarlierDayStaysAtTheEndUntilTheNextFill) {
    writeData("20080410;10.04.2008;4\r\n20080412;12.04.2008;5\r\n");
    entry.fillFromFileIfExists();
    EntryFields f{"01.04.2008", "1"};
    // 01.04.2008 is earlier than both stored days, but add appends it at index 2 and saves it in
    // that order.
    entry.add(f);
    EXPECT_EQ(context.yields.line(2), "20080401;01.04.2008;1");
    EXPECT_EQ(data(), "20080410;10.04.2008;4\r\n20080412;12.04.2008;5\r\n20080401;01.04.2008;1\r\n");
    entry.fillFromFileIfExists();
    // Filling again sorts by id, so 20080401 moves to the front.
    EXPECT_EQ(context.yields.line(0), "20080401;01.04.2008;1");
}

TEST_F(ManualEntryTest, EnergyIsStoredAsTypedAndEmptyAsZero) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Empty energy becomes "0", and "007" is kept as typed, with no reformatting.
    const Case cases[] = {{"12,5", "12,5"}, {"", "0"}, {"007", "007"}};
    int day = 1;
    for (const auto& c : cases) {
        // day++ gives "01.05.2008", "02.05.2008" and "03.05.2008" for the three cases.
        EntryFields f{"0" + std::to_string(day++) + ".05.2008", c.typed};
        entry.add(f);
        EXPECT_EQ(context.yields.field(context.yields.count() - 1, DailyYieldList::Leistung), c.stored);
    }
}

TEST_F(ManualEntryTest, InvalidDateIsRefusedButEmptyEnergyIsAlreadyZero) {
    // The cases are an empty date, day 32 and 29 February of 2009, which is not a leap year.
    for (const char* text : {"", "32.01.2008", "29.02.2009"}) {
        EntryFields f{text, ""};
        try {
            entry.add(f);
            ADD_FAILURE() << text;
        } catch (const LumetraError& e) {
            EXPECT_EQ(completeErrorText(e.what()), notADate(text));
        }
        // The energy is already "0" after the throw, so empty energy is replaced before the date
        // is checked.
        EXPECT_EQ(f.energy, "0");
    }
    EXPECT_EQ(context.yields.count(), 0);
    // A refused add neither adds a line nor creates the file.
    EXPECT_FALSE(dir.exists("DATA/DATEN.DAT"));
}

TEST_F(ManualEntryTest, ChangeKeepsTheOldIdAndSortsByItAfterTheNextFill) {
    writeData("20080410;10.04.2008;4\r\n20080412;12.04.2008;5\r\n");
    entry.fillFromFileIfExists();
    EntryFields f;
    entry.rowDoubleClicked(0, f);
    EXPECT_EQ(f.date, "10.04.2008");
    EXPECT_EQ(f.energy, "4");
    f = {"20.04.2008", ""};
    // change keeps the line's old id 20080410 while the date becomes 20.04.2008, and empty energy
    // is stored as "0".
    entry.change(f);
    EXPECT_EQ(f.energy, "0");
    EXPECT_EQ(data(), "20080410;20.04.2008;0\r\n20080412;12.04.2008;5\r\n");
    entry.fillFromFileIfExists();
    // After the refill, the sort still uses the old id, so the changed line stays first.
    EXPECT_EQ(context.yields.line(0), "20080410;20.04.2008;0");

    // An empty date field changes nothing; a vanished row changes no line but still saves.
    f = {"", "1"};
    entry.change(f);
    EXPECT_EQ(context.yields.line(0), "20080410;20.04.2008;0");
    // Row 1 is selected and then removed, so the following change has no line to alter, yet it
    // still writes the file.
    entry.rowClicked(1);
    entry.remove(1);
    entry.change(f = {"01.01.2008", "1"});
    EXPECT_EQ(data(), "20080410;20.04.2008;0\r\n");
}

TEST_F(ManualEntryTest, AddAndChangeRefuseTextsTheEvaluationCannotRead) {
    writeData("20080410;10.04.2008;4\r\n");
    entry.fillFromFileIfExists();
    struct Case {
        EntryFields fields;
        std::string message;
    };
    // The cases are 31 April, a day with a blank in it, and an energy of only a comma.
    const Case cases[] = {
        {{"31.04.2008", "1"}, notADate("31.04.2008")},
        {{"1 .04.2008", "1"}, notADate("1 .04.2008")},
        {{"11.04.2008", ","}, cp1252FromUtf8("',' ist kein gültiger Gleitkommawert.")},
    };
    for (const auto& c : cases) {
        // add and change must each refuse every case with the same message.
        for (bool adding : {true, false}) {
            EntryFields f = c.fields;
            try {
                adding ? entry.add(f) : entry.change(f);
                ADD_FAILURE() << c.fields.date << " " << c.fields.energy;
            } catch (const LumetraError& e) {
                EXPECT_EQ(completeErrorText(e.what()), c.message);
            }
        }
    }
    EXPECT_EQ(context.yields.lines(), std::vector<std::string>{"20080410;10.04.2008;4"});
    EXPECT_EQ(data(), "20080410;10.04.2008;4\r\n");
}

TEST_F(ManualEntryTest, DeleteWithoutSelectionWritesTheUnchangedList) {
    // The file has LF endings, is not sorted and has no final line end. Filling sorts it.
    writeData("20080412;12.04.2008;5\n20080410;10.04.2008;4");  // LF, unsorted, no final line end
    entry.fillFromFileIfExists();
    // remove(-1) removes nothing but still rewrites the file, now sorted and with CRLF endings.
    entry.remove(-1);
    EXPECT_EQ(data(), "20080410;10.04.2008;4\r\n20080412;12.04.2008;5\r\n");
    // Index 0 is the 20080410 line of the sorted list.
    entry.remove(0);
    EXPECT_EQ(data(), "20080412;12.04.2008;5\r\n");
}

TEST_F(ManualEntryTest, ButtonStatesFollowTheClicks) {
    // EntryButtons holds add, change and delete in that order, and at the start only add is
    // enabled.
    EXPECT_EQ(entry.buttons(), (EntryButtons{true, false, false}));
    context.yields.appendLine("20080410;10.04.2008;4");
    EntryFields f{"10.04.2008", "4"};
    // A single click on a row enables only delete.
    entry.rowClicked(0);
    EXPECT_EQ(entry.buttons(), (EntryButtons{false, false, true}));
    entry.rowDoubleClicked(-1, f);  // no row: nothing
    EXPECT_EQ(entry.buttons(), (EntryButtons{false, false, true}));
    // A double click loads the row and enables only change.
    entry.rowDoubleClicked(0, f);
    EXPECT_EQ(entry.buttons(), (EntryButtons{false, true, false}));
    // neu resets the date to 20.04.2008 and the energy to "0", and enables only add again.
    entry.neu(f);
    EXPECT_EQ(entry.buttons(), (EntryButtons{true, false, false}));
    EXPECT_EQ(f.date, "20.04.2008");
    EXPECT_EQ(f.energy, "0");
}

// Only one level is made: a data directory on a drive that is not there stays an error.
TEST_F(ManualEntryTest, FailedSaveKeepsTheChangeInTheList) {
    // Two folders are missing, "weg" and "missing", and add makes only one level.
    context.dirs.data = dir.file("weg/missing");
    EntryFields f{"15.04.2008", "3"};
    try {
        entry.add(f);
        FAIL();
    } catch (const LumetraError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Datei " + dir.file("weg/missing/DATEN.DAT") + " kann nicht erstellt werden");
    }
    // The line stays in the list even though saving it failed.
    EXPECT_EQ(context.yields.count(), 1);
    // After the failed save, the "weg" folder does not exist.
    EXPECT_FALSE(dir.exists("weg"));
}

// ---- the dialog

namespace {

class ManualEntryDialogTest : public EntryFixture {
protected:
    // The dialog is made only when a test asks for it, so a test can write the data file first and
    // creation fills from it.
    ManualEntryDialog& makeDialog() {
        dialog = std::make_unique<ManualEntryDialog>(context);
        QObject::connect(dialog.get(), &ManualEntryDialog::evaluationRequested,
                         [this] { main.WeiterBerechnung(); });
        return *dialog;
    }
    QLineEdit* edit(const char* name) { return test::control<QLineEdit>(dialog.get(), name); }
    QPushButton* button(const char* name) { return test::control<QPushButton>(dialog.get(), name); }
    // The text is three 0/1 characters, for add, change and delete in that order.
    std::string buttonStates() {
        std::string s;
        for (const char* name : {"addButton", "changeButton", "deleteButton"})
            s += button(name)->isEnabled() ? '1' : '0';
        return s;
    }
    void clickRow(int row, bool twice = false) {
        QTableView* view = dialog->list().view();
        // The click lands on the middle of the row's rectangle in the viewport.
        const QPoint at = dialog->list().rowRect(row).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // A double click is a press whose item the view saw pressed first.
        if (twice) {
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        }
    }

    std::unique_ptr<ManualEntryDialog> dialog;
};

}  // namespace

TEST_F(ManualEntryDialogTest, CreationFillsTheListAndShowsToday) {
    writeData("20080412;12.04.2008;5\r\n20080410;10.04.2008;4\r\n");
    auto& dlg = makeDialog();
    EXPECT_EQ(dlg.objectName(), "TForm5");
    EXPECT_EQ(dlg.windowTitle(), "Lumetra - Datenerfassung");
    EXPECT_EQ(dlg.size(), QSize(300, 239));
    // Creation sorts the list, so 20080410 comes first although the file lists 20080412 first.
    EXPECT_EQ(context.yields.line(0), "20080410;10.04.2008;4");
    EXPECT_EQ(dlg.list().view()->model()->rowCount(), 2);
    // Column 0 holds the id and is hidden.
    EXPECT_TRUE(dlg.list().view()->isColumnHidden(0));
    EXPECT_EQ(edit("dateEdit")->text(), "20.04.2008");
    EXPECT_EQ(edit("energyEdit")->text(), "0");
    EXPECT_EQ(buttonStates(), "100");
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(ManualEntryDialogTest, ClicksAndButtonsWorkThroughTheWidgets) {
    writeData("20080410;10.04.2008;4\r\n20080412;12.04.2008;5\r\n");
    auto& dlg = makeDialog();
    dlg.show();
    clickRow(1);
    EXPECT_EQ(buttonStates(), "001");
    // The scroll bar's value follows the selected row.
    EXPECT_EQ(dlg.list().scrollBar()->value(), 1);
    clickRow(0, true);
    EXPECT_EQ(buttonStates(), "010");
    EXPECT_EQ(edit("dateEdit")->text(), "10.04.2008");
    EXPECT_EQ(edit("energyEdit")->text(), "4");

    edit("energyEdit")->setText("6,5");
    button("changeButton")->click();
    EXPECT_EQ(data(), "20080410;10.04.2008;6,5\r\n20080412;12.04.2008;5\r\n");

    button("newButton")->click();
    EXPECT_EQ(buttonStates(), "100");
    edit("dateEdit")->setText("11.04.2008");
    edit("energyEdit")->setText("12,5");
    button("addButton")->click();
    // The new line is appended as row 2, the energy field resets to "0" and the date field keeps
    // the added day.
    EXPECT_EQ(dlg.list().view()->model()->rowCount(), 3);
    EXPECT_EQ(edit("energyEdit")->text(), "0");
    EXPECT_EQ(edit("dateEdit")->text(), "11.04.2008");

    // Row 2 is the line just added, so deleting it brings the file back to the two changed lines.
    clickRow(2);
    button("deleteButton")->click();
    EXPECT_EQ(data(), "20080410;10.04.2008;6,5\r\n20080412;12.04.2008;5\r\n");
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(ManualEntryDialogTest, TypedPointIsStoredAsTheDecimalComma) {
    makeDialog();
    edit("dateEdit")->setText("11.04.2008");
    edit("energyEdit")->clear();
    // The typed point appears as a decimal comma in the field, and is saved that way.
    QTest::keyClicks(edit("energyEdit"), "12.5");
    EXPECT_EQ(edit("energyEdit")->text(), "12,5");
    button("addButton")->click();
    EXPECT_EQ(data(), "20080411;11.04.2008;12,5\r\n");
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(ManualEntryDialogTest, InvalidOrEmptyDateFieldIsReported) {
    makeDialog();
    edit("dateEdit")->setText("31.04.2008");
    button("addButton")->click();
    edit("dateEdit")->clear();  // only the mask's separators remain
    button("addButton")->click();
    edit("dateEdit")->setFocus();
    edit("dateEdit")->setCursorPosition(0);
    // Typing "1" at position 0 and then "042008" from position 3 leaves the day half typed, which
    // the test reports as "1 .04.2008".
    QTest::keyClicks(edit("dateEdit"), "1");
    edit("dateEdit")->setCursorPosition(3);
    QTest::keyClicks(edit("dateEdit"), "042008");  // day half typed
    button("addButton")->click();
    // The dialog reports each refusal through the reporter instead of throwing, and the cleared
    // field is reported with an empty date.
    EXPECT_EQ(reporter.errors,
              (std::vector<std::string>{notADate("31.04.2008"), notADate(""), notADate("1 .04.2008")}));
    EXPECT_EQ(context.yields.count(), 0);
}

TEST_F(ManualEntryDialogTest, OpeningRefillsFromTheFileWhenItExists) {
    auto& dlg = makeDialog();
    context.yields.appendLine("kept");
    // With no file there, the list keeps "kept" and the dialog is still shown.
    dlg.openFromMainWindow();  // no file: the list stays
    EXPECT_EQ(context.yields.lines(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(dlg.isVisible());
    writeData("20080412;12.04.2008;5\r\n20080410;10.04.2008;4\r\n20080411;11.04.2008;4\r\n");
    dlg.openFromMainWindow();
    EXPECT_EQ(context.yields.count(), 3);
    EXPECT_EQ(dlg.list().view()->model()->rowCount(), 3);
    // With 3 rows, the scroll bar maximum is 2, one less than the row count.
    EXPECT_EQ(dlg.list().scrollBar()->maximum(), 2);
}

TEST_F(ManualEntryDialogTest, ScrollBarRangeAndSelection) {
    auto& dlg = makeDialog();
    QScrollBar* bar = dlg.list().scrollBar();
    struct Case {
        int rows;
        int maximum;
    };
    // The maximum is the row count less one, but never below 1. So 0, 1 and 2 rows give 1, and 5
    // rows give 4.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{5, 4}}) {
        context.yields.clear();
        for (int i = 0; i < c.rows; ++i) context.yields.appendLine(std::to_string(20080401 + i));
        dlg.list().refresh();
        EXPECT_EQ(bar->maximum(), c.maximum) << c.rows;
        bar->setValue(1);
        // Scrolling to 1 selects row 1 only when that row exists; otherwise no row is selected.
        EXPECT_EQ(dlg.list().selectedRow(), c.rows >= 2 ? 1 : -1) << c.rows;
        bar->setValue(0);
    }
}

TEST_F(ManualEntryDialogTest, OkEvaluatesAndHidesWhileTheFrameCloseDoesNot) {
    auto& dlg = makeDialog();
    dlg.show();
    // Closing through the window frame requests no evaluation.
    dlg.close();
    EXPECT_TRUE(main.calls.empty());
    dlg.show();
    // OK requests exactly one evaluation and hides the dialog.
    test::click(&dlg, "okButton");
    EXPECT_EQ(main.calls, std::vector<std::string>{"WeiterBerechnung"});
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ManualEntryDialogTest, PickerResultGoesWhereThePurposeSays) {
    auto& dlg = makeDialog();
    QWidget picker;
    QObject::connect(&dlg, &ManualEntryDialog::datePickerRequested, [&] { picker.show(); });
    // The target passes the picked date on according to context.datePickerPurpose. "Kalender" goes
    // to the dialog's date field, "Tagesdatum" sets the main date and evaluates, and any other
    // purpose does nothing.
    PurposeDatePickerTarget target(
        context,
        [&](const std::string& date) {
            main.setSelectedDateText(date);
            main.WeiterBerechnung();
        },
        [&](const std::string& date) { dlg.acceptDate(date); });

    test::click(&dlg, "pickerButton");
    // Clicking the picker button sets the purpose to "Kalender" before the picker is shown.
    EXPECT_EQ(context.datePickerPurpose, "Kalender");
    EXPECT_TRUE(picker.isVisible());
    target.acceptDate("05.03.2009");
    EXPECT_EQ(edit("dateEdit")->text(), "05.03.2009");
    EXPECT_TRUE(main.calls.empty());

    context.datePickerPurpose = "Tagesdatum";
    target.acceptDate("06.03.2009");
    // main records the date it was given as "Label1 <date>", and the dialog's date field is left
    // alone.
    EXPECT_EQ(main.calls, (std::vector<std::string>{"Label1 06.03.2009", "WeiterBerechnung"}));
    EXPECT_EQ(edit("dateEdit")->text(), "05.03.2009");

    context.datePickerPurpose = "anders";
    target.acceptDate("07.03.2009");
    // An unknown purpose reaches neither callback.
    EXPECT_EQ(main.calls.size(), 2u);
    EXPECT_EQ(edit("dateEdit")->text(), "05.03.2009");
}
