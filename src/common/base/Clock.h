#pragma once
// "Today" comes from here, so tests can set any date.
#include <optional>

#include "German.h"

namespace lumetra {

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    static Date today();
    static TimeOfDay timeOfDay();
    static void setToday(const Date& date);  // tests
    static void setTimeOfDay(const TimeOfDay& time);
    static void reset();

private:
    static std::optional<Date> fixed_;
    static std::optional<TimeOfDay> fixedTime_;
};

}  // namespace lumetra
