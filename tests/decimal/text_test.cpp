// text_test.cpp -- Decimal from text (the strict constructor, parse and scan), to_string,
// to_fixed_string and the conversion to double.  Expected texts are written out from the
// numbers' known digits, never printed by the code under test.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "decimal/quoted_word.h"
#include "tests/support/number_text.h"

namespace {

Decimal dec(const char* literal) { return Decimal(num(literal)); }

// "+d." then the other digits padded with zeros to n digits, then "E" and the exponent.
std::string sci(const std::string& mantissa, const std::string& exponent, int n) {
    std::string m = mantissa;
    m.resize(static_cast<std::size_t>(n) + 2, '0');
    return m + "E" + exponent;
}

// The strict reading shared by the constructor and parse: white space around the word is
// allowed, anything else that is not part of one number in range is rejected.  Where a word
// is accepted its value is the one parse_number gives the same characters.
TEST(DecimalText, ConstructorAndParseTakeOnlyAWholeNumberInRange) {
    enum Outcome { value, not_a_number, out_of_range };
    const struct {
        std::string_view word;
        Outcome outcome;
        const char* expected;  // the value, when accepted
    } cases[] = {
        {"7", value, "7"},                 {" 7", value, "7"},
        {"7 ", value, "7"},                {"\t\n-1.5e-3\r\v\f", value, "-1.5e-3"},
        {".5", value, "5e-1"},             {"+.5", value, "5e-1"},
        {"-.5", value, "-5e-1"},           {"5.", value, "5"},
        {"5.e2", value, "5e2"},            {"1E+5", value, "1e5"},
        {"007.50", value, "7.5"},          {"-0.000", value, "0"},
        {"0.00123", value, "1.23e-3"},
        {"0.1000000000000000000000000000001", value, "1.(0*29)1e-1"},
        {"12345678901234567890123456789012345678901234567890123456789",  // 59 digits: truncated
         value, "1.234567890123456789012345678901234567890123456789012345678e58"},
        // the ends of the range, judged by the value's exponent
        {"1e9999", value, "1e9999"},       {"-9.99e9999", value, "-9.99e9999"},
        {"1e-9999", value, "1e-9999"},     {"0.1e-9998", value, "1e-9999"},
        {"1000e9996", value, "1e9999"},    {"0e99999", value, "0"},
        {"0.000e-99999999999999999999", value, "0"},
        {"1e10000", out_of_range, ""},     {"1e-10000", out_of_range, ""},
        {"10e9999", out_of_range, ""},     {"0.01e-9998", out_of_range, ""},
        {"1e99999", out_of_range, ""},     {"-1e-99999", out_of_range, ""},
        {" 1e99999999999999999999999999 ", out_of_range, ""},
        // not wholly one number
        {"", not_a_number, ""},            {"   ", not_a_number, ""},
        {".", not_a_number, ""},           {"+", not_a_number, ""},
        {"-", not_a_number, ""},           {"1-2", not_a_number, ""},
        {"1.2.3", not_a_number, ""},       {"1..2", not_a_number, ""},
        {"1.5abc", not_a_number, ""},      {"1,5", not_a_number, ""},
        {"1 2", not_a_number, ""},         {"--1", not_a_number, ""},
        {"+-1", not_a_number, ""},         {"1e", not_a_number, ""},
        {"1e+", not_a_number, ""},         {"e5", not_a_number, ""},
        {"1e5.5", not_a_number, ""},       {"-.e1", not_a_number, ""},
        {"0x10", not_a_number, ""},        {"inf", not_a_number, ""},
        {"nan", not_a_number, ""},         {"1e99999x", not_a_number, ""},
        {std::string_view("12\0", 3), not_a_number, ""},
        {"\xEF\xBB\xBF" "2", not_a_number, ""},  // a byte-order mark is not white space
    };
    for (const auto& c : cases) {
        const std::string shown = quoted_word(c.word);
        const std::optional<Decimal> parsed = Decimal::parse(c.word);
        if (c.outcome == value) {
            ASSERT_TRUE(parsed.has_value()) << shown;
            EXPECT_BYTES(num(c.expected), parsed->bcd()) << shown;
            EXPECT_BYTES(num(c.expected), Decimal(c.word).bcd()) << shown;
            continue;
        }
        EXPECT_FALSE(parsed.has_value()) << shown;
        try {
            const Decimal x(c.word);
            ADD_FAILURE() << shown << " was read as " << to_string(x);
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.outcome == out_of_range ? "out of range" : "not a number"),
                      std::string::npos) << shown << ": " << e.what();
        }
    }
}

