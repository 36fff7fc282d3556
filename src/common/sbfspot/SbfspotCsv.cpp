/*
 * Reads SBFspot CSV exports. Raw bytes are first turned into single-byte text: a UTF-8 byte order
 * mark is dropped and UTF-16 is converted. readCsvStart then recognises either the extended header
 * or a short header. The extended header is a "sep=" line, a "Version CSV" format line and six
 * more lines, followed by the column headers; in the short header the first line already holds the
 * column headers. readCsvLines splits each reading line, parses its stamp through one StampPattern
 * and its values through parseNumber, and hands each Reading to a sink together with the header,
 * which it may update as it learns the decimal point and precision. Line counts carry over between
 * the two steps, so errors name the file's own lines.
 */
#include "SbfspotCsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <span>

#include "base/Cp1252.h"
#include "base/Errors.h"

namespace lumetra::sbfspot {
namespace {

constexpr int kExtendedHeaderLines = 8;  // the column-header line follows them
constexpr int kMaxPrecision = 9;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Character by character: the fields are short, and a search call per field costs more.
void splitInto(std::string_view line, char delimiter, std::vector<std::string_view>& fields) {
    // Clearing keeps the vector's capacity, so one vector serves every line. n delimiters give n +
    // 1 fields, and an empty line gives one empty field.
    fields.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == delimiter) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    fields.push_back(line.substr(start));
}

std::vector<std::string_view> split(std::string_view line, char delimiter) {
    std::vector<std::string_view> fields;
    splitInto(line, delimiter, fields);
    return fields;
}

// The file's lines one by one, without copying them.
class Lines {
public:
    // The path is held by reference, so a Lines must not outlive it. number_ starts at
    // linesBefore, so the first line read counts as linesBefore + 1.
    Lines(std::string_view text, const Path& path, int linesBefore = 0)
        : text_(text), path_(path), number_(linesBefore) {}

    // False after the last line. `ended` tells whether the line has its line end.
    bool next(std::string_view& line, bool& ended) {
        if (pos_ >= text_.size()) return false;
        ++number_;
        std::size_t start = pos_;
        while (start < text_.size() && text_[start] == '\0') ++start;
        std::size_t i = start;
        for (; i < text_.size(); ++i) {
            const char c = text_[i];
            // Bytes above CR can neither end the line nor be NUL, so they skip the tests below.
            if (c > '\r') continue;
            if (c == '\n' || c == '\r') break;
            if (c == '\0') failAt(path_, number_, "die Zeile enthält ein Nullbyte");
        }
        line = text_.substr(start, i - start);
        // False only for a last line without its line end, which readCsvLines treats as still
        // being written.
        ended = i < text_.size();
        pos_ = i;
        // A CR followed by LF is consumed as one line end, so "a\r\nb" gives two lines, not three.
        if (ended && text_[pos_++] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return true;
    }
    int number() const { return number_; }
    std::size_t position() const { return pos_; }

private:
    std::string_view text_;
    const Path& path_;
    std::size_t pos_ = 0;
    int number_;
};

struct Format {
    // Zero means the format line did not give the value.
    char delimiter = 0, decimalPoint = 0;
    int precision = 3;
};

Format readFormatLine(std::string_view line, const Path& path) {
    Format format;
    for (std::string_view item : split(line, '|')) {
        const std::size_t blank = item.find(' ');
        const std::string_view key = item.substr(0, blank);
        const std::string_view value =
            blank == std::string_view::npos ? std::string_view{} : item.substr(blank + 1);
        if (key == "Delimiter") {
            if (value == "semicolon")
                format.delimiter = ';';
            else if (value == "comma")
                format.delimiter = ',';
            else
                failAt(path, 2, "unbekanntes Trennzeichen", shownText(value));
        } else if (key == "Decimalpoint") {
            if (value == "comma")
                format.decimalPoint = ',';
            else if (value == "dot")
                format.decimalPoint = '.';
            else
                failAt(path, 2, "unbekanntes Dezimalzeichen", shownText(value));
        } else if (key == "Precision") {
            int digits = -1;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), digits);
            // The whole value must be a number from 0 to kMaxPrecision, so "3x" and "12" both
            // fail.
            if (ec != std::errc() || ptr != value.data() + value.size() || digits < 0 ||
                digits > kMaxPrecision)
                failAt(path, 2, "ungültige Genauigkeit", shownText(value));
            format.precision = digits;
        }
    }
    if (!format.delimiter) failAt(path, 2, "das Trennzeichen fehlt");
    if (!format.decimalPoint) failAt(path, 2, "das Dezimalzeichen fehlt");
    // Equal characters would split a decimal value into two fields.
    if (format.delimiter == format.decimalPoint)
        failAt(path, 2, "Trennzeichen und Dezimalzeichen sind gleich");
    return format;
}

