// The list keeps its lines in one buffer and sorts keys of their characters: the order must
// stay that of lineLess with equal lines as they came, and edits must never disturb other lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/DelimitedLineList.h"

using namespace lumetra;

namespace {

using Lines = std::vector<std::string>;

// A small generator of its own, so the lines are the same on every platform.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    std::size_t operator()(std::size_t below) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>(state_ >> 33) % below;
    }

private:
    std::uint64_t state_;
};

// Lines that share long prefixes (so keys are compared at several depths), differ in case
// only, repeat exactly, end inside a key or right at its end, hold bytes on either side of
// the letters ('@' '[' '_' '`' '{') and Windows-1252 letters that are not folded.
Lines mixedLines(std::size_t count, std::uint64_t seed) {
    static const std::string alphabet = "aAbBzZ09;.,@[_`{ \xC4\xE4\xFC";
    static const Lines prefixes = {"", "01.06.2024;", "01.06.2024;4123", "Wechselrichter;SN:", "ab"};
    Dice dice(seed);
    Lines lines;
    for (std::size_t i = 0; i < count; ++i) {
        if (!lines.empty() && dice(5) == 0) {
            std::string again = lines[dice(lines.size())];
            for (char& c : again)
                if (dice(2) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            lines.push_back(again);
            continue;
        }
        std::string line = prefixes[dice(prefixes.size())];
        const std::size_t tail = dice(20);
        for (std::size_t k = 0; k < tail; ++k) line += alphabet[dice(alphabet.size())];
        lines.push_back(line);
    }
    return lines;
}

Lines stableSorted(Lines lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return lineLess(a, b); });
    return lines;
}

}  // namespace

TEST(LineBuffer, SortedLoadOrdersAsLineLessKeepingEqualLinesInFileOrder) {
    // Few lines take the comparison path, many the keys, very many two threads; both loads,
    // file and text.
    for (const std::size_t count :
         {std::size_t{3}, std::size_t{40}, std::size_t{5000}, std::size_t{200000}}) {
        const Lines lines = mixedLines(count, count);
        const std::string bytes = joinLines(lines);
        DelimitedLineList fromBytes, fromText;
        fromBytes.loadFromBytes(bytes);
        fromText.loadFromText(std::string(bytes));
        const Lines expected = stableSorted(lines);
        EXPECT_EQ(fromBytes.lines(), expected) << count;
        EXPECT_EQ(fromText.lines(), expected) << count;
    }
}

TEST(LineBuffer, ManyRowsAlikeForLongAreSortedByTheirRest) {
    // Rows with 40 characters in common, then a case-blind tail; so many that the two threads
    // share them only once their keys part, deep in the line.
    for (const int count : {3000, 150000}) {
        Lines lines;
        Dice dice(7);
        const std::string common(40, 'x');
        for (int i = 0; i < count; ++i)
            lines.push_back(common + std::string(1, "aAbB"[dice(4)]) + std::to_string(dice(5000)));
        lines.push_back(common);
        lines.push_back(common.substr(0, 39));
        DelimitedLineList list;
        list.loadFromText(joinLines(lines));
        EXPECT_EQ(list.lines(), stableSorted(lines)) << count;
    }
}

TEST(LineBuffer, TextLoadCutsLinesAsTheFileRuleDoes) {
    const std::vector<std::string> cases = {
        "", "\r\n", "a\r\nb\rc\n\nd", "a\r\r\nb", "ohne Ende", std::string("x\0y\nz", 5), "\n\n\r"};
    for (const std::string& bytes : cases) {
        DelimitedLineList list(DelimitedLineList::Order::Unsorted);
        list.appendLine("old");
        list.loadFromText(std::string(bytes));
        EXPECT_EQ(list.lines(), splitLines(bytes)) << bytes;
    }
}

TEST(LineBuffer, EditsKeepEveryOtherLineWhateverTheBufferDoes) {
    // Against a plain vector: fields that grow and shrink, removals, and sorted inserts of
    // lines taken from the list itself, enough of them that the buffer is written afresh.
    DelimitedLineList list;
    list.loadFromBytes(joinLines(mixedLines(300, 11)));
    Lines model = list.lines();
    Dice dice(3);
    for (int step = 1; step <= 20000; ++step) {
        const std::size_t at = dice(model.size());
        const int index = static_cast<int>(at);
        const std::size_t what = model.size() < 100 ? 2 : dice(3);
        if (what == 0) {
            const int number = static_cast<int>(dice(4));
            const std::string text(dice(30), 'w');
            list.setField(index, number, text);
            model[at] = withLineField(model[at], number, text);
        } else if (what == 1) {
            list.remove(index);
            model.erase(model.begin() + index);
        } else {
            const std::string again(list.line(index));
            list.addSorted(list.line(index));
            model.insert(
                std::upper_bound(model.begin(), model.end(), again,
                                 [](const std::string& a, const std::string& b) { return lineLess(a, b); }),
                again);
        }
        if (step % 1000 == 0) {
            ASSERT_EQ(list.lines(), model) << "after " << step << " edits";
        }
    }
    EXPECT_EQ(list.joined(), joinLines(model));
}
