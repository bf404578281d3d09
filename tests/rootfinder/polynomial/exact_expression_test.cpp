// read_exact_polynomial_expression: the numerator's coefficients with every digit, its bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rootfinder/polynomial/exact_expression.h"

namespace {

std::vector<BigDecimal> values(const std::vector<std::string>& v) {
    std::vector<BigDecimal> out;
    for (const std::string& x : v) out.emplace_back(x);
    return out;
}

TEST(ExactExpression, EveryDigitOfTheNumerator) {
    const struct {
        const char* text;
        std::vector<std::string> re, im;
    } cases[] = {
        // one common denominator, never divided: the numerator's roots are the polynomial's
        {"x/3 + 1/3", {"1", "1"}, {"0", "0"}},
        {"(x/3)^2 - 1/7", {"7", "0", "-9"}, {"0", "0", "0"}},
        // a number of more than 58 digits keeps them, and so do sums that need them
        {"x - 1.000000000000000000000000000000000000000000000000000000000001",
         {"1", "-1.000000000000000000000000000000000000000000000000000000000001"}, {"0", "0"}},
        {"(x - 1e-40)(x - 1e40)", {"1", "-10000000000000000000000000000000000000000.0000000000000000000000000000000000000001", "1"}, {"0", "0", "0"}},
        // complex, and a division by a complex number (its conjugate in the numerator)
        {"x^2 - 2i x / (1 + i)", {"2", "-2", "0"}, {"0", "-2", "0"}},
    };
    for (const auto& c : cases) {
        const ExactExpressionReading r = read_exact_polynomial_expression(c.text);
        ASSERT_TRUE(r.ok) << c.text << ": " << r.message;
        EXPECT_EQ(r.re, values(c.re)) << c.text;
        EXPECT_EQ(r.im, values(c.im)) << c.text;
    }
}

TEST(ExactExpression, TheBinomialsOfAThousand) {
    // (x - 1)^1000: C(1000, k) (-1)^k, the middle one of 300 digits, against the product formula.
    const ExactExpressionReading r = read_exact_polynomial_expression("(x-1)^1000");
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.re.size(), 1001u);
    BigContext exact(400);  // the binomials have at most 300 digits
    BigDecimal binomial(1);
    for (int k = 0; k <= 1000; ++k) {
        const BigDecimal expected = k % 2 == 0 ? binomial : copy_negate(binomial);
        ASSERT_EQ(r.re[static_cast<std::size_t>(k)], expected) << "k = " << k;
        binomial = divide(multiply(binomial, BigDecimal(1000 - k), exact), BigDecimal(k + 1), exact);
    }
    EXPECT_EQ(r.re[500].digits(), 300);
}

TEST(ExactExpression, ItsBoundsAreFaultsWithTheirReason) {
    ExactExpressionLimits few_digits;
    few_digits.max_digits = 100;
    ExactExpressionReading r = read_exact_polynomial_expression("(x - 1)^1000", few_digits);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "the exact expansion needs a coefficient of more than 100 digits");

    ExactExpressionLimits little_work;
    little_work.max_limb_work = 1000;
    r = read_exact_polynomial_expression("(x - 1)^1000", little_work);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "the exact expansion needs too much work (more than 1000 limb products)");

    r = read_exact_polynomial_expression("x - x + 2");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "the polynomial is a constant (order 0)");
}

}  // namespace
