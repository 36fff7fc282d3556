/*
 * Gives today's date and the time of day from the system clock unless a test has fixed them. Both
 * fixed values are static, so each holds for every caller until reset clears both.
 */
#include "Clock.h"

#include <QDate>
#include <QTime>

namespace lumetra {

std::optional<Date> Clock::fixed_;
std::optional<TimeOfDay> Clock::fixedTime_;

Date Clock::today() {
    if (fixed_) return *fixed_;
    QDate d = QDate::currentDate();
    return Date{d.year(), d.month(), d.day()};
}

TimeOfDay Clock::timeOfDay() {
    if (fixedTime_) return *fixedTime_;
    const QTime t = QTime::currentTime();
    return TimeOfDay{t.hour(), t.minute(), t.second()};
}

void Clock::setToday(const Date& date) { fixed_ = date; }
void Clock::setTimeOfDay(const TimeOfDay& time) { fixedTime_ = time; }
void Clock::reset() {
    fixed_.reset();
    fixedTime_.reset();
}

}  // namespace lumetra
