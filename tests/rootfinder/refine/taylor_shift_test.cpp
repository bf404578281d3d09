// taylor_shift_test.cpp -- the polynomial about a new origin against the binomial sums
// q_k = sum_j C(j, k) a_j c^(j-k) formed term by term: exact at the digits that hold every
// intermediate, within its error bounds when rounded, and single coefficients.
#include <gtest/gtest.h>

#include <random>

#include "rootfinder/refine/taylor_shift.h"

using namespace refine;

namespace {

std::vector<BigComplex> random_polynomial(std::mt19937_64& random, int n) {
    std::vector<BigComplex> a;
    for (int k = 0; k <= n; ++k) {
        a.push_back({BigDecimal(static_cast<int>(random() % 201) - 100), BigDecimal(static_cast<int>(random() % 21) - 10)});
    }
    if (is_zero(a[0])) a[0].re = BigDecimal(7);
    return a;
}

// The definition, term by term, exactly.
std::vector<BigComplex> binomial_sums(const std::vector<BigComplex>& a, const BigComplex& c) {
    const int n = static_cast<int>(a.size()) - 1;
    BigContext& exact = exact_context();
    std::vector<BigComplex> powers(n + 1);
    powers[0] = {BigDecimal(1), BigDecimal()};
    for (int t = 1; t <= n; ++t) powers[t] = multiply(powers[t - 1], c, exact);
    std::vector<BigComplex> q(n + 1);
    for (int k = 0; k <= n; ++k) {
        for (int j = k; j <= n; ++j) {
            BigDecimal binomial(1);  // C(j, k), an integer: divided at the digits it has
            for (int t = 0; t < k; ++t) {
                const BigDecimal product = multiply(binomial, BigDecimal(j - t), exact);
                BigContext whole(product.digits() + 2);
                binomial = divide(product, BigDecimal(t + 1), whole);
            }
            const BigComplex term = multiply(multiply(a[n - j], powers[j - k], exact), {binomial, BigDecimal()}, exact);
            q[k] = add(q[k], term, exact);
        }
    }
    return q;
}

TEST(RefineTaylorShift, ExactAndRoundedAgainstTheBinomialSums) {
    std::mt19937_64 random(3104);
    const BigComplex centres[] = {{BigDecimal(1), BigDecimal()},
                                  {BigDecimal("-2.5"), BigDecimal()},
                                  {BigDecimal("0.5"), BigDecimal("0.25")},
                                  {BigDecimal(), BigDecimal(1)}};
    for (const BigComplex& c : centres) {
        for (bool real : {true, false}) {
            std::vector<BigComplex> a = random_polynomial(random, 9);
            if (real) {
                for (BigComplex& x : a) x.im = BigDecimal();
            }
            const Polynomial p(a);
            const std::vector<BigComplex> expected = binomial_sums(a, c);
            SCOPED_TRACE(to_string(c.re) + " " + to_string(c.im));
            const ShiftedPolynomial exact_shift = taylor_shift(p, c, exact_shift_digits(p, c));
            EXPECT_TRUE(exact_shift.exact);
            for (int k = 0; k <= 9; ++k) {
                EXPECT_TRUE(equal(exact_shift.q[k], expected[k])) << k;
                EXPECT_TRUE(exact_shift.error[k].is_zero()) << k;
            }
            // Cut short after four rounds: the same first four, and the rest within the tail's
            // bound on a circle of radius 1/2 (the remainder as a sum, exactly).
            const ShiftedPolynomial low = taylor_shift(p, c, exact_shift_digits(p, c), 4);
            ASSERT_EQ(low.q.size(), 4u);
            for (int k = 0; k < 4; ++k) EXPECT_TRUE(equal(low.q[k], expected[k])) << k;
            const BigComplex ys[] = {{BigDecimal("0.5"), BigDecimal()}, {BigDecimal("-0.3"), BigDecimal("0.4")}};
            for (const BigComplex& y : ys) {
                BigComplex tail, power{BigDecimal(1), BigDecimal()};
                for (int k = 0; k <= 9; ++k) {
                    if (k >= 4) tail = add(tail, multiply(expected[k], power, exact_context()), exact_context());
                    power = multiply(power, y, exact_context());
                }
                const Bound y4 = mul_up(mul_up(abs_up(y), abs_up(y)), mul_up(abs_up(y), abs_up(y)));
                EXPECT_TRUE(abs_up(tail) <= mul_up(y4, shift_tail(p, c, 4, Bound::exact(0.5))));
            }
            const ShiftedPolynomial rounded = taylor_shift(p, c, 3);
            EXPECT_FALSE(rounded.exact);
            for (int k = 0; k <= 9; ++k) {
                const Bound distance = abs_up(subtract(rounded.q[k], expected[k], exact_context()));
                EXPECT_TRUE(distance <= rounded.error[k]) << k << ": " << distance.log10() << " > " << rounded.error[k].log10();
                // Single coefficients at 40 digits, for the centre's Newton steps.
                const BigComplex single = derivative_coefficient(p, k, c, 40);
                const Bound error = abs_up(subtract(single, expected[k], exact_context()));
                EXPECT_TRUE(error <= mul_up(Bound::power_of_ten_up(-35), add_up(abs_up(expected[k]), Bound::exact(1e-300))))
                    << k;
            }
        }
    }
}

}  // namespace
