// rigour_test.cpp -- the discs are upper bounds even from poor approximations: a root moved off
// its true place gets a disc that still holds it and grows with the distance; refinements from
// approximations perturbed by up to a hundredth, stopped after a pass or two or left to finish,
// never mark a digit guaranteed that is wrong nor give a disc that misses its root, and certify
// no cluster with the wrong count.
#include <gtest/gtest.h>

#include <random>

#include "rootfinder/refine/discs.h"
#include "rootfinder/refine/evaluation.h"
#include "rootfinder/refine/points.h"
#include "rootfinder/refine/refine.h"
#include "tests/rootfinder/refine/reference_cases.h"

using namespace refine;

namespace {

const std::vector<ReferenceCase>& cases() {
    static const std::vector<ReferenceCase> all = read_reference_cases("roots.txt");
    return all;
}

TEST(RefineRigour, DiscOfAMovedPointHoldsItsRootAndGrowsWithTheDistance) {
    // Wilkinson's polynomial at its exact roots 1 .. 20, the root 7 moved by eps (1 + i).
    const ReferenceCase& c = find_case(cases(), "wilkinson20");
    Polynomial p(c.coefficients);
    Bound previous;
    for (const char* eps : {"1E-60", "1E-40", "1E-20", "1E-8", "1E-3"}) {
        std::vector<Point> points;
        for (int k = 1; k <= 20; ++k) points.push_back(make_point({BigDecimal(k), BigDecimal()}));
        const BigComplex moved{add(BigDecimal(7), BigDecimal(eps), exact_context()), BigDecimal(eps)};
        points[6] = make_point(moved);
        const Magnitudes m = magnitude_sums(p, points[6].modulus_up);
        const Evaluation e = evaluate(p, moved, 120, false, m);
        const Bound value = add_up(abs_up(e.value), e.value_error);
        const std::vector<Products> products = point_products(points, {6});
        const Bound radius = disc_radius(20, value, p.leading_low(), products[0].low);
        const Bound distance = abs_up(subtract(moved, {BigDecimal(7), BigDecimal()}, exact_context()));
        EXPECT_TRUE(distance <= radius) << eps;
        EXPECT_TRUE(previous < radius) << eps;
        previous = radius;
    }
}

TEST(RefineRigour, PerturbedStartsNeverGiveAFalseGuarantee) {
    std::mt19937_64 random(3105);
    for (const char* name : {"wilkinson20", "random20_1", "triple_double_pair", "cluster10", "mignotte20",
                             "x2_plus_1_power_5"}) {
        const ReferenceCase& c = find_case(cases(), name);
        const std::vector<BigComplex> solved = solver_approximations(c.coefficients);
        for (const char* size : {"1E-40", "1E-20", "1E-8", "1E-2"}) {
            // Each approximation moved by a relative `size` in a random direction (a real
            // polynomial keeps its conjugate pairs, so that both paths are taken).
            std::vector<BigComplex> z = solved;
            for (BigComplex& x : z) {
                const BigDecimal re = multiply(BigDecimal(static_cast<int>(random() % 2001) - 1000), BigDecimal(size),
                                               exact_context());
                x.re = fma(x.re, scaleb(re, -3, exact_context()), x.re, exact_context());
                if (random() % 2) x.im = add(x.im, scaleb(re, -3, exact_context()), exact_context());
            }
            for (int passes : {1, 2, 4, 60}) {
                RefineOptions options;
                options.digits = 58;
                options.discs = true;
                options.max_passes = passes;
                SCOPED_TRACE(std::string(name) + " moved " + size + ", " + std::to_string(passes) + " passes");
                const RefineResult r = refine_roots(c.coefficients, z, options);
                expect_refined(c, r, 58, true, false);
            }
        }
    }
}

TEST(RefineRigour, SmallMovesAreRecoveredInFull) {
    // From approximations a relative 10^-8 off, the refinement still guarantees every digit.
    for (const char* name : {"wilkinson20", "random20_2", "chebyshev20", "triple_double_pair"}) {
        const ReferenceCase& c = find_case(cases(), name);
        std::vector<BigComplex> z = solver_approximations(c.coefficients);
        for (BigComplex& x : z) x.re = fma(x.re, BigDecimal("1E-8"), x.re, exact_context());
        RefineOptions options;
        options.digits = 58;
        options.discs = true;
        const RefineResult r = refine_roots(c.coefficients, z, options, solver_guesses(c.coefficients));
        expect_refined(c, r, 58, true, true);
    }
}

}  // namespace

namespace {

TEST(RefineRigour, AStartBeyondTheRangeOfTheNumbersStartsAgain) {
    // x^20 - 1 with one approximation at 10^9999999 (its powers leave BigDecimal's range):
    // no bound is claimed there, and the point comes back to find its root.
    const ReferenceCase& c = find_case(cases(), "x20_minus_1");
    std::vector<BigComplex> z = solver_approximations(c.coefficients);
    z[3] = {BigDecimal("1E+9999999"), BigDecimal(1)};
    for (int passes : {1, 60}) {
        RefineOptions options;
        options.digits = 58;
        options.discs = true;
        options.max_passes = passes;
        const RefineResult r = refine_roots(c.coefficients, z, options);
        expect_refined(c, r, 58, true, passes == 60);
        if (passes == 1) {
            EXPECT_FALSE(r.roots[3].guaranteed);
        }
    }
}

}  // namespace
