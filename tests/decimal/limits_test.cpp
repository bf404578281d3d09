// limits_test.cpp -- std::numeric_limits<Decimal> and the named constants.
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "decimal/decimal.h"
#include "tests/support/number_text.h"

namespace {

using Limits = std::numeric_limits<Decimal>;

// Everything here is a static_assert, so a trait that drifts from the format stops the build
// instead of failing at run time.
TEST(DecimalLimits, TheFormatIsFiftyEightDecimalDigits) {
    static_assert(Limits::is_specialized);
    static_assert(Limits::radix == 10);
    static_assert(Limits::digits == 58 && Limits::digits10 == 58 && Limits::max_digits10 == 58);
    static_assert(Limits::is_signed && !Limits::is_integer && !Limits::is_exact);
    static_assert(Limits::is_bounded && !Limits::is_modulo && !Limits::is_iec559);
    static_assert(!Limits::has_infinity && !Limits::has_quiet_NaN && !Limits::has_signaling_NaN);
    static_assert(Limits::has_denorm == std::denorm_absent && !Limits::has_denorm_loss);
    static_assert(Limits::min_exponent10 == -9999 && Limits::max_exponent10 == 9999);
    // numeric_limits counts radix exponents one higher than powers of ten: min_exponent is the
    // smallest n for which 10^(n-1) is normalized, so 10^(-9998-1) = 1e-9999 and 10^(10000-1) =
    // 1e9999 match the min_exponent10 and max_exponent10 above.
    static_assert(Limits::min_exponent == -9998 && Limits::max_exponent == 10000);
    static_assert(Limits::round_style == std::round_indeterminate && !Limits::traps);
}

TEST(DecimalLimits, ValuesAreTheEndsOfTheRange) {
    EXPECT_BYTES(num("1e-9999"), Limits::min().bcd());
    // With denorm_absent there is nothing below min(), so both must be the same record.
    EXPECT_BYTES(num("1e-9999"), Limits::denorm_min().bcd());
    EXPECT_BYTES(num("MAX"), Limits::max().bcd());
    EXPECT_BYTES(num("-MAX"), Limits::lowest().bcd());
    // One of the 58 digits stands before the point, which leaves 57 places after it: the last
    // place of 1 is worth 10^-57.
    EXPECT_BYTES(num("1e-57"), Limits::epsilon().bcd());
    EXPECT_BYTES(num("1"), Limits::round_error().bcd());
    // The has_ traits for these three are false, and the members return a plain zero without any
    // flag. Generic code has to test the trait first, since the value itself looks like an
    // ordinary 0.
    EXPECT_BYTES(num("0"), Limits::infinity().bcd());
    EXPECT_BYTES(num("0"), Limits::quiet_NaN().bcd());
    EXPECT_BYTES(num("0"), Limits::signaling_NaN().bcd());
}

// The saturated values stand in for infinity and not-a-number; the markers, not the digits,
// tell them apart.
TEST(DecimalLimits, SaturatedValuesAreMarked) {
    const Decimal one(1.0), ten(10.0), zero;
    const Decimal top("1e9999"), bottom("1e-9999");
    // In the expected literals MAX carries the overflow marker and @02 adds the error flag. The
    // last row shows that the flag of an operand does not spread: zero times the flagged quotient
    // is a plain 0.
    const struct {
        const char* what;
        Decimal value;
        const char* expected;
    } cases[] = {
        {"10 * 1e9999", ten * top, "MAX"},
        {"-10 * 1e9999", -ten * top, "-MAX"},
        {"1 / 0", one / zero, "MAX@02"},
        {"sqrt(-1)", sqrt(-one), "0@02"},
        {"1 / 1e-9999", one / bottom, "MAX@02"},
        {"-1 / 1e-9999", -one / bottom, "-MAX"},
        {"1 / 1e9999", one / top, "0"},
        {"1e-9999 / 10", bottom / ten, "0"},
        {"1e-9999 - 1.1e-9999", bottom - Decimal("1.1e-9999"), "-1e-9999"},
        {"0 * (1 / 0)", zero * (one / zero), "0"},
    };
    // Compared as bytes because == ignores the flags and would accept MAX where MAX@02 is due.
    for (const auto& c : cases) EXPECT_BYTES(num(c.expected), c.value.bcd()) << c.what;
    EXPECT_TRUE(Limits::max() == Decimal(num("9.(9*57)e9999")));
    EXPECT_TRUE(Limits::max().is_overflow() && !Decimal(num("9.(9*57)e9999")).is_overflow());
}

// epsilon is the step from 1 to the next number; a tenth of it is truncated away.
TEST(DecimalLimits, EpsilonIsTheStepAfterOne) {
    const Decimal one(1.0);
    EXPECT_TRUE(one + Limits::epsilon() > one);
    EXPECT_BYTES(num("1.(0*56)1"), (one + Limits::epsilon()).bcd());
    // 1e-58 would need a 59th digit next to the leading 1, so the sum stays exactly 1.
    EXPECT_BYTES(num("1"), (one + Limits::epsilon() / Decimal(10.0)).bcd());
    EXPECT_TRUE(Limits::max() + Limits::max() == Limits::max());  // saturates
    EXPECT_TRUE(Limits::min() > Decimal());
}

// Byte equality ties each accessor and std::numbers specialization to its table entry; the digits
// of pi and e are checked separately by the texts at the end.
TEST(DecimalConstants, PiAndEAreTheNamedConstants) {
    EXPECT_BYTES(bcd_constants.pi, Decimal::pi().bcd());
    EXPECT_BYTES(bcd_constants.e, Decimal::e().bcd());
    EXPECT_BYTES(bcd_constants.pi, std::numbers::pi_v<Decimal>.bcd());
    EXPECT_BYTES(bcd_constants.e, std::numbers::e_v<Decimal>.bcd());
    EXPECT_BYTES(bcd_constants.ln2, std::numbers::ln2_v<Decimal>.bcd());
    EXPECT_BYTES(bcd_constants.ln10, std::numbers::ln10_v<Decimal>.bcd());
    EXPECT_BYTES(bcd_constants.sqrt2, std::numbers::sqrt2_v<Decimal>.bcd());
    // The first digits, from the well-known expansions.
    EXPECT_EQ(to_string(Decimal::pi(), 20), "+3.1415926535897932385E+0000");
    // The text is rounded to 20 digits, not cut: e runs 2.7182818284590452353 6..., so the final 3
    // becomes 4.
    EXPECT_EQ(to_string(Decimal::e(), 20), "+2.7182818284590452354E+0000");
}

}  // namespace