// An accepted word has the value the lenient reading gives its characters.
TEST(DecimalText, AcceptedWordsReadAsParseNumberReadsThem) {
    for (const char* word : {"-1.5e-3", "+.5", "5.", "007.50", "1e9999", "0.1e-9998", "-0",
                             "123456789012345678901234567890123456789012345678901234567891234"}) {
        BcdNumber by_parse;
        parse_number(word, &by_parse);
        EXPECT_BYTES(by_parse, Decimal(std::string_view(word)).bcd()) << word;
    }
}

TEST(DecimalText, TheMessageShowsTheWordEscaped) {
    try {
        Decimal(std::string_view("1\x1B[2J"));
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Decimal: \"1\\x1B[2J\" is not a number");
    }
    try {
        Decimal(std::string_view(" 1e10000\n"));
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Decimal: \"1e10000\" is out of range (exponents -9999 to +9999)");
    }
}

// The scanner reads one number from the start and says where it ends; the caller judges
// what follows.  A view is read to its end and no further.
TEST(DecimalText, ScanReadsOneNumberAndGivesItsEnd) {
    using Status = DecimalScan::Status;
    const struct {
        std::string_view text;
        Status status;
        std::size_t end;
        const char* expected;
    } cases[] = {
        {"1.2.3", Status::number, 3, "1.2"},
        {"2.5e", Status::number, 3, "2.5"},
        {"2.5e+x", Status::number, 3, "2.5"},
        {"1e5i", Status::number, 3, "1e5"},
        {"-1.5e-3-2i", Status::number, 7, "-1.5e-3"},
        {"+.5,", Status::number, 3, "5e-1"},
        {"0e99999 ", Status::number, 7, "0"},
        {"1e99999x", Status::out_of_range, 7, "0"},
        {"-1e-10000", Status::out_of_range, 9, "0"},
        {"abc", Status::not_a_number, 0, "0"},
        {" 1", Status::not_a_number, 0, "0"},  // nothing is skipped
        {".e5", Status::not_a_number, 0, "0"},
        {"", Status::not_a_number, 0, "0"},
        {std::string_view("1.25e3xyz", 3), Status::number, 3, "1.2"},
        {std::string_view("1.25e3xyz", 5), Status::number, 4, "1.25"},
    };
    for (const auto& c : cases) {
        const DecimalScan scan = Decimal::scan(c.text);
        EXPECT_EQ(scan.status, c.status) << quoted_word(c.text);
        EXPECT_EQ(scan.end, c.end) << quoted_word(c.text);
        EXPECT_BYTES(num(c.expected), scan.value.bcd()) << quoted_word(c.text);
    }
}

// The range is judged by the value, however long the word, in fixed memory.
TEST(DecimalText, HugeWordsAreJudgedByTheirValue) {
    const std::string zeros(20'000'000, '0');
    const std::string one_by_fraction = "0." + zeros + "1e20000001";   // 20 MB, exactly 1
    const std::string one_by_integer = "1" + zeros + "e-20000000";     // 20 MB, exactly 1
    for (const std::string* word : {&one_by_fraction, &one_by_integer}) {
        const DecimalScan scan = Decimal::scan(*word);
        EXPECT_EQ(scan.status, DecimalScan::Status::number);
        EXPECT_EQ(scan.end, word->size());
        EXPECT_BYTES(num("1"), scan.value.bcd());
    }
    const std::string big = "1" + std::string(2'000'000, '0') + "e16000000";  // 10^18000000
    EXPECT_EQ(Decimal::scan(big).status, DecimalScan::Status::out_of_range);
    EXPECT_FALSE(Decimal::parse(big).has_value());
    const std::string tiny = "0." + std::string(2'000'000, '0') + "1e-16000000";
    EXPECT_EQ(Decimal::scan(tiny).status, DecimalScan::Status::out_of_range);
    // just inside and just outside, with a long run of digits on either side of the point
    const std::string top = "9" + std::string(1'000'000, '9') + "e-990001";  // 9.99...E+9999
    EXPECT_BYTES(num("9.(9*57)e9999"), Decimal(top).bcd());
    EXPECT_FALSE(Decimal::parse(top.substr(0, top.size() - 1) + "0").has_value());  // e-990000
    // an exponent of a million digits, its value 5, and one that only grows
    EXPECT_BYTES(num("1e5"), Decimal("1e" + std::string(1'000'000, '0') + "5").bcd());
    EXPECT_FALSE(Decimal::parse("1e-" + std::string(1'000'000, '9')).has_value());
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
