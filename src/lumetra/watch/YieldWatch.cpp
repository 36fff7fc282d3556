/*
 * Turns the daily yield lines into one energy slot per calendar day and runs up to four checks
 * over them: gaps up to yesterday, runs of zero yield, complete months below a share of their
 * reference, and a drop of the last days against their reference and the same days a year before.
 * Checks builds the slots once in its constructor. run calls the checks, the last two only when an
 * average yield is known, and sorts what they found. Finding::key and Finding::text turn a finding
 * into the key WatchMarks stores and the German line the window shows.
 */
#include "YieldWatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace lumetra {
namespace {

using Days = std::chrono::sys_days;

Days toDays(const Date& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year}, std::chrono::month{unsigned(d.month)},
                                       std::chrono::day{unsigned(d.day)}};
}

Date fromDays(Days days) {
    const std::chrono::year_month_day ymd{days};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

// Winter is November to February; the summer threshold therefore covers March to October.
bool isWinter(const Date& d) { return d.month <= 2 || d.month >= 11; }

// The reference of one day: the location's share of the month spread over its days.
double dayReference(const WatchInput& in, const Date& d) {
    // Example: averageYield 950, a June share of 12 % and 10 kWp give 950 * 12 / 100 * 10 = 1140
    // kWh for the month, over 30 days 38 kWh a day.
    return in.averageYield * in.monthlyPercentages[std::size_t(d.month - 1)] / 100.0 * in.plantPower /
           daysInMonth(d.year, d.month);
}

std::string kwhText(double v) { return formatDecimal(v, 1) + " kWh"; }

std::string percentText(double v) { return formatDecimal(v, 0) + " %"; }

// "07.06.–19.06.2026", "28.12.2025–03.01.2026" or "07.06.2026" for a single day.
std::string periodText(const Date& first, const Date& last) {
    if (first == last) return formatDate(first);
    const std::string dash = "\x96";  // en dash in Windows-1252
    // The first date loses its year: the first six characters of "07.06.2026" are "07.06.", so a
    // period within one year writes the year only once.
    if (first.year == last.year) return formatDate(first).substr(0, 6) + dash + formatDate(last);
    return formatDate(first) + dash + formatDate(last);
}

// These names begin every finding's key and so end up in the marks file; changing one makes stored
// marks stop matching.
std::string kindName(FindingKind kind) {
    switch (kind) {
        case FindingKind::MissingDays:
            return "luecke";
        case FindingKind::DeadDays:
            return "null";
        case FindingKind::WeakMonth:
            return "monat";
        case FindingKind::SuddenDrop:
            return "abfall";
    }
    return "";
}

struct Day {
    double energy;
};

class Checks {
public:
    // Field 1 is read as the date and field 2 as the energy; a line where either cannot be read is
    // skipped.
    Checks(const WatchInput& in, const WatchThresholds& t) : in_(in), t_(t) {
        std::vector<std::pair<Days, double>> read;
        for (const std::string_view line : in.yields) {
            const std::optional<Date> date = tryDayText(lineField(line, 1));
            const std::optional<double> energy = tryStrToFloat(lineField(line, 2));
            if (!date || !energy) continue;
            read.emplace_back(toDays(*date), *energy);
        }
        // Yesterday is the last day any check looks at, because today is not yet complete; it is
        // set even when no line was read.
        yesterday_ = toDays(in.today) - std::chrono::days{1};
        if (read.empty()) return;
        // One slot a day from the first stored day on: the checks walk days, not lines.
        first_ = std::min_element(read.begin(), read.end())->first;
        // The slots reach at least to yesterday, so days after the last line count as missing.
        // Example: lines from 01.06. to 05.06., today 10.06.: 9 slots, 06.06. to 09.06. empty.
        Days last = std::max(yesterday_, std::max_element(read.begin(), read.end())->first);
        energy_.assign(static_cast<std::size_t>((last - first_).count() + 1), kMissing);
        for (const auto& [day, energy] : read) energy_[index(day)] = energy;  // a later line replaces
    }

    // With no readable line nothing is checked and an empty list comes back; the month and drop
    // checks need a reference, so they run only with an average yield above 0.
    std::vector<Finding> run() {
        if (!energy_.empty()) {
            missingDays();
            deadDays();
            if (in_.averageYield > 0) {
                weakMonths();
                suddenDrop();
            }
        }
        // The sort is stable, so findings with the same first and last day keep the order the
        // checks added them in: gaps, zero runs, months, drop.
        std::stable_sort(found_.begin(), found_.end(), [](const Finding& a, const Finding& b) {
            if (a.last != b.last) return toDays(a.last) > toDays(b.last);
            return toDays(a.first) > toDays(b.first);
        });
        return found_;
    }

private:
    // NaN marks an empty slot; since NaN never equals anything, energyOf must test it with isnan.
    static constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();  // never read from a line

    std::size_t index(Days d) const { return static_cast<std::size_t>((d - first_).count()); }
    const double* energyOf(Days d) const {
        // Null for a day before the first slot, past the last slot, or whose slot no line filled.
        if (d < first_ || index(d) >= energy_.size() || std::isnan(energy_[index(d)])) return nullptr;
        return &energy_[index(d)];
    }

    void missingDays() {
        std::optional<Days> runStart;
        // A gap still open at yesterday is closed after the loop with yesterday as its last day.
        for (Days d = first_; d <= yesterday_; d += std::chrono::days{1}) {
            const bool missing = !energyOf(d);
            if (missing && !runStart) runStart = d;
            if (!missing && runStart) {
                addRun(FindingKind::MissingDays, *runStart, d - std::chrono::days{1});
                runStart.reset();
            }
        }
        if (runStart) addRun(FindingKind::MissingDays, *runStart, yesterday_);
    }

    void addRun(FindingKind kind, Days first, Days last) {
        Finding f;
        f.kind = kind;
        f.first = fromDays(first);
        f.last = fromDays(last);
        // Here figure holds the number of days: 05.06. to 07.06. gives 3.
        f.figure = double((last - first).count() + 1);
        found_.push_back(f);
    }

    void deadDays() {
        // A run counts when it holds at least deadDaysSummer consecutive days from March to
        // October, or when it is longer than deadDaysWinter overall. With the defaults,
        // 28.02.–02.03. has 2 summer days and length 3: no finding; 01.03.–03.03. has 3: a
        // finding.
        auto flush = [&](Days first, Days last) {
            const int length = int((last - first).count()) + 1;
            int summerRun = 0, longestSummer = 0;
            for (Days d = first; d <= last; d += std::chrono::days{1}) {
                summerRun = isWinter(fromDays(d)) ? 0 : summerRun + 1;
                longestSummer = std::max(longestSummer, summerRun);
            }
            if (longestSummer >= t_.deadDaysSummer || length > t_.deadDaysWinter) {
                Finding f;
                f.kind = FindingKind::DeadDays;
                f.first = fromDays(first);
                f.last = fromDays(last);
                f.figure = 0;
                for (Days d = first; d <= last; d += std::chrono::days{1})
                    f.reference += dayReference(in_, fromDays(d));
                // Without an average yield nothing can be expected, and text leaves the expected
                // figure out when the reference is 0.
                if (in_.averageYield <= 0) f.reference = 0;
                found_.push_back(f);
            }
        };
        std::optional<Days> runStart, previous;
        for (Days day = first_; day <= yesterday_; day += std::chrono::days{1}) {
            const double* stored = energyOf(day);
            // An empty slot does not move previous on, so the next zero day fails follows: a gap
            // between zero days splits them into two runs.
            if (!stored) continue;
            const double energy = *stored;
            const bool dead = energy == 0;
            const bool follows = previous && day == *previous + std::chrono::days{1};
            // A run closes at the first stored day that is not zero or does not follow directly; a
            // run open at yesterday is flushed after the loop.
            if (runStart && (!dead || !follows)) {
                flush(*runStart, *previous);
                runStart.reset();
            }
            if (dead && !runStart) runStart = day;
            previous = day;
        }
        if (runStart) flush(*runStart, *previous);
    }

    void weakMonths() {
        const Date firstDay = fromDays(first_);
        const Date today = in_.today;
        int year = firstDay.year, month = firstDay.month;
        // Months from the month of the first slot up to the one before today's month, so the
        // current month is never judged; the inner loop stops at the first empty day, and such a
        // month is not judged.
        while (year < today.year || (year == today.year && month < today.month)) {
            const int length = daysInMonth(year, month);
            double sum = 0;
            bool complete = true;
            for (int day = 1; day <= length && complete; ++day) {
                const double* e = energyOf(toDays({year, month, day}));
                if (e)
                    sum += *e;
                else
                    complete = false;
            }
            // Example: 950 kWh/kWp, 12 % and 10 kWp give 1140 kWh; with the default 60 %, a
            // complete month under 684 kWh is a finding.
            const double reference =
                in_.averageYield * in_.monthlyPercentages[std::size_t(month - 1)] / 100.0 * in_.plantPower;
            if (complete && sum < reference * t_.weakMonthPercent / 100.0) {
                Finding f;
                f.kind = FindingKind::WeakMonth;
                f.first = {year, month, 1};
                f.last = {year, month, length};
                f.figure = sum;
                f.reference = reference;
                found_.push_back(f);
            }
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }

    // The sum of `count` days ending at `last`, or nothing when a day is missing.
    std::optional<double> sumOf(Days last, int count) const {
        double sum = 0;
        for (int k = 0; k < count; ++k) {
            const double* e = energyOf(last - std::chrono::days{k});
            if (!e) return std::nullopt;
            sum += *e;
        }
        return sum;
    }

    void suddenDrop() {
        if (t_.dropDays <= 0) return;
        const Days last = yesterday_;
        // The window is dropDays days ending yesterday: with 14, yesterday and the 13 days before
        // it.
        const Days first = last - std::chrono::days{t_.dropDays - 1};
        const std::optional<double> sum = sumOf(last, t_.dropDays);
        // A single empty day in the window means no drop is judged at all.
        if (!sum) return;
        double reference = 0;
        for (Days d = first; d <= last; d += std::chrono::days{1})
            reference += dayReference(in_, fromDays(d));
        if (!(*sum < reference * t_.dropPercent / 100.0)) return;
        Date lastYear = fromDays(last);
        lastYear.year -= 1;
        // 29 February has no day a year before, so the 28th stands in; the validity test keeps any
        // other date that cannot exist from reaching toDays.
        if (lastYear.month == 2 && lastYear.day == 29) lastYear.day = 28;
        const std::optional<double> before = isValidDate(lastYear.year, lastYear.month, lastYear.day)
                                                 ? sumOf(toDays(lastYear), t_.dropDays)
                                                 : std::nullopt;
        // When the same days a year before are all there, the drop must also fall below
        // dropPercent of them; when they are not, the reference alone decides and yearBefore stays
        // -1.
        if (before && !(*sum < *before * t_.dropPercent / 100.0)) return;
        Finding f;
        f.kind = FindingKind::SuddenDrop;
        f.first = fromDays(first);
        f.last = fromDays(last);
        f.figure = *sum;
        f.reference = reference;
        f.yearBefore = before ? *before : -1;
        found_.push_back(f);
    }

    const WatchInput& in_;
    const WatchThresholds& t_;
    Days first_{};
    std::vector<double> energy_;
    Days yesterday_;
    std::vector<Finding> found_;
};

}  // namespace

std::string Finding::key() const {
    // A drop is judged afresh every day; it is one finding per month in which it is seen.
    if (kind == FindingKind::SuddenDrop) return kindName(kind) + ":" + formatDateId(last).substr(0, 6);
    // Gaps and zero runs keep their first day while their last day moves on, so keying by the
    // first day keeps a growing run under one key.
    return kindName(kind) + ":" + formatDateId(first);
}

std::string Finding::text() const {
    const std::string period = periodText(first, last);
    // figure cut to an int; only the gap text uses it, where figure is a day count.
    const int count = int(figure);
    switch (kind) {
        case FindingKind::MissingDays:
            return period + ": " + (count == 1 ? std::string("1 Tag") : std::to_string(count) + " Tage") +
                   " ohne Eintrag";
        case FindingKind::DeadDays: {
            // For a zero run figure is 0 kWh, so the length is taken from the dates.
            const int length = int((toDays(last) - toDays(first)).count()) + 1;
            std::string s = period + ": " + std::to_string(length) + " Tage ohne Ertrag";
            if (reference > 0) s += " (erwartet " + kwhText(reference) + ")";
            return s;
        }
        case FindingKind::WeakMonth:
            return germanMonthName(first.month) + " " + std::to_string(first.year) + ": " + kwhText(figure) +
                   ", nur " + percentText(reference > 0 ? figure / reference * 100.0 : 0) +
                   " der Referenz (" + kwhText(reference) + ")";
        case FindingKind::SuddenDrop: {
            std::string s = period + ": " + kwhText(figure) + ", nur " +
                            percentText(reference > 0 ? figure / reference * 100.0 : 0) + " der Referenz (" +
                            kwhText(reference) + ")";
            // yearBefore is -1 when the year before was not complete, and then the comparison is
            // left out.
            if (yearBefore >= 0) s += ", im Vorjahr " + kwhText(yearBefore);
            return s;
        }
    }
    return period;
}

std::vector<Finding> checkYields(const WatchInput& input, const WatchThresholds& thresholds) {
    return Checks(input, thresholds).run();
}

}  // namespace lumetra
