/*
 * Tests DatePickerDialog, with year and month combo boxes over a MonthCalendar grid, all backed by
 * a DatePickerModel. Each edit of the year or month tries to set the model's date; a text that is
 * not a number, or a day that would not exist, is reported and the date kept. The year list comes
 * from a JAHRE.DAT in the dialog's folder when one exists. OK sends the chosen date as text to the
 * target and hides the dialog. The fixture fixes today at 31 January 2009, so each dialog starts
 * there.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "datepicker/DatePickerDialog.h"
#include "datepicker/MonthCalendar.h"
#include "support/Controls.h"
#include "support/FixedToday.h"
#include "support/QtApp.h"
#include "support/TempDir.h"
#include "ui/TextListModel.h"

using namespace lumetra;

namespace {

// Messages are compared as CP1252 bytes, the form the reporter records.
const std::string kBadArgument = cp1252FromUtf8("Ungültiges Argument zum Codieren des Datums.");

std::string notAnInteger(const std::string& text) {
    return cp1252FromUtf8("'") + text + cp1252FromUtf8("' ist kein gültiger Integerwert.");
}

class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override { test::qtApp(); }

    DatePickerDialog& makeDialog() {
        // Each call replaces the previous dialog, so a test can rebuild it after rewriting the
        // years file.
        dialog_ = std::make_unique<DatePickerDialog>(dir.path(), &target);
        return *dialog_;
    }
    QComboBox* yearBox() { return test::control<QComboBox>(dialog_.get(), "yearBox"); }
    QComboBox* monthBox() { return test::control<QComboBox>(dialog_.get(), "monthBox"); }
    MonthCalendar* calendar() { return test::control<MonthCalendar>(dialog_.get(), "calendar"); }
    void chooseMonth(int month) { monthBox()->setCurrentIndex(month - 1); }

    test::FixedToday fixedToday{Date{2009, 1, 31}};
    test::TempDir dir;
    RecordingReporter reporter;
    std::vector<std::string> accepted;
    FunctionDatePickerTarget target{[this](const std::string& text) { accepted.push_back(text); }};
    // Declared last, so the dialog is destroyed before the target it was given and before the
    // fixed today.
    std::unique_ptr<DatePickerDialog> dialog_;
};

}  // namespace

TEST_F(DatePickerTest, StartsOnTodayWithDefaultYears) {
    auto& dlg = makeDialog();
    EXPECT_EQ(dlg.objectName(), "TForm11");
    EXPECT_EQ(dlg.windowTitle(), "Datum");
    EXPECT_EQ(dlg.size(), QSize(265, 215));
    // Without a years file the list runs from 2024 down to 1900, 125 entries, newest first.
    EXPECT_EQ(yearBox()->count(), 125);
    EXPECT_EQ(yearBox()->itemText(0), "2024");
    EXPECT_EQ(yearBox()->itemText(124), "1900");
    EXPECT_EQ(yearBox()->currentText(), "2009");
    EXPECT_EQ(monthBox()->currentText(), "Januar");
    EXPECT_EQ(monthBox()->itemText(2), QString::fromUtf8("März"));
    EXPECT_EQ(dlg.model().date(), (Date{2009, 1, 31}));
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(DatePickerTest, YearsFileReplacesTheList) {
    struct Case {
        std::string bytes;
        QStringList years;
    };
    const Case cases[] = {
        {"2010\r\n2008\r\n2009\r\n", {"2010", "2008", "2009"}},
        {"", {}},
        {"2008\r\n\r\n abc", {"2008", "", " abc"}},
    };
    for (const auto& c : cases) {
        // Lines are listed as they stand, empty and spaced ones included; the current text shows
        // 2009 even when the list is empty or lacks it.
        dir.write("jahre.dat", c.bytes);  // found without regard to case
        makeDialog();
        QStringList shown;
        for (int i = 0; i < yearBox()->count(); ++i) shown << yearBox()->itemText(i);
        EXPECT_EQ(shown, c.years);
        EXPECT_EQ(yearBox()->currentText(), "2009");
    }
}

// A long JAHRE.DAT is held as its lines, not as one combo item each; choosing from it and
// typing still set the calendar's year.
TEST_F(DatePickerTest, LongYearsFileKeepsTheListAndItsUse) {
    constexpr int kLines = 200000;
    std::string bytes;
    // Each line cycles through 1900 to 2024.
    for (int i = 0; i < kLines; ++i) bytes += std::to_string(1900 + i % 125) + "\r\n";
    dir.write("JAHRE.DAT", bytes);
    makeDialog();
    ASSERT_EQ(yearBox()->count(), kLines);
    // This many lines are shown through a TextListModel.
    EXPECT_NE(qobject_cast<ui::TextListModel*>(yearBox()->model()), nullptr);
    EXPECT_EQ(yearBox()->itemText(kLines - 1), QString::number(1900 + (kLines - 1) % 125));
    EXPECT_EQ(yearBox()->currentText(), "2009");
    yearBox()->setCurrentIndex(kLines - 1);
    EXPECT_EQ(dialog_->model().date().year, 1900 + (kLines - 1) % 125);
    yearBox()->setEditText("2011");
    EXPECT_EQ(dialog_->model().date().year, 2011);
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(DatePickerTest, TypingAYearPassesThroughItsPrefixes) {
    dir.write("JAHRE.DAT", "");
    // With today at 29 February 2024, each prefix typed on the way to 2008 must hold that day.
    Clock::setToday(Date{2024, 2, 29});
    auto& dlg = makeDialog();
    QLineEdit* edit = yearBox()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, "2008");
    // Year 2 and 200 have no 29 February; 20 and 2008 have.
    EXPECT_EQ(reporter.errors, (std::vector<std::string>{kBadArgument, kBadArgument}));
    // 2008 is a leap year, so the last prefix keeps the 29th.
    EXPECT_EQ(dlg.model().date(), (Date{2008, 2, 29}));
    EXPECT_EQ(yearBox()->currentText(), "2008");
}

TEST_F(DatePickerTest, BadYearTextsKeepTheDate) {
    struct Case {
        const char* text;
        std::vector<std::string> errors;
    };
    // "" and "20x8" are not integers; 0 and -2008 are refused with no message; 10000 is reported
    // as a bad date. The date stays and the box keeps the typed text in every case.
    const Case cases[] = {
        {"", {notAnInteger("")}},  {"20x8", {notAnInteger("20x8")}}, {"0", {}}, {"-2008", {}},
        {"10000", {kBadArgument}},
    };
    auto& dlg = makeDialog();
    for (const auto& c : cases) {
        reporter.errors.clear();
        yearBox()->setEditText(c.text);
        EXPECT_EQ(reporter.errors, c.errors) << c.text;
        EXPECT_EQ(dlg.model().date(), (Date{2009, 1, 31})) << c.text;
        EXPECT_EQ(yearBox()->currentText(), c.text);
    }
}

TEST_F(DatePickerTest, MonthChangeToAMissingDayIsRefused) {
    auto& dlg = makeDialog();
    // 31 February does not exist: the box shows Februar, but the date stays 31 January.
    chooseMonth(2);
    EXPECT_EQ(reporter.errors, std::vector<std::string>{kBadArgument});
    EXPECT_EQ(dlg.model().date(), (Date{2009, 1, 31}));
    EXPECT_EQ(monthBox()->currentText(), "Februar");

    reporter.errors.clear();
    chooseMonth(1);
    // Choosing day 28 first lets the move to February succeed.
    QTest::mouseClick(calendar(), Qt::LeftButton, {}, calendar()->dayRect(28).center());
    chooseMonth(2);
    EXPECT_TRUE(reporter.errors.empty());
    EXPECT_EQ(dlg.model().date(), (Date{2009, 2, 28}));

    // Text that matches no month entry is ignored and reports nothing.
    monthBox()->setEditText("Feb");  // not an entry: nothing changes
    EXPECT_EQ(dlg.model().date(), (Date{2009, 2, 28}));
    EXPECT_TRUE(reporter.errors.empty());
}

TEST_F(DatePickerTest, OkSendsTheTwoDigitTextAndHides) {
    auto& dlg = makeDialog();
    dlg.show();
    yearBox()->setEditText("2009");
    chooseMonth(3);
    // The day and month are sent with two digits each, the year as it stands.
    dlg.calendarClick(5);
    test::click(&dlg, "okButton");
    EXPECT_EQ(accepted, std::vector<std::string>{"05.03.2009"});
    EXPECT_FALSE(dlg.isVisible());

    // A short year is not padded.
    yearBox()->setEditText("800");
    dlg.okButtonClick();
    EXPECT_EQ(accepted.back(), "05.03.800");
}

TEST_F(DatePickerTest, AbbruchChangesNothingAndStateSurvivesShowing) {
    auto& dlg = makeDialog();
    dlg.show();
    // Cancel does not undo what was picked, so reopening still shows day 12.
    dlg.calendarClick(12);
    test::click(&dlg, "cancelButton");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(accepted.empty());
    dlg.show();
    EXPECT_EQ(dlg.model().date(), (Date{2009, 1, 12}));
}

TEST_F(DatePickerTest, CalendarGridAndClicks) {
    auto& dlg = makeDialog();
    yearBox()->setEditText("2011");  // January 2011 starts on a Saturday and needs six rows
    const DatePickerModel& m = dlg.model();
    EXPECT_EQ(DatePickerModel::headerText(0), "So");
    EXPECT_EQ(DatePickerModel::headerText(6), "Sa");
    // dayAt takes a row and a column, with row 0 the weekday header and column 0 Sunday: 1 January
    // 2011 sits at row 1, column 6, and 31 January at row 6, column 1.
    EXPECT_EQ(m.dayAt(1, 5), 0);
    EXPECT_EQ(m.dayAt(1, 6), 1);
    EXPECT_EQ(m.dayAt(6, 1), 31);
    EXPECT_EQ(m.dayAt(6, 2), 0);
    EXPECT_EQ(m.dayAt(0, 0), 0);

    MonthCalendar* cal = calendar();
    // An empty cell and the header row select nothing; the date keeps day 31, carried over from
    // today when the year changed.
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cellRect(1, 0).center());  // empty cell
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cellRect(0, 3).center());  // weekday row
    EXPECT_EQ(m.date(), (Date{2011, 1, 31}));
    // A double click selects the day and accepts it, as OK would.
    QTest::mouseDClick(cal, Qt::LeftButton, {}, cal->dayRect(7).center());
    EXPECT_EQ(accepted, std::vector<std::string>{"07.01.2011"});
}
