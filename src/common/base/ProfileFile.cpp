/*
 * Reads and edits INI-style profile files held as lists of lines. Sections and keys match when
 * sizes are equal and neither sorts before the other under lineLess. Each read scans the lines
 * from the top. A write loads the file, edits the lines in memory through setEntry and saves the
 * joined text once. A missing or unreadable file reads as empty, while load or save failures
 * during a write become the CannotWriteProfile message.
 */
#include "ProfileFile.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "DelimitedLineList.h"
#include "Errors.h"
#include "Files.h"

namespace lumetra {
namespace {

// Only spaces and tabs count as blanks.
std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && !lineLess(a, b) && !lineLess(b, a);
}

// "[name]" → name; nullopt for other lines.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the first ']' is ignored: "[ Main ]x" gives "Main". A line starting with '[' but
    // without ']' is no section header.
    return trimmed(line.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> entryOf(std::string_view line) {
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c". Lines without '='
    // are skipped.
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Entry{trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1))};
}

std::vector<std::string> loadLines(const Path& path) {
    auto bytes = readFileIfExists(path);
    return bytes ? splitLines(*bytes) : std::vector<std::string>{};
}

}  // namespace

bool ProfileFile::exists() const { return fileExists(path_); }

ProfileSnapshot::ProfileSnapshot(const Path& path) {
    try {
        lines_ = loadLines(path);
    } catch (const LumetraError&) {
        lines_.clear();  // an unreadable profile reads like a missing one
    }
}

std::string ProfileSnapshot::read(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const {
    bool inSection = false;
    for (const auto& line : lines_) {
        if (auto name = sectionName(line)) {
            // Every header resets inSection, so a section name that appears twice is searched in
            // both places, and lines before any header never match.
            inSection = sameText(*name, section);
            continue;
        }
        if (!inSection) continue;
        if (auto entry = entryOf(line); entry && sameText(entry->key, key))
            return std::string(entry->value.substr(0, ProfileFile::kMaxValueLength));
    }
    return defaultValue;
}

std::string ProfileFile::read(const std::string& section, const std::string& key,
                              const std::string& defaultValue) const {
    return snapshot().read(section, key, defaultValue);
}

namespace {

// Replaces the key's value in place, or appends it after the section's last entry.
void setEntry(std::vector<std::string>& lines, const std::string& section, const ProfileEntry& entry) {
    const std::string newLine = entry.key + "=" + entry.value;
    std::optional<std::size_t> sectionStart;
    std::size_t insertAt = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i])) {
            // Only the first section with the name is edited.
            if (sectionStart) break;  // end of our section
            if (sameText(*name, section)) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!sectionStart) continue;
        if (auto found = entryOf(lines[i]); found && sameText(found->key, entry.key)) {
            lines[i] = newLine;
            return;
        }
        // Blank lines after the section's last entry stay below the inserted line.
        if (!trimmed(lines[i]).empty()) insertAt = i + 1;  // after the section's last entry
    }
    if (!sectionStart) {
        lines.push_back("[" + section + "]");
        lines.push_back(newLine);
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
    }
}

}  // namespace

void ProfileFile::write(const std::string& section, const std::string& key, const std::string& value) const {
    write(section, {{key, value}});
}

void ProfileFile::write(const std::string& section, const std::vector<ProfileEntry>& entries) const {
    std::vector<std::string> lines;
    try {
        // An existing but unreadable file is not overwritten.
        lines = loadLines(path_);
    } catch (const LumetraError&) {
        fail(msg::CannotWriteProfile, pathText(path_));
    }
    // Entries apply in order on the same lines, so a key given twice ends with the later value.
    for (const ProfileEntry& entry : entries) setEntry(lines, section, entry);
    try {
        saveFileSafely(path_, joinLines(lines));
    } catch (const LumetraError&) {
        fail(msg::CannotWriteProfile, pathText(path_));
    }
}

}  // namespace lumetra
