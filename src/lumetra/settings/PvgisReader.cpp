/*
 * Turns a PVGIS answer in JSON into the fields of one location row: a name made from latitude and
 * longitude, each month's irradiation as a percentage of the year's, and the yearly yield per kWp.
 * PickingParser checks the whole text in one pass but keeps only the values at keys listed in the
 * kAnswer tree, as Picked trees; valueAt, numberOf and monthlyIrradiation then find and check
 * them. Every failure, whether malformed JSON, a missing key, a wrong kind or an out-of-range
 * value, ends in fail with a German message naming the key, so no fields are returned half filled.
 */
#include "settings/PvgisReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"

namespace lumetra {
namespace {

constexpr int kMonths = 12;

[[noreturn]] void notJson() { fail("Die Datei ist keine PVGIS-Datei im JSON-Format"); }

[[noreturn]] void missing(const std::string& key) { fail("In der PVGIS-Datei fehlt „%s“", key); }

// The keys the reader looks at. A PVGIS answer may carry an hourly series of a hundred
// megabytes beside them, whose document tree would take gigabytes: the rest is only checked.
struct Wanted {
    Wanted(std::string_view k, std::vector<Wanted> m = {}, const Wanted* i = nullptr)
        : key(k), members(std::move(m)), items(i) {}
    std::string_view key;
    std::vector<Wanted> members;
    const Wanted* items = nullptr;  // what is looked at in each item of an array
};

// A value at a wanted key: its kind, its number and the wanted values within it.
struct Picked {
    enum class Kind { Object, Array, Number, Other } kind = Kind::Other;
    double number = 0;
    std::map<std::string, Picked, std::less<>> members;
    std::vector<Picked> items;  // the first kMonths items; more make the answer wrong anyway
    // Counts every item of the array, also those beyond the kept twelve, so a list of 13 months is
    // still caught.
    std::size_t itemCount = 0;
};

// JSON as RFC 8259 has it, with the leniencies of Qt's reader (a byte order mark, control
// characters in strings, any character after a backslash); a later duplicate key wins, and
// a number outside a double's range makes the file no JSON file.
class PickingParser {
public:
    explicit PickingParser(std::string_view text) : text_(text) {
        // A leading UTF-8 byte order mark is skipped.
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    }

    Picked document(const Wanted& root) {
        Picked picked;
        space();
        // The top value must be an object, and after it only whitespace may follow, so a second
        // value or trailing text fails.
        if (peek() != '{') notJson();
        value(&root, &picked);
        space();
        if (pos_ != text_.size()) notJson();
        return picked;
    }

private:
    static constexpr int kNestingLimit = 1024;

    // At the end of the text peek gives '\0', which no expect or value check accepts, so a
    // truncated file fails at its first missing character.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void expect(char c) {
        if (peek() != c) notJson();
        ++pos_;
    }
    void space() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }

    // `want` null: the value is only checked.
    void value(const Wanted* want, Picked* out) {
        const char c = peek();
        if (c == '{' || c == '[') {
            // Nesting deeper than 1024 levels fails instead of recursing further, which keeps the
            // stack bounded on deeply nested input.
            if (++depth_ > kNestingLimit) notJson();
            c == '{' ? object(want, out) : array(want, out);
            --depth_;
        } else if (c == '"') {
            string(nullptr);
            if (out) out->kind = Picked::Kind::Other;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Unwanted numbers are converted only when they might be out of range; see number.
            const double n = number(out != nullptr);
            if (out) {
                out->kind = Picked::Kind::Number;
                out->number = n;
            }
        } else {
            // Literals are matched by their exact letters, so "nul" or "True" fails.
            for (std::string_view word : {"true", "false", "null"})
                if (text_.substr(pos_, word.size()) == word) {
                    pos_ += word.size();
                    if (out) out->kind = Picked::Kind::Other;
                    return;
                }
            notJson();
        }
    }