// Reads exactly count digits starting at pos. On a non-digit it returns false, and out holds the
// digits read so far.
bool digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// The column-header line's date pattern and the delimiter after it, when the line is one.
bool columnHeaderStart(std::string_view line, std::string_view& pattern, char& delimiter) {
    // For "dd/MM/yyyy HH:mm:ss;kWh;kW" the run of pattern characters ends at ';', which gives that
    // pattern and delimiter. pattern and delimiter are written even when the result is false, as
    // long as a delimiter follows the run.
    std::size_t n = 0;
    while (n < line.size() && std::string_view("dMyHhmstT./-: ").find(line[n]) != std::string_view::npos) ++n;
    if (n == 0 || n >= line.size() || std::string_view(";,\t|").find(line[n]) == std::string_view::npos)
        return false;
    pattern = line.substr(0, n);
    delimiter = line[n];
    return pattern.find("dd") != std::string_view::npos && pattern.find("MM") != std::string_view::npos &&
           pattern.find("yy") != std::string_view::npos;
}

// Digits, at least `least` and at most `most` of them, from `pos` on.
bool digitRun(std::string_view text, std::size_t& pos, std::size_t least, std::size_t most) {
    // pos stays advanced past the digits it read even when there are too few; callers then give up
    // on the text.
    std::size_t n = 0;
    while (pos < text.size() && n < most && text[pos] >= '0' && text[pos] <= '9') ++pos, ++n;
    return n >= least;
}

// A date like 17/03/2025 or 2025-03-17, perhaps with a time; `dotted` when "." separates it.
bool stampLike(std::string_view text, bool& dotted, bool& timed) {
    // "17/03/2025 08:05:00 PM" is accepted with timed set, and "17.03.2025" is accepted as dotted
    // and untimed. Both date separators must be the same character. The time may be h:mm or
    // h:mm:ss, after a blank or 'T', with an optional AM or PM.
    std::size_t p = 0;
    if (!digitRun(text, p, 1, 4) || p >= text.size()) return false;
    const char sep = text[p++];
    if (sep != '.' && sep != '/' && sep != '-') return false;
    if (!digitRun(text, p, 1, 2) || p >= text.size() || text[p++] != sep || !digitRun(text, p, 1, 4))
        return false;
    dotted = sep == '.';
    timed = p < text.size();
    if (!timed) return true;
    if (text[p] != ' ' && text[p] != 'T') return false;
    ++p;
    if (!digitRun(text, p, 1, 2) || p >= text.size() || text[p++] != ':' || !digitRun(text, p, 2, 2))
        return false;
    if (p < text.size() && text[p] == ':' && !digitRun(text, ++p, 2, 2)) return false;
    if (p < text.size() && text[p] == ' ') ++p;
    const std::string_view rest = text.substr(p);
    return rest.empty() || rest == "AM" || rest == "PM";
}

