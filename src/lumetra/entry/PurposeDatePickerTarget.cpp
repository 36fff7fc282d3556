/*
 * Sends a confirmed picker date on according to the context's purpose word. Any other word, or an
 * empty callback, drops the date.
 */
#include "PurposeDatePickerTarget.h"

namespace lumetra {

void PurposeDatePickerTarget::acceptDate(const std::string& dateText) {
    if (context_.datePickerPurpose == kPurposeDayDate) {
        if (dayDate_) dayDate_(dateText);
    } else if (context_.datePickerPurpose == kPurposeCalendar) {
        if (calendar_) calendar_(dateText);
    }
}

}  // namespace lumetra
