#pragma once
// A location table from its lines and back, for tests that state a table as the file's lines.
#include <initializer_list>
#include <string>
#include <vector>

#include "data/LocationTable.h"

namespace lumetra::test {

inline LocationTable tableOf(std::initializer_list<std::string> lines) {
    LocationTable table;
    for (const auto& l : lines) table.appendLine(l);
    return table;
}

inline std::vector<std::string> linesOf(const LocationTable& table) {
    std::vector<std::string> lines;
    for (int i = 0; i < table.count(); ++i) lines.emplace_back(table.line(i));
    return lines;
}

}  // namespace lumetra::test
