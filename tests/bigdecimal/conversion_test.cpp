// conversion_test.cpp -- BigDecimal and the 58-digit records: exact one way, rounded with the
// context's rounding the other, saturated and underflowed as documented; bad records refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bigdecimal/bigdecimal.h"
#include "decimal/conversion.h"
#include "tests/bigdecimal/reference_arithmetic.h"

namespace {

BigDecimal big(const char* text) { return BigDecimal(std::string_view(text)); }

std::string canonical(const BcdNumber& x) {
    char text[BCD_TEXT_LENGTH + 1];
    unpack_number_text(&x, text);
    return text;
}

// A record has 58 digits, so 0.5 arrives as a 5 followed by 57 zeros. The conversion drops such
// zeros, while a number with 58 significant digits keeps them all.
TEST(BigDecimalRecords, ReadExactlyWithoutTrailingZeros) {
    EXPECT_EQ(to_string(BigDecimal(Decimal("0.5"))), "0.5");
    EXPECT_EQ(to_string(BigDecimal(Decimal("-12"))), "-12");
    EXPECT_EQ(to_string(BigDecimal(Decimal("1e-9999"))), "1E-9999");
    EXPECT_EQ(to_string(BigDecimal(Decimal())), "0");
    const char* digits = "1234567890123456789012345678901234567890123456789012345678";
    EXPECT_EQ(to_string(BigDecimal(Decimal(digits))), digits);
    EXPECT_EQ(to_string(BigDecimal(Decimal(bcd_constants.max_negative))),
              "-9.999999999999999999999999999999999999999999999999999999999E+9999");
}

TEST(BigDecimalRecords, RoundTripOfEveryShapeIsExact) {
    std::mt19937_64 random(reference::seed());
    for (int round = 0; round < 2000; ++round) {
        const std::string digits = reference::random_digits(random, 58);
        const int exponent = static_cast<int>(random() % 19999) - 9999;
        const std::string text = std::string(random() % 2 ? "-" : "") + digits[0] + "." + digits.substr(1) + "e" +
                                 std::to_string(exponent);
        const Decimal d(text);
        // Rounding to 5 digits would change nearly any 58-digit value, so equal bytes and no flags
        // show that to_bcd works to the record's 58 digits and not to the context's precision.
        BigContext ctx(5, BigRounding::floor);
        const BcdNumber back = BigDecimal(d).to_bcd(ctx);
        ASSERT_EQ(std::memcmp(&back, &d.bcd(), sizeof back), 0) << text;
        EXPECT_EQ(ctx.flags(), 0u) << text;
    }
}

// The 59-digit values end in a tie: half_even turns the odd last 1 into 2, and ceiling moves a
// negative value toward zero. 59 nines E+9941 have the leading exponent 58 + 9941 = 9999, but
// rounding carries them to 1E+10000, so they saturate. 5E-10000 is exactly half of the smallest
// record, 1E-9999: half_even gives zero and half_up gives 1E-9999. 60 nines E-10059 lie just below
// 1E-9999 and round up to it, still flagged as underflow.
TEST(BigDecimalRecords, WrittenRoundedWithTheContextsRounding) {
    const std::string ones(58, '1');
    struct Case {
        std::string value;
        BigRounding rounding;
        const char* record;
        unsigned flags;
    } cases[] = {
        {ones + "5", BigRounding::half_even, "+1.111111111111111111111111111111111111111111111111111111112E+0058", 3},
        {ones + "5", BigRounding::down, "+1.111111111111111111111111111111111111111111111111111111111E+0058", 3},
        {"-" + ones + "5", BigRounding::ceiling, "-1.111111111111111111111111111111111111111111111111111111111E+0058", 3},
        {std::string(59, '9') + "E+9941", BigRounding::half_even,
         "+9.999999999999999999999999999999999999999999999999999999999E+9999",
         BigContext::overflow | BigContext::inexact | BigContext::rounded},
        {"4E-10000", BigRounding::half_up, "+0.000000000000000000000000000000000000000000000000000000000E+0000",
         BigContext::underflow | BigContext::inexact | BigContext::rounded},
        {"5E-10000", BigRounding::half_even, "+0.000000000000000000000000000000000000000000000000000000000E+0000",
         BigContext::underflow | BigContext::inexact | BigContext::rounded},
        {"5E-10000", BigRounding::half_up, "+1.000000000000000000000000000000000000000000000000000000000E-9999",
         BigContext::underflow | BigContext::inexact | BigContext::rounded},
        {"-1E-20000", BigRounding::floor, "-1.000000000000000000000000000000000000000000000000000000000E-9999",
         BigContext::underflow | BigContext::inexact | BigContext::rounded},
        {std::string(60, '9') + "E-10059", BigRounding::half_even,
         "+1.000000000000000000000000000000000000000000000000000000000E-9999",
         BigContext::underflow | BigContext::inexact | BigContext::rounded},
    };
    for (const Case& c : cases) {
        BigContext ctx(10, c.rounding);
        const BcdNumber record = BigDecimal(c.value).to_bcd(ctx);
        EXPECT_EQ(canonical(record), c.record) << c.value;
        EXPECT_EQ(ctx.flags(), c.flags) << c.value;
        EXPECT_TRUE(bcd_is_valid(&record));
    }
    BigContext ctx;
    // One past the top exponent 9999. The bytes are compared, so the record must match
    // max_positive in full and not just in its text.
    const BcdNumber saturated = big("1E+10000").to_bcd(ctx);
    EXPECT_EQ(std::memcmp(&saturated, &bcd_constants.max_positive, sizeof saturated), 0) << "+MAX, marker set";
    EXPECT_TRUE(BigDecimal(2).to_decimal(ctx) == Decimal(2.0));
}

// The record of 1/0 holds the largest value and an error flag. from_bcd still reads the value, and
// passes the error on by raising invalid_operation and overflow in the context.
TEST(BigDecimalRecords, FlaggedRecordsRaiseAndInvalidOnesAreRefused) {
    BcdNumber quotient;
    bcd_div(&bcd_constants.one, &bcd_constants.zero, &quotient);  // +MAX with the error flag
    BigContext ctx;
    const BigDecimal x = BigDecimal::from_bcd(quotient, ctx);
    EXPECT_EQ(to_string(x), "9.999999999999999999999999999999999999999999999999999999999E+9999");
    EXPECT_TRUE(ctx.test(BigContext::invalid_operation));
    EXPECT_TRUE(ctx.test(BigContext::overflow));
    BcdNumber bad = bcd_constants.one;
    // The half-bytes A and B are not decimal digits. Such a record has no value, so from_bcd
    // throws instead of raising a flag.
    bad.mantissa[3] = 0xAB;
    EXPECT_THROW(BigDecimal::from_bcd(bad, ctx), std::invalid_argument);
}

}  // namespace

