#include "DelimitedLineList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "AtOnce.h"
#include "Errors.h"
#include "Files.h"

namespace lumetra {
namespace {

// Start and end offsets of field `number`; npos start when the line has fewer separators.
std::pair<std::size_t, std::size_t> fieldSpan(std::string_view line, int number) {
    std::size_t start = 0;
    for (int i = 0; i < number; ++i) {
        auto sep = line.find(';', start);
        if (sep == std::string_view::npos) return {std::string_view::npos, std::string_view::npos};
        start = sep + 1;
    }
    auto end = line.find(';', start);
    return {start, end == std::string_view::npos ? line.size() : end};
}

// find_first_of("\r\n") asks memchr about each character in turn.
std::size_t lineEnd(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' || bytes[i] == '\r') return i;
    return std::string_view::npos;
}

unsigned char folded(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 32) : u;
}

}  // namespace

std::string lineField(std::string_view line, int number) {
    if (number < 0) return {};
    auto [start, end] = fieldSpan(line, number);
    if (start == std::string_view::npos) return {};
    return std::string(line.substr(start, end - start));
}

std::string withLineField(std::string_view line, int number, std::string_view text) {
    if (number < 0) return std::string(line);
    std::string out(line);
    auto separators = static_cast<int>(std::count(out.begin(), out.end(), ';'));
    if (separators < number) out.append(static_cast<std::size_t>(number - separators), ';');
    auto [start, end] = fieldSpan(out, number);
    out.replace(start, end - start, text);
    return out;
}

void LineCutter::feed(std::string_view bytes) {
    if (ended_) return;
    if (const auto nul = bytes.find('\0'); nul != std::string_view::npos) {
        bytes = bytes.substr(0, nul);
        ended_ = true;
    }
    if (bytes.empty()) return;
    // The LF of a CR LF that the last piece ended in the middle of.
    if (std::exchange(afterCr_, false) && bytes[0] == '\n') bytes.remove_prefix(1);
    while (!bytes.empty()) {
        const auto end = lineEnd(bytes);
        if (end == std::string_view::npos) {
            sink_(bytes, false);
            open_ = true;
            return;
        }
        sink_(bytes.substr(0, end), true);
        open_ = false;
        std::size_t next = end + 1;
        if (bytes[end] == '\r') {
            if (next == bytes.size())
                afterCr_ = true;
            else if (bytes[next] == '\n')
                ++next;
        }
        bytes.remove_prefix(next);
    }
}

void LineCutter::finish() {
    if (open_) sink_({}, true);
    open_ = false;
    afterCr_ = false;
    ended_ = false;
}

void LineSplitter::take(std::string_view part, bool ends) {
    if (ends && partial_.empty()) {
        lines_.emplace_back(part);
        return;
    }
    partial_.append(part);
    if (!ends) return;
    lines_.push_back(std::move(partial_));
    partial_.clear();
}

std::vector<std::string> LineSplitter::finish() {
    cutter_.finish();
    partial_.clear();
    return std::move(lines_);
}

std::vector<std::string> splitLines(std::string_view bytes) {
    LineSplitter splitter;
    splitter.feed(bytes);
    return splitter.finish();
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

bool lineLess(std::string_view a, std::string_view b) {
    // As a comparison of the folded characters; equal bytes are skipped unfolded, which is most
    // of the comparing where lines share long prefixes.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0;; ++i) {
        while (i < n && a[i] == b[i]) ++i;
        if (i == n) return a.size() < b.size();
        const unsigned char x = folded(a[i]), y = folded(b[i]);
        if (x != y) return x < y;
    }
}

// Gathers cut lines into one text, back to back, and where each ends. In place, the text
// being cut is the buffer itself: a line only ever moves towards the start, onto bytes the
// cutter has passed.
class DelimitedLineList::Loader {
public:
    Loader() = default;
    explicit Loader(std::string&& text) : text_(std::move(text)), inPlace_(true) {}

