// special_cases_test.cpp -- behaviours that a single exact vector cannot show: log-gamma below
// 30 and for negative arguments, the odd symmetry of asinh and acsch, the sign rule of a
// negative base with a long odd exponent, and the largest finite exponential.
#include <gtest/gtest.h>

#include <string>

#include "functions/explog/explog.h"
#include "tests/functions/explog/reference.h"
#include "tests/support/number_text.h"

namespace {

// The true value of f(argument) from the reference values.
const DecimalText& true_value(const std::string& function, const std::string& argument) {
    for (const ReferenceCase& c : reference_cases())
        if (c.function == function && c.arguments.size() == 1 && c.arguments[0] == argument)
            return c.value;
    throw std::runtime_error("no reference value for " + function + " " + argument);
}

BcdNumber lgamma_of(const char* x) {
    const BcdNumber a = num(x);
    BcdNumber out;
    bcd_lgamma(&a, &out);
    return out;
}

// -x; a zero stays unsigned.
BcdNumber negative_of(BcdNumber x) {
    if (x.mantissa[0] != 0) x.flags ^= BCD_FLAG_SIGN;
    return x;
}

TEST(Lgamma, VanishesAtOneAndTwo) {
    // ln Gamma(1) = ln Gamma(2) = 0 exactly, 32 zero bytes: the series about each zero at t = 0
    // (the moved-up argument's series and the product's logarithm left 1E-56 there).
    const BcdNumber zero{};
    for (const char* x : {"1", "2"}) EXPECT_BYTES(zero, lgamma_of(x)) << x;
}

TEST(Lgamma, HalfIntegersGiveTheLogarithmsOfRootPi) {
    // lgamma(0.5) = ln sqrt(pi), lgamma(-0.5) = ln(2 sqrt(pi)), lgamma(1.5) = ln(sqrt(pi) / 2):
    // within a few units of 1E-56.
    const char* arguments[] = {"5e-1", "-5e-1", "1.5", "-1.5"};
    for (const char* x : arguments) {
        const BcdNumber r = lgamma_of(x);
        EXPECT_LE(difference_in_units(decimal_of(r), true_value("lgamma", x), -56), 5)
            << x << ": " << show(r);
    }
}

TEST(Lgamma, PolesAndTheirNeighbours) {
    const BcdNumber max = num("MAX");
    EXPECT_BYTES(max, lgamma_of("-3"));
    EXPECT_BYTES(max, lgamma_of("-1e57"));  // 58 digits, all of them integer digits
    // Next to a pole the value is large and finite: ln Gamma(-3 + 1E-20) is about 44.3.
    const BcdNumber near = lgamma_of("-2.99999999999999999999");
    ASSERT_TRUE(valid_record(near)) << show(near);
    EXPECT_EQ(near.flags, 0) << show(near);
    EXPECT_EQ(decimal_of(near).exponent, 1) << show(near);
}

TEST(InverseHyperbolic, SineAndCosecantAreOddToTheLastDigit) {
    // Large negative arguments keep every digit: asinh(-1E+30) = -asinh(1E+30).  (acsch of
    // 7.77E+123 is zero: 1/x vanishes beside the root's 1.)
    for (const char* x : {"1e30", "1", "6e-2", "5.457634600003299102121540002635837226770472693339742787438e30",
                          "3.25e-17", "7.77e123"}) {
        const BcdNumber a = num(x);
        const BcdNumber minus_a = negative_of(a);
        BcdNumber plus, minus;
        bcd_asinh(&a, &plus);
        bcd_asinh(&minus_a, &minus);
        EXPECT_BYTES(negative_of(plus), minus) << "asinh " << x;
        bcd_acsch(&a, &plus);
        bcd_acsch(&minus_a, &minus);
        EXPECT_BYTES(negative_of(plus), minus) << "acsch " << x;
    }
    const BcdNumber big = num("-1e30");
    BcdNumber r;
    bcd_asinh(&big, &r);
    EXPECT_LE(difference_in_units(decimal_of(r), true_value("asinh", "-1e30"), -55), 1) << show(r);
}

TEST(Power, OddExponentOfManyDigitsNegates) {
    // The units digit of 10^10 + 1 is 1: the result is the negative of the positive base's.
    const BcdNumber x = num("-1.0000001"), abs_x = num("1.0000001");
    const BcdNumber odd = num("10000000001"), even = num("10000000000");
    BcdNumber negative_base, positive_base;
    bcd_pow(&x, &odd, &negative_base);
    bcd_pow(&abs_x, &odd, &positive_base);
    EXPECT_BYTES(negative_of(positive_base), negative_base);
    bcd_pow(&x, &even, &negative_base);
    bcd_pow(&abs_x, &even, &positive_base);
    EXPECT_BYTES(positive_base, negative_base);
    EXPECT_EQ(negative_base.flags, 0) << show(negative_base);
}

TEST(Exponential, LargestFiniteResult) {
    // exp(23025) = 4.270176462662951634812865930866...E+9999.
    const BcdNumber x = num("23025");
    BcdNumber r;
    bcd_exp(&x, &r);
    const DecimalText d = decimal_of(r);
    EXPECT_EQ(r.flags, 0) << show(r);
    EXPECT_EQ(d.exponent, 9999);
    EXPECT_EQ(d.digits.substr(0, 31), "4270176462662951634812865930866");
}

}  // namespace
