// result_text_test.cpp -- the shortest text of a result, and that it reads back exactly.
//
// Each row is an expression and the text the calculator prints for it by default.  The text
// (without its " (overflow)" mark) read back with the strict reader must give the value's
// record byte for byte, flags aside from the two signs: a zero of either sign reads back as
// the zero record, and a saturated value as its digits without the overflow marker.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bcdcalc/parser.h"
#include "bcdcalc/result_text.h"
#include "decimal/decimal.h"
#include "tests/bcdcalc/calculator_run.h"

namespace {

struct Row {
    std::string expression;
    std::string text;
};

const std::string k58Nines = "9." + std::string(57, '9');

// The record that reading the value's text must give.
BcdNumber read_back_record(const BcdNumber& x) {
    BcdNumber r = x;
    r.flags &= BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN;
    if (r.mantissa[0] == 0) std::memset(&r, 0, sizeof r);
    return r;
}

// The text format_result gives value, and a failure when it does not read back to it.
std::string shown_and_read_back(const BcdNumber& value, bool overflowed, const std::string& what,
                                int digits = BCD_DIGITS) {
    bcdcalc::OutputFormat format;
    format.digits = digits;
    const std::string shown = bcdcalc::format_result(value, format, overflowed);
    std::string number = shown;
    if (const std::size_t mark = number.find(" (overflow)"); mark != std::string::npos) number.resize(mark);
    const DecimalScan scan = Decimal::scan(number);
    EXPECT_EQ(scan.status, DecimalScan::Status::number) << what << ": " << shown;
    EXPECT_EQ(scan.end, number.size()) << what << ": " << shown;
    if (digits == BCD_DIGITS) {
        const BcdNumber expected = read_back_record(value);
        EXPECT_EQ(std::memcmp(&scan.value.bcd(), &expected, sizeof expected), 0)
            << what << ": " << shown << " reads back as " << to_string(scan.value);
    }
    return shown;
}

TEST(BcdcalcResultText, ShortestTextReadsBackExactly) {
    const Row rows[] = {
        {"2", "2"},
        {"1+1", "2"},
        {"0.1", "0.1"},
        {"1/4", "0.25"},
        {"0.1+0.2", "0.3"},
        {"-1.5", "-1.5"},
        {"100", "100"},
        {"10 - 0.5", "9.5"},
        {"1/3", "0." + std::string(58, '3')},
        {"-2/3", "-0." + std::string(58, '6')},
        {"sqrt(2)", "1.414213562373095048801688724209698078569671875376948073176"},
        {"2^64", "18446744073709551616"},
        // the ends of plain notation: exponents -6 to 20
        {"1e20", "100000000000000000000"},
        {"123456789012345678901.5", "123456789012345678901.5"},
        {"1e21", "1e21"},
        {"-1.5e21", "-1.5e21"},
        {"0.000001", "0.000001"},
        {"-0.0000012345", "-0.0000012345"},
        {"1e-7", "1e-7"},
        {"1.5e-30", "1.5e-30"},
        {"2^100", "1.267650600228229401496703205376e30"},
        // integers of 58 digits and beyond the mantissa
        {"1e57", "1e57"},
        {"1e58", "1e58"},
        {"10^57 + 1", "1." + std::string(56, '0') + "1e57"},
        {"10^58 + 1", "1e58"},  // the 1 lies past the 58th digit
        {"1 - 1e-58", "1"},     // the smaller operand is left out
        {"1 - 1e-57", "0." + std::string(57, '9')},
        // the ends of the range, and the overflow mark
        {"1e9999", "1e9999"},
        {"-1e-9999", "-1e-9999"},
        {k58Nines + "e9999", k58Nines + "e9999"},
        {"1e9999*10", k58Nines + "e9999 (overflow)"},
        {"-(1e9999*10)", "-" + k58Nines + "e9999 (overflow)"},
        {"(1e9999*10)/10", k58Nines + "e9998 (overflow)"},
        {"1e-9999/10", "0"},
        // zero, of every origin
        {"0", "0"},
        {"5-5", "0"},
        {"-0", "0"},
        {"0e99999", "0"},
        {"0*(1e9999*10)", "0 (overflow)"},
    };
    for (const Row& row : rows) {
        bcdcalc::Session session;
        const bcdcalc::LineResult result = bcdcalc::evaluate_line(row.expression, session);
        ASSERT_TRUE(result.ok) << row.expression << ": " << result.message;
        EXPECT_EQ(shown_and_read_back(result.value, result.overflowed, row.expression), row.text)
            << row.expression;
        EXPECT_EQ(result_of(row.expression), row.text) << row.expression;  // the program prints it
    }
}

// Records the parser never makes: a zero carrying the sign bit, or with leftover exponent bytes.
TEST(BcdcalcResultText, EveryZeroRecordPrintsAsZero) {
    BcdNumber negative_zero{};
    negative_zero.flags = BCD_FLAG_SIGN;
    BcdNumber zero_with_exponent{};
    zero_with_exponent.flags = BCD_FLAG_SIGN | BCD_FLAG_EXPONENT_SIGN;
    zero_with_exponent.exponent[1] = 0x12;
    EXPECT_EQ(shown_and_read_back(negative_zero, false, "-0"), "0");
    EXPECT_EQ(shown_and_read_back(zero_with_exponent, false, "-0e-12"), "0");
}

// --digits N rounds half up to N digits, then drops the trailing zeros.
TEST(BcdcalcResultText, DigitsRoundFirst) {
    const struct {
        const char* expression;
        const char* digits;
        std::string text;
    } rows[] = {
        {"pi", "5", "3.1416"},
        {"2/3", "10", "0.6666666667"},
        {"9.95", "2", "10"},
        {"-1.25", "2", "-1.3"},
        {"123456", "3", "123000"},
        {"0", "3", "0"},
        {"1/8", "58", "0.125"},
        {"9.96e9999", "2", "9.9e9999"},  // rounds at the top of the range, without the mark
        {"1e9999*10", "5", "9.9999e9999 (overflow)"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(result_of(row.expression, {"--digits", row.digits}), row.text)
            << row.expression << " with " << row.digits << " digits";
}

}  // namespace
