// A survey of the factor search on random polynomials of orders 8 to 20 (fixed seed, from
// tools/reference_roots.py): how many needed a restart, how many restarts, the correct digits
// of every printed root and the time per solve.  A measurement, not a check: disabled, run it
// with
//   rootfinder_tests --gtest_also_run_disabled_tests --gtest_filter='*Survey*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "rootfinder/rootfinder.h"
#include "tests/rootfinder/reference_data.h"

namespace {

// Takes v by value, so the sort leaves the caller's order alone. An even count averages the two
// middle values: 1, 2, 4, 9 gives (2 + 4) / 2 = 3. v must hold at least one value.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

TEST(Survey, DISABLED_RandomPolynomials) {
    const std::vector<ReferencePolynomial> polys = read_reference_file("survey.txt");
    int restarted = 0, restarts = 0, unreliable = 0;
    std::vector<double> all_digits, worst_each, seconds, seconds_clean;
    for (const ReferencePolynomial& ref : polys) {
        // The search gets its own copy, so ref stays as read for printed_digits after the solve.
        std::vector<Decimal> coef = ref.coefficients;
        std::vector<Decimal> factors(ref.order + 1), re(ref.order), im(ref.order);
        FactorPair pair;
        // Set afresh for each polynomial, so no search starts from where the one before ended.
        pair.q = 0.271828;
        pair.p = 0.314159;
        FactorSearchStats stats;
        // The time covers the factor search and the solving of the factors, not the file reading
        // or the digit comparison.
        const auto t0 = std::chrono::steady_clock::now();
        find_factors(coef, ref.order, pair, factors, &stats);
        solve_factors(factors, ref.order, re, im);
        const std::chrono::duration<double> dt_span = std::chrono::steady_clock::now() - t0;
        const double dt = dt_span.count();
        const std::vector<double> digits = printed_digits(ref, re, im, ref.order);
        const double worst = *std::min_element(digits.begin(), digits.end());
        std::printf("%s order %2d: %d of %d factors failed the first check, %2d restarts, "
                    "%d unreliable, worst %.1f digits, %.3f s\n",
                    ref.name.c_str(), ref.order, stats.checks_failed, stats.factors,
                    stats.restarts, stats.unreliable, worst, dt);
        // The comparisons add 0 or 1, so restarted and unreliable count polynomials, while
        // restarts sums the restarts themselves.
        restarted += stats.checks_failed > 0;
        restarts += stats.restarts;
        unreliable += stats.unreliable > 0;
        // Pooled by root, so an order 20 polynomial weighs 20 values against 8 for order 8;
        // worst_each takes one value from each.
        all_digits.insert(all_digits.end(), digits.begin(), digits.end());
        worst_each.push_back(worst);
        seconds.push_back(dt);
        if (stats.checks_failed == 0) seconds_clean.push_back(dt);
        // The only expectation: one digit count per root. Poor accuracy is printed but fails
        // nothing.
        EXPECT_EQ(static_cast<std::size_t>(ref.order), digits.size()) << ref.name;
    }
    std::printf("\n%zu polynomials: %d needed a restart (%d restarts in all), %d unreliable\n",
                polys.size(), restarted, restarts, unreliable);
    std::printf("correct digits over all roots: worst %.1f, median %.1f; median of each "
                "polynomial's worst root %.1f\n",
                *std::min_element(all_digits.begin(), all_digits.end()), median(all_digits),
                median(worst_each));
    // seconds_clean is empty if every polynomial failed a first check; 0.0 is then printed, as
    // median needs a value.
    std::printf("time per solve: median %.3f s, max %.3f s; without a restart median %.3f s\n",
                median(seconds), *std::max_element(seconds.begin(), seconds.end()),
                seconds_clean.empty() ? 0.0 : median(seconds_clean));
}

}  // namespace
