/*
 * Parses and formats numbers and dates by fixed German rules, whatever the process locale: floats
 * with a decimal comma, integers with an optional "$" hex prefix, dates as d.m.y, plus calendar
 * checks, weekday numbers and Windows-1252 month names. Each parser has a try form that gives no
 * value and a throwing form that calls fail with a runtime message and the quoted text. Float
 * parsing first rewrites the accepted shape into C syntax, then reads it with from_chars, with
 * strtod_l in the C locale as fallback. Decimal output rounds through an exact scaled integer and
 * falls back to to_chars for larger values.
 */
#include "German.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "Clock.h"
#include "Cp1252.h"
#include "Errors.h"

namespace lumetra {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Accepted shape: blanks, an optional sign, digits with an optional comma and fraction, an
// optional exponent, then blanks. Example: " -1,5e3 " is rewritten to "-1.5e3" and gives -1500.
std::optional<double> tryStrToFloat(std::string_view text) {
    // Shape check first: the number readers alone would take "inf", hex and a "." point.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    // Collects the accepted characters in C syntax, with the comma turned into a point.
    std::string normal;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normal.push_back('-');  // from_chars takes no '+'
        ++i;
    }
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) {
        normal.push_back(text[i++]);
        ++digits;
    }
    if (i < n && text[i] == ',') {
        normal.push_back('.');
        ++i;
        while (i < n && isDigit(text[i])) {
            normal.push_back(text[i++]);
            ++digits;
        }
    }
    // Digits on either side of the comma count, so "1," and ",5" pass, while "," or "-" alone
    // fail.
    bool ok = digits > 0;
    if (ok && i < n && (text[i] == 'e' || text[i] == 'E')) {
        normal.push_back('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) normal.push_back(text[i++]);
        std::size_t expDigits = 0;
        while (i < n && isDigit(text[i])) {
            normal.push_back(text[i++]);
            ++expDigits;
        }
        // An exponent mark needs digits after it, so "1e" and "1e+" fail.
        ok = expDigits > 0;
    }
    while (i < n && text[i] == ' ') ++i;
    // Anything left after the trailing blanks rejects the text, such as "1.5" with a point or "1
    // 2".
    if (!ok || i != n) return std::nullopt;
    // Neither reads LC_NUMERIC, which Qt sets from the session: a German one made plain strtod
    // stop at the ".". from_chars is also far quicker, and the evaluation parses every line on
    // every run; strtod_l decides what is out of range (overflow fails, underflow gives 0).
    double value = 0;
    const char* end = normal.data() + normal.size();
    // from_chars reports result_out_of_range for both too large and too small magnitudes, so both
    // fall through to strtod_l, which tells them apart.
    if (auto [ptr, ec] = std::from_chars(normal.data(), end, value); ec == std::errc() && ptr == end)
        return value;
    // Made once and kept for the whole process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    errno = 0;
    value = strtod_l(normal.c_str(), nullptr, cLocale);
    // Underflow also sets ERANGE but leaves a finite value near zero, which is kept. Only the
    // infinite result of an overflow fails.
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

// Throws through fail with NotAFloat and the quoted text wherever tryStrToFloat gives no value.
double strToFloat(std::string_view text) {
    const std::optional<double> value = tryStrToFloat(text);
    if (!value) fail(msg::NotAFloat, quotedText(text));
    return *value;
}

// Strict fixed width with no blanks or signs: "05.03.2024" gives parts {5, 3, 2024} and Date{2024,
// 3, 5}, while "5.3.2024" fails on its length.
std::optional<Date> tryDayText(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    int parts[3] = {0, 0, 0};
    // Start and length of the day, month and year fields.
    const std::size_t starts[3] = {0, 3, 6}, lengths[3] = {2, 2, 4};
    for (int k = 0; k < 3; ++k)
        for (std::size_t j = starts[k]; j < starts[k] + lengths[k]; ++j) {
            if (!isDigit(text[j])) return std::nullopt;
            parts[k] = parts[k] * 10 + (text[j] - '0');
        }
    if (!isValidDate(parts[2], parts[1], parts[0])) return std::nullopt;
    return Date{parts[2], parts[1], parts[0]};
}

// Blanks are allowed only before the number, because any trailing character leaves i short of n. A
// sign may come before "$", so "-$10" gives -16.
std::optional<int> tryStrToInt(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    }
    long long value = 0;
    std::size_t digits = 0;
    for (; i < n; ++i, ++digits) {
        char c = text[i];
        int d;
        if (isDigit(c))
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        value = value * base + d;
        // Keeps the long long from overflowing on long digit strings. The break skips the loop's
        // ++i, so i stays short of n and the text is rejected.
        if (value > 0x100000000LL) break;
    }
    if (digits == 0 || i != n) return std::nullopt;
    // Hex up to 0xFFFFFFFF maps to int by bit pattern, so "$FFFFFFFF" gives -1. Negative hex goes
    // through the range check below: "-$80000000" gives INT_MIN, while "-$FFFFFFFF" fails.
    if (base == 16 && value <= 0xFFFFFFFFLL && !negative)
        return static_cast<int>(static_cast<unsigned int>(value));  // hex wraps into the sign bit
    if (negative) value = -value;
    // "2147483648" fails here, while "-2147483648" passes.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int strToInt(std::string_view text) {
    const std::optional<int> value = tryStrToInt(text);
    if (!value) fail(msg::NotAnInteger, quotedText(text));
    return *value;
}

