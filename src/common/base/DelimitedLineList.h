#pragma once
// An ordered list of 8-bit text lines (Windows-1252) whose fields are separated by ";".
// The sorted variant keeps ascending text order (letter case ignored, equal lines
// in the order they came) for lines it loads or adds sorted; appended lines stay at the end.
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Files.h"

namespace lumetra {

// Field rules, also used on single lines.
std::string lineField(std::string_view line, int number);
std::string withLineField(std::string_view line, int number, std::string_view text);

// The one rule of lines in the list files: CR LF, lone CR and lone LF end a line; a NUL ends
// the text; a final line end adds no line. Text may come in pieces (a line, even a CR LF, may
// span them); each line is handed to the sink, in parts where it spans pieces.
class LineCutter {
public:
    // `part` continues the current line; `ends` tells that the line is complete with it.
    using Sink = std::function<void(std::string_view part, bool ends)>;
    explicit LineCutter(Sink sink) : sink_(std::move(sink)) {}
    void feed(std::string_view bytes);
    // A last line without its line end; then ready for the next text.
    void finish();

private:
    Sink sink_;
    bool open_ = false;  // part of a line handed on, its end not yet seen
    bool afterCr_ = false;
    bool ended_ = false;
};

std::vector<std::string> splitLines(std::string_view bytes);

// splitLines over text that comes in pieces.
class LineSplitter {
public:
    LineSplitter() = default;
    LineSplitter(const LineSplitter&) = delete;  // its cutter hands lines to this very object
    LineSplitter& operator=(const LineSplitter&) = delete;
    void feed(std::string_view bytes) { cutter_.feed(bytes); }
    std::vector<std::string> finish();

private:
    void take(std::string_view part, bool ends);

    std::vector<std::string> lines_;
    std::string partial_;
    LineCutter cutter_{[this](std::string_view part, bool ends) { take(part, ends); }};
};
// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

// Case-blind "less than" of the sorted lists.
bool lineLess(std::string_view a, std::string_view b);

// The lines live in one buffer, each a span of it: a list of millions of short rows costs
// its text and 16 bytes a row, where a string per line would cost about 64.
class DelimitedLineList {
    struct Row {
        std::size_t start, size;
    };

public:
    enum class Order { Sorted, Unsorted };
    explicit DelimitedLineList(Order order = Order::Sorted) : order_(order) {}

    int count() const { return static_cast<int>(rows_.size()); }
    // Index outside 0 … count-1 throws the list index error. The view lasts until the list
    // next changes.
    std::string_view line(int index) const;
    std::string field(int index, int number) const;
    // An index at or beyond count does nothing.
    void setField(int index, int number, std::string_view text);
    void appendLine(std::string_view line);
    void addSorted(std::string_view line);
    void remove(int index);
    void clear();
    // Replaces the content with the file's lines (sorted in the sorted variant).
    // Throws "Datei %s kann nicht geöffnet werden".
    void loadFromFile(const Path& path);
    void loadFromBytes(std::string_view bytes);
    // As loadFromBytes, keeping the lines in `bytes`' own buffer instead of a copy.
    void loadFromText(std::string&& bytes);
    // Safe save; throws "Datei %s kann nicht erstellt werden", the old file stays whole.
    void saveToFile(const Path& path) const;
    // Every line followed by CR LF, as saveToFile writes them.
    std::string joined() const;

    bool sorted() const { return order_ == Order::Sorted; }
    // A copy of every line, for small lists; a loop over the list itself copies nothing.
    std::vector<std::string> lines() const;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        const_iterator() = default;
        std::string_view operator*() const { return list_->at(index_); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++index_;
            return was;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        friend class DelimitedLineList;
        const_iterator(const DelimitedLineList* list, std::size_t index) : list_(list), index_(index) {}
        const DelimitedLineList* list_ = nullptr;
        std::size_t index_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, rows_.size()}; }

private:
    class Loader;
    std::string_view view(const Row& row) const {
        return std::string_view(text_).substr(row.start, row.size);
    }
    std::string_view at(std::size_t index) const { return view(rows_[index]); }
    void checkIndex(int index) const;
    void take(std::string text, std::vector<std::size_t> ends);
    void dropped(std::size_t bytes);

    Order order_;
    std::string text_;        // the lines' text, and what edits left unused
    std::vector<Row> rows_;   // each line's place in text_, in list order
    std::size_t unused_ = 0;  // bytes of text_ that no row holds
};

}  // namespace lumetra
