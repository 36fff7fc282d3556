/*
 * Checks daily yields from outside against the stored list and sorts each row into added,
 * differing or refused. Stored lines are indexed by date id. Incoming rows are trimmed, parsed and
 * deduplicated by date. Only days absent from the store that pass plausibility become new lines.
 */
#include "data/YieldMerge.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "base/Cp1252.h"
#include "base/German.h"
#include "data/SettingsDefaults.h"

namespace lumetra {
namespace {

// Only spaces and tabs are stripped.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The key a stored line is found by: its date field when it reads as a day, else its id.
std::string storedKey(std::string_view line) {
    // A stored line whose date field does not read as a day is still found by its id field, which
    // can match a row's formatted date id.
    if (const std::optional<Date> day = tryDayText(trimmed(lineField(line, DailyYieldList::Datum))))
        return formatDateId(*day);
    return lineField(line, DailyYieldList::Id);
}

// Values that differ only below a watt hour are the same yield written differently.
bool sameYield(std::string_view a, std::string_view b) {
    const std::optional<double> x = tryStrToFloat(a), y = tryStrToFloat(b);
    if (!x || !y) return trimmed(a) == trimmed(b);
    // When both are numbers, they are equal when less than 0.0005 apart, so the same value written
    // with more decimals agrees. If either is no number, the trimmed texts must match exactly.
    return std::fabs(*x - *y) < 0.0005;
}

}  // namespace

bool kwpIsDefault(std::string_view kwpText) {
    const std::optional<double> kwp = tryStrToFloat(kwpText);
    // Unreadable, zero or negative KWP counts as unset, as does a value equal to either default.
    return !kwp || *kwp <= 0 || *kwp == strToFloat(defaults::kInitialKwp) ||
           *kwp == strToFloat(defaults::kKwpForZero);
}

double dailyLimitKwh(std::string_view kwpText) {
    if (kwpIsDefault(kwpText)) return 1000.0;
    // kwpIsDefault returned false, so the text parsed. For example, KWP "10" gives a limit of 240
    // kWh.
    return *tryStrToFloat(kwpText) * 24.0;
}

Plausibility plausibility(std::string_view energyText, std::string_view kwpText) {
    const std::string_view text = trimmed(energyText);
    const std::optional<double> value = tryStrToFloat(text);
    // Infinity and NaN count as no number.
    if (!value || !std::isfinite(*value)) return Plausibility::NoNumber;
    if (*value < 0) return Plausibility::Negative;
    // The test is strictly greater, so a value exactly at the limit is still Ok.
    if (*value > dailyLimitKwh(kwpText)) return Plausibility::TooLarge;
    return Plausibility::Ok;
}

std::string plausibilityReason(Plausibility p) {
    switch (p) {
        case Plausibility::Ok:
            return {};
        case Plausibility::NoDate:
            // Only this reason has a non-ASCII letter, so only it is converted to Windows-1252.
            return cp1252FromUtf8("kein gültiges Datum");
        case Plausibility::NoNumber:
            return "keine Zahl mit Dezimalkomma";
        case Plausibility::Negative:
            return "negativ";
        case Plausibility::TooLarge:
            return "mehr als die Anlage an einem Tag erzeugen kann";
    }
    return {};
}

MergeResult mergeMissingDays(const DailyYieldList& stored, const std::vector<std::string>& rows,
                             std::string_view kwpText, bool takeTooLarge) {
    std::map<std::string, std::string> storedValues;
    // emplace keeps the first stored line of a key; later lines with the same key are ignored.
    for (const std::string_view line : stored)
        storedValues.emplace(storedKey(line), lineField(line, DailyYieldList::Leistung));

    MergeResult result;
    std::set<std::string> seen;
    for (const std::string& row : rows) {
        const std::string dateText(trimmed(lineField(row, 0)));
        const std::string energy(trimmed(lineField(row, 1)));
        const std::optional<Date> day = tryDayText(dateText);
        if (!day) {
            result.refused.push_back({row, dateText, energy, Plausibility::NoDate});
            continue;
        }
        const std::string id = formatDateId(*day);
        // Repeated dates are dropped silently, not refused. Rows without a date are refused before
        // this check and never count as seen.
        if (!seen.insert(id).second) continue;
        if (const auto it = storedValues.find(id); it != storedValues.end()) {
            // A stored day is never taken from the row, whatever its plausibility; it is listed
            // only when the values differ.
            if (!sameYield(it->second, energy)) result.differing.push_back({dateText, it->second, energy});
            continue;
        }
        const Plausibility p = plausibility(energy, kwpText);
        if (p != Plausibility::Ok && !(p == Plausibility::TooLarge && takeTooLarge)) {
            result.refused.push_back({row, dateText, energy, p});
            continue;
        }
        // The new line keeps the row's trimmed date text as given, beside the computed id.
        result.added.push_back(DailyYieldList::makeLine(id, dateText, energy));
    }
    return result;
}

}  // namespace lumetra