    void object(const Wanted* want, Picked* out) {
        if (out) out->kind = Picked::Kind::Object;
        ++pos_;
        space();
        if (peek() == '}') {
            ++pos_;
            return;
        }
        std::string key;
        for (;;) {
            space();
            // Keys are decoded only under a kept value; under an unwanted one they are only
            // checked.
            string(out ? &key : nullptr);
            space();
            expect(':');
            space();
            const Wanted* inner = nullptr;
            // out is set only when want is, since every kept slot is created together with its own
            // Wanted.
            if (out)
                for (const Wanted& member : want->members)
                    if (member.key == key) inner = &member;
            if (inner) {
                Picked& slot = out->members[key];
                // A repeated wanted key resets its slot, so the later value replaces the earlier
                // one entirely.
                slot = Picked{};
                value(inner, &slot);
            } else {
                value(nullptr, nullptr);
            }
            space();
            if (peek() == '}') {
                ++pos_;
                return;
            }
            expect(',');
        }
    }

    void array(const Wanted* want, Picked* out) {
        if (out) out->kind = Picked::Kind::Array;
        const Wanted* items = out ? want->items : nullptr;
        ++pos_;
        space();
        if (peek() == ']') {
            ++pos_;
            return;
        }
        for (;;) {
            space();
            Picked* slot = nullptr;
            // Only the first kMonths items get a slot; later ones are checked and counted only.
            if (items && out->items.size() < static_cast<std::size_t>(kMonths))
                slot = &out->items.emplace_back();
            value(slot ? items : nullptr, slot);
            if (out) ++out->itemCount;
            space();
            if (peek() == ']') {
                ++pos_;
                return;
            }
            expect(',');
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Checks a string; its text into `decoded` when asked. Only ASCII keys are looked for, so
    // an escaped character beyond ASCII is kept as a byte that matches none of them.
    void string(std::string* decoded) {
        expect('"');
        if (decoded) decoded->clear();
        for (;;) {
            if (pos_ >= text_.size()) notJson();
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return;
            }
            // An escape takes the next character; after u four hex digits follow, and any other
            // character stands for itself unless it is one of b, f, n, r, t, so \/ gives '/' and
            // \q gives 'q'.
            if (c == '\\') {
                if (pos_ + 1 >= text_.size()) notJson();
                char e = text_[pos_ + 1];
                pos_ += 2;
                if (e == 'u') {
                    int code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = hexDigit(peek());
                        if (digit < 0) notJson();
                        code = code * 16 + digit;
                        ++pos_;
                    }
                    // A code of 0x80 or more, each half of a surrogate pair included, becomes the
                    // byte 0xFF, which no wanted key contains.
                    e = code < 0x80 ? static_cast<char>(code) : '\xFF';
                } else {
                    const std::string_view from = "bfnrt", to = "\b\f\n\r\t";
                    if (const auto at = from.find(e); at != std::string_view::npos) e = to[at];
                }
                if (decoded) decoded->push_back(e);
            } else if (c < 0x80) {
                if (decoded) decoded->push_back(static_cast<char>(c));
                ++pos_;
            } else {
                utf8Sequence();
                if (decoded) decoded->push_back('\xFF');
            }
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes (no overlong form, no surrogate).
    void utf8Sequence() {
        const auto byte = [&](std::size_t i) {
            return pos_ + i < text_.size() ? static_cast<unsigned char>(text_[pos_ + i]) : 0;
        };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF fail: they are continuation bytes, overlong
        // two-byte forms or values beyond U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Narrowing the second byte's range rules out overlong three-byte forms after 0xE0 and
            // surrogates after 0xED; for four bytes 0xF0 needs at least 0x90 and 0xF4 at most
            // 0x8F, keeping the value at or below U+10FFFF.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            notJson();
        }
        // A byte past the end reads as 0, which lies outside every range, so a sequence cut off at
        // the end fails.
        if (byte(1) < low || byte(1) > high) notJson();
        for (int i = 2; i < length; ++i)
            if (byte(static_cast<std::size_t>(i)) < 0x80 || byte(static_cast<std::size_t>(i)) > 0xBF)
                notJson();
        pos_ += static_cast<std::size_t>(length);
    }

    double number(bool keep) {
        const std::size_t start = pos_;
        const auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ - from;
        };
        if (peek() == '-') ++pos_;
        // A leading 0 takes no more digits of the integer part, so "012" leaves "12" for the
        // caller, where it fails because no comma, bracket or brace follows.
        if (peek() == '0')
            ++pos_;
        else if (digits() == 0)
            notJson();
        if (peek() == '.') {
            ++pos_;
            if (digits() == 0) notJson();
        }
        bool exponent = false;
        if (peek() == 'e' || peek() == 'E') {
            exponent = true;
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (digits() == 0) notJson();
        }
        // Without an exponent a number needs hundreds of digits to leave a double's range.
        if (!keep && !exponent && pos_ - start < 300) return 0;
        double n = 0;
        // from_chars reads the same span the grammar checked; a result out of range or not finite
        // fails, so 1e400 makes the file invalid even under an unwanted key.
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, n);
        if (error != std::errc() || end != text_.data() + pos_ || !std::isfinite(n)) notJson();
        return n;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

// Each month item keeps only its month number and H(i)_m; the answer keeps the location, the peak
// power, the monthly list and the yearly total E_y.
const Wanted kMonthItem{"", {{"month"}, {"H(i)_m"}}};
const Wanted kAnswer{
    "",
    {{"inputs", {{"location", {{"latitude"}, {"longitude"}}}, {"pv_module", {{"peak_power"}}}}},
     {"outputs", {{"monthly", {{"fixed", {}, &kMonthItem}}}, {"totals", {{"fixed", {{"E_y"}}}}}}}}};

// The value under a dotted path of object keys; a missing step names the whole path.
const Picked& valueAt(const Picked& root, std::initializer_list<const char*> keys) {
    std::string path;
    const Picked* value = &root;
    for (const char* key : keys) {
        // The path grows step by step, so a missing "location" under "inputs" is reported as
        // "inputs.location".
        path += (path.empty() ? "" : ".") + std::string(key);
        if (value->kind != Picked::Kind::Object) missing(path);
        const auto found = value->members.find(std::string_view(key));
        if (found == value->members.end()) missing(path);
        value = &found->second;
    }
    return *value;
}

double numberOf(const Picked& value, const std::string& key) {
    // A string holding digits is no number here: PVGIS writes numbers as JSON numbers.
    if (value.kind != Picked::Kind::Number) fail("In der PVGIS-Datei ist „%s“ keine Zahl", key);
    return value.number;
}

double nonNegative(double value, const std::string& key) {
    if (value < 0) fail("In der PVGIS-Datei ist „%s“ negativ", key);
    return value;
}

std::string shortest(double value) {
    char buffer[32];
    // to_chars without a format gives the shortest text that reads back as the same double, so
    // 50.0 becomes "50"; 32 bytes hold any double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// One decimal with a decimal comma; 0 ≤ percent ≤ 100, so at most five characters.
std::string percentText(double percent) {
    // Rounded to tenths first, then split: 8.25 gives 83 tenths, that is "8,3", and 100 gives
    // "100,0".
    const long long tenths = std::llround(percent * 10);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

std::array<double, kMonths> monthlyIrradiation(const Picked& root) {
    const std::string arrayKey = "outputs.monthly.fixed";
    const Picked& list = valueAt(root, {"outputs", "monthly", "fixed"});
    if (list.kind != Picked::Kind::Array)
        fail("In der PVGIS-Datei ist „%s“ keine Liste von Monaten", arrayKey);
    // itemCount counts every item, so 11 or 13 months fail here before any item is read.
    if (list.itemCount != kMonths)
        fail("Die PVGIS-Datei enthält %s statt 12 Monate", std::to_string(list.itemCount));

    std::array<double, kMonths> irradiation{};
    std::array<bool, kMonths> seen{};
    // Items may come in any order; each lands at the index its month number names, so an item with
    // month 3 fills irradiation[2].
    for (int i = 0; i < kMonths; ++i) {
        const std::string entry = arrayKey + "[" + std::to_string(i) + "]";
        const Picked& month = list.items[static_cast<std::size_t>(i)];
        if (month.kind != Picked::Kind::Object || !month.members.contains("month")) missing(entry + ".month");
        const double number = numberOf(month.members.find("month")->second, entry + ".month");
        // Fractions such as 2.5 and values outside 1 to 12 fail before the number becomes an
        // index.
        if (number < 1 || number > kMonths || number != std::floor(number))
            fail("In der PVGIS-Datei ist „%s“ kein Monat von 1 bis 12", entry + ".month");
        const auto index = static_cast<std::size_t>(number) - 1;
        const auto h = month.members.find("H(i)_m");
        if (h == month.members.end()) missing(entry + ".H(i)_m");
        irradiation[index] = nonNegative(numberOf(h->second, entry + ".H(i)_m"), entry + ".H(i)_m");
        seen[index] = true;
    }
    // With twelve items and every number in range, a missing month means another came twice:
    // months 3, 3 and no 4 fail as "Monat 4".
    for (int m = 0; m < kMonths; ++m)
        if (!seen[static_cast<std::size_t>(m)])
            fail("In der PVGIS-Datei fehlt der Monat %s", std::to_string(m + 1));
    return irradiation;
}

}  // namespace

LocationFields readPvgisLocation(std::string_view json) {
    const Picked root = PickingParser(json).document(kAnswer);

    const double latitude =
        numberOf(valueAt(root, {"inputs", "location", "latitude"}), "inputs.location.latitude");
    const double longitude =
        numberOf(valueAt(root, {"inputs", "location", "longitude"}), "inputs.location.longitude");
    const std::string powerKey = "inputs.pv_module.peak_power";
    const double peakPower = numberOf(valueAt(root, {"inputs", "pv_module", "peak_power"}), powerKey);
    // Peak power divides the yearly yield below, so zero and negative values fail.
    if (peakPower <= 0) fail("In der PVGIS-Datei ist „%s“ nicht größer als 0", powerKey);
    const std::array<double, kMonths> irradiation = monthlyIrradiation(root);
    const std::string yearKey = "outputs.totals.fixed.E_y";
    const double yearly =
        nonNegative(numberOf(valueAt(root, {"outputs", "totals", "fixed", "E_y"}), yearKey), yearKey);

    double sum = 0;
    for (double h : irradiation) sum += h;
    // Each value is finite on its own, but twelve large ones can still add up to infinity.
    if (!std::isfinite(sum))
        fail(
            "In der PVGIS-Datei sind die Monatswerte „H(i)_m“ zu groß: ihre Summe übersteigt den "
            "Zahlenbereich");
    // A zero sum would make every percentage a division by zero.
    if (!(sum > 0)) fail("In der PVGIS-Datei ist die Summe der Monatswerte „H(i)_m“ 0");
    const double perKwp = yearly / peakPower;
    if (!std::isfinite(perKwp))
        fail("In der PVGIS-Datei ist „%s“ zu klein: der Jahresertrag je kWp übersteigt den Zahlenbereich",
             powerKey);
    // The yearly yield field takes four digits; a larger figure is no plant's yield per kWp.
    if (perKwp >= 9999.5)
        fail("Der Jahresertrag aus der PVGIS-Datei hat mehr als 4 Stellen (%s kWh/kWp)",
             shortest(std::round(perKwp)));

    LocationFields fields;
    // Latitude 50 and longitude 10 give "PVGIS 50, 10".
    fields[0] = "PVGIS " + shortest(latitude) + ", " + shortest(longitude);
    for (std::size_t m = 0; m < irradiation.size(); ++m)
        fields[m + 1] = percentText(100 * (irradiation[m] / sum));  // 100 × h alone may overflow
    // The yearly yield per kWp, rounded to a whole number of at most four digits.
    fields[kLocationFieldCount - 1] = std::to_string(std::llround(perKwp));
    return fields;
}

LocationFields readPvgisFile(const Path& path) { return readPvgisLocation(readFile(path)); }

}  // namespace lumetra