bool headerlessLine(std::string_view line) {
    // The first ';' or ',' ends the stamp and is then used as the delimiter for all fields.
    const std::size_t end = line.find_first_of(";,");
    if (end == std::string_view::npos) return false;
    bool dotted = false, timed = false;
    // A dotted date with no time is refused here.
    if (!stampLike(line.substr(0, end), dotted, timed) || (dotted && !timed)) return false;
    const std::vector<std::string_view> fields = split(line, line[end]);
    // A stamp plus two fields per inverter: "17/03/2025;1.5;2.0" has three fields and passes,
    // while four fields would not.
    return fields.size() >= 3 && (fields.size() - 1) % 2 == 0;
}

std::string_view firstLine(std::string_view text) {
    // Leading NUL bytes are skipped, as Lines does; an empty or all-NUL text gives an empty line.
    const std::size_t start = text.find_first_not_of(std::string_view("\0", 1));
    if (start == std::string_view::npos) return {};
    text = text.substr(start);
    return text.substr(0, text.find_first_of("\r\n"));
}

std::string_view decodedHead(std::string_view bytes, std::string& storage) {
    // Only the first 4096 bytes are decoded, since the callers only inspect the opening lines.
    return decodedText(bytes.substr(0, 4096), storage);
}

}  // namespace

std::string shownText(std::string_view text) { return " '" + quotedText(text) + "'"; }

// The reason is converted from UTF-8 to CP1252, while the detail is appended after it unconverted.
void failAt(const Path& path, int line, std::string_view reasonUtf8, std::string_view detail) {
    throw LumetraError(cp1252FromUtf8("SBFspot-Datei ") + pathText(path) + ", Zeile " + std::to_string(line) +
                       ": " + cp1252FromUtf8(reasonUtf8) + std::string(detail));
}

std::string_view decodedText(std::string_view bytes, std::string& storage) {
    // With a UTF-8 byte order mark, only the mark is removed; the bytes after it are returned as
    // they are, and storage is left alone.
    if (startsWith(bytes, "\xEF\xBB\xBF")) return bytes.substr(3);
    const bool little = startsWith(bytes, "\xFF\xFE"), big = startsWith(bytes, "\xFE\xFF");
    if (!little && !big) return bytes;
    // For UTF-16 the result lives in storage, so the returned view is valid only while storage is
    // alive and unchanged.
    storage.clear();
    storage.reserve(bytes.size() / 2);
    // Starts after the two-byte mark; a trailing odd byte is ignored.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]),
                   second = static_cast<unsigned char>(bytes[i + 1]);
        const char16_t unit = static_cast<char16_t>(little ? second << 8 | first : first << 8 | second);
        // ASCII units are kept as single bytes; other units go through toCp1252 one at a time.
        if (unit < 0x80)
            storage.push_back(static_cast<char>(unit));
        else if (unit < 0xDC00 || unit > 0xDFFF)  // a surrogate pair gives one '?'
            storage += toCp1252(QString(QChar(unit)));
    }
    return storage;
}

bool looksLikeSbfspot(std::string_view bytes) {
    std::string storage;
    const std::string_view text = decodedHead(bytes, storage);
    const std::string_view first = firstLine(text);
    // After "sep=", blank lines are skipped and the next text must begin with "Version CSV";
    // otherwise the first line must be a column header.
    if (startsWith(first, "sep=")) {
        std::string_view rest =
            text.substr(static_cast<std::size_t>(first.data() - text.data()) + first.size());
        // When only line ends remain, find_first_not_of gives npos, and min clamps it so that rest
        // becomes empty.
        rest = rest.substr(std::min(rest.size(), rest.find_first_not_of("\r\n", 0)));
        return startsWith(rest, "Version CSV");
    }
    std::string_view pattern;
    char delimiter = 0;
    return columnHeaderStart(first, pattern, delimiter);
}

