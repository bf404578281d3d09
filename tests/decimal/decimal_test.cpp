// decimal_test.cpp -- the value type: each operator is its engine entry point, with doubles
// entering through their "%lg" text.
#include <gtest/gtest.h>

#include <type_traits>

#include "decimal/decimal.h"
#include "tests/support/number_text.h"

namespace {

// Checks the operators of Decimal on literals whose exact results are known. Operands come from
// dec, which reads a literal through num, or from a double; the result's record, taken with bcd(),
// is then held against the record of an expected literal. In a literal (0*56) stands for 56
// repeated zeros and @02 sets a flag, so signs and flags are tested along with the digits.
Decimal dec(const char* literal) { return Decimal(num(literal)); }

TEST(Decimal, StartsAsZero) {
    Decimal x;
    EXPECT_BYTES(num("0"), x.bcd());
    EXPECT_TRUE(x == 0.0);
    Decimal list[4];
    for (const Decimal& e : list) EXPECT_BYTES(num("0"), e.bcd());
}

TEST(Decimal, NegationOfZeroStaysUnsigned) {
    Decimal z;
    // The record is checked as well as the value, since a zero with a minus sign also compares
    // equal to zero.
    EXPECT_BYTES(num("0"), (-z).bcd());
    EXPECT_TRUE(-z == 0.0);
    EXPECT_BYTES(num("-2.5"), (-dec("2.5")).bcd());
    EXPECT_BYTES(num("2.5e-7"), (-dec("-2.5e-7")).bcd());
}

TEST(Decimal, DoublesAreTheirSixDigitText) {
    EXPECT_BYTES(num("0.1"), Decimal(0.1).bcd());
    EXPECT_TRUE(Decimal(0.1) == 0.1);
    // One third prints as 0.333333, so the digits after the sixth never reach the Decimal.
    EXPECT_BYTES(num("0.333333"), Decimal(1.0 / 3).bcd());
    Decimal x;
    Decimal copy = (x = 0.271828);
    EXPECT_BYTES(num("0.271828"), x.bcd());
    EXPECT_BYTES(num("0.271828"), copy.bcd());
}

TEST(Decimal, OneTenthByDivisionEqualsTheDoubleOneTenth) {
    Decimal tenth = Decimal(1.0) / Decimal(10.0);
    EXPECT_BYTES(num("0.1"), tenth.bcd());
    // The binary double 0.1 is not exactly one tenth; equality holds because it enters as the text
    // 0.1.
    EXPECT_TRUE(tenth == 0.1);
    EXPECT_FALSE(tenth != 0.1);
}

TEST(Decimal, ComparesWithTheConvertedDouble) {
    Decimal x = Decimal(1.0) + dec("1e-57");  // differs from one in the 58th digit
    // That is 1 + 56 + 1 = 58 digits, so the sum holds the small addend in full.
    EXPECT_BYTES(num("1.(0*56)1"), x.bcd());
    EXPECT_TRUE(x != 1.0);
    EXPECT_FALSE(x == 1.0);
    EXPECT_TRUE(x > 1.0);
    EXPECT_FALSE(x < 1.0);
    EXPECT_FALSE(Decimal(1.0) != 1.0);
    // 1e-16 is exactly 10^-16.
    EXPECT_FALSE(dec("1e-16") > 1e-16);
    EXPECT_TRUE(dec("1.(0*56)1e-16") > 1e-16);
    EXPECT_TRUE(dec("9.99e-17") < 1e-16);
    EXPECT_TRUE(dec("-3") < 0.0);
    // 0.1234567 enters as 0.123457.
    EXPECT_TRUE(dec("0.123457") == 0.1234567);
    // The window of the subtraction: 1 and 58 nines after the point compare equal.
    EXPECT_TRUE(dec("9.(9*57)e-1") == 1.0);
}

TEST(Decimal, GreaterBetweenValues) {
    EXPECT_TRUE(dec("2") > dec("1"));
    EXPECT_FALSE(dec("1") > dec("2"));
    EXPECT_FALSE(dec("2") > dec("2"));
    EXPECT_TRUE(dec("0") > dec("-3"));
    // The exponents lie 10000 apart, so the smaller operand has no digit anywhere near the 58 of
    // the larger.
    EXPECT_TRUE(dec("1e5000") > dec("1e-5000"));
}

TEST(Decimal, ArithmeticIsOneEntryPointEach) {
    EXPECT_BYTES(num("3.75"), (dec("1.5") + dec("2.25")).bcd());
    EXPECT_BYTES(num("-7.5e-1"), (dec("1.5") - dec("2.25")).bcd());
    EXPECT_BYTES(num("3.375"), (dec("1.5") * dec("2.25")).bcd());
    EXPECT_BYTES(num("6e-1"), (dec("1.5") / dec("2.5")).bcd());
    // The quotient is cut to 58 threes: one before the point and 57 after it.
    EXPECT_BYTES(num("3.(3*57)e-1"), (dec("1") / dec("3")).bcd());
    EXPECT_BYTES(num("MAX@02"), (dec("1") / Decimal()).bcd());  // division by zero
    EXPECT_BYTES(num("5e-1"), sqrt(Decimal(0.25)).bcd());
    EXPECT_BYTES(num("0@02"), sqrt(dec("-4")).bcd());  // square root of a negative number
}

TEST(Decimal, DoubleOnTheLeftMultipliesByItsText) {
    Decimal x = dec("3.(3*57)e2");
    EXPECT_BYTES((x * Decimal(-0.5)).bcd(), (-0.5 * x).bcd());
    // Half of 58 threes is 1.(6*56)65, which needs 59 digits; rounding the final 5 up gives 56
    // sixes and a 7.
    EXPECT_BYTES(num("-1.(6*56)7e2"), (-0.5 * x).bcd());
    // The factor is exactly a power of ten, so only the exponent moves, from 2 to -4.
    EXPECT_BYTES(num("3.(3*57)e-4"), (1e-6 * x).bcd());
}

TEST(Decimal, AssigningFormsChangeTheLeftOperandAndReturnACopy) {
    // The operands are unevaluated, so only the return types are tested: a form returning Decimal&
    // would stop the build.
    static_assert(std::is_same_v<decltype(std::declval<Decimal&>() = std::declval<Decimal>()), Decimal>);
    static_assert(std::is_same_v<decltype(std::declval<Decimal&>() = 1.0), Decimal>);
    static_assert(std::is_same_v<decltype(std::declval<Decimal&>() += std::declval<Decimal>()), Decimal>);
    static_assert(std::is_same_v<decltype(std::declval<Decimal&>() *= 1.0), Decimal>);
    static_assert(std::is_same_v<decltype(std::declval<Decimal&>() /= std::declval<Decimal>()), Decimal>);

    Decimal x = dec("1.25");
    // Both operands are the same object, so the sum must not depend on the right one after the
    // left has been overwritten.
    Decimal doubled = (x += x);
    EXPECT_BYTES(num("2.5"), x.bcd());
    EXPECT_BYTES(num("2.5"), doubled.bcd());

    Decimal y = dec("-7.5e-3");
    Decimal one = (y /= y);
    EXPECT_BYTES(num("1"), y.bcd());
    EXPECT_BYTES(num("1"), one.bcd());

    Decimal z = dec("4");
    Decimal scaled = (z *= -0.25);
    EXPECT_BYTES(num("-1"), z.bcd());
    EXPECT_BYTES(num("-1"), scaled.bcd());

    Decimal w = dec("9");
    Decimal w2 = (w = dec("-3e-3"));
    EXPECT_BYTES(num("-3e-3"), w.bcd());
    EXPECT_BYTES(num("-3e-3"), w2.bcd());

    // The copy returned is not the operand: changing it leaves the operand alone.
    Decimal a = dec("1");
    (a += dec("1")) += dec("5");
    // The inner += makes a equal to 2; the outer one raises the temporary copy to 7, which is then
    // dropped.
    EXPECT_BYTES(num("2"), a.bcd());
}

// += hands the right operand to the addition first: adding a plain zero to a zero that carries
// the error flag keeps the left operand's flag, where + returns the right operand.
TEST(Decimal, CompoundAdditionPassesTheRightOperandFirst) {
    Decimal flagged = dec("0@02");
    EXPECT_BYTES(num("0"), (flagged + Decimal()).bcd());
    flagged += Decimal();
    EXPECT_BYTES(num("0@02"), flagged.bcd());
}

TEST(Decimal, AbsClearsTheSign) {
    EXPECT_BYTES(num("2.5e-3"), abs(dec("-2.5e-3")).bcd());
    EXPECT_BYTES(num("2.5e-3"), abs(dec("2.5e-3")).bcd());
    EXPECT_BYTES(num("0"), abs(Decimal()).bcd());
    EXPECT_BYTES(num("0"), abs(dec("-0")).bcd());
    EXPECT_BYTES(num("MAX"), abs(dec("-MAX")).bcd());
}

TEST(Decimal, CopiesAreExactAndHoldNothingElse) {
    // Adding a field that enlarges the type fails here at compile time.
    static_assert(sizeof(Decimal) == 32);
    // Sign, extreme exponent, full mantissa and flag are all set, so a copy that loses one of them
    // shows up.
    Decimal x = dec("-MAX@02");
    Decimal y(x);
    EXPECT_BYTES(num("-MAX@02"), y.bcd());
    Decimal z;
    z = y;
    EXPECT_BYTES(num("-MAX@02"), z.bcd());
}

}  // namespace
