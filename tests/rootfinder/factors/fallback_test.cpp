// The dialogue's roots when a factor fails its check: on the random polynomials of the survey
// (orders 8 to 12, so that the test stays short) every root is within 2 digits of its own
// condition limit at 58 digits, the factors found before the failure keep their places, and
// the result is reliable.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rootfinder/factors/factors.h"
#include "tests/rootfinder/factors/reference_data.h"

namespace {

TEST(FindRemainingRoots, WithinTwoDigitsOfTheConditionLimit) {
    int fell_back = 0;
    for (const ReferencePolynomial& ref : read_reference_file("survey.txt")) {
        const int n = ref.order;
        if (n > 12) continue;
        SCOPED_TRACE(ref.name);
        std::vector<Decimal> coef = ref.coefficients;
        std::vector<Decimal> factors(n + 1), re(n), im(n);
        FactorPair pair;
        pair.q = 0.271828;
        pair.p = 0.314159;
        Remainder rest;
        if (find_factors(coef, n, pair, factors, nullptr, &rest)) continue;
        ++fell_back;
        ASSERT_TRUE(find_remaining_roots(ref.coefficients, n, factors, rest, re, im));
        const std::vector<RootDigits> digits = root_digits(ref, re, im, n, 58);
        ASSERT_EQ(static_cast<std::size_t>(n), digits.size());
        for (const RootDigits& d : digits) {
            EXPECT_GE(d.digits, std::min(d.limit, 58.0) - 2) << "limit " << d.limit;
        }
        // The factors found before the failure: their roots at places rest.degree and up,
        // refined but where solve_factors puts them.
        std::vector<Decimal> fr(n), fi(n);
        solve_factors(factors, n, fr, fi);
        for (int k = rest.degree; k < n; ++k) {
            SCOPED_TRACE(k);
            const Decimal dr = re[k] - fr[k];
            const Decimal di = im[k] - fi[k];
            EXPECT_FALSE(sqrt(dr * dr + di * di) >
                         Decimal(1e-20) * sqrt(fr[k] * fr[k] + fi[k] * fi[k]));
        }
    }
    EXPECT_GE(fell_back, 3);  // the survey's small orders include failed checks
}

}  // namespace
