// format_test.cpp -- scientific and fixed-point texts, and the display-digits setting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "decimal/conversion.h"
#include "tests/support/number_text.h"

namespace {

// "+1.3" and "+0000" at n digits: the mantissa padded with zeros to n digits, then the exponent.
std::string sci(std::string mantissa, const std::string& exponent, int n) {
    // Sign and point take two characters besides the n digits. A longer mantissa is cut instead of
    // padded, which the -MAX case at 56 digits relies on.
    mantissa.resize(static_cast<std::size_t>(n) + 2, '0');
    return mantissa + "E" + exponent;
}

// Runs f into an 80-character buffer and checks that nothing was written past the text.
template <class F>
std::string into_buffer(F f) {
    // The 8 extra characters catch a small overrun inside this array, where the loop below can see
    // it.
    char text[BCD_OUTPUT_BUFFER + 8];
    // None of the expected texts contains '#', so any other character after the terminator must
    // have been written by f.
    std::memset(text, '#', sizeof text);
    f(text);
    std::size_t length = std::strlen(text);
    EXPECT_LT(length, static_cast<std::size_t>(BCD_OUTPUT_BUFFER));
    // Starts after the terminating zero, which belongs to the text.
    for (std::size_t k = length + 1; k < sizeof text; ++k)
        EXPECT_EQ(text[k], '#') << "written past the text at " << k;
    return std::string(text);
}

std::string scientific(const char* literal, int n) {
    BcdNumber x = num(literal);
    return into_buffer([&](char* t) { format_scientific(&x, n, t); });
}

// Takes no digit count: the result depends on the last value accepted by set_display_digits.
std::string display(const char* literal) {
    BcdNumber x = num(literal);
    return into_buffer([&](char* t) { format_display(&x, t); });
}

std::string fixed(const char* literal, int a) {
    BcdNumber x = num(literal);
    return into_buffer([&](char* t) { format_fixed(&x, a, t); });
}

// Gives the expected text for the fallback cases of format_fixed; the extra character holds the
// terminating zero.
std::string canonical_of(const char* literal) {
    char text[BCD_TEXT_LENGTH + 1];
    BcdNumber x = num(literal);
    unpack_number_text(&x, text);
    return text;
}

// Has 58 digits ending in 678, so each count near the limit shows its own rounding: at 56 digits
// 78 is dropped and the 6 becomes 7, at 57 the 8 is dropped and the 7 becomes 8, and at 58 nothing
// changes.
const char* const k58 = "1.234567890123456789012345678901234567890123456789012345678";

// A half moves away from zero for both signs. When a carry runs out of the front, the exponent
// grows by one: 9.95 at 2 digits becomes 1.0E+0001. At exponent 9999 there is no room for that, so
// 9.96e9999 stays at 9.9.
TEST(FormatScientific, RoundsHalfUpToTheDigitCount) {
    const struct {
        const char* literal;
        int n;
        std::string text;
    } cases[] = {
        {"1.25", 2, sci("+1.3", "+0000", 2)},
        {"1.249", 2, sci("+1.2", "+0000", 2)},
        {"-1.25", 2, sci("-1.3", "+0000", 2)},
        {"1.05e-3", 2, sci("+1.1", "-0003", 2)},
        {"9.95", 2, sci("+1.0", "+0001", 2)},
        {"-9.95e-1", 2, sci("-1.0", "+0000", 2)},  // the carry brings the exponent to 0000
        {"99.5", 2, sci("+1.0", "+0002", 2)},
        {k58, 2, sci("+1.2", "+0000", 2)},
        {k58, 56, "+1.2345678901234567890123456789012345678901234567890123457E+0000"},
        {k58, 57, "+1.23456789012345678901234567890123456789012345678901234568E+0000"},
        {k58, 58, "+1.234567890123456789012345678901234567890123456789012345678E+0000"},
        {"9.(9*57)", 56, sci("+1.", "+0001", 56)},  // 58 nines: the carry reaches the front
        {"9.(9*57)", 58, "+9.999999999999999999999999999999999999999999999999999999999E+0000"},
        {"-9.(9*57)e-5", 56, sci("-1.", "-0004", 56)},
        {"9.96e9999", 2, sci("+9.9", "+9999", 2)},  // the rounding saturates
        {"0", 58, "+0.000000000000000000000000000000000000000000000000000000000E+0000"},
        {"0", 56, sci("+0.", "+0000", 56)},
        {"0", 2, "+0.0E+0000"},
        // The overflow marker: printed unrounded, as its digits.
        {"MAX", 2, "+9.9E+9999"},
        {"MAX", 58, "+9.999999999999999999999999999999999999999999999999999999999E+9999"},
        {"-MAX", 56, sci("-9.999999999999999999999999999999999999999999999999999999999", "+9999", 56)},
        {"MAX", 60, "+9.999999999999999999999999999999999999999999999999999999999E+9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.literal) + " at " + std::to_string(c.n) + " digits");
        EXPECT_EQ(c.text, scientific(c.literal, c.n));
        // Besides the digits there are 8 characters: sign, point, E, exponent sign and four
        // exponent digits. Counts above 58 print 58 digits.
        EXPECT_EQ(c.text.size(), static_cast<std::size_t>(c.n > 58 ? 58 : c.n) + 8);
    }
}

TEST(FormatScientific, LeavesTheNumberUnchanged) {
    BcdNumber x = num("9.(9*57)");
    char text[BCD_OUTPUT_BUFFER];
    // Rounding 58 nines to two digits changes every digit, so work done in place on x would be
    // visible afterwards.
    format_scientific(&x, 2, text);
    EXPECT_BYTES(num("9.(9*57)"), x);
}

class DisplayDigits : public ::testing::Test {
protected:
    // The setting outlasts the test that changes it; without this reset the next test would not
    // start at 58 digits.
    void TearDown() override { set_display_digits(58); }
};

TEST_F(DisplayDigits, StartAt58AndTakeOnly2To58) {
    // Must come before the first set_display_digits call, as it checks the starting value.
    EXPECT_EQ(display("1.5"), sci("+1.5", "+0000", 58));
    const struct {
        int k;
        std::size_t length;  // of the display text after set_display_digits(k)
    } steps[] = {
        {56, 64}, {1, 64}, {59, 64}, {0, 64}, {-3, 64}, {1000, 64},
        {2, 10}, {1, 10}, {58, 66}, {59, 66}, {57, 65},
    };
    // The order of the steps matters: a refused value leaves the previous one in force, so 1 gives
    // length 64 after 56 but length 10 after 2.
    for (const auto& s : steps) {
        SCOPED_TRACE("set_display_digits(" + std::to_string(s.k) + ")");
        set_display_digits(s.k);
        EXPECT_EQ(s.length, display("1.5").size());
    }
}

TEST_F(DisplayDigits, RoundTheDisplayText) {
    set_display_digits(56);
    EXPECT_EQ(sci("+1.", "+0001", 56), display("9.(9*57)"));
    EXPECT_EQ(sci("+0.", "+0000", 56), display("0"));
    set_display_digits(2);
    EXPECT_EQ("-1.3E-0007", display("-1.25e-7"));
}

// With exponent e and a decimals, e + a + 1 significant digits are kept: 123.456 with 2 decimals
// has e = 2 and keeps five, 12346. A carry may add a digit in front, as when 99.5 becomes 100.
TEST(FormatFixed, RoundsToTheDecimals) {
    const struct {
        const char* literal;
        int a;
        std::string text;
    } cases[] = {
        {"123.456", 2, "+123.46"},
        {"0.00125", 4, "+0.0013"},
        {"12345", 0, "+12345"},
        {"9.996", 2, "+10.00"},
        {"-123.455", 2, "-123.46"},
        {"99.5", 0, "+100"},
        {"999.96", 1, "+1000.0"},
        {"0.996", 2, "+1.00"},
        {"-0.0996", 3, "-0.100"},
        {"2.5", 1, "+2.5"},
        {"0", 2, "+0.00"},
        {"1.5e-57", 58, "+0.0000000000000000000000000000000000000000000000000000000015"},
        {k58, 57, "+1.234567890123456789012345678901234567890123456789012345678"},
        {k58, 58, "+1.2345678901234567890123456789012345678901234567890123456780"},
        // At e = 58 - a the 59th significant digit is asked for: a zero.
        {"1.234567890123456789012345678901234567890123456789012345678e58", 0,
         "+12345678901234567890123456789012345678901234567890123456780"},
        {"-1.5e57", 1, "-1500000000000000000000000000000000000000000000000000000000.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.literal) + " with " + std::to_string(c.a) + " decimals");
        EXPECT_EQ(c.text, fixed(c.literal, c.a));
    }
}

TEST(FormatFixed, FallsBackToTheCanonicalText) {
    const struct {
        const char* literal;
        int a;
    } cases[] = {
        {"0.05", 2},      // e = -2 = -a
        {"0.0999", 2},    // e = -2, although rounding would carry
        {"1.5", 0},       // e = 0 = -a
        {"-2.5", 0},
        {"0", 0},
        {"1e57", 2},      // e = 57 > 58 - a
        {"1e59", 0},
        {"1e-58", 58},
        {"MAX", 2},
        {"-MAX@02", 2},
        {"123.456", -1},  // decimals outside 0..58
        {"1e-60", 59},
        {"1e-900", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.literal) + " with " + std::to_string(c.a) + " decimals");
        // Both sides come from the same literal, so this checks that the two texts agree, not what
        // the canonical text looks like.
        EXPECT_EQ(canonical_of(c.literal), fixed(c.literal, c.a));
    }
}

}  // namespace