namespace {

// The exact decimal value of a double (glibc prints every digit of it).
BigDecimal exact_double(double value) {
    // Sign, point, 1071 digits and exponent take at most 1078 characters. No double has more than
    // 767 significant digits, so the text is its exact value.
    char text[1100];
    std::snprintf(text, sizeof text, "%.1070e", value);
    return BigDecimal(std::string_view(text));
}

}  // namespace

TEST(BigDecimalLeadingDigits, WithinTheirDocumentedBoundOfTheValue) {
    std::mt19937_64 random(reference::seed());
    // 4000 digits are far more than the steps below need: 2^-51 ends after 51 decimals and the
    // words have at most 80 digits. The check therefore adds no rounding error of its own.
    BigContext exact(4000);
    const BigDecimal tolerance = divide(BigDecimal(1), pow(BigDecimal(2), 51, exact), exact);
    std::vector<std::string> words = {"1", "-1", "9.999999999999999999999999999999999999999999", "1E+999999999",
                                      "-7.5E-999999999", "12345678901234567890123456789012345678901234567890",
                                      "99999999999999999999", "10000000000000000000", "0.0001000000000000000000001"};
    for (int round = 0; round < 300; ++round) {
        const std::string digits = reference::random_digits(random, 1 + random() % 80);
        words.push_back((random() % 2 ? "-" : "") + digits + "E" + std::to_string(int(random() % 2001) - 1000));
    }
    for (const std::string& word : words) {
        SCOPED_TRACE(word);
        const BigDecimal x(word);
        std::int64_t exponent = 0;
        const double m = frexp10(x, exponent);
        EXPECT_EQ(exponent, x.adjusted_exponent());
        EXPECT_GE(std::fabs(m), 1.0);
        // 10 itself is allowed: 9.999... with a long run of nines can round up to 10.0 as a
        // double, while the exponent stays 0.
        EXPECT_LE(std::fabs(m), 10.0);
        EXPECT_EQ(m < 0, x.is_negative());
        // |m - x / 10^e| <= 2^-51 |x / 10^e|
        const BigDecimal scaled = scaleb(x, -exponent, exact);
        // Multiplying the bound by |scaled| tests the relative error without a division, whose
        // digits might not end.
        const BigDecimal error = copy_abs(subtract(exact_double(m), scaled, exact));
        EXPECT_LE(compare(error, multiply(tolerance, copy_abs(scaled), exact)), 0) << to_string(error);
    }
    // Zero has no leading digit, so frexp10 gives 0 and stores the exponent 0, not -20. The preset
    // 7 shows that it was stored.
    std::int64_t exponent = 7;
    EXPECT_EQ(frexp10(BigDecimal("0E-20"), exponent), 0.0);
    EXPECT_EQ(exponent, 0);
}

TEST(BigDecimalScale, MovesOnlyTheExponentAndRoundsLikeEveryResult) {
    BigContext ctx(5);
    EXPECT_EQ(to_string(scaleb(BigDecimal("1.2345"), 3, ctx)), "1234.5");
    EXPECT_EQ(to_string(scaleb(BigDecimal("-1.2345"), -10, ctx)), "-1.2345E-10");
    EXPECT_FALSE(ctx.test(BigContext::inexact));
    // 123.4567 does not fit in 5 digits and becomes 123.46, whereas the two shifts before it kept
    // all their digits.
    EXPECT_EQ(to_string(scaleb(BigDecimal("1.234567"), 2, ctx)), "123.46");
    EXPECT_TRUE(ctx.test(BigContext::inexact));
    ctx.clear_flags();
    // The extreme shifts must not wrap around when added to the exponent: INT64_MAX saturates at
    // the largest 5-digit number, and INT64_MIN ends at zero. Flags are cleared in between because
    // they are sticky.
    const BigDecimal huge = scaleb(BigDecimal(1), INT64_MAX, ctx);
    EXPECT_TRUE(ctx.test(BigContext::overflow));
    EXPECT_EQ(to_string(huge), "9.9999E+999999999");
    ctx.clear_flags();
    EXPECT_TRUE(scaleb(BigDecimal(3), INT64_MIN, ctx).is_zero());
    EXPECT_TRUE(ctx.test(BigContext::underflow));
}
