// by_hand_test.cpp -- the larger polynomials, by hand (BCDMATH_REFINE_FULL=1; skipped
// otherwise): Wilkinson 40, Chebyshev T50, x^100 - 1, x^500 - 1 and random orders 50, 100, 200
// and 1000 at 58 digits (and at 200 up to order 100), from the 58-digit solver's roots;
// (x - 1)^1000 and (x^2 + 1)^500 entered exactly, from poor starts and from the solver's
// roots, as clusters.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "rootfinder/refine/refine.h"
#include "tests/rootfinder/refine/reference_cases.h"

namespace {

bool requested() { return std::getenv("BCDMATH_REFINE_FULL") != nullptr; }

TEST(RefineByHand, LargerPolynomialsToEveryDigit) {
    if (!requested()) GTEST_SKIP() << "by hand: BCDMATH_REFINE_FULL=1";
    std::vector<ReferenceCase> cases = read_reference_cases("roots_by_hand.txt");
    for (ReferenceCase& c : read_reference_cases("roots_order1000.txt")) cases.push_back(std::move(c));
    for (const ReferenceCase& c : cases) {
        const std::vector<BigComplex> z = solver_approximations(c.coefficients);
        for (int digits : {58, 200}) {
            if (digits == 200 && c.order() > 100) continue;
            RefineOptions options;
            options.digits = digits;
            options.discs = true;
            const RefineResult r = refine_roots(c.coefficients, z, options);
            expect_refined(c, r, digits, true, true);
        }
    }
}

// (x - centre)^m (times its conjugate for a complex centre) from m points on a circle about
// the centre, or from m copies of it with the guess.
void cluster_case(int m, bool imaginary, bool guess) {
    ReferenceCase c;
    BigContext ctx(1000);
    // (x - 1)^m, or (x^2 + 1)^m = sum C(m, j) x^(2j).
    BigDecimal binomial(1);
    std::vector<BigDecimal> binomials;
    for (int k = 0; k <= m; ++k) {
        binomials.push_back(binomial);
        binomial = divide(multiply(binomial, BigDecimal(m - k), ctx), BigDecimal(k + 1), ctx);
    }
    const BigComplex one{BigDecimal(1), BigDecimal()}, i{BigDecimal(), BigDecimal(1)};
    std::vector<BigComplex> z;
    std::vector<ClusterGuess> guesses;
    if (!imaginary) {
        c.name = "x_minus_1_power_" + std::to_string(m);
        for (int k = 0; k <= m; ++k) c.coefficients.push_back({k % 2 ? copy_negate(binomials[k]) : binomials[k], BigDecimal()});
        c.roots = {{one, m}};
        for (int k = 0; k < m; ++k) {
            const double angle = 3.141592653589793 * (2 * k + 1) / m;
            char re[40], im[40];
            std::snprintf(re, sizeof re, "%.17g", 1 + 0.5 * std::cos(angle));
            std::snprintf(im, sizeof im, "%.17g", 0.5 * std::sin(angle));
            z.push_back({BigDecimal(std::string_view(re)), BigDecimal(std::string_view(im))});
        }
        for (int k = 0; k < m / 2; ++k) z[m - 1 - k] = {z[k].re, copy_negate(z[k].im)};
    } else {
        c.name = "x2_plus_1_power_" + std::to_string(m);
        for (int k = 0; k <= 2 * m; ++k) c.coefficients.push_back({k % 2 ? BigDecimal() : binomials[k / 2], BigDecimal()});
        c.roots = {{i, m}, {refine::conj(i), m}};
        z.assign(m, i);
        z.insert(z.end(), m, refine::conj(i));
        if (guess) guesses = {{i, m}, {refine::conj(i), m}};
    }
    RefineOptions options;
    options.digits = 58;
    options.discs = true;
    const auto begin = std::chrono::steady_clock::now();
    const RefineResult r = refine_roots(c.coefficients, z, options, guesses);
    std::printf("%s: the refinement from %s %.2f s (%d passes)\n", c.name.c_str(),
                imaginary ? "copies of the centres" : "a circle about the centre",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), r.passes);
    expect_refined(c, r, 58, true, true);
    if (!imaginary) {
        // From the 58-digit solver's roots, which are those of the coefficients rounded to 58
        // digits (far from 1: C(1000, 500) has 300 digits).
        const auto start = std::chrono::steady_clock::now();
        const std::vector<BigComplex> solved = solver_approximations(c.coefficients);
        const auto solved_at = std::chrono::steady_clock::now();
        const RefineResult from_solver = refine_roots(c.coefficients, solved, options);
        const auto end = std::chrono::steady_clock::now();
        expect_refined(c, from_solver, 58, true, true);
        std::printf("%s: the 58-digit solve %.2f s, the refinement from its roots %.2f s (%d passes)\n",
                    c.name.c_str(), std::chrono::duration<double>(solved_at - start).count(),
                    std::chrono::duration<double>(end - solved_at).count(), from_solver.passes);
    }
}

TEST(RefineByHand, HighMultiplicitiesEnteredExactly) {
    if (!requested()) GTEST_SKIP() << "by hand: BCDMATH_REFINE_FULL=1";
    cluster_case(1000, false, false);
    cluster_case(500, true, true);
}

}  // namespace
