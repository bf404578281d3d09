// conversion_test.cpp -- BigDecimal and the 58-digit records: exact one way, rounded with the
// context's rounding the other, saturated and underflowed as documented; bad records refused.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>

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
        BigContext ctx(5, BigRounding::floor);
        const BcdNumber back = BigDecimal(d).to_bcd(ctx);
        ASSERT_EQ(std::memcmp(&back, &d.bcd(), sizeof back), 0) << text;
        EXPECT_EQ(ctx.flags(), 0u) << text;
    }
}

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
    const BcdNumber saturated = big("1E+10000").to_bcd(ctx);
    EXPECT_EQ(std::memcmp(&saturated, &bcd_constants.max_positive, sizeof saturated), 0) << "+MAX, marker set";
    EXPECT_TRUE(BigDecimal(2).to_decimal(ctx) == Decimal(2.0));
}

TEST(BigDecimalRecords, FlaggedRecordsRaiseAndInvalidOnesAreRefused) {
    BcdNumber quotient;
    bcd_div(&bcd_constants.one, &bcd_constants.zero, &quotient);  // +MAX with the error flag
    BigContext ctx;
    const BigDecimal x = BigDecimal::from_bcd(quotient, ctx);
    EXPECT_EQ(to_string(x), "9.999999999999999999999999999999999999999999999999999999999E+9999");
    EXPECT_TRUE(ctx.test(BigContext::invalid_operation));
    EXPECT_TRUE(ctx.test(BigContext::overflow));
    BcdNumber bad = bcd_constants.one;
    bad.mantissa[3] = 0xAB;
    EXPECT_THROW(BigDecimal::from_bcd(bad, ctx), std::invalid_argument);
}

}  // namespace