// Lenient form: one or two digits each for day and month, an optional year of one to four digits,
// and blanks on both sides. Without a year, today's year is used.
Date strToDate(std::string_view text, const Date& today) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto number = [&](int& out, std::size_t maxDigits) -> std::size_t {
        std::size_t count = 0;
        out = 0;
        while (i < n && isDigit(text[i]) && count < maxDigits) {
            out = out * 10 + (text[i++] - '0');
            ++count;
        }
        return count;
    };
    while (i < n && text[i] == ' ') ++i;
    int day = 0, month = 0, year = today.year;
    // The short-circuit order consumes the dot only after day digits were found. "1" alone or ".5"
    // fail.
    bool ok = number(day, 2) > 0 && i < n && text[i++] == '.' && number(month, 2) > 0;
    if (ok && i < n && text[i] == '.') {
        ++i;
        // At most four digits are read, so "1.1.20245" leaves a digit behind and fails at i != n.
        // Three or four digits stand as written: "024" is the year 24.
        std::size_t yearDigits = number(year, 4);
        // "1.1." with a dot but no year fails.
        if (yearDigits == 0) {
            ok = false;
        } else if (yearDigits <= 2) {
            // Two-digit years: the window from 50 years before to 49 after this year.
            int candidate = today.year / 100 * 100 + year;
            if (candidate < today.year - 50)
                candidate += 100;
            else if (candidate > today.year + 49)
                candidate -= 100;
            year = candidate;
        }
    }
    while (ok && i < n && text[i] == ' ') ++i;
    if (!ok || i != n || !isValidDate(year, month, day)) fail(msg::NotADate, quotedText(text));
    return Date{year, month, day};
}

Date strToDate(std::string_view text) { return strToDate(text, Clock::today()); }

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns 0 for a month outside 1…12, so isValidDate rejects every day of it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool isValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

// Throws BadDateArgument for any day that isValidDate rejects.
Date encodeDate(int year, int month, int day) {
    if (!isValidDate(year, month, day)) fail(msg::BadDateArgument);
    return Date{year, month, day};
}

int dayOfWeek(const Date& date) {
    // Sakamoto's method; 0 = Sunday.
    static constexpr std::array<int, 12> t = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year, so a leap day falls after them.
    // Example 5.3.2024: 2024 + 506 - 20 + 5 + t[2] = 2 + 5 gives 2522, and 2522 % 7 = 2, a
    // Tuesday. The month must be 1…12 because it indexes t directly.
    int y = date.year - (date.month < 3 ? 1 : 0);
    return (y + y / 4 - y / 100 + y / 400 + t[static_cast<std::size_t>(date.month - 1)] + date.day) % 7;
}

namespace {
// `value` with zeros in front up to `width` characters (a sign counts as one).
void appendPadded(std::string& out, int value, int width) {
    // Fast path for a non-negative value that fits in `width` digits: exactly `width` characters,
    // so 7 with width 2 gives "07". Negative, wider or width above 4 go through to_chars.
    if (value >= 0 && width <= 4 &&
        value < std::array{1, 10, 100, 1000, 10000}[static_cast<std::size_t>(width)]) {
        char digits[4];
        // Fills the digits from the right, one division by ten each.
        for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
        out.append(digits, static_cast<std::size_t>(width));
        return;
    }
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto size = static_cast<int>(end - digits);
    // Zeros go in front of the whole to_chars text, so 12345 with width 4 stays "12345".
    if (size < width) out.append(static_cast<std::size_t>(width - size), '0');
    out.append(digits, static_cast<std::size_t>(size));
}
}  // namespace

// Appended in place: an import writes millions of dates and values.
void appendDate(std::string& out, const Date& date) {
    appendPadded(out, date.day, 2);
    out += '.';
    appendPadded(out, date.month, 2);
    out += '.';
    appendPadded(out, date.year, 4);
}

