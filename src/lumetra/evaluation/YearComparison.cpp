/*
 * Builds a year-by-month comparison of stored daily yields and turns it into a text report or
 * semicolon CSV. compareYears parses each line's date and energy, with fast paths for the common
 * forms. It keeps days from kComparisonFirstYear up to the clamped current year. For each year and
 * month it sums kWh and marks the days seen in a 32-bit mask. The days with data, the missing days
 * and a reference scaled to the covered days all follow from that mask. From these come the
 * year-to-date lines measured against earlier comparable years, the full years with their specific
 * yield and percentage of the average reference, and a least-squares trend over at least three
 * such years. The formatting functions only read the finished YearComparison.
 */
#include "YearComparison.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>

#include "base/Cp1252.h"
#include "base/DelimitedLineList.h"
#include "base/Errors.h"

namespace lumetra {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Field `number` (0-based) of a ";" line, without copying.
std::string_view fieldView(std::string_view line, int number) {
    // Skips number semicolons, so field 1 is the second one. For example, "x;01.05.2008;12,5"
    // gives "01.05.2008". A line with too few fields gives an empty view.
    for (int i = 0; i < number; ++i) {
        const std::size_t semicolon = line.find(';');
        if (semicolon == std::string_view::npos) return {};
        line.remove_prefix(semicolon + 1);
    }
    return line.substr(0, line.find(';'));
}

// dd.mm.yyyy is nearly every line; anything else goes through the full date rules.
std::optional<Date> readDate(std::string_view text, const Date& today) {
    // For example, "07.03.2021" gives day 7, month 3, year 2021. A well-formed but invalid date
    // such as 31.02 returns nullopt at once, without the slow path.
    if (text.size() == 10 && text[2] == '.' && text[5] == '.' && isDigit(text[0]) && isDigit(text[1]) &&
        isDigit(text[3]) && isDigit(text[4]) && isDigit(text[6]) && isDigit(text[7]) && isDigit(text[8]) &&
        isDigit(text[9])) {
        const int day = (text[0] - '0') * 10 + (text[1] - '0');
        const int month = (text[3] - '0') * 10 + (text[4] - '0');
        const int year =
            (text[6] - '0') * 1000 + (text[7] - '0') * 100 + (text[8] - '0') * 10 + (text[9] - '0');
        if (!isValidDate(year, month, day)) return std::nullopt;
        return Date{year, month, day};
    }
    try {
        // The LumetraError is turned into nullopt, so a bad line is counted as unread instead of
        // stopping the comparison.
        return strToDate(text, today);
    } catch (const LumetraError&) {
        return std::nullopt;
    }
}

// Plain "123,45" is nearly every line; anything else goes through the full number rules.
std::optional<double> readEnergy(std::string_view text) {
    // Under 24 characters the copy fits the buffer, since each character adds at most one byte.
    if (!text.empty() && text.size() < 24) {
        char plain[24];
        std::size_t n = 0;
        bool simple = true;
        for (char c : text) {
            // Commas become dots and any other non-digit leaves the fast path. For example, "12,5"
            // becomes "12.5", while "1,2,3" becomes "1.2.3", which from_chars does not read to the
            // end, so it falls through.
            if (c == ',')
                c = '.';
            else if (!isDigit(c)) {
                simple = false;
                break;
            }
            plain[n++] = c;
        }
        double value = 0;
        // The first and last characters must be digits, so ",5" or "5," go through the full rules.
        if (simple && isDigit(plain[0]) && isDigit(plain[n - 1])) {
            const auto result = std::from_chars(plain, plain + n, value);
            if (result.ec == std::errc() && result.ptr == plain + n) return value;
        }
    }
    try {
        const double value = strToFloat(text);
        // Infinite or NaN results from the full rules are rejected like unreadable text.
        if (std::isfinite(value)) return value;
    } catch (const LumetraError&) {
    }
    return std::nullopt;
}

// Compares month and day only, so the same cut-off applies within every year.
bool onOrBefore(int month, int day, const Date& limit) {
    return month < limit.month || (month == limit.month && day <= limit.day);
}

bool before(const Date& a, const Date& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

double modeYield(const YearComparisonInput& input) {
    switch (input.referenceMode) {
        case ReferenceMode::Kwh1000:
            return 1000.0;
        case ReferenceMode::Prognose:
            return input.forecastYield;
        case ReferenceMode::Durchschnitt:
            return input.averageYield;
    }
    return 0;
}

void addTo(ComparisonCell& total, const ComparisonCell& month) {
    total.kwh += month.kwh;
    total.daysWithData += month.daysWithData;
    total.missingDays += month.missingDays;
    total.referenceKwh += month.referenceKwh;
    total.coveredReferenceKwh += month.coveredReferenceKwh;
    // A total is unfinished when any of its months is unfinished or still in the future.
    total.unfinished = total.unfinished || month.unfinished || month.future;
}

// Only full years with a ratio become points. With fewer than three, slope and standardError stay
// unset while years holds the count.
PerformanceTrend leastSquares(const std::vector<FullYear>& fullYears) {
    std::vector<std::pair<double, double>> points;
    for (const FullYear& y : fullYears)
        if (y.ratioPercent) points.emplace_back(y.year, *y.ratioPercent);
    PerformanceTrend trend;
    trend.years = static_cast<int>(points.size());
    if (points.size() < 3) return trend;
    const double n = static_cast<double>(points.size());
    double meanX = 0, meanY = 0;
    for (const auto& [x, y] : points) {
        meanX += x / n;
        meanY += y / n;
    }
    double sxx = 0, sxy = 0;
    for (const auto& [x, y] : points) {
        sxx += (x - meanX) * (x - meanX);
        sxy += (x - meanX) * (y - meanY);
    }
    const double slope = sxy / sxx;
    double residuals = 0;
    for (const auto& [x, y] : points) {
        const double r = y - (meanY + slope * (x - meanX));
        residuals += r * r;
    }
    trend.slope = slope;
    // The standard error of the least-squares slope, with n-2 degrees of freedom.
    trend.standardError = std::sqrt(residuals / (n - 2) / sxx);
    return trend;
}

}  // namespace

const YearColumn* YearComparison::column(int year) const {
    // The columns run without gaps from the first year, so the index is year minus the first year.
    // A year outside that range gives nullptr.
    if (years.empty() || year < years.front().year || year > years.back().year) return nullptr;
    return &years[static_cast<std::size_t>(year - years.front().year)];
}

YearComparison compareYears(const YearComparisonInput& input) {
    YearComparison result;
    result.today = input.today;
    result.plantPower = input.plantPower;
    result.averageKnown = input.averageYield > 0;
    // Clamping bounds the number of columns. Lines with years outside the range are skipped
    // without being counted as unread.
    const int thisYear = std::clamp(input.today.year, kComparisonFirstYear, kComparisonLastYear);

    struct Day {
        Date date;
        double kwh;
    };
    std::vector<Day> days;
    if (input.lines) {
        days.reserve(static_cast<std::size_t>(input.lines->count()));
        for (const std::string_view line : *input.lines) {
            const std::optional<Date> date = readDate(fieldView(line, 1), input.today);
            // The energy is read only when the date is valid. Either one failing counts the line
            // as unread.
            const std::optional<double> kwh = date ? readEnergy(fieldView(line, 2)) : std::nullopt;
            if (!date || !kwh) {
                ++result.unreadLines;
                continue;
            }
            if (date->year < kComparisonFirstYear || date->year > thisYear) continue;
            days.push_back({*date, *kwh});
            if (!result.firstDay || before(*date, *result.firstDay)) result.firstDay = *date;
        }
    }

    // With no usable day, there is a single column for thisYear.
    const int firstYear = result.firstDay ? result.firstDay->year : thisYear;
    const int yearCount = thisYear - firstYear + 1;
    result.years.resize(static_cast<std::size_t>(yearCount));
    // Which days have a line: one bit per day of each year.
    std::vector<std::array<std::uint32_t, 12>> seen(static_cast<std::size_t>(yearCount));
    std::vector<double> yearToDate(static_cast<std::size_t>(yearCount), 0.0);
    for (const Day& d : days) {
        const auto y = static_cast<std::size_t>(d.date.year - firstYear);
        const auto m = static_cast<std::size_t>(d.date.month - 1);
        result.years[y].months[m].kwh += d.kwh;
        // A day listed twice sets the same bit, so it counts once in daysWithData, while both kWh
        // are added.
        seen[y][m] |= 1u << (d.date.day - 1);
        // For example, with today on 15 March, each year sums 1 January to 15 March.
        if (onOrBefore(d.date.month, d.date.day, input.today)) yearToDate[y] += d.kwh;
    }

    const double yearly = modeYield(input);
    std::vector<int> yearToDateMissing(static_cast<std::size_t>(yearCount), 0);
    for (int y = 0; y < yearCount; ++y) {
        YearColumn& column = result.years[static_cast<std::size_t>(y)];
        column.year = firstYear + y;
        for (int m = 1; m <= 12; ++m) {
            ComparisonCell& cell = column.months[static_cast<std::size_t>(m - 1)];
            const int length = daysInMonth(column.year, m);
            const std::uint32_t bits = seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(m - 1)];
            cell.daysWithData = std::popcount(bits);
            // For example, 1000 * 10 / 100 * 5 kWp = 500 kWh. With 20 of 31 days covered,
            // coveredReferenceKwh is about 322.6.
            cell.referenceKwh =
                yearly * input.monthlyPercentages[static_cast<std::size_t>(m - 1)] / 100.0 * input.plantPower;
            cell.coveredReferenceKwh = cell.referenceKwh * cell.daysWithData / length;
            // Days that have passed: the whole month, or those before today in today's month.
            int past = length;
            if (column.year == input.today.year && m == input.today.month) {
                cell.unfinished = true;
                past = input.today.day - 1;
            } else if (column.year == input.today.year && m > input.today.month) {
                cell.future = true;
                past = 0;
            }
            // Keeps the first past day bits. For example, past 14 gives 0x3FFF, so missingDays =
            // 14 minus the days seen from the 1st to the 14th.
            const std::uint32_t pastMask = past >= 32 ? ~0u : (1u << past) - 1u;
            cell.missingDays = past - std::popcount(bits & pastMask);
            // Counts each day up to and including today's month and day that has no line.
            for (int d = 1; d <= length; ++d)
                if (onOrBefore(m, d, input.today) && !(bits & (1u << (d - 1))))
                    ++yearToDateMissing[static_cast<std::size_t>(y)];
            addTo(column.total, cell);
        }
    }

