// relations_test.cpp -- symmetries and identities that the circular functions keep exactly,
// on arguments whose values the vector files cannot state.
#include <gtest/gtest.h>

#include "engine/bcd_number.h"
#include "functions/circular/circular.h"
#include "tests/support/number_text.h"

namespace {

BcdNumber apply(void (*f)(const BcdNumber*, BcdNumber*), const BcdNumber& x) {
    BcdNumber r;
    f(&x, &r);
    return r;
}

BcdNumber negative(const BcdNumber& x) {
    BcdNumber r;
    bcd_neg(&x, &r);
    return r;
}

TEST(CircularRelations, ArctangentIsOddExactly) {
    // One argument per path: the argument itself, the series, the vectoring loop, the
    // reciprocal with each of them.
    for (const char* a : {"3e-60", "4.5e-3", "9.(9*57)e-3", "1e-2", "0.37", "2.5", "9.(9*57)", "10", "123.456",
                          "7.7e40", "1e58"}) {
        const BcdNumber x = num(a);
        EXPECT_BYTES(negative(apply(bcd_atan, x)), apply(bcd_atan, negative(x))) << a;
    }
}

TEST(CircularRelations, SineOfSmallNegativeArgumentsIsExactlyOdd) {
    // The reduction works on |u|, so small negative arguments keep their relative precision.
    for (const char* a : {"1e-150", "2.5e-60", "7.1e-25", "3.3e-17", "1.234e-12", "5e-8", "2.2e-5", "9.(9*57)e-4",
                          "0.5", "1.2"}) {
        const BcdNumber x = num(a);
        EXPECT_BYTES(negative(apply(bcd_sin, x)), apply(bcd_sin, negative(x))) << a;
    }
}

TEST(CircularRelations, TangentOfSmallNegativeArgumentsIsNegative) {
    for (const char* a : {"1e-20", "3e-5", "0.5"}) {
        const BcdNumber t = apply(bcd_tan, negative(num(a)));
        EXPECT_TRUE(t.flags & BCD_FLAG_SIGN) << a << ": " << show(t);
        EXPECT_NE(t.mantissa[0], 0) << a;
    }
}

TEST(CircularRelations, ReciprocalInverseFunctionsAreTheInverseSineOfTheReciprocal) {
    // 1/2 and 1/4 are exact, so acsc and asec see the same argument as asin.
    for (const char* a : {"2", "-4"}) {
        const BcdNumber x = num(a);
        BcdNumber inverse;
        bcd_div(&bcd_constants.one, &x, &inverse);
        const BcdNumber s = apply(bcd_asin, inverse);
        EXPECT_BYTES(s, apply(bcd_acsc, x)) << a;
        BcdNumber c;
        bcd_sub(&bcd_constants.half_pi, &s, &c);
        EXPECT_BYTES(c, apply(bcd_asec, x)) << a;
    }
}

}  // namespace
