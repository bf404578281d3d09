// decimal_explog_test.cpp -- the exponential and logarithmic functions on Decimal are their
// entry points: the same 32 bytes on a few arguments each, domain errors and poles included.
#include <gtest/gtest.h>

#include <vector>

#include "functions/explog/decimal_explog.h"
#include "tests/support/number_text.h"
#include "tests/support/wrapper_check.h"

namespace {

Decimal dec(const char* literal) { return Decimal(num(literal)); }

// Zero, both signs, a fraction and 1e5 make the functions meet their domain errors and poles as
// well as plain values; exp(1e5), for one, lies beyond the exponent 9999. The type deduced is
// std::initializer_list<const char*>, whose array lives as long as this object.
const auto kArguments = {"0", "5e-1", "-1", "1", "2.5", "-7.5e-3", "1e5", "-3"};

TEST(DecimalExplog, EachFunctionIsItsEntryPoint) {
    expect_wrappers_are_entry_points({
        {"log", log, bcd_ln},        {"log10", log10, bcd_log10}, {"exponent", exponent, bcd_exponent},
        {"exp", exp, bcd_exp},       {"pow10", pow10, bcd_pow10},
        {"sinh", sinh, bcd_sinh},    {"cosh", cosh, bcd_cosh},    {"tanh", tanh, bcd_tanh},
        {"coth", coth, bcd_coth},    {"csch", csch, bcd_csch},    {"sech", sech, bcd_sech},
        {"asinh", asinh, bcd_asinh}, {"acosh", acosh, bcd_acosh}, {"atanh", atanh, bcd_atanh},
        {"acoth", acoth, bcd_acoth}, {"asech", asech, bcd_asech}, {"acsch", acsch, bcd_acsch},
        {"lgamma", lgamma, bcd_lgamma},
    }, kArguments);
}

TEST(DecimalExplog, PowIsItsEntryPoint) {
    // All 64 ordered pairs, so a zero or negative base also meets zero, negative and fractional
    // exponents.
    for (const char* a : kArguments) {
        for (const char* b : kArguments) {
            const BcdNumber x = num(a), y = num(b);
            BcdNumber expected;
            bcd_pow(&x, &y, &expected);
            EXPECT_BYTES(expected, pow(Decimal(x), Decimal(y)).bcd()) << "pow(" << a << ", " << b << ")";
        }
    }
    // The result is rounded, so it is not compared by bytes: with 58 digits the last place of 8 is
    // 1e-57, and 1e-55 allows 100 of those.
    EXPECT_TRUE(abs(pow(dec("2"), dec("3")) - dec("8")) < dec("1e-55"));  // x^y, by exp(y ln x)
    EXPECT_TRUE(pow(dec("-2"), dec("0.5")).is_error());  // a negative base, y not an integer
}

TEST(DecimalExplog, PolyTakesTheCoefficientsLowestFirst) {
    const std::vector<Decimal> c = {dec("-7"), dec("0.5"), dec("-3"), dec("2")};
    const BcdNumber table[] = {num("-7"), num("0.5"), num("-3"), num("2")};
    for (const char* a : kArguments) {
        const BcdNumber x = num(a);
        BcdNumber expected;
        // The last argument is the degree, one less than the number of coefficients; 4 would read
        // past the table.
        bcd_poly(table, &x, &expected, 3);
        EXPECT_BYTES(expected, poly(c, Decimal(x)).bcd()) << a;
    }
    // At 1.5 the terms are 6.75 - 6.75 + 0.75 - 7 = -6.25, exact in decimal, so the bytes can be
    // compared.
    EXPECT_BYTES(num("-6.25"), poly(c, dec("1.5")).bcd());  // 2x^3 - 3x^2 + 0.5x - 7
    EXPECT_BYTES(num("-7"), poly(std::span(c).first(1), dec("1.5")).bcd());
    // No coefficients means an empty sum, zero whatever x is.
    EXPECT_BYTES(num("0"), poly({}, dec("1.5")).bcd());
}

TEST(DecimalExplog, DomainErrorsAndPolesPassThrough) {
    // A default Decimal acts as zero here. The logarithm answers with a finite record of the
    // largest magnitude, while coth at its pole reports overflow.
    EXPECT_BYTES(num("-MAX"), log(Decimal()).bcd());  // ln 0
    EXPECT_TRUE(log(dec("-1")).is_error());
    EXPECT_TRUE(coth(Decimal()).is_overflow());
    EXPECT_BYTES(num("1"), exp(Decimal()).bcd());
    EXPECT_BYTES(num("2"), log10(dec("100")).bcd());
}

}  // namespace
