/*
 * Tests the German-format conversions: numbers with a decimal comma, integers including
 * hexadecimal, and dates with short years. It also covers calendar helpers, explicit
 * floating-point faults and Windows-1252 round trips. Decimal rounding is checked against
 * std::to_chars over fixed and random values. Each rejected input must give the exact message the
 * program shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "base/German.h"
#include "support/ErrorText.h"
#include "support/GermanNumericLocale.h"

using namespace lumetra;

using test::errorOf;

TEST(German, FloatAcceptedForms) {
    struct Case {
        const char* text;
        double value;
    };
    // Accepted forms include surrounding spaces, a sign, an exponent, and a comma with digits on
    // only one side.
    const Case cases[] = {
        {"12,5", 12.5}, {"0", 0},    {"  -3,25", -3.25}, {"+7", 7},  {"1,5E3", 1500},
        {"2e-2", 0.02}, {",5", 0.5}, {"5,", 5},          {" 4 ", 4}, {"0,4675", 0.4675},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(strToFloat(c.text), c.value) << c.text;
}

TEST(German, FloatRejectedFormsGiveTheRuntimeMessage) {
    // Rejected forms include a point as decimal mark, trailing text, a lone sign or comma, an
    // exponent without digits, inf, hexadecimal and an overflowing exponent.
    for (const char* text :
         {"", " ", "1.5", "12,5 kWh", "abc", "1,2,3", "-", "1E", "inf", "0x10", ",", "1e999"}) {
        EXPECT_EQ(errorOf([&] { strToFloat(text); }),
                  std::string("'") + text + "' ist kein gültiger Gleitkommawert")
            << text;
    }
}

TEST(German, IntegerAcceptedAndRejected) {
    struct Case {
        const char* text;
        int value;
    };
    // '$' marks hexadecimal, so "$1F" is 31; the int maximum passes and one more is refused.
    const Case good[] = {{"950", 950}, {"  -12", -12}, {"+3", 3},
                         {"$1F", 31},  {"007", 7},     {"2147483647", 2147483647}};
    for (const auto& c : good) EXPECT_EQ(strToInt(c.text), c.value) << c.text;
    // Unlike floats, integers refuse a trailing space.
    for (const char* text : {"", "12 ", "1,5", "x", "2147483648", "$", "$G"}) {
        EXPECT_EQ(errorOf([&] { strToInt(text); }),
                  std::string("'") + text + "' ist kein gültiger Integerwert")
            << text;
    }
}

TEST(German, DateAcceptedForms) {
    // today supplies the year for "15.04" and the window for two-digit years: 76 gives 1976 and 75
    // gives 2075.
    const Date today{2026, 12, 10};
    struct Case {
        const char* text;
        Date date;
    };
    const Case cases[] = {
        {"15.04.2008", {2008, 4, 15}}, {"15.4.08", {2008, 4, 15}},     {"1.5.2008", {2008, 5, 1}},
        {"29.02.2000", {2000, 2, 29}}, {"15.04", {2026, 4, 15}},       {"01.01.76", {1976, 1, 1}},
        {"01.01.75", {2075, 1, 1}},    {"31.12.1900", {1900, 12, 31}},
    };
    for (const auto& c : cases) EXPECT_EQ(strToDate(c.text, today), c.date) << c.text;
}

TEST(German, DateRejectedForms) {
    const Date today{2026, 12, 10};
    for (const char* text : {"", "31.04.2008", "29.02.2100", "2008-04-15", "15/04/2008", "15.04.2008x",
                             "123.04.2008", "15..2008", "Datum", "00.01.2008", "15.13.2008"}) {
        EXPECT_EQ(errorOf([&] { strToDate(text, today); }),
                  std::string("'") + text + "' ist kein gültiges Datum")
            << text;
    }
}

TEST(German, CalendarFacts) {
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    // 2100 is divisible by 100 but not by 400, so its February has 28 days.
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2023, 4), 30);
    // Days count from Sunday as 0, matching germanShortWeekday(0).
    EXPECT_EQ(dayOfWeek({2008, 7, 15}), 2);  // a Tuesday
    EXPECT_EQ(dayOfWeek({2026, 12, 10}), 4);
    EXPECT_EQ(formatDate({2009, 3, 5}), "05.03.2009");
    EXPECT_EQ(formatDateId({2008, 4, 15}), "20080415");
    EXPECT_EQ(utf8FromCp1252(germanMonthName(3)), "März");
    EXPECT_EQ(germanShortWeekday(0), "So");
    EXPECT_EQ(errorOf([] { encodeDate(2008, 2, 30); }), "Ungültiges Argument zum Codieren des Datums");
    EXPECT_EQ(errorOf([] { encodeDate(10000, 1, 1); }), "Ungültiges Argument zum Codieren des Datums");
}

TEST(German, FloatingPointFaultsAreExplicit) {
    EXPECT_DOUBLE_EQ(checkedDivide(1, 4), 0.25);
    // Division by zero and the invalid operation 0/0 have separate messages.
    EXPECT_EQ(errorOf([] { checkedDivide(1, 0); }), "Gleitkommadivision durch Null");
    EXPECT_EQ(errorOf([] { checkedDivide(0, 0); }), "Ungültige Gleitkommaoperation");
}

TEST(Cp1252, RoundTripsEveryByte) {
    std::string all;
    // Byte 0 is left out; each of the other 255 bytes must survive the round trip.
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(fromCp1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(cp1252FromUtf8("München"), "M\xFCnchen");
    EXPECT_EQ(cp1252FromUtf8("Zählerstand €"), "Z\xE4hlerstand \x80");
    // A character with no Windows-1252 byte becomes "?".
    EXPECT_EQ(toCp1252(QString::fromUtf8("日")), "?");
}

TEST(German, FloatIgnoresTheProcessLocale) {
    // With the process in a German numeric locale, parsing must still give the same values; the
    // test is skipped where no such locale exists.
    test::GermanNumericLocale german;
    if (!german.ok()) GTEST_SKIP() << "no German locale to be had";
    const struct {
        const char* text;
        double value;
    } cases[] = {{"10,5", 10.5}, {"0,4675", 0.4675}, {"-3,25e1", -32.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(strToFloat(c.text), c.value) << c.text;
    // Underflow gives 0, while overflow is refused.
    EXPECT_EQ(strToFloat("1e-999"), 0.0);
    EXPECT_EQ(errorOf([] { strToFloat("1e999"); }), "'1e999' ist kein gültiger Gleitkommawert");
}

TEST(German, DecimalsRoundAsTheExactValueDoes) {
    // The reference: to_chars writes the exact binary value rounded half to even; ties that are
    // exact in binary (0.125) and values just beside a decimal half (0.0005, 2.675) catch a
    // rounding of the scaled product instead of the value.
    const auto reference = [](double value, int decimals) {
        // 512 bytes hold 1e300 in fixed notation with ten decimals, which takes 312 characters.
        char buffer[512];
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        std::string text(buffer, end);
        // A text made only of '-', '0' and '.' is a negative value that rounds to zero, such as
        // -0.0 written as "-0.000"; the expected text drops the sign to give "0,000".
        if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    };
    std::vector<double> values = {0.0005, 0.0015, 2.5,   3.5,    -2.5,     -0.0005, -0.0,
                                  0.125,  0.375,  1.005, 2.675,  1e15,     0x1p52,  0x1p53,
                                  1e300,  1e-300, -1e9,  49.999, 41234.567};
    // A fixed seed keeps the random values the same on every run.
    std::mt19937_64 random(22);
    for (int i = 0; i < 20000; ++i) {
        const double whole = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000);
        // Integers within ±1000000 divided by 2^0 … 2^11 are exact binary fractions, so some land
        // exactly on ties.
        values.push_back(whole / static_cast<double>(1 << (i % 12)));                   // binary fractions
        // The values (whole + 0.5) / 10^k lie next to decimal halves that binary cannot hold
        // exactly.
        values.push_back((whole + 0.5) / std::pow(10.0, static_cast<double>(i % 10)));  // decimal halves
        values.push_back(std::uniform_real_distribution<double>(-1e7, 1e7)(random));
    }
    // ASSERT stops at the first mismatch among the roughly 660000 pairs of value and precision.
    for (const double value : values)
        for (int decimals = 0; decimals <= 10; ++decimals)
            ASSERT_EQ(formatDecimal(value, decimals, ','), reference(value, decimals))
                << value << " " << decimals;
}