    // The year so far, against the mean of the earlier years that were wholly stored.
    double earlierSum = 0;
    int earlierCount = 0;
    for (int y = 0; y < yearCount; ++y) {
        YearToDate line;
        line.year = firstYear + y;
        line.kwh = yearToDate[static_cast<std::size_t>(y)];
        line.missingDays = yearToDateMissing[static_cast<std::size_t>(y)];
        // The current year's missing days count only up to yesterday.
        if (line.year == input.today.year) {
            const std::uint32_t bits =
                seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(input.today.month - 1)];
            // Today's day was counted as missing above when it has no line yet, so it is taken off
            // again.
            if (!(bits & (1u << (input.today.day - 1)))) --line.missingDays;
        }
        // Comparable when the first stored day is on or before 1 January of that year.
        line.comparable = result.firstDay && !before(Date{line.year, 1, 1}, *result.firstDay);
        // The ratio is formed before this year joins the mean. For example, earlier years of 1000
        // and 1200 give a mean of 1100, so 990 gives 0.9. The first comparable year gets no ratio.
        if (earlierCount > 0 && earlierSum > 0) line.ratio = line.kwh / (earlierSum / earlierCount);
        if (line.comparable) {
            earlierSum += line.kwh;
            ++earlierCount;
        }
        result.yearToDate.push_back(line);
    }

    // Full years: past years the plant was there for from 1 January on.
    for (const YearColumn& column : result.years) {
        // Only years before today's year in which the plant was there from 1 January on.
        if (column.year >= input.today.year || !result.firstDay ||
            before(Date{column.year, 1, 1}, *result.firstDay))
            continue;
        FullYear full;
        full.year = column.year;
        full.specificYield = input.plantPower > 0 ? column.total.kwh / input.plantPower : 0.0;
        double averageReference = 0;
        for (int m = 0; m < 12; ++m) {
            const ComparisonCell& cell = column.months[static_cast<std::size_t>(m)];
            // The average reference is scaled to the covered days of each month, so missing days
            // do not lower the percentage.
            averageReference += input.averageYield * input.monthlyPercentages[static_cast<std::size_t>(m)] /
                                100.0 * input.plantPower * cell.daysWithData /
                                daysInMonth(column.year, m + 1);
        }
        // A zero average gives no ratio, so such years add no trend point.
        if (averageReference > 0) full.ratioPercent = column.total.kwh / averageReference * 100.0;
        result.fullYears.push_back(full);
    }
    result.trend = leastSquares(result.fullYears);
    return result;
}

