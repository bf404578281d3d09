// decimal_circular_test.cpp -- the circular functions on Decimal are their entry points: the
// same 32 bytes on a few arguments each, the domain errors and poles included, and atan2
// with the ordinate first.
#include <gtest/gtest.h>

#include <cmath>

#include "functions/circular/decimal_circular.h"
#include "tests/support/number_text.h"
#include "tests/support/wrapper_check.h"

namespace {

Decimal dec(const char* literal) { return Decimal(num(literal)); }

const auto kArguments = {"0", "5e-1", "-1", "1", "2.5", "-7.5e-3", "1e5", "1.5"};

TEST(DecimalCircular, EachFunctionIsItsEntryPoint) {
    expect_wrappers_are_entry_points({
        {"sin", sin, bcd_sin},     {"cos", cos, bcd_cos},     {"tan", tan, bcd_tan},
        {"cot", cot, bcd_cot},     {"csc", csc, bcd_csc},     {"sec", sec, bcd_sec},
        {"abs_sin", abs_sin, bcd_abs_sin},
        {"asin", asin, bcd_asin},  {"acos", acos, bcd_acos},  {"acsc", acsc, bcd_acsc},
        {"asec", asec, bcd_asec},  {"atan", atan, bcd_atan},  {"acot", acot, bcd_acot},
    }, kArguments);
}

TEST(DecimalCircular, TwoArgumentFunctionsAreTheirEntryPoints) {
    for (const char* a : kArguments) {
        for (const char* b : kArguments) {
            const BcdNumber x = num(a), y = num(b);
            BcdNumber angle, length;
            bcd_atan2(&x, &y, &angle);  // abscissa first
            bcd_hypot(&x, &y, &length);
            EXPECT_BYTES(angle, atan2(Decimal(y), Decimal(x)).bcd()) << "atan2(" << b << ", " << a << ")";
            EXPECT_BYTES(length, hypot(Decimal(x), Decimal(y)).bcd()) << "hypot(" << a << ", " << b << ")";
        }
    }
}

// atan2(y, x) takes the ordinate first, as std::atan2 does, with the result in [0, 2pi).
TEST(DecimalCircular, Atan2TakesTheOrdinateFirst) {
    const Decimal pi = Decimal::pi();
    const Decimal tolerance = dec("1e-56");
    EXPECT_TRUE(abs(atan2(dec("1"), dec("0")) - pi / Decimal(2)) < tolerance);  // the point (0, 1)
    EXPECT_TRUE(atan2(dec("0"), dec("1")) == 0.0);                                // the point (1, 0)
    EXPECT_TRUE(abs(atan2(dec("-1"), dec("0")) - Decimal(3) * pi / Decimal(2)) < tolerance);
    EXPECT_TRUE(abs(atan2(dec("1"), dec("-1")) - Decimal(3) * pi / Decimal(4)) < tolerance);
    EXPECT_NEAR(std::atan2(1.0, -1.0), static_cast<double>(atan2(dec("1"), dec("-1"))), 1e-15);
}

// The std functions on doubles stay the std functions next to these.
TEST(DecimalCircular, DoublesStillCallTheStandardFunctions) {
    using std::sin;
    const double d = sin(0.5);
    EXPECT_EQ(d, std::sin(0.5));
    EXPECT_TRUE(sin(dec("0")) == 0.0);
    EXPECT_TRUE(asin(dec("2")).is_error());  // outside the domain
    EXPECT_TRUE(cot(dec("0")).is_overflow());  // the pole
}

}  // namespace
