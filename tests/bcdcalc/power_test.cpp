// power_test.cpp -- x ^ y: whole exponents multiplied out, every other power through bcd_pow.
//
// The results of whole exponents are in power_cases.txt, written by tools/reference_powers.py
// from exact rationals: each line gives the lowest and the highest text the result may have
// (the same text where the result is exact, or rounded once, or saturated).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/bcdcalc/calculator_run.h"

namespace {

struct PowerCase {
    std::string expression;
    std::string lowest;
    std::string highest;
};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::vector<PowerCase> read_power_cases() {
    std::ifstream file(BCDMATH_SOURCE_DIR "/tests/bcdcalc/power_cases.txt");
    std::vector<PowerCase> cases;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto bar1 = line.find('|');
        const auto bar2 = line.find('|', bar1 + 1);
        cases.push_back({trimmed(line.substr(0, bar1)), trimmed(line.substr(bar1 + 1, bar2 - bar1 - 1)),
                         trimmed(line.substr(bar2 + 1))});
    }
    return cases;
}

// Whether text lies between lowest and highest: texts of one sign and one exponent compare
// as their digits do (the larger magnitude is the lower value for negative numbers).
bool within(const std::string& text, const std::string& lowest, const std::string& highest) {
    if (text == lowest || text == highest) return true;
    const std::size_t e = text.find('E');
    if (e == std::string::npos || text.size() != lowest.size() || text.size() != highest.size() ||
        text[0] != lowest[0] || text[0] != highest[0] || text.substr(e) != lowest.substr(e) ||
        text.substr(e) != highest.substr(e))
        return false;
    const bool negative = text[0] == '-';
    const std::string& small = negative ? highest : lowest;  // the smaller magnitude
    const std::string& large = negative ? lowest : highest;
    return small <= text && text <= large;
}

TEST(BcdcalcPower, WholeExponentsAreMultipliedOut) {
    const std::vector<PowerCase> cases = read_power_cases();
    ASSERT_FALSE(cases.empty());
    for (const PowerCase& c : cases) {
        const std::string result = record_of(c.expression);
        if (c.lowest == c.highest)
            EXPECT_EQ(result, c.lowest) << c.expression;
        else
            EXPECT_TRUE(within(result, c.lowest, c.highest))
                << c.expression << " = " << result << ", not within " << c.lowest << " .. " << c.highest;
    }
}

// The exact cases of the issue that brought the multiplying out, written out by hand.
TEST(BcdcalcPower, SmallWholePowersAreExact) {
    EXPECT_EQ(record_of("2^2"), sci("+4", 0));
    EXPECT_EQ(record_of("3^3"), sci("+27", 1));
    EXPECT_EQ(record_of("2^-2"), sci("+25", -1));
    EXPECT_EQ(record_of("(-2)^3"), sci("-8", 0));
    EXPECT_EQ(record_of("1.5^2"), sci("+225", 0));
    EXPECT_EQ(record_of("10^20"), sci("+1", 20));
    EXPECT_EQ(record_of("-2^2"), sci("-4", 0));    // -(2^2)
    EXPECT_EQ(record_of("2^3^2"), sci("+512", 2));  // 2^(3^2)
    EXPECT_EQ(record_of("2^3.0"), sci("+8", 0));   // a whole exponent written with a point
}

// Exponents that are not whole, or beyond a million, a base of zero, and powers near 1 whose
// roundings would add up: the same as pow(x, y), which is bcd_pow.
TEST(BcdcalcPower, OtherPowersAreThoseOfPow) {
    const struct {
        const char* power;
        const char* pow;
    } cases[] = {
        {"2^0.5", "pow(2, 0.5)"},
        {"3^-0.25", "pow(3, -0.25)"},
        {"1.000000001^1000001", "pow(1.000000001, 1000001)"},
        {"1.000000001^-1000001", "pow(1.000000001, -1000001)"},
        {"0^-3", "pow(0, -3)"},
        {"0^0", "pow(0, 0)"},
        {"0^7", "pow(0, 7)"},
        {"1.0000001234^1000000", "pow(1.0000001234, 1000000)"},
        {"1.2345678901234567^1000", "pow(1.2345678901234567, 1000)"},
        {"(pow10(10000))^2", "pow(pow10(10000), 2)"},
    };
    for (const auto& c : cases) {
        const std::string result = record_of(c.power);
        EXPECT_FALSE(result.empty()) << c.power;
        EXPECT_EQ(result, record_of(c.pow)) << c.power;
    }
    // and pow(x, y) itself is never multiplied out: its own last digits
    EXPECT_EQ(record_of("pow(2, 10)"), sci("+1024" + std::string(53, '0') + "4", 3));
    EXPECT_NE(record_of("pow(2, 2)"), record_of("2^2"));
}

TEST(BcdcalcPower, DomainErrorsOfPowersFail) {
    for (const char* expression : {"(-2)^2.5", "(-8)^(1/3)"}) {
        const CalcRun run = calc({"--", expression});
        EXPECT_EQ(run.status, 1) << expression;
        EXPECT_EQ(run.err, "bcdcalc: argument 1, column 5: invalid operation in operator '^'\n") << expression;
    }
}

}  // namespace