    void feed(std::string_view bytes) { cutter_.feed(bytes); }
    void cutInPlace() {
        ends_.reserve(lineCount(text_));
        cutter_.feed(text_);
    }
    void finishInto(DelimitedLineList& list) {
        cutter_.finish();
        text_.resize(used_);
        list.take(std::move(text_), std::move(ends_));
    }

private:
    // At least as many lines as the cutter will hand on; pages of the rest are never touched.
    static std::size_t lineCount(std::string_view text) {
        // Counted in blocks of 255 in a byte: a loop the compiler turns into vector code.
        std::size_t count = 1;
        for (std::size_t at = 0; at < text.size(); at += 255) {
            unsigned char block = 0;
            const std::size_t end = std::min(text.size(), at + 255);
            for (std::size_t i = at; i < end; ++i) block += (text[i] == '\n') | (text[i] == '\r');
            count += block;
        }
        return count;
    }

    void take(std::string_view part, bool ends) {
        if (!inPlace_)
            text_.append(part);
        else if (!part.empty())
            std::memmove(text_.data() + used_, part.data(), part.size());
        used_ += part.size();
        if (ends) ends_.push_back(used_);
    }

    std::string text_;
    bool inPlace_ = false;
    std::vector<std::size_t> ends_;
    std::size_t used_ = 0;
    LineCutter cutter_{[this](std::string_view part, bool ends) { take(part, ends); }};
};

std::string_view DelimitedLineList::line(int index) const {
    checkIndex(index);
    return at(static_cast<std::size_t>(index));
}

std::string DelimitedLineList::field(int index, int number) const { return lineField(line(index), number); }

void DelimitedLineList::setField(int index, int number, std::string_view text) {
    if (index < 0 || index >= count()) return;
    Row& row = rows_[static_cast<std::size_t>(index)];
    const std::string changed = withLineField(at(static_cast<std::size_t>(index)), number, text);
    if (changed.size() <= row.size) {
        changed.copy(text_.data() + row.start, changed.size());
        const std::size_t freed = row.size - changed.size();
        row.size = changed.size();
        dropped(freed);
        return;
    }
    const std::size_t freed = row.size;
    row = {text_.size(), changed.size()};
    text_ += changed;
    dropped(freed);
}

void DelimitedLineList::appendLine(std::string_view line) {
    const Row row{text_.size(), line.size()};
    text_.append(line);
    rows_.push_back(row);
}

void DelimitedLineList::addSorted(std::string_view line) {
    if (!sorted()) {
        appendLine(line);
        return;
    }
    const Row row{text_.size(), line.size()};
    text_.append(line);
    const std::string_view added = view(row);
    const auto pos =
        std::upper_bound(rows_.begin(), rows_.end(), added,
                         [this](std::string_view a, const Row& b) { return lineLess(a, view(b)); });
    rows_.insert(pos, row);
}

void DelimitedLineList::remove(int index) {
    checkIndex(index);
    const std::size_t freed = rows_[static_cast<std::size_t>(index)].size;
    rows_.erase(rows_.begin() + index);
    dropped(freed);
}

void DelimitedLineList::clear() {
    // A list of a big import gives its memory back.
    std::string().swap(text_);
    std::vector<Row>().swap(rows_);
    unused_ = 0;
}

// Cut while reading, so a big file is never held whole beside its lines.
void DelimitedLineList::loadFromFile(const Path& path) {
    Loader loader;
    readFileInPieces(path, [&](std::string_view piece) { loader.feed(piece); });
    loader.finishInto(*this);
}

void DelimitedLineList::loadFromBytes(std::string_view bytes) {
    Loader loader;
    loader.feed(bytes);
    loader.finishInto(*this);
}

void DelimitedLineList::loadFromText(std::string&& bytes) {
    Loader loader(std::move(bytes));
    loader.cutInPlace();
    loader.finishInto(*this);
}

