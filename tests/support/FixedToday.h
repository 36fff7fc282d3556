#pragma once
// "Today", and the time of day if given, fixed from here to the end of the scope, also when an
// assertion ends the test early: a date left behind would move every later test of the binary.
#include "base/Clock.h"

namespace lumetra::test {

class FixedToday {
public:
    explicit FixedToday(const Date& today) { Clock::setToday(today); }
    FixedToday(const Date& today, const TimeOfDay& time) {
        Clock::setToday(today);
        Clock::setTimeOfDay(time);
    }
    ~FixedToday() { Clock::reset(); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;
};

}  // namespace lumetra::test
