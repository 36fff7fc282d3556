#pragma once
// The one rule for every daily yield that comes from outside (import, data source): an energy
// must be a number in the program's own form and not negative, and no more than the plant can
// make in a day; a day already stored is never changed.
#include <string>
#include <string_view>
#include <vector>

#include "data/DailyYieldList.h"

namespace lumetra {

enum class Plausibility { Ok, NoDate, NoNumber, Negative, TooLarge };

// Whether `kwpText` still holds what stands in for an unset plant (see SettingsDefaults.h).
bool kwpIsDefault(std::string_view kwpText);
// kWh a plant of `kwpText` can make in a day at most: KWP × 24, or 1,000 while KWP is unset.
double dailyLimitKwh(std::string_view kwpText);

// The energy text of a day row; the date is not looked at.
Plausibility plausibility(std::string_view energyText, std::string_view kwpText);
// German reason for a refused row ("keine Zahl", …), Windows-1252.
std::string plausibilityReason(Plausibility p);

struct DifferingDay {
    std::string date;     // dd.mm.yyyy
    std::string stored;   // as DATEN.DAT holds it
    std::string offered;  // as the source gave it
};

struct RefusedRow {
    std::string row;  // as given
    std::string date;
    std::string energy;
    Plausibility reason = Plausibility::NoNumber;
};

struct MergeResult {
    std::vector<std::string> added;  // id;Datum;Leistung, by date
    std::vector<DifferingDay> differing;
    std::vector<RefusedRow> refused;
};

// Rows "dd.mm.yyyy;kWh" against the stored list. Only dates not yet stored are added; a row
// whose date is stored with another value is listed, never taken; the first row of a date
// counts. `takeTooLarge` is for a caller that asked the user about them.
MergeResult mergeMissingDays(const DailyYieldList& stored, const std::vector<std::string>& rows,
                             std::string_view kwpText, bool takeTooLarge = false);

}  // namespace lumetra