namespace {

// Lines back to back in one text, each known by where it ends: as the loader leaves them.
struct BackToBack {
    std::string_view text;
    const std::vector<std::size_t>& ends;
    std::size_t start(std::size_t i) const { return i == 0 ? 0 : ends[i - 1]; }
    std::size_t size(std::size_t i) const { return ends[i] - start(i); }
    std::string_view line(std::size_t i) const { return text.substr(start(i), size(i)); }
};

// A line as the sort sees it: eight of its characters from some depth on, case folded, as a
// number that orders as they do (missing characters as 0), and how many characters it has
// from that depth, 9 standing for more.
struct SortKey {
    std::uint64_t chars;
    std::uint32_t row;
    std::uint32_t left;
};

SortKey sortKey(std::string_view line, std::size_t depth, std::uint32_t row) {
    const std::string_view rest = line.substr(std::min(depth, line.size()));
    const std::size_t n = std::min<std::size_t>(rest.size(), 8);
    std::uint64_t chars = 0;
    for (std::size_t i = 0; i < 8; ++i) chars = (chars << 8) | (i < n ? folded(rest[i]) : 0u);
    return {chars, row, static_cast<std::uint32_t>(std::min<std::size_t>(rest.size(), 9))};
}

bool sameKey(const SortKey& a, const SortKey& b) { return a.chars == b.chars && a.left == b.left; }

// Digit 0 is the length, 1 … 8 the characters from the last to the first.
unsigned digit(const SortKey& k, int d) {
    return d == 0 ? k.left : static_cast<unsigned>(k.chars >> (8 * (d - 1))) & 0xFFu;
}

// Sorts `keys` by their characters, then length, keeping keys alike in the order they came.
// `spare` holds as many keys; n > 0.
void radixSort(SortKey* keys, SortKey* spare, std::size_t n) {
    std::array<std::array<std::size_t, 256>, 9> counts{};
    for (std::size_t i = 0; i < n; ++i)
        for (int d = 0; d < 9; ++d) ++counts[static_cast<std::size_t>(d)][digit(keys[i], d)];
    SortKey* from = keys;
    SortKey* to = spare;
    for (int d = 0; d < 9; ++d) {
        auto& at = counts[static_cast<std::size_t>(d)];
        if (at[digit(from[0], d)] == n) continue;  // the same digit throughout
        std::size_t sum = 0;
        for (std::size_t& c : at) sum += std::exchange(c, sum);
        for (std::size_t i = 0; i < n; ++i) to[at[digit(from[i], d)]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys) std::copy(from, from + n, keys);
}

bool keyLess(const SortKey& a, const SortKey& b) {
    if (a.chars != b.chars) return a.chars < b.chars;
    if (a.left != b.left) return a.left < b.left;
    return a.row < b.row;
}

// A big list waits on memory most of the time while it is sorted, and a second core waits
// alongside: from this many rows on, the work is shared by two threads.
constexpr std::size_t kSharedFrom = std::size_t{1} << 16;

// `work(first, end)` on the rows 0 … n-1, in two halves at once when they are many.
template <typename Work>
void inHalves(std::size_t n, const Work& work) {
    if (n < kSharedFrom)
        work(0, n);
    else
        atOnce([&] { work(0, n / 2); }, [&] { work(n / 2, n); });
}

// Puts the keys in the order of lineLess, equal lines as they came. Whole lines compared
// would be fetched from all over the text for every comparison; keys of eight characters are
// sorted as numbers, and the text is read again only for rows that are alike so far, once
// each, eight characters further on.
class KeySorter {
public:
    KeySorter(const BackToBack& lines, std::vector<SortKey>& keys)
        : lines_(lines), keys_(keys), spare_(keys.size()) {}

    void sortAll() {
        std::vector<Range> todo{{0, keys_.size(), 0}};
        // Alone until the rows have split into ranges that two threads can share.
        while (todo.size() == 1 && todo.front().end - todo.front().begin > kFewRows) sortStep(todo);
        std::vector<Range> other = halfOf(todo);
        if (other.empty())
            drain(todo);
        else
            atOnce([&] { drain(other); }, [&] { drain(todo); });
    }

private:
    struct Range {
        std::size_t begin, end, depth;
    };
    static constexpr std::size_t kFewRows = 64;  // below this a radix sort's tables cost more than it saves

    // About half of the rows' ranges taken out of `todo`, none when they are few.
    static std::vector<Range> halfOf(std::vector<Range>& todo) {
        std::size_t rows = 0;
        for (const Range& r : todo) rows += r.end - r.begin;
        std::vector<Range> half;
        if (todo.size() < 2 || rows < kSharedFrom) return half;
        std::size_t taken = 0;
        while (todo.size() > 1 && 2 * taken < rows) {
            taken += todo.back().end - todo.back().begin;
            half.push_back(todo.back());
            todo.pop_back();
        }
        return half;
    }

    void drain(std::vector<Range>& todo) {
        while (!todo.empty()) sortStep(todo);
    }

    // Sorts the last range by its keys; rows still alike go back on `todo` a key further on.
    void sortStep(std::vector<Range>& todo) {
        const Range r = todo.back();
        todo.pop_back();
        if (r.depth > 0)
            for (std::size_t k = r.begin; k < r.end; ++k) {
                // The rows lie all over the text: ask for lines a few keys ahead.
                if (k + 32 < r.end) __builtin_prefetch(&lines_.ends[keys_[k + 32].row]);
                if (k + 16 < r.end) __builtin_prefetch(lines_.line(keys_[k + 16].row).data() + r.depth);
                keys_[k] = sortKey(lines_.line(keys_[k].row), r.depth, keys_[k].row);
            }
        SortKey* first = keys_.data() + r.begin;
        const std::size_t count = r.end - r.begin;
        if (count > kFewRows)
            radixSort(first, spare_.data() + r.begin, count);
        else
            std::sort(first, first + count, keyLess);
        // Rows alike and longer go on with their next eight characters.
        for (std::size_t i = r.begin; i < r.end;) {
            std::size_t j = i + 1;
            while (j < r.end && sameKey(keys_[j], keys_[i])) ++j;
            if (keys_[i].left > 8 && j - i > 1) todo.push_back({i, j, r.depth + 8});
            i = j;
        }
    }

    const BackToBack& lines_;
    std::vector<SortKey>& keys_;
    std::vector<SortKey> spare_;
};

// Each key's row, in the order of lineLess.
std::vector<SortKey> sortedKeys(const BackToBack& lines) {
    std::vector<SortKey> keys(lines.ends.size());
    inHalves(keys.size(), [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            keys[i] = sortKey(lines.line(i), 0, static_cast<std::uint32_t>(i));
    });
    KeySorter(lines, keys).sortAll();
    return keys;
}

}  // namespace

void DelimitedLineList::take(std::string text, std::vector<std::size_t> ends) {
    clear();
    text_ = std::move(text);
    const std::size_t n = ends.size();
    const BackToBack lines{text_, ends};
    if (!sorted()) {
        rows_.resize(n);
        for (std::size_t i = 0; i < n; ++i) rows_[i] = {lines.start(i), lines.size(i)};
        return;
    }
    // Same result as adding each line at its sorted place, in one pass.
    const std::vector<SortKey> keys = sortedKeys(lines);
    rows_.resize(n);
    inHalves(n, [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) {
            if (i + 16 < end) __builtin_prefetch(&ends[keys[i + 16].row]);
            rows_[i] = {lines.start(keys[i].row), lines.size(keys[i].row)};
        }
    });
}

// Edits leave text behind; once it outweighs the lines, the lines are written afresh.
void DelimitedLineList::dropped(std::size_t bytes) {
    unused_ += bytes;
    if (unused_ < (std::size_t{1} << 16) || unused_ < text_.size() / 2) return;
    std::string text;
    text.reserve(text_.size() - unused_);
    for (Row& row : rows_) {
        const std::size_t start = text.size();
        text.append(view(row));
        row.start = start;
    }
    text_ = std::move(text);
    unused_ = 0;
}

std::string DelimitedLineList::joined() const {
    std::string out;
    out.reserve(text_.size() - unused_ + 2 * rows_.size());
    for (const Row& row : rows_) {
        out += view(row);
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> DelimitedLineList::lines() const {
    std::vector<std::string> lines;
    lines.reserve(rows_.size());
    for (const std::string_view line : *this) lines.emplace_back(line);
    return lines;
}

void DelimitedLineList::saveToFile(const Path& path) const { saveFileSafely(path, joined()); }

void DelimitedLineList::checkIndex(int index) const {
    if (index < 0 || index >= count()) fail(msg::ListIndex, std::to_string(index));
}

}  // namespace lumetra
