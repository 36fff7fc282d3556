// German conversions never crash; accepted dates format and convert back to themselves; a
// value is written with its decimals exactly as to_chars writes it.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/Errors.h"
#include "base/German.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const lumetra::Date today{2026, 12, 10};
    // Numbers need only not crash; a LumetraError is the allowed refusal.
    try {
        (void)lumetra::strToFloat(text);
    } catch (const lumetra::LumetraError&) {
    }
    try {
        (void)lumetra::strToInt(text);
    } catch (const lumetra::LumetraError&) {
    }
    try {
        lumetra::Date d = lumetra::strToDate(text, today);
        // An accepted date must survive formatting and parsing back, and its id must have eight
        // characters.
        if (!(lumetra::strToDate(lumetra::formatDate(d), today) == d)) std::abort();
        if (lumetra::formatDateId(d).size() != 8) std::abort();
    } catch (const lumetra::LumetraError&) {
    }
    // The first eight bytes become the double and byte 8 picks 0 … 10 decimals.
    if (size >= 9) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        const int decimals = data[8] % 11;
        char buffer[512];
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        // When to_chars finds no room, "0" is expected.
        std::string expected = ec == std::errc() ? std::string(buffer, end) : "0";
        // A result of only zeros, such as "-0.00" from -0.001 with two decimals, loses its minus
        // sign before the points become commas.
        if (expected.find_first_not_of("-0.") == std::string::npos && expected.front() == '-')
            expected.erase(0, 1);
        std::replace(expected.begin(), expected.end(), '.', ',');
        if (lumetra::formatDecimal(value, decimals, ',') != expected) std::abort();
    }
    return 0;
}
