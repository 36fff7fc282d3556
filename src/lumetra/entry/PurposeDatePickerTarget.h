#pragma once
// Where the desktop program's date picker puts a confirmed date: the purpose word that the
// opener set decides ("Tagesdatum": the main window's day, "Kalender": the entry date field).
#include <functional>
#include <string>

#include "base/DatePicker.h"
#include "data/AppContext.h"

namespace lumetra {

inline constexpr const char* kPurposeDayDate = "Tagesdatum";
inline constexpr const char* kPurposeCalendar = "Kalender";

class PurposeDatePickerTarget : public DatePickerTarget {
public:
    using Put = std::function<void(const std::string& dateText)>;
    // `dayDate` takes the date for "Tagesdatum", `calendar` for "Kalender"; a failure in
    // either goes on to the picker, which then stays open.
    PurposeDatePickerTarget(const AppContext& context, Put dayDate, Put calendar)
        : context_(context), dayDate_(std::move(dayDate)), calendar_(std::move(calendar)) {}

    void acceptDate(const std::string& dateText) override;

private:
    const AppContext& context_;
    Put dayDate_;
    Put calendar_;
};

}  // namespace lumetra
