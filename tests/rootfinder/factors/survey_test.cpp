// A survey of the dialogue's root finder on random polynomials of orders 8 to 20 (fixed seed,
// from tools/reference_roots.py): how many had a factor fail its check (the simultaneous
// iteration then takes over), how many ended unreliable, the correct digits of every root
// against its reference and against its condition limit (at 58 digits), and the time per
// solve.  A measurement, not a check: disabled, run it with
//   rootfinder_tests --gtest_also_run_disabled_tests --gtest_filter='*Survey*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "rootfinder/factors/factors.h"
#include "tests/rootfinder/factors/reference_data.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

TEST(Survey, DISABLED_RandomPolynomials) {
    const std::vector<ReferencePolynomial> polys = read_reference_file("survey.txt");
    int fell_back = 0, unreliable = 0;
    std::vector<double> worst_each, below_limit, seconds;
    for (const ReferencePolynomial& ref : polys) {
        const int n = ref.order;
        std::vector<Decimal> re(n), im(n);
        const auto t0 = std::chrono::steady_clock::now();
        const FoundRoots found = find_factor_roots(ref.coefficients, n, re, im);
        const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - t0;
        const bool passed = found.factors_passed;
        const bool reliable = found.reliable;
        const std::vector<RootDigits> digits = root_digits(ref, re, im, n, 58);
        double worst = 99, margin = 99;
        for (const RootDigits& d : digits) {
            worst = std::min(worst, d.digits);
            margin = std::min(margin, d.digits - std::min(d.limit, 58.0));
        }
        std::printf("%s order %2d: %s, %s, worst %.1f digits, %+.1f against the limit, %.3f s\n",
                    ref.name.c_str(), n, passed ? "every factor passed" : "a factor failed",
                    reliable ? "reliable" : "not reliable", worst, margin, dt.count());
        fell_back += !passed;
        unreliable += !reliable;
        worst_each.push_back(worst);
        below_limit.push_back(margin);
        seconds.push_back(dt.count());
        EXPECT_EQ(static_cast<std::size_t>(n), digits.size()) << ref.name;
    }
    std::printf("\n%zu polynomials: %d with a failed check, %d unreliable\n", polys.size(),
                fell_back, unreliable);
    std::printf("worst root per polynomial: median %.1f digits; against the limit: worst %+.1f, "
                "median %+.1f\n",
                median(worst_each), *std::min_element(below_limit.begin(), below_limit.end()),
                median(below_limit));
    std::printf("time per solve: median %.3f s, max %.3f s\n", median(seconds),
                *std::max_element(seconds.begin(), seconds.end()));
}

}  // namespace