bool looksLikeHeaderlessLogger(std::string_view bytes) {
    std::string storage;
    const std::string_view text = decodedHead(bytes, storage);
    return headerlessLine(firstLine(text));
}

namespace {

// A date pattern taken apart once: a file's readings are all read against the same one.
class StampPattern {
public:
    // Tokens are tried in table order at each position, so "yyyy" wins over "yy", and "yyy"
    // becomes a short year plus a literal 'y'. Any other character is a one-wide literal.
    // "dd/MM/yyyy HH:mm" gives nine pieces and a width of 16.
    explicit StampPattern(std::string_view pattern) {
        static constexpr struct {
            std::string_view name;
            Field field;
        } kTokens[] = {{"yyyy", Field::Year}, {"yy", Field::ShortYear}, {"dd", Field::Day},
                       {"MM", Field::Month},  {"HH", Field::Hour},      {"hh", Field::Hour12},
                       {"mm", Field::Minute}, {"ss", Field::Second},    {"tt", Field::Half}};
        for (std::size_t p = 0; p < pattern.size();) {
            Piece piece{Field::Literal, 1, pattern[p]};
            for (const auto& token : kTokens)
                if (startsWith(pattern.substr(p), token.name)) {
                    piece = {token.field, token.name.size(), 0};
                    break;
                }
            pieces_.push_back(piece);
            width_ += piece.width;
            p += piece.width;
        }
    }

    bool parse(std::string_view text, Reading& out) const {
        // The width must match exactly, so "7/3/2025" does not fit dd/MM/yyyy.
        if (text.size() != width_) return false;
        int fields[kFields];
        // -1 marks a field the pattern lacks.
        std::fill(std::begin(fields), std::end(fields), -1);
        std::size_t t = 0;
        for (const Piece& piece : pieces_) {
            if (piece.field == Field::Literal) {
                if (text[t] != piece.literal) return false;
            } else if (piece.field == Field::Half) {
                const std::string_view mark = text.substr(t, 2);
                if (mark != "AM" && mark != "PM") return false;
                fields[static_cast<int>(Field::Half)] = mark == "PM";
            } else if (!digits(text, t, piece.width, fields[static_cast<int>(piece.field)])) {
                return false;
            }
            t += piece.width;
        }
        const auto field = [&fields](Field f) { return fields[static_cast<int>(f)]; };
        // A missing hour, minute or second counts as 0.
        int hour = std::max(field(Field::Hour), 0);
        if (const int hour12 = field(Field::Hour12); hour12 >= 0) {
            const int half = field(Field::Half);
            if (hour12 < 1 || hour12 > 12 || half < 0) return false;
            // A 12-hour value needs an AM or PM: 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
            hour = hour12 % 12 + 12 * half;
        }
        const int shortYear = field(Field::ShortYear);
        int year = field(Field::Year);
        // Two-digit years are taken as 2000 + yy, so 25 gives 2025. A pattern with neither year
        // form leaves -1 for isValidDate.
        if (year < 0) year = shortYear < 0 ? -1 : 2000 + shortYear;
        const int month = field(Field::Month), day = field(Field::Day);
        const int minute = std::max(field(Field::Minute), 0), second = std::max(field(Field::Second), 0);
        if (!isValidDate(year, month, day)) return false;
        if (hour > 23 || minute > 59 || second > 59) return false;
        out.date = Date{year, month, day};
        out.hour = hour;
        out.minute = minute;
        out.second = second;
        return true;
    }

private:
    enum class Field { Year, ShortYear, Day, Month, Hour, Hour12, Minute, Second, Half, Literal };
    // One slot per Field except Literal, which holds no value.
    static constexpr int kFields = static_cast<int>(Field::Literal);
    struct Piece {
        Field field;
        std::size_t width;
        char literal;
    };
    std::vector<Piece> pieces_;
    std::size_t width_ = 0;
};

// A number whose digits, taken as an integer, and whose power of ten are both exact doubles:
// their quotient. False for any other text, which from_chars then decides.
bool exactNumber(std::string_view text, char point, double& out) {
    // Handles plain decimals with at most 15 significant digits (leading zeros not counted) and at
    // most 22 decimals. "123,45" with ',' gives mantissa 12345 and 2 decimals, so 12345 / 1e2 =
    // 123.45. A point with no digits on one side, as in "5," or ",5", is accepted. An empty text,
    // a lone "-" or any other character returns false.
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxDigits = 15;  // below 2^53: every such integer is a double
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::uint64_t mantissa = 0;
    int significant = 0, decimals = 0;
    bool anyDigit = false, seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (mantissa || c != '0') ++significant;
            if (significant > kMaxDigits) return false;
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            if (seenPoint) ++decimals;
        } else if (c == point && !seenPoint) {
            seenPoint = true;
        } else {
            return false;
        }
    }
    if (!anyDigit || decimals >= static_cast<int>(std::size(kTens))) return false;
    // Both exact, so the one rounding of the division gives the nearest double, as from_chars does.
    const double value = static_cast<double>(mantissa) / kTens[decimals];
    out = negative ? -value : value;
    return true;
}

}  // namespace

