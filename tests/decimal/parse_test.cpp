// parse_test.cpp -- words to numbers: parse_number, scan_number_text, packing and unpacking.
//
// Expected records come from the tests' own literal reader num(), never from the parser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "decimal/conversion.h"
#include "tests/support/number_text.h"

namespace {

const std::string kZeroText = "+0.000000000000000000000000000000000000000000000000000000000E+0000";
const std::string k58Digits = "1234567890123456789012345678901234567890123456789012345678";

BcdNumber parsed(const std::string& word) {
    BcdNumber x;
    std::memset(&x, 0xEE, sizeof x);  // a stale result must not survive
    parse_number(word.c_str(), &x);
    return x;
}

std::string scanned(const std::string& text, std::size_t length) {
    char canonical[BCD_TEXT_LENGTH + 8];
    std::memset(canonical, '#', sizeof canonical);
    scan_number_text(text.data(), length, canonical);
    EXPECT_EQ(canonical[BCD_TEXT_LENGTH], '\0');
    for (std::size_t k = BCD_TEXT_LENGTH + 1; k < sizeof canonical; ++k)
        EXPECT_EQ(canonical[k], '#') << "written past the canonical text at " << k;
    return std::string(canonical);
}

struct WordCase {
    std::string word;
    std::string expected;  // literal for num()
};

// Words as the parser sees them: cut to the leading run of "+-.0123456789eE".
const WordCase kWords[] = {
    // No nonzero digit: zero with a plus sign, whatever the word says.
    {"0", "0"}, {"-0", "0"}, {"0.000", "0"}, {"-0.000e5", "0"}, {"abc", "0"}, {".", "0"},
    {"", "0"}, {"-", "0"}, {"e5", "0"}, {"-e-5", "0"}, {"+-.eE", "0"},
    // The worked examples.
    {"123.45", "1.2345e2"}, {"0.00123", "1.23e-3"}, {".5", "5e-1"}, {"+.5", "5e-1"},
    {"-.5", "-5e-1"}, {"1e5", "1e5"}, {"1E+5", "1e5"}, {"100", "1e2"}, {"10.5", "1.05e1"},
    {"1.5.3", "153"},
    // Cut at the first character outside the accepted set.
    {"1.5abc", "1.5"}, {"1,5", "1"}, {"1x2", "1"}, {"12 34", "12"}, {"7\n8", "7"},
    // Exponent texts: an empty one is 0; digits are read up to the first non-digit.
    {"2.5e", "2.5"}, {"1e5.5", "1e5"}, {"1e+05", "1e5"}, {"1e-3", "1e-3"}, {"1e--3", "1"},
    {"1e+-3", "1"}, {"1e5-3", "1e5"}, {"1.5e3.2", "1.5e3"}, {"1e3e4", "1e3"}, {"25e-1", "2.5"},
    {"0.0025E3", "2.5"}, {"1.e2", "1e2"},
    // '-' anywhere before the letter makes the number negative; '+' is ignored.  A sign takes
    // no place among the digits: 5- is -5, 1+2 is 12.
    {"5-", "-5"}, {"1-2", "-12"}, {"--1", "-1"}, {"+-+1", "-1"}, {"+1", "1"}, {"1+2", "12"},
    {"1.5-", "-1.5"}, {"-1e-5", "-1e-5"},
    // Leading zeros are skipped, later zeros are digits; the last point wins.
    {"00012", "12"}, {"000.00012", "1.2e-4"}, {"1.000", "1"}, {"0.1.2", "1.2"}, {"..5", "5e-1"},
    {"5..", "50"}, {"12.34.", "1.234e4"},
    // Exponents out of range are clamped; the mantissa digits stay as scanned.
    {"1e99999", "1e9999"}, {"1e-99999", "1e-9999"}, {"9.99e99999", "9.99e9999"},
    {"123e9998", "1.23e9999"}, {"0.001e-9998", "1e-9999"}, {"1e9999", "1e9999"},
    {"1e-9999", "1e-9999"}, {"10e9999", "1e9999"},
    // 58 significant digits are kept exactly; a 59th is dropped, not rounded.
    {k58Digits, "1.234567890123456789012345678901234567890123456789012345678e57"},
    {"-0.000" + k58Digits, "-1.234567890123456789012345678901234567890123456789012345678e-4"},
    {k58Digits + "9", "1.234567890123456789012345678901234567890123456789012345678e58"},
    {std::string(59, '9'), "9.(9*57)e58"},
    {std::string(58, '9') + ".9e-58", "9.(9*57)e-1"},
};

TEST(ParseNumber, WordsGiveTheirValues) {
    for (const auto& c : kWords) {
        SCOPED_TRACE("word '" + c.word + "'");
        EXPECT_BYTES(num(c.expected), parsed(c.word));
    }
}

// The whole word counts for the magnitude, however long it is; digits beyond the 58th are
// truncated.  Exponent texts of any length are read with saturation, then clamped.
TEST(ParseNumber, LongWordsAreScannedWhole) {
    const std::string zeros100(100, '0');
    const std::string repeated = k58Digits + k58Digits + k58Digits;  // 174 digits
    const WordCase cases[] = {
        {"1" + zeros100, "1e100"},
        {"-1" + zeros100 + ".5", "-1e100"},
        {"0." + zeros100 + "1", "1e-101"},
        {"1" + zeros100 + "e-100", "1"},
        {"1" + zeros100 + "abc5", "1e100"},
        {repeated, "1.234567890123456789012345678901234567890123456789012345678e173"},
        {repeated + "." + repeated, "1.234567890123456789012345678901234567890123456789012345678e173"},
        {"1" + std::string(20000, '0') + "e-19999", "10"},
        {"1" + std::string(20000, '0') + "e-99999999999999999999", "1e-9999"},
        {"0." + std::string(20000, '0') + "1e99999999999999999999", "1e9999"},
        {"1e000000000000000005", "1e5"},
        {"1e99999999999999999999", "1e9999"},
        {"1e-99999999999999999999", "1e-9999"},
        {"1e" + std::string(200, '0') + "7", "1e7"},
        {"1e-" + std::string(200, '0') + "7", "1e-7"},
        {"1e" + std::string(200, '9'), "1e9999"},
        {"5e" + std::string(200, '0') + "e7", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("word of " + std::to_string(c.word.size()) + " characters: " + c.word.substr(0, 40));
        EXPECT_BYTES(num(c.expected), parsed(c.word));
    }
}

// The canonical text itself: its sign, the zero text's plus sign, the "%+05d" exponent field.
TEST(ScanNumberText, WritesTheCanonicalText) {
    EXPECT_EQ(kZeroText, scanned("-0", 2));
    EXPECT_EQ(kZeroText, scanned("", 0));
    EXPECT_EQ("-1.250000000000000000000000000000000000000000000000000000000E-0002",
              scanned("-12.5e-3", 8));
    EXPECT_EQ("+1.234567890123456789012345678901234567890123456789012345678E+0059",
              scanned(k58Digits + "99", 60));
    EXPECT_EQ("+9.000000000000000000000000000000000000000000000000000000000E+9999",
              scanned("9e123456", 8));
}

// scan_number_text reads exactly length characters and, unlike parse_number, skips characters
// outside the number set instead of stopping at them.  A skipped character takes no place
// among the digits: 1x2 is 12.
TEST(ScanNumberText, ReadsExactlyTheGivenLength) {
    char canonical[BCD_TEXT_LENGTH + 1];
    const struct {
        std::string text;
        std::size_t length;
        std::string expected;
    } cases[] = {
        {"123456", 3, "123"},    {"1x2", 3, "12"},    {"x-1", 3, "-1"},
        {"2,5", 3, "25"},        {"1x.2", 4, "1.2"},   {"x.5", 3, "5e-1"},
        {"1e5", 2, "1"},         {"1e 5", 4, "1e5"},
        {"1e\t-5x", 6, "1e-5"},  {"1e5", 0, "0"},        {"-5", 1, "0"},
        {std::string("1\0002", 3), 3, "12"},
        {std::string("1e5\0007", 5), 5, "1e5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text '" + c.text + "' length " + std::to_string(c.length));
        scan_number_text(c.text.data(), c.length, canonical);
        BcdNumber x;
        pack_number_text(canonical, &x);
        EXPECT_BYTES(num(c.expected), x);
    }
}

TEST(PackNumberText, TakesTheLowBitsOfEachCharacterAndOnlyTheSigns) {
    // Positions 2 and 60 are not read; every digit is its character's low four bits.
    const std::string digits57 = "87654321098765432109876543210987654321098765432109876543" "2";
    ASSERT_EQ(digits57.size(), 57u);
    std::string text = "-9x" + digits57 + "Q-1234";
    BcdNumber x;
    pack_number_text(text.c_str(), &x);
    EXPECT_BYTES(num("-9." + digits57 + "e-1234"), x);
}

TEST(UnpackNumberText, ShowsDigitsAndSignsButNoOtherFlag) {
    const struct {
        std::string literal;
        std::string text;
    } cases[] = {
        {"0", kZeroText},
        {"MAX", "+9.999999999999999999999999999999999999999999999999999999999E+9999"},
        {"-MAX", "-9.999999999999999999999999999999999999999999999999999999999E+9999"},
        {"0@02", kZeroText},
        {"-1.5e-3@02", "-1.500000000000000000000000000000000000000000000000000000000E-0003"},
        {"1.(0*56)1", "+1.000000000000000000000000000000000000000000000000000000001E+0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        char canonical[BCD_TEXT_LENGTH + 1];
        BcdNumber x = num(c.literal);
        unpack_number_text(&x, canonical);
        EXPECT_EQ(c.text, canonical);
    }
}

}  // namespace
