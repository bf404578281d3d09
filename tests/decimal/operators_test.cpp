// operators_test.cpp -- the comparisons between two Decimals, the assigning forms -= and *=,
// unary + and trunc / frac: each one engine entry point, checked against the entry point and
// against answers worked out independently.
#include <gtest/gtest.h>

#include <type_traits>

#include "decimal/decimal.h"
#include "tests/decimal/comparison_vectors.h"
#include "tests/support/number_text.h"

namespace {

Decimal dec(const char* literal) { return Decimal(num(literal)); }

// Every comparison operator between x and y, against the sign of x - y.
void expect_comparisons(Decimal x, Decimal y, int sign, const std::string& where) {
    EXPECT_EQ(x == y, sign == 0) << where;
    EXPECT_EQ(x != y, sign != 0) << where;
    EXPECT_EQ(x < y, sign < 0) << where;
    EXPECT_EQ(x <= y, sign <= 0) << where;
    EXPECT_EQ(x > y, sign > 0) << where;
    EXPECT_EQ(x >= y, sign >= 0) << where;
}

// The answers of the comparison vectors come from the independent model of the subtraction:
// the window case (1 and 0.99...9), exponents 58 apart, +-MAX, zeros with a sign bit, the
// error flag and the bottom of the range are all among them.
TEST(DecimalComparison, EveryOperatorGivesTheVectorAnswer) {
    const auto pairs = comparison_vectors();
    ASSERT_GT(pairs.size(), 50u);
    for (const ComparisonVector& p : pairs) expect_comparisons(Decimal(p.x), Decimal(p.y), p.expected, p.where);
}

// Records with stray flags, each against each: the operators are bcd_cmp, and the answers
// that the rules give are checked as well.
TEST(DecimalComparison, StrayFlagsAndSaturatedValuesFollowTheEntryPoint) {
    BcdNumber zero_with_junk = num("0@82");  // first mantissa byte zero: a zero
    zero_with_junk.mantissa[3] = 0x45;
    zero_with_junk.exponent[1] = 0x07;
    const BcdNumber records[] = {
        num("0"),   num("-0"),  num("0@02"), num("-0@02"), zero_with_junk,
        num("MAX"), num("MAX@02"), num("9.(9*57)e9999"), num("-MAX"), num("-MAX@02"),
        num("1"),   num("1@02"), num("9.(9*57)e-1"), num("9.(9*56)1e-1"), num("9.(9*56)e-1"),
        num("-1"),  num("1e-9999"), num("-1e-9999"), num("2.5e-7@02"),
    };
    for (const BcdNumber& a : records) {
        for (const BcdNumber& b : records) {
            const std::string where = show(a) + " vs " + show(b);
            expect_comparisons(Decimal(a), Decimal(b), bcd_cmp(&a, &b), where);
        }
    }
    // What the rules say for some of them.
    EXPECT_TRUE(dec("-0") == dec("0@02"));
    EXPECT_TRUE(Decimal(zero_with_junk) == Decimal());
    EXPECT_TRUE(dec("MAX") == dec("9.(9*57)e9999"));   // the marker takes no part
    EXPECT_TRUE(dec("MAX@02") == dec("MAX"));
    EXPECT_TRUE(dec("-MAX") < dec("-1e-9999"));
    EXPECT_TRUE(dec("1") == dec("9.(9*56)1e-1"));      // within the window
    EXPECT_TRUE(dec("9.(9*56)1e-1") < dec("9.(9*57)e-1"));  // but not equal to each other
    EXPECT_TRUE(dec("9.(9*56)e-1") < dec("1"));        // 10^-57 below: the 58th digit
    EXPECT_TRUE(dec("1e-9999") > dec("-0@02"));
}

// A double on either side enters through its "%lg" text; x == y, x == 0.5 and 0.5 == x all
// resolve without ambiguity.
TEST(DecimalComparison, DoublesOnEitherSideAreTheirSixDigitText) {
    const Decimal half = dec("0.5");
    const Decimal third = dec("3.(3*57)e-1");
    EXPECT_TRUE(half == 0.5);
    EXPECT_TRUE(0.5 == half);
    EXPECT_FALSE(0.5 != half);
    EXPECT_TRUE(third != 1.0 / 3);   // 0.333333 is not 0.333...3
    EXPECT_TRUE(1.0 / 3 != third);
    EXPECT_TRUE(1.0 / 3 < third);
    EXPECT_TRUE(third > 1.0 / 3);
    EXPECT_TRUE(dec("0.333333") == 1.0 / 3);
    EXPECT_TRUE(1.0 / 3 == dec("0.333333"));
    EXPECT_TRUE(0.25 < half);
    EXPECT_TRUE(0.75 > half);
    EXPECT_TRUE(0.5 <= half);
    EXPECT_TRUE(0.5 >= half);
    EXPECT_TRUE(half <= 0.5);
    EXPECT_TRUE(half >= 0.5);
    EXPECT_FALSE(0.5 > half);
    EXPECT_TRUE(half == dec("5e-1"));
    EXPECT_TRUE(1 == dec("1"));   // an int enters as a double
    EXPECT_TRUE(dec("1") == 1);
}

TEST(DecimalArithmetic, SubtractAndMultiplyAssignAreTheirEntryPoints) {
    static_assert(std::is_same_v<decltype(std::declval<Decimal&>() -= std::declval<Decimal>()), Decimal>);
    static_assert(std::is_same_v<decltype(std::declval<Decimal&>() *= std::declval<Decimal>()), Decimal>);
    const char* const operands[] = {"1.5", "-2.25", "0", "-0", "0@02", "MAX", "-MAX", "MAX@02",
                                    "3.(3*57)e-1", "1e-9999", "9.(9*57)e9999", "7e5000"};
    for (const char* a : operands) {
        for (const char* b : operands) {
            const BcdNumber x = num(a), y = num(b);
            BcdNumber difference, product;
            bcd_sub(&x, &y, &difference);
            bcd_mul(&y, &x, &product);  // the right operand first, as *= with a double
            Decimal d(x), p(x);
            const Decimal d_copy = (d -= Decimal(y));
            const Decimal p_copy = (p *= Decimal(y));
            EXPECT_BYTES(difference, d.bcd()) << a << " -= " << b;
            EXPECT_BYTES(difference, d_copy.bcd()) << a << " -= " << b;
            EXPECT_BYTES(product, p.bcd()) << a << " *= " << b;
            EXPECT_BYTES(product, p_copy.bcd()) << a << " *= " << b;
        }
    }
    // Worked by hand.
    Decimal x = dec("1.5");
    x -= dec("2.25");
    EXPECT_BYTES(num("-7.5e-1"), x.bcd());
    x *= dec("-4");
    EXPECT_BYTES(num("3"), x.bcd());
    x -= x;  // the operand itself: zero
    EXPECT_BYTES(num("0"), x.bcd());
    Decimal y = dec("3.(3*57)e-1");
    y *= y;  // 0.111...1 with the 59th digit rounded in
    EXPECT_BYTES(num("1.(1*57)e-1"), y.bcd());
    Decimal big = dec("MAX");
    big -= dec("-MAX");  // saturates
    EXPECT_BYTES(num("MAX"), big.bcd());
}

// The operators with a double keep their designed order: *= with a double is bcd_mul(d, x),
// and the copy it returns is not the operand.
TEST(DecimalArithmetic, MultiplyAssignWithADoubleIsUnchanged) {
    Decimal z = dec("4");
    Decimal scaled = (z *= -0.25);
    EXPECT_BYTES(num("-1"), z.bcd());
    EXPECT_BYTES(num("-1"), scaled.bcd());
    Decimal w = dec("4");
    w *= Decimal(-0.25);
    EXPECT_BYTES(num("-1"), w.bcd());
}

TEST(DecimalArithmetic, UnaryPlusIsACopy) {
    for (const char* a : {"1.5", "-2.25", "0", "-0", "0@02", "MAX", "-MAX@02"}) {
        const Decimal x = dec(a);
        EXPECT_BYTES(num(a), (+x).bcd()) << a;
    }
}

TEST(DecimalArithmetic, TruncAndFracAreTheIntegerAndFractionParts) {
    const struct {
        const char* x;
        const char* integer;
        const char* fraction;
    } cases[] = {
        {"12.5", "12", "5e-1"},
        {"-2.5", "-2", "-5e-1"},
        {"3", "3", "0"},
        {"2.5e-3", "0", "2.5e-3"},
        {"1.(2*57)e57", "1.(2*57)e57", "0"},
        {"0", "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_BYTES(num(c.integer), trunc(dec(c.x)).bcd()) << c.x;
        EXPECT_BYTES(num(c.fraction), frac(dec(c.x)).bcd()) << c.x;
    }
}

TEST(DecimalFlags, ErrorAndOverflowAreTheFlagBits) {
    EXPECT_TRUE((dec("1") / Decimal()).is_error());     // +MAX with the error flag
    EXPECT_TRUE((dec("1") / Decimal()).is_overflow());
    EXPECT_TRUE(sqrt(dec("-4")).is_error());            // zero with the error flag
    EXPECT_FALSE(sqrt(dec("-4")).is_overflow());
    EXPECT_TRUE((dec("9e9999") * dec("10")).is_overflow());  // saturated
    EXPECT_FALSE((dec("9e9999") * dec("10")).is_error());
    EXPECT_FALSE(dec("9.(9*57)e9999").is_overflow());   // the digits of +MAX, no marker
    EXPECT_FALSE(dec("2").is_error());
    EXPECT_FALSE(dec("2").is_overflow());
}

}  // namespace