bool parseStamp(std::string_view text, std::string_view pattern, Reading& out) {
    return StampPattern(pattern).parse(text, out);
}

bool parseNumber(std::string_view text, char point, double& out) {
    // Anything the fast path refuses, such as 16 or more significant digits, is copied with its
    // point replaced by '.', checked for the same syntax and parsed by from_chars. A value that is
    // out of range or not finite is refused.
    if (exactNumber(text, point, out)) return true;
    // A copy with '.' for the point; on the stack for any number of sensible length.
    char shortCopy[64];
    std::string longCopy;
    std::span<char> normal;
    // Text of up to 64 bytes is copied into the local buffer, and longer text into a string.
    if (text.size() <= sizeof shortCopy) {
        std::copy(text.begin(), text.end(), shortCopy);
        normal = std::span<char>(shortCopy, text.size());
    } else {
        longCopy.assign(text);
        normal = std::span<char>(longCopy.data(), longCopy.size());
    }
    std::size_t i = 0;
    if (i < normal.size() && normal[i] == '-') ++i;
    bool anyDigit = false, seenPoint = false;
    for (; i < normal.size(); ++i) {
        const char c = normal[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
        } else if (c == point && !seenPoint) {
            seenPoint = true;
            normal[i] = '.';
        } else {
            return false;
        }
    }
    if (!anyDigit) return false;
    const auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), out);
    return ec == std::errc() && ptr == normal.data() + normal.size() && std::isfinite(out);
}

