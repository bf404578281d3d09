// text_test.cpp -- Decimal from text (the constructor and the checked parse), to_string,
// to_fixed_string and the conversion to double.  Expected texts are written out from the
// numbers' known digits, never printed by the code under test.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "tests/support/number_text.h"

namespace {

Decimal dec(const char* literal) { return Decimal(num(literal)); }

// "+d." then the other digits padded with zeros to n digits, then "E" and the exponent.
std::string sci(const std::string& mantissa, const std::string& exponent, int n) {
    std::string m = mantissa;
    m.resize(static_cast<std::size_t>(n) + 2, '0');
    return m + "E" + exponent;
}

// The constructor reads as parse_number reads a terminated text, and gives the value the
// scanning rules give.
TEST(DecimalText, ConstructionReadsAsParseNumber) {
    const struct {
        const char* word;
        const char* value;
    } cases[] = {
        {"1.5abc", "1.5"},         {"1,5", "1"},         {"abc", "0"},     {"", "0"},
        {".", "0"},                {"-.5", "-5e-1"},     {"+.5", "5e-1"},  {"1e99999", "1e9999"},
        {"1e-99999", "1e-9999"},   {"2.5e", "2.5"},      {"1e5.5", "1e5"}, {"1.5.3", "153"},
        {"-0", "0"},               {" 1.5", "0"},        {"0.00123", "1.23e-3"},
        {"0.1000000000000000000000000000001", "1.(0*29)1e-1"},
        {"1234567890123456789012345678901234567890123456789012345678",
         "1.234567890123456789012345678901234567890123456789012345678e57"},
        {"12345678901234567890123456789012345678901234567890123456789",  // 59 digits: truncated
         "1.234567890123456789012345678901234567890123456789012345678e58"},
    };
    for (const auto& c : cases) {
        BcdNumber by_parse;
        parse_number(c.word, &by_parse);
        EXPECT_BYTES(by_parse, Decimal(std::string_view(c.word)).bcd()) << '"' << c.word << '"';
        EXPECT_BYTES(num(c.value), Decimal(std::string_view(c.word)).bcd()) << '"' << c.word << '"';
    }
}

// A view is read to its end and no further, and a NUL ends the number as in a C text.
TEST(DecimalText, AViewNeedNotBeTerminated) {
    const std::string text = "1.25e3xyz";
    EXPECT_BYTES(num("1.2"), Decimal(std::string_view(text.data(), 3)).bcd());
    EXPECT_BYTES(num("1.25e3"), Decimal(std::string_view(text.data(), 6)).bcd());
    EXPECT_BYTES(num("12"), Decimal(std::string_view("12\0" "34", 5)).bcd());
    EXPECT_BYTES(num("0"), Decimal(std::string_view()).bcd());
}

TEST(DecimalText, ParseTakesOnlyAWordThatIsOneNumber) {
    const struct {
        const char* word;
        const char* value;
    } accepted[] = {
        {"7", "7"},         {"-1.5e-3", "-1.5e-3"}, {".5", "5e-1"},     {"+.5", "5e-1"},
        {"5.", "5"},        {"1E+5", "1e5"},         {"0", "0"},        {"-0.000", "0"},
        {"1e99999", "1e9999"},                       {"007.50", "7.5"},
    };
    for (const auto& c : accepted) {
        const auto parsed = Decimal::parse(c.word);
        ASSERT_TRUE(parsed.has_value()) << '"' << c.word << '"';
        EXPECT_BYTES(num(c.value), parsed->bcd()) << '"' << c.word << '"';
    }
    for (const char* word : {"", ".", "+", "-", "1.5abc", "1,5", " 1", "1 ", "1e", "1e+", "e5",
                             "1.5.3", "--1", "+-1", "1e5.5", "0x10", "inf", "nan", "1e-",
                             "-.e1", "1..2"}) {
        EXPECT_FALSE(Decimal::parse(word).has_value()) << '"' << word << '"';
    }
    EXPECT_FALSE(Decimal::parse(std::string_view("12\0", 3)).has_value());
}

TEST(DecimalText, ToStringRoundsToTheDigitsAsked) {
    const Decimal third = dec("3.(3*57)e-1");
    EXPECT_EQ(to_string(third), "+3." + std::string(57, '3') + "E-0001");
    EXPECT_EQ(to_string(third, 5), "+3.3333E-0001");
    EXPECT_EQ(to_string(dec("6.(6*57)e-1"), 5), "+6.6667E-0001");
    EXPECT_EQ(to_string(dec("-9.995"), 3), "-1.00E+0001");   // half away from zero
    EXPECT_EQ(to_string(dec("1.25"), 2), "+1.3E+0000");
    EXPECT_EQ(to_string(dec("1.249"), 2), "+1.2E+0000");
    EXPECT_EQ(to_string(Decimal()), sci("+0.", "+0000", 58));
    EXPECT_EQ(to_string(Decimal(), 2), "+0.0E+0000");
    EXPECT_EQ(to_string(dec("MAX")), "+9." + std::string(57, '9') + "E+9999");
    EXPECT_EQ(to_string(dec("MAX"), 2), "+9.9E+9999");          // saturated: not rounded
    EXPECT_EQ(to_string(dec("1.5e-9999"), 2), "+1.5E-9999");
    EXPECT_EQ(to_string(dec("1.4"), 1), "+1.E+0000");
    EXPECT_EQ(to_string(dec("1.4"), 0), "+1.E+0000");            // taken as 1
    EXPECT_EQ(to_string(dec("1.5"), 99), sci("+1.5", "+0000", 58));  // taken as 58
    EXPECT_EQ(to_string(dec("1.5")).size(), 66u);
}

TEST(DecimalText, FixedFormHasTheDecimalsAsked) {
    EXPECT_EQ(to_fixed_string(dec("123.456"), 2), "+123.46");
    EXPECT_EQ(to_fixed_string(dec("0.00125"), 4), "+0.0013");
    EXPECT_EQ(to_fixed_string(dec("12345"), 0), "+12345");
    EXPECT_EQ(to_fixed_string(dec("9.996"), 2), "+10.00");
    EXPECT_EQ(to_fixed_string(dec("-2.5"), 3), "-2.500");
    // Too small for a decimal to show it: the canonical text.
    EXPECT_EQ(to_fixed_string(dec("0.05"), 1), sci("+5.", "-0002", 58));
    EXPECT_EQ(to_fixed_string(dec("1.5"), 59), sci("+1.5", "+0000", 58));
}

TEST(DecimalText, ExplicitConversionToDoubleIsTheNearestDouble) {
    static_assert(!std::is_convertible_v<Decimal, double>, "explicit only");
    EXPECT_EQ(static_cast<double>(dec("0.1")), 0.1);
    EXPECT_EQ(static_cast<double>(dec("-2.5")), -2.5);
    EXPECT_EQ(static_cast<double>(dec("3.(3*57)e-1")), 1.0 / 3);
    EXPECT_EQ(static_cast<double>(Decimal()), 0.0);
    EXPECT_TRUE(std::isinf(static_cast<double>(dec("1e400"))));
    EXPECT_EQ(static_cast<double>(dec("1e-400")), 0.0);
}

// The double constructor keeps its six-digit reading; text keeps every digit.
TEST(DecimalText, TextKeepsWhatADoubleLoses) {
    EXPECT_BYTES(num("3.33333e-1"), Decimal(1.0 / 3).bcd());
    EXPECT_BYTES(num("1.(0*29)1e-1"), Decimal("0.1000000000000000000000000000001").bcd());
    EXPECT_TRUE(Decimal("0.1000000000000000000000000000001") != 0.1);
}

}  // namespace
