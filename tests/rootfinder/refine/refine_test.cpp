// refine_test.cpp -- refine_roots on the reference polynomials: every printed digit right and
// every true root in its disc at 58 and 200 digits, clusters with their sizes, zero roots,
// the places of the roots, the solver's cluster guesses, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "rootfinder/refine/refine.h"
#include "tests/rootfinder/refine/reference_cases.h"

namespace {

using refine::conj;
using refine::equal;
using refine::is_zero;

// Read on the first call and kept until the program ends, so references that find_case returns
// into it stay valid across tests.
const std::vector<ReferenceCase>& cases() {
    static const std::vector<ReferenceCase> all = read_reference_cases("roots.txt");
    return all;
}

RefineResult refined(const ReferenceCase& c, const std::vector<BigComplex>& approximations, int digits, bool discs,
                     std::span<const ClusterGuess> guesses = {}) {
    RefineOptions options;
    options.digits = digits;
    options.discs = discs;
    return refine_roots(c.coefficients, approximations, options, guesses);
}

// The same 58-digit starts serve both precisions, so the 200-digit pass has to gain digits the
// solver never had.
TEST(RefineRoots, EveryDigitRightAndEveryRootInItsDisc) {
    for (const ReferenceCase& c : cases()) {
        const std::vector<BigComplex> z = solver_approximations(c.coefficients);
        const std::vector<ClusterGuess> guesses = solver_guesses(c.coefficients);
        for (int digits : {58, 200}) {
            const RefineResult r = refined(c, z, digits, true, guesses);
            // The flag for the whole result is tested here because expect_refined looks only at
            // the flags of the single roots.
            EXPECT_TRUE(r.guaranteed) << c.name << " at " << digits;
            expect_refined(c, r, digits, true, true);
        }
    }
}

// Asking for discs may add radii but must not change a centre. The centres are compared for
// equality, not closeness, and with discs off expect_refined demands that no radius is given.
TEST(RefineRoots, TheSameDigitsWithoutDiscs) {
    for (const char* name : {"wilkinson20", "triple_double_pair", "random_complex12"}) {
        const ReferenceCase& c = find_case(cases(), name);
        const std::vector<BigComplex> z = solver_approximations(c.coefficients);
        const RefineResult with = refined(c, z, 58, true);
        const RefineResult without = refined(c, z, 58, false);
        expect_refined(c, without, 58, false, true);
        for (std::size_t k = 0; k < z.size(); ++k) {
            EXPECT_TRUE(equal(with.roots[k].centre, without.roots[k].centre)) << name << " root " << k;
        }
    }
}

TEST(RefineRoots, RootsKeepThePlacesOfTheirApproximations) {
    // Reversed, the approximations give the roots reversed: root k refines approximation k.
    const ReferenceCase& c = find_case(cases(), "wilkinson20");
    std::vector<BigComplex> z = solver_approximations(c.coefficients);
    // The reversal makes the order differ from the solver's own, so a refinement that returned its
    // roots in an order of its choosing would fail below.
    std::reverse(z.begin(), z.end());
    const RefineResult r = refined(c, z, 80, false);
    // Loose enough for the error left in the 58-digit starts, yet far too tight for a root to pass
    // in a place whose approximation belongs to a clearly separate root.
    const BigDecimal near("1E-40");
    for (std::size_t k = 0; k < z.size(); ++k) EXPECT_TRUE(within(r.roots[k].centre, z[k], near)) << k;
    // Exact zero roots take the places of the approximations nearest zero, as one cluster.
    const ReferenceCase& zeros = find_case(cases(), "zero_roots");
    // The start for the root 2 sits between those for zero, so the zero roots must be placed by
    // distance from zero and not by taking neighbouring positions.
    const std::vector<BigComplex> approximations = {
        {BigDecimal("1E-30"), BigDecimal()}, {BigDecimal("2.1"), BigDecimal()},
        {BigDecimal(), BigDecimal("-1E-20")}, {BigDecimal("0"), BigDecimal()}};
    const RefineResult zr = refined(zeros, approximations, 58, true);
    expect_refined(zeros, zr, 58, true, true);
    for (int k : {0, 2, 3}) {
        EXPECT_TRUE(is_zero(zr.roots[k].centre));
        // A cluster is named by its lowest member index, here 0 for the members 0, 2 and 3.
        EXPECT_EQ(zr.roots[k].cluster, 0);
        EXPECT_EQ(zr.roots[k].cluster_size, 3);
        EXPECT_TRUE(zr.roots[k].radius && zr.roots[k].radius->is_zero());
    }
    // Compared as text, so the length counts too: 58 significant digits with the trailing zeros
    // kept.
    EXPECT_EQ(to_string(zr.roots[1].centre.re), "2.000000000000000000000000000000000000000000000000000000000");
}

TEST(RefineRoots, ClusterGuessesAndPoorStartsOfAMultipleRoot) {
    // (x^2 + 1)^5 from ten copies of +-i, with the solver's guesses: two clusters of five,
    // each reported five times with radius zero (an exact multiple root).
    const ReferenceCase& c = find_case(cases(), "x2_plus_1_power_5");
    const BigComplex i{BigDecimal(), BigDecimal(1)};
    std::vector<BigComplex> z(5, i);
    z.insert(z.end(), 5, conj(i));
    const std::vector<ClusterGuess> guesses = {{i, 5}, {conj(i), 5}};
    const RefineResult r = refined(c, z, 200, true, guesses);
    expect_refined(c, r, 200, true, true);
    for (const RefinedRoot& root : r.roots) {
        EXPECT_EQ(root.cluster_size, 5);
        EXPECT_TRUE(root.radius && root.radius->is_zero());
    }
    EXPECT_EQ(r.roots[0].cluster, 0);
    // Places 5 to 9 hold the copies of -i, so root 7 names its cluster by the first of them, 5.
    EXPECT_EQ(r.roots[7].cluster, 5);
    // (x - 1)^60 from points on the circle |x - 1| = 1/2 (no guess): one cluster of 60 at 1.
    ReferenceCase power;
    power.name = "x_minus_1_power_60";
    // A hundred digits keep the binomials exact: the largest, C(60, 30), has 18.
    BigContext ctx(100);
    BigDecimal binomial(1);
    for (int k = 0; k <= 60; ++k) {
        power.coefficients.push_back({k % 2 ? copy_negate(binomial) : binomial, BigDecimal()});
        // C(60, k + 1) from C(60, k). Multiplying before dividing keeps every step a whole number:
        // 60 * 59 / 2 = 1770. The last round multiplies by zero, and its result is not used.
        binomial = divide(multiply(binomial, BigDecimal(60 - k), ctx), BigDecimal(k + 1), ctx);
    }
    power.roots = {{{BigDecimal(1), BigDecimal()}, 60}};
    std::vector<BigComplex> circle;
    for (int k = 0; k < 60; ++k) {
        // Odd multiples of pi/60 keep every start off the real axis, and points k and 59 - k
        // mirror each other.
        const double angle = 3.141592653589793 * (2 * k + 1) / 60;
        char re[40], im[40];
        // Seventeen significant digits are enough to carry a double through text unchanged.
        std::snprintf(re, sizeof re, "%.17g", 1 + 0.5 * std::cos(angle));
        std::snprintf(im, sizeof im, "%.17g", 0.5 * std::sin(angle));
        circle.push_back({BigDecimal(std::string_view(re)), BigDecimal(std::string_view(im))});
    }
    // Rounded sines and cosines of mirrored angles may differ in their last bits, so the second
    // half is overwritten with exact conjugates of the first.
    for (int k = 0; k < 30; ++k) circle[59 - k] = conj(circle[k]);
    const RefineResult pr = refined(power, circle, 58, true);
    expect_refined(power, pr, 58, true, true);
    // Any index would do, as all sixty roots must report the one cluster.
    EXPECT_EQ(pr.roots[17].cluster_size, 60);
}

// Each call breaks one rule and keeps the others, so that the exception can be put down to that
// rule.
TEST(RefineRoots, RefusesWhatItCannotRefine) {
    const BigComplex one{BigDecimal(1), BigDecimal()};
    const BigComplex zero{};
    const std::vector<BigComplex> line = {one, one};
    RefineOptions options;
    // A constant has no roots to refine.
    EXPECT_THROW(refine_roots(std::vector<BigComplex>{one}, {}, options), std::invalid_argument);
    // The leading coefficient is zero. One approximation is passed, matching the apparent order 1,
    // so the count is not what is refused.
    EXPECT_THROW(refine_roots(std::vector<BigComplex>{zero, one}, std::vector<BigComplex>{one}, options),
                 std::invalid_argument);
    // Two approximations for a polynomial of order 1.
    EXPECT_THROW(refine_roots(line, std::vector<BigComplex>{one, one}, options), std::invalid_argument);
    for (int digits : {0, -3, refine_max_digits + 1}) {
        options.digits = digits;
        EXPECT_THROW(refine_roots(line, std::vector<BigComplex>{one}, options), std::invalid_argument) << digits;
    }
    // Back to a valid precision; otherwise the calls below would throw for the digits left by the
    // loop and not for the guess.
    options.digits = 10;
    // For order 1 a guess can only have size 1: zero is empty and two exceeds the number of roots.
    for (int size : {0, 2}) {
        const std::vector<ClusterGuess> guess = {{one, size}};
        EXPECT_THROW(refine_roots(line, std::vector<BigComplex>{one}, options, guess), std::invalid_argument) << size;
    }
    // x + 1 from the start 1: -1 to ten digits.
    const RefineResult r = refine_roots(line, std::vector<BigComplex>{one}, options);
    // Ten significant digits are the 1 and nine zeros, reached from a start on the wrong side of
    // zero.
    EXPECT_EQ(to_string(r.roots[0].centre.re), "-1.000000000");
    EXPECT_TRUE(r.guaranteed);
}

}  // namespace
