/*
 * Reads a logger day file into a chart curve. After five header lines, each line's third field is
 * parsed as a power value, scaled to a percent of PacMax, and stored with its text in a column.
 * The columns are placed so that the data lines sit centred on column 72. An optional date filter
 * keeps only lines whose first field contains it. dayHoverText maps a pixel x back to a column and
 * returns that column's stored text.
 */
#include "LoadDayCurve.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/Errors.h"
#include "base/Files.h"

namespace lumetra {
namespace {

constexpr int HeaderLines = 5;
constexpr int CentreColumn = 72;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The application's locale may use a decimal comma; the logger writes ".".
locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t{});
    return loc;
}

// Truncation toward zero; beyond the column's 32-bit range the value is held at its end,
// which the chart draws as a full or an empty column all the same.
int truncatedPercent(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void DayCurveResult::clear() {
    curve.fill(0);
    pacTexts.fill("0,000");
    lines.clear();
    existed = false;
}

void checkPacMax(double PacMax) {
    // A PacMax of 0 makes the quotient infinite and NaN makes it NaN; both fail here, before the
    // result is cleared.
    if (!std::isfinite(100.0 / PacMax)) fail("PAC max darf nicht 0 sein");
}

// Accepts leading blanks, a sign, digits with an optional "." fraction and an optional exponent,
// and nothing after them. " 12.5" gives 12.5 and ".5" gives 0.5, while "12,5" and "1e" give
// nothing.
std::optional<double> pacValue(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    const std::string number(text.substr(start));
    return strtod_l(number.c_str(), nullptr, cLocale());
}

void LoadDayCurve(const Path& path, const std::optional<std::string>& dateFilter, double PacMax,
                  DayCurveResult& day) {
    checkPacMax(PacMax);
    const double factor = 100.0 / PacMax;
    day.clear();

    const Path found = findFileNoCase(path.parent_path(), path.filename());
    if (!fileExists(found)) return;
    day.lines.loadFromBytes(readFile(found));
    day.existed = true;

    const int n = day.lines.count();
    if (n < HeaderLines + 2) return;
    // With 105 lines there are 100 data lines and half is 50, so they fill columns 22 to 121;
    // lines falling outside 0 to DayColumns-1 are skipped.
    const int half = (n - HeaderLines) / 2;
    for (int a = HeaderLines; a < n; ++a) {
        const int column = CentreColumn - half + (a - HeaderLines);
        if (column < 0 || column >= DayColumns) continue;
        const std::string_view line = day.lines.line(a);
        if (dateFilter && lineField(line, 0).find(*dateFilter) == std::string::npos) continue;
        const std::string pac = lineField(line, 2);
        const auto value = pacValue(pac);
        if (!value) continue;
        // With PacMax 5000 the factor is 0.02, so a PAC of 2500.7 is stored as 50.
        day.curve[static_cast<std::size_t>(column)] = truncatedPercent(*value * factor);
        day.pacTexts[static_cast<std::size_t>(column)] = pac;
    }
}

DayCurveResult LoadDayCurve(const Path& path, const std::optional<std::string>& dateFilter, double PacMax) {
    DayCurveResult day;
    LoadDayCurve(path, dateFilter, PacMax, day);
    return day;
}

std::optional<std::string> dayHoverText(const PacTexts& texts, int x) {
    // Each column is three pixels wide: x from 6 to 8 gives column 0, and x 430 gives column 142.
    if (x <= 5 || x >= 431) return std::nullopt;
    const int column = (x + 2) / 3 - 2;
    return texts[static_cast<std::size_t>(column)] + " Watt";
}

}  // namespace lumetra