std::optional<double> cellValue(const ComparisonCell& cell, ComparisonUnit unit, double plantPower) {
    // Future months stay empty in every unit.
    if (cell.future) return std::nullopt;
    switch (unit) {
        case ComparisonUnit::Kwh:
            return cell.kwh;
        case ComparisonUnit::KwhPerKwp:
            if (!(plantPower > 0)) return std::nullopt;
            return cell.kwh / plantPower;
        case ComparisonUnit::Percent:
            if (!(cell.coveredReferenceKwh > 0)) return std::nullopt;
            return cell.kwh / cell.coveredReferenceKwh * 100.0;
    }
    return std::nullopt;
}

std::string cellText(const ComparisonCell& cell, ComparisonUnit unit, double plantPower) {
    const std::optional<double> value = cellValue(cell, unit, plantPower);
    if (!value) return {};
    // Percent is shown without decimals, the other units with one.
    return formatDecimal(*value, unit == ComparisonUnit::Percent ? 0 : 1);
}

std::string unitCaption(ComparisonUnit unit, ReferenceMode mode) {
    switch (unit) {
        case ComparisonUnit::Kwh:
            return "Ertrag in kWh";
        case ComparisonUnit::KwhPerKwp:
            return "Ertrag in kWh pro kWp";
        case ComparisonUnit::Percent:
            break;
    }
    switch (mode) {
        case ReferenceMode::Kwh1000:
            return "Ertrag in % der Referenz 1000 kWh/kWp (Tage mit Werten)";
        case ReferenceMode::Prognose:
            return "Ertrag in % der Prognose (Tage mit Werten)";
        case ReferenceMode::Durchschnitt:
            return "Ertrag in % des Durchschnitts (Tage mit Werten)";
    }
    return {};
}