CsvStart readCsvStart(std::string_view bytes, const Path& path, std::string& storage) {
    // storage belongs to the caller and must outlive the returned CsvStart, whose views may point
    // into it.
    const std::string_view text = decodedText(bytes, storage);
    Lines lines(text, path);
    std::string_view line;
    bool ended = false;
    // Header lines count whether or not they have their line end yet.
    const auto headerLine = [&](std::string_view missing) {
        if (!lines.next(line, ended)) failAt(path, lines.number() + 1, missing);
        return line;
    };

    CsvHeader header;
    std::string_view columnLine, serialLine;
    std::string_view first = headerLine("die Datei ist leer");
    std::string_view pattern;
    char delimiter = 0;
    if (startsWith(first, "sep=")) {
        const std::string_view version = headerLine("\"Version CSV\" erwartet");
        if (!startsWith(version, "Version CSV")) failAt(path, 2, "\"Version CSV\" erwartet");
        const Format format = readFormatLine(version, path);
        if (first.size() != 5 || first[4] != format.delimiter)
            failAt(path, 1, "passt nicht zum Trennzeichen der Zeile 2", shownText(first));
        for (int n = 3; n <= kExtendedHeaderLines; ++n) {
            headerLine("die Spaltenköpfe fehlen");
            if (n == 6) serialLine = line;
        }
        columnLine = headerLine("die Spaltenköpfe fehlen");
        header.delimiter = format.delimiter;
        header.decimalPoint = format.decimalPoint;
        header.precision = format.precision;
    } else if (columnHeaderStart(first, pattern, delimiter)) {
        header.extendedHeader = false;
        header.columnHeaderLine = 1;
        header.delimiter = delimiter;
        // With a comma delimiter, '.' is the only possible decimal point. Otherwise 0 makes
        // readCsvLines learn the decimal point from the first value that has one. Precision 0 lets
        // the precision grow from the values.
        header.decimalPoint = delimiter == ',' ? '.' : 0;
        header.precision = 0;
        columnLine = first;
    } else if (headerlessLine(first)) {
        failAt(path, 1,
               "die Spaltenköpfe fehlen; SBFspot schreibt sie mit CSV_Header=1 in seinen Einstellungen "
               "(SBFspot.cfg)");
    } else {
        failAt(path, 1, "\"sep=\" oder Spaltenköpfe wie dd/MM/yyyy;kWh;kWh erwartet");
    }

    const std::vector<std::string_view> columns = split(columnLine, header.delimiter);
    // The date column plus two columns per inverter, so 3, 5, 7 and so on.
    if (columns.size() < 3 || (columns.size() - 1) % 2 != 0)
        failAt(path, header.columnHeaderLine, "je Wechselrichter zwei Spalten erwartet");
    header.datePattern = std::string(columns[0]);
    // The extended header's column line never passed columnHeaderStart, so the pattern is checked
    // again here for both header kinds.
    if (header.datePattern.find("dd") == std::string::npos ||
        header.datePattern.find("MM") == std::string::npos ||
        header.datePattern.find("yy") == std::string::npos)
        failAt(path, header.columnHeaderLine, "das Datumsmuster ist unvollständig",
               shownText(header.datePattern));
    // A pattern has a time only if it has an hour in either form and minutes.
    header.patternHasTime = (header.datePattern.find("HH") != std::string::npos ||
                             header.datePattern.find("hh") != std::string::npos) &&
                            header.datePattern.find("mm") != std::string::npos;
    for (std::size_t c = 1; c < columns.size(); ++c) header.units.emplace_back(columns[c]);
    if (header.extendedHeader) {
        const std::vector<std::string_view> serials = split(serialLine, header.delimiter);
        // The serials sit in the serial line at the positions of each inverter's first column, 1,
        // 3, 5 and so on; a short serial line gives empty serials.
        for (std::size_t c = 1; c < columns.size(); c += 2)
            header.serials.emplace_back(c < serials.size() ? serials[c] : std::string_view{});
    } else {
        // Without the extended header there are no serials, only one empty entry per inverter.
        header.serials.resize((columns.size() - 1) / 2);
    }

    // The readings begin after the column header line's end. The count of lines read lets
    // readCsvLines number the lines that follow.
    return {header, text.substr(lines.position()), lines.number()};
}