std::string formatDate(const Date& date) {
    std::string text;
    text.reserve(10);
    appendDate(text, date);
    return text;
}

// Year, month, day without separators: 5.3.2024 gives "20240305".
std::string formatDateId(const Date& date) {
    std::string text;
    text.reserve(8);
    appendPadded(text, date.year, 4);
    appendPadded(text, date.month, 2);
    appendPadded(text, date.day, 2);
    return text;
}

namespace {

// `value` × 10^decimals rounded to an integer as the exact decimal expansion of `value` rounds,
// half to even, as to_chars does: the rounding error of the product is known exactly (fma) and
// decides where the product alone looks like a tie. False where the product is too big for this.
bool scaledInteger(double value, int decimals, std::int64_t& out) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // Only 0…9 decimals are handled here. Others return false and take the to_chars path.
    if (decimals < 0 || decimals >= static_cast<int>(std::size(kTens))) return false;
    const double scale = kTens[decimals];
    const double product = value * scale;
    // Below 2^52 a product and its halves are doubles, so an error smaller than its last bit
    // can move it onto neither side of a half.
    if (!(std::fabs(product) < 0x1p52)) return false;
    // fma gives the exact rounding error of value × scale, so product + error is the true product.
    // For 2.675, stored just below, × 100 the product rounds to 267.5 but the error is negative,
    // so the result stays 267, as "2.67" from to_chars.
    const double error = std::fma(value, scale, -product);
    const double lower = std::floor(product);
    const double above = product - lower;
    double rounded = lower;
    // Rounds up above a half, or at a seeming half when the true product lies above it or lower is
    // odd. For -2.5: lower is -3, above is 0.5, -3 is odd, so the result is -2 (half to even).
    if (above > 0.5 || (above == 0.5 && (error > 0 || (error == 0 && std::fmod(lower, 2) != 0))))
        rounded += 1;
    out = static_cast<std::int64_t>(rounded);
    return true;
}

}  // namespace

void appendDecimal(std::string& out, double value, int decimals, char point) {
    if (std::int64_t scaled = 0; scaledInteger(value, decimals, scaled)) {
        char digits[24];
        int size = 0;
        const bool negative = scaled < 0;
        // Writes digits least significant first, at least decimals + 1 of them, so scaled 5 with 2
        // decimals gives "005", shown as "0,05". The negation runs in unsigned arithmetic.
        for (std::uint64_t rest = negative ? 0 - static_cast<std::uint64_t>(scaled)
                                           : static_cast<std::uint64_t>(scaled);
             rest || size <= decimals; rest /= 10)
            digits[size++] = static_cast<char>('0' + rest % 10);
        // The sign follows the rounded integer: -0.001 with 2 decimals rounds to 0 and prints
        // "0,00" with no "-".
        if (negative) out += '-';
        for (int i = size - 1; i >= 0; --i) {
            out += digits[i];
            // The separator goes after the integer digits. With 0 decimals there is none.
            if (i == decimals && i > 0) out += point;
        }
        return;
    }
    // Not printf: a German LC_NUMERIC would change the separator behind our back.
    char buffer[512];  // 1e308 written out in full
    const auto [written, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    const char* end = written;
    if (ec != std::errc()) {
        out += '0';
        return;
    }
    const char* begin = buffer;
    // Drops the "-" from a result of only zeros and a point.
    if (*begin == '-' && std::all_of(begin + 1, end, [](char c) { return c == '0' || c == '.'; })) ++begin;
    const std::size_t from = out.size();
    out.append(begin, end);
    // Fixed output holds at most one point, and only the text appended here is searched.
    if (const std::size_t dot = out.find('.', from); dot != std::string::npos) out[dot] = point;
}

std::string formatDecimal(double value, int decimals, char point) {
    std::string text;
    appendDecimal(text, value, decimals, point);
    return text;
}

std::string germanMonthName(int month) {
    static constexpr std::array<std::string_view, 12> kNames = {
        "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    // Gives an empty string outside 1…12. The UTF-8 literal is converted to Windows-1252.
    if (month < 1 || month > 12) return {};
    return cp1252FromUtf8(kNames[static_cast<std::size_t>(month - 1)]);
}

std::string germanShortWeekday(int weekday) {
    // Indexed by dayOfWeek's numbering, 0 = Sunday. The ASCII names need no conversion.
    static constexpr std::array<std::string_view, 7> kNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    if (weekday < 0 || weekday > 6) return {};
    return std::string(kNames[static_cast<std::size_t>(weekday)]);
}

}  // namespace lumetra