std::string trendSentence(const YearComparison& comparison) {
    // The report is Windows-1252 text, so the literals with umlauts and ± are converted from
    // UTF-8.
    const std::string start = cp1252FromUtf8("Leistung über die Jahre: ");
    if (!comparison.averageKnown) return start + "ohne Durchschnittsertrag des Standorts kein Vergleich.";
    if (!comparison.trend.slope)
        return start + "zu wenige volle Jahre (" + std::to_string(comparison.trend.years) +
               ", mindestens 3) " + cp1252FromUtf8("für einen Trend.");
    return start + formatDecimal(*comparison.trend.slope, 1) + " % pro Jahr (" + cp1252FromUtf8("± ") +
           formatDecimal(*comparison.trend.standardError, 1) + ")";
}

namespace {

std::string padLeft(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

constexpr std::size_t kNameWidth = 10;
constexpr std::size_t kCellWidth = 10;
constexpr std::size_t kYearsPerBlock = 7;

}  // namespace

std::vector<std::string> comparisonReportLines(const YearComparison& c, ComparisonUnit unit,
                                               ReferenceMode mode) {
    std::vector<std::string> lines;
    lines.push_back(unitCaption(unit, mode));
    lines.emplace_back();
    std::string missing;
    // Blocks of seven years, ten characters per cell. For example, nine years give a block of
    // seven and a block of two, with a blank line between them.
    for (std::size_t first = 0; first < c.years.size(); first += kYearsPerBlock) {
        const std::size_t end = std::min(c.years.size(), first + kYearsPerBlock);
        if (first > 0) lines.emplace_back();
        std::string header = padRight("", kNameWidth);
        for (std::size_t i = first; i < end; ++i)
            header += padLeft(std::to_string(c.years[i].year) + (c.years[i].total.unfinished ? "*" : ""),
                              kCellWidth);
        lines.push_back(header);
        // m 12 is the "Jahr" row, which shows the yearly totals.
        for (int m = 0; m <= 12; ++m) {
            std::string row = padRight(m < 12 ? germanMonthName(m + 1) : "Jahr", kNameWidth);
            for (std::size_t i = first; i < end; ++i) {
                const YearColumn& y = c.years[i];
                const ComparisonCell& cell = m < 12 ? y.months[static_cast<std::size_t>(m)] : y.total;
                row += padLeft(cellText(cell, unit, c.plantPower), kCellWidth);
            }
            lines.push_back(row);
        }
    }
    for (const YearColumn& y : c.years)
        for (int m = 0; m < 12; ++m)
            if (const int days = y.months[static_cast<std::size_t>(m)].missingDays; days > 0)
                missing += (missing.empty() ? "" : ", ") + germanMonthName(m + 1) + " " +
                           std::to_string(y.year) + ": " + std::to_string(days);
    lines.emplace_back();
    // compareYears always gives at least one column, so back() has an element for its results.
    if (c.years.back().total.unfinished) lines.push_back("* laufendes Jahr, Stand " + formatDate(c.today));
    lines.push_back("Fehlende Tage: " + (missing.empty() ? std::string("keine") : missing));
    lines.emplace_back();
    lines.push_back("Bisher im Jahr (1. Januar bis " + std::to_string(c.today.day) + ". " +
                    germanMonthName(c.today.month) + ")");
    for (const YearToDate& y : c.yearToDate) {
        std::string line = "  " + std::to_string(y.year) + padLeft(formatDecimal(y.kwh, 1), 12) + " kWh";
        if (y.ratio)
            line += padLeft(formatDecimal(*y.ratio * 100.0, 0), 6) + cp1252FromUtf8(" % der früheren Jahre");
        lines.push_back(line);
    }
    lines.emplace_back();
    lines.push_back("Volle Jahre");
    for (const FullYear& y : c.fullYears) {
        std::string line =
            "  " + std::to_string(y.year) + padLeft(formatDecimal(y.specificYield, 1), 12) + " kWh/kWp";
        if (y.ratioPercent) line += padLeft(formatDecimal(*y.ratioPercent, 1), 8) + " % des Durchschnitts";
        lines.push_back(line);
    }
    lines.push_back(trendSentence(c));
    return lines;
}

std::string comparisonCsvBytes(const YearComparison& c, ComparisonUnit unit) {
    std::vector<std::string> lines;
    std::string header = unit == ComparisonUnit::Kwh         ? "Monat (kWh)"
                         : unit == ComparisonUnit::KwhPerKwp ? "Monat (kWh/kWp)"
                                                             : "Monat (%)";
    for (const YearColumn& y : c.years) header += ";" + std::to_string(y.year);
    lines.push_back(header);
    for (int m = 0; m <= 12; ++m) {
        std::string row = m < 12 ? germanMonthName(m + 1) : "Jahr";
        for (const YearColumn& y : c.years) {
            const std::optional<double> value =
                cellValue(m < 12 ? y.months[static_cast<std::size_t>(m)] : y.total, unit, c.plantPower);
            // Two decimals: the spreadsheet gets the figure, not the rounded look of the table.
            row += ";" + (value ? formatDecimal(*value, 2) : std::string());
        }
        lines.push_back(row);
    }
    return joinLines(lines);
}

void saveComparisonCsv(const Path& path, const YearComparison& comparison, ComparisonUnit unit) {
    saveFileSafely(path, comparisonCsvBytes(comparison, unit));
}

}  // namespace lumetra
