/*
 * Builds a fixed-size date dialog whose year box, month box and MonthCalendar all edit one date
 * model, which starts at today. Text typed or chosen in the boxes and day clicks go into the model
 * and ask the calendar to repaint. OK or a double click hands the model's result text to the
 * target and hides the dialog; Cancel only hides it. The boxes are filled before their signals are
 * connected, so setting the initial year and month does not run the change handlers.
 */
#include "DatePickerDialog.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "MonthCalendar.h"
#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "ui/TextListModel.h"
#include "ui/WindowKit.h"

namespace lumetra {

DatePickerDialog::DatePickerDialog(const Path& yearsDirectory, DatePickerTarget* target, QWidget* parent)
    : FixedWindow(ui::WindowSetup{"TForm11", "Datum", QSize(265, 215)}.withDesktopFont(), parent),
      model_(Clock::today()),
      target_(target) {
    yearBox_ = ui::placeComboBox(this, "yearBox", QRect(8, 8, 73, 21));
    monthBox_ = ui::placeComboBox(this, "monthBox", QRect(112, 8, 145, 21));
    // Months 1 to 12 become indices 0 to 11, which FormCreate relies on when it selects today's
    // month.
    for (int month = 1; month <= 12; ++month) monthBox_->addItem(fromCp1252(germanMonthName(month)));

    calendar_ = new MonthCalendar(this);
    calendar_->setObjectName("calendar");
    calendar_->setGeometry(8, 32, 248, 143);
    calendar_->setModel(&model_);

    using D = DatePickerDialog;
    ui::placeButtons<D>(
        this, this,
        {
            {"okButton", "OK", QRect(8, 184, 57, 25), &D::okButtonClick, "", &D::okButton_},
            {"cancelButton", "Abbruch", QRect(72, 184, 57, 25), &D::cancelButtonClick, "", &D::cancelButton_},
        });

    FormCreate(yearsDirectory);

    ui::connectGuarded(yearBox_, &QComboBox::editTextChanged, this, &DatePickerDialog::yearBoxChange);
    ui::connectGuarded(monthBox_, &QComboBox::editTextChanged, this, &DatePickerDialog::monthBoxChange);
    ui::connectGuarded(calendar_, &MonthCalendar::dayClicked, this, &DatePickerDialog::calendarClick);
    ui::connectGuarded(calendar_, &MonthCalendar::doubleClicked, this, &DatePickerDialog::okButtonClick);
}

void DatePickerDialog::FormCreate(const Path& yearsDirectory) {
    guarded([&] { yearBox_->setModel(new ui::TextListModel(readYearList(yearsDirectory), yearBox_)); });
    const Date& today = model_.date();
    // Clearing the selection first lets the edit text show today's year even when that year is not
    // in the list read from the directory.
    yearBox_->setCurrentIndex(-1);
    yearBox_->setEditText(QString::number(today.year));
    monthBox_->setCurrentIndex(today.month - 1);
}

// The repaint is only asked for here, so it shows the model even when the text is refused.
void DatePickerDialog::yearBoxChange(const QString& text) {
    calendar_->update();
    model_.setYearText(toCp1252(text));
}

void DatePickerDialog::monthBoxChange(const QString& text) {
    calendar_->update();
    model_.setMonthText(toCp1252(text));
}

void DatePickerDialog::calendarClick(int day) {
    model_.setDay(day);
    calendar_->update();
}

void DatePickerDialog::okButtonClick() {
    // A null target still closes the dialog, and nothing is reported.
    if (target_) target_->acceptDate(model_.resultText());
    hide();
}

void DatePickerDialog::cancelButtonClick() { hide(); }

}  // namespace lumetra
