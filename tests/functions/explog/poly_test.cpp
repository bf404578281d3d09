// poly_test.cpp -- the polynomial value bcd_poly: Horner's scheme over a table of
// coefficients in ascending powers, and the degrees below 1.
#include <gtest/gtest.h>

#include "functions/explog/explog.h"
#include "tests/support/number_text.h"

namespace {

TEST(Poly, CoefficientsRunInAscendingPowers) {
    const BcdNumber c[3] = {num("1"), num("2"), num("3")};
    const BcdNumber x = num("10");
    BcdNumber out;
    bcd_poly(c, &x, &out, 2);
    EXPECT_BYTES(num("321"), out);
}

TEST(Poly, DegreeOneIsOneMultiplicationAndOneAddition) {
    const BcdNumber c[2] = {num("3"), num("2")};
    const BcdNumber x = num("4");
    BcdNumber out;
    bcd_poly(c, &x, &out, 1);
    EXPECT_BYTES(num("11"), out);
}

TEST(Poly, EachStepRoundsAsItsOperation) {
    // 0.66...6 + x + x^2 at x = 1.(0*56)1 by Horner: x c2 = x; (x + 1) x = 2 + 3E-57 + 1E-114,
    // rounded to 2.(0*56)3; + c0 gives 2.(6*56)96 exactly, truncated to 58 digits (rounding
    // would give 2.(6*55)7).
    const BcdNumber c[3] = {num("6.(6*57)e-1"), num("1"), num("1")};
    const BcdNumber x = num("1.(0*56)1");
    BcdNumber out;
    bcd_poly(c, &x, &out, 2);
    EXPECT_BYTES(num("2.(6*56)9"), out);
}

TEST(Poly, DegreeZeroGivesTheConstantCoefficient) {
    const BcdNumber c[1] = {num("-7.25e3")};
    const BcdNumber x = num("5");
    BcdNumber out;
    bcd_poly(c, &x, &out, 0);
    EXPECT_BYTES(c[0], out);
}

TEST(Poly, NegativeDegreeGivesZeroWithoutReadingTheTable) {
    const BcdNumber x = num("5");
    BcdNumber out = num("9");
    bcd_poly(nullptr, &x, &out, -1);
    EXPECT_BYTES(num("0"), out);
    bcd_poly(nullptr, &x, &out, INT32_MIN);
    EXPECT_BYTES(num("0"), out);
}

TEST(Poly, ResultMayOverwriteTheArgumentOrACoefficient) {
    BcdNumber c[3] = {num("1"), num("2"), num("3")};
    BcdNumber x = num("10");
    bcd_poly(c, &x, &x, 2);
    EXPECT_BYTES(num("321"), x);
    x = num("10");
    bcd_poly(c, &x, &c[0], 2);
    EXPECT_BYTES(num("321"), c[0]);
}

}  // namespace