void readCsvLines(std::string_view text, int linesBefore, CsvHeader& header, const Path& path,
                  const ReadingSink& each) {
    Lines lines(text, path, linesBefore);
    std::string_view line;
    bool ended = false;
    // 0 means the decimal point is still unknown.
    bool learnDecimalPoint = header.decimalPoint == 0;
    const std::size_t columns = header.units.size() + 1;
    const StampPattern stamp(header.datePattern);
    std::vector<std::string_view> fields;
    Reading reading;
    while (lines.next(line, ended)) {
        // Empty lines are skipped, including an unfinished empty last line.
        if (line.empty()) continue;
        // A last line without its line end may be half written, so reading stops before it.
        if (!ended) break;  // still being written
        const int number = lines.number();
        splitInto(line, header.delimiter, fields);
        if (fields.size() != columns)
            failAt(
                path, number,
                "erwartet " + std::to_string(columns) + " Felder, gefunden " + std::to_string(fields.size()));
        reading.lineNumber = number;
        reading.complete = true;
        reading.values.clear();
        // The stamp fields are written into the reused reading, whose values were cleared above.
        if (!stamp.parse(fields[0], reading))
            failAt(path, number, "passt nicht zum Datumsmuster",
                   " " + quotedText(header.datePattern) + ":" + shownText(fields[0]));
        for (std::size_t c = 1; c < fields.size(); ++c) {
            const std::string_view field = fields[c];
            double value = 0;
            // "---" marks a missing value: it is stored as 0, and the whole reading is marked
            // incomplete.
            if (field == "---") {
                reading.complete = false;
            } else {
                // The first value containing ',' or '.' fixes the decimal point for the rest of
                // the file. Values before it have no point and parse as integers.
                if (learnDecimalPoint) {
                    const std::size_t point = field.find_first_of(",.");
                    if (point != std::string_view::npos) {
                        header.decimalPoint = field[point];
                        learnDecimalPoint = false;
                    }
                }
                if (!parseNumber(field, header.decimalPoint, value))
                    failAt(path, number, "keine Zahl:", shownText(field));
                // Only for the short header, the precision grows to the most decimals seen, capped
                // at kMaxPrecision; "12,345" raises it to 3.
                if (!header.extendedHeader) {
                    const std::size_t point = field.find(header.decimalPoint);
                    if (point != std::string_view::npos)
                        header.precision = std::max(
                            header.precision,
                            static_cast<int>(std::min<std::size_t>(field.size() - point - 1, kMaxPrecision)));
                }
            }
            reading.values.push_back(value);
        }
        // The sink gets the header by reference, so it sees the decimal point and precision as
        // learned so far.
        each(header, reading);
    }
}

CsvHalves halvesOf(std::string_view readings) {
    // Splits at the first LF at or after the middle, so neither half cuts a line; with no such LF
    // the second half is empty. "a\nb\nc\n" splits into "a\nb\n" and "c\n" with firstLines 2.
    const std::size_t middle = readings.find('\n', readings.size() / 2);
    if (middle == std::string_view::npos) return {readings, {}, 0};
    CsvHalves halves{readings.substr(0, middle + 1), readings.substr(middle + 1), 0};
    // Line ends as Lines counts them: CR LF, lone CR and LF each end one. The first half ends
    // with its LF, so a CR in it always has a next character.
    const std::string_view first = halves.first;
    for (std::size_t i = 0; i < first.size(); ++i)
        halves.firstLines += first[i] == '\n' || (first[i] == '\r' && first[i + 1] != '\n');
    return halves;
}

CsvHeader readCsv(std::string_view bytes, const Path& path, const ReadingSink& each,
                  const std::function<void(const CsvHeader&)>& headerRead) {
    // storage lives here so that the decoded views stay valid until readCsvLines has finished.
    std::string storage;
    CsvStart start = readCsvStart(bytes, path, storage);
    // headerRead sees the header before any reading, so a decimal point that is still to be
    // learned is 0 there.
    if (headerRead) headerRead(start.header);
    readCsvLines(start.readings, start.linesBefore, start.header, path, each);
    // When no value had a point, the decimal point stays unknown, and ',' is set.
    if (!start.header.decimalPoint) start.header.decimalPoint = ',';
    return start.header;
}

CsvFile parseCsv(std::string_view bytes, const Path& path) {
    CsvFile file;
    // CsvFile is a CsvHeader. Its header part is assigned from what readCsv returns, after every
    // reading has gone through the sink.
    static_cast<CsvHeader&>(file) =
        readCsv(bytes, path, [&](const CsvHeader&, const Reading& r) { file.readings.push_back(r); });
    return file;
}

}  // namespace lumetra::sbfspot
