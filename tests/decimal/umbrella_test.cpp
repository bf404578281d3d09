// umbrella_test.cpp -- one include gives everything: the entry points, the conversions, the
// value type and the functions on it, which argument-dependent lookup finds even where a
// nearer function of the same name hides the global ones.
#include "bcdmath.h"

#include <gtest/gtest.h>

#include "tests/support/number_text.h"

namespace user {

double sin(double x) { return x; }  // hides ::sin for ordinary lookup in this namespace
double log(double x) { return x; }

Decimal sine_of(Decimal x) { return sin(x); }         // ::sin(Decimal), by the argument's type
Decimal ratio(Decimal x, Decimal y) { return log(x) / log(y); }

}  // namespace user

namespace {

TEST(Umbrella, OneIncludeGivesTypeFunctionsAndEntryPoints) {
    const Decimal x("0.5");
    BcdNumber expected;
    bcd_sin(&x.bcd(), &expected);
    EXPECT_BYTES(expected, user::sine_of(x).bcd());
    EXPECT_TRUE(abs(user::ratio(Decimal("1000"), Decimal("10")) - Decimal(3)) < Decimal("1e-56"));
    EXPECT_EQ(to_string(sin(Decimal::pi() / Decimal(6)), 10), "+5.000000000E-0001");
    char text[BCD_OUTPUT_BUFFER];
    format_scientific(&x.bcd(), 3, text);
    EXPECT_STREQ(text, "+5.00E-0001");
}

}  // namespace
