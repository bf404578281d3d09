// floating_test.cpp -- doubles in through their "%lg" text, and out through "%lf".
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "decimal/conversion.h"
#include "tests/support/number_text.h"

namespace {

// Checks both directions between double and BcdNumber. On the way in a double keeps six
// significant digits, so 123456789 becomes 1.23457e8, while infinities and NaN, whose text has no
// digits, become a plain zero. On the way out the canonical text is read back as a double.
TEST(FromDouble, TakesTheSixDigitText) {
    const struct {
        double d;
        const char* expected;
    } cases[] = {
        {0.1, "1e-1"},
        {-0.5, "-5e-1"},
        {1e-40, "1e-40"},
        {1.0 / 3, "3.33333e-1"},
        {2.0 / 3, "6.66667e-1"},
        {1e-16, "1e-16"},
        {0.314159, "0.314159"},
        {0.271828, "0.271828"},
        {1.0, "1"},
        {-3.0, "-3"},
        {123456789.0, "1.23457e8"},
        {100000.0, "1e5"},
        {1e6, "1e6"},
        {0.0001, "1e-4"},
        {DBL_MAX, "1.79769e308"},
        {-DBL_MIN, "-2.22507e-308"},
        {0.0, "0"},
        {-0.0, "0"},  // "-0" has no nonzero digit: zero with a plus sign
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.d));
        BcdNumber x;
        from_double(c.d, &x);
        EXPECT_BYTES(num(c.expected), x);
    }
}

TEST(ToDouble, ReadsTheCanonicalText) {
    const struct {
        const char* literal;
        double expected;
    } cases[] = {
        {"1.5", 1.5},
        {"-1e-1", -0.1},
        {"0", 0.0},
        {"3.(3*57)e-1", 1.0 / 3},
        {"1.25e300", 1.25e300},
        {"-MAX", -HUGE_VAL},  // beyond the double range: an infinity here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        BcdNumber x = num(c.literal);
        // Exact equality is fair here: 58 threes differ from one third by far less than the
        // spacing of doubles, so both round to the same double as 1.0 / 3.
        EXPECT_EQ(c.expected, to_double(&x));
    }
}

}  // namespace
