// plain_paths_test.cpp -- the products, disc tests and magnitude sums in ordinary doubles
// against their reference ways through the separate exponents: each bound still holds against
// the exact value (BigDecimal), stays within a hair of the reference one, and whole
// refinements give the same centres, digits and clusters either way.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "rootfinder/refine/discs.h"
#include "rootfinder/refine/evaluation.h"
#include "rootfinder/refine/points.h"
#include "rootfinder/refine/refine.h"
#include "tests/rootfinder/refine/reference_cases.h"

using namespace refine;

namespace {

BigContext& exact() { return exact_context(); }

// A random decimal m 10^e with 30 digits of mantissa m in [-1, 1).
BigDecimal random_decimal(std::mt19937_64& random, int e) {
    std::string digits = random() % 2 ? "-0." : "0.";
    for (int k = 0; k < 30; ++k) digits += static_cast<char>('0' + random() % 10);
    return scaleb(BigDecimal(std::string_view(digits)), e, exact());
}

// Points spread over a square of side 10^scale, a third of them in a tight cluster of a
// relative 10^-spread about one point when spread > 0 (10^59 is near the top of the plain
// range, 10^80 beyond it; 10^-150 apart is too close for it).
std::vector<Point> point_set(std::mt19937_64& random, int n, int scale, int spread) {
    std::vector<Point> points;
    const BigComplex centre{random_decimal(random, scale), random_decimal(random, scale)};
    for (int k = 0; k < n; ++k) {
        BigComplex z{random_decimal(random, scale), random_decimal(random, scale)};
        if (spread > 0 && k % 3 == 0) {
            z = add(centre, {random_decimal(random, scale - spread), random_decimal(random, scale - spread)}, exact());
        }
        points.push_back(make_point(z));
    }
    return points;
}

// prod_{j != i} |z_i - z_j|^2, exactly, rounded down at 60 digits.
BigDecimal squared_product_down(const std::vector<Point>& points, int i) {
    BigContext down(60, BigRounding::floor);
    BigDecimal product(1);
    for (std::size_t j = 0; j < points.size(); ++j) {
        if (static_cast<int>(j) == i) continue;
        const BigComplex d = subtract(points[i].z, points[j].z, exact());
        product = multiply(product, fma(d.re, d.re, multiply(d.im, d.im, exact()), exact()), down);
    }
    return product;
}

TEST(RefinePlainPaths, ProductsAreLowerBoundsAndAgreeWithTheReference) {
    std::mt19937_64 random(3131);
    struct Shape {
        int n, scale, spread;
    };
    for (const Shape& s : {Shape{12, 0, 0}, Shape{30, 5, 12}, Shape{9, -200, 3}, Shape{9, 59, 20}, Shape{9, 80, 20},
                           Shape{25, -3, 40}, Shape{7, 0, 300}}) {
        SCOPED_TRACE("n " + std::to_string(s.n) + " scale " + std::to_string(s.scale) + " spread " +
                     std::to_string(s.spread));
        const std::vector<Point> points = point_set(random, s.n, s.scale, s.spread);
        std::vector<int> all;
        for (int i = 0; i < s.n; ++i) all.push_back(i);
        const std::vector<Products> plain = point_products(points, all);
        const std::vector<Products> reference = point_products_reference(points, all);
        for (int i = 0; i < s.n; ++i) {
            // low^2 <= the exact squared product, through low's decimal from above.
            const BigDecimal low = to_big_up(plain[i].low, 17);
            EXPECT_LE(compare(multiply(low, low, exact()), squared_product_down(points, i)), 0) << i;
            // Within a relative 2^-20 of the reference's bound, and the same approximations.
            const double ratio = div_up(plain[i].low, reference[i].low).to_double();
            EXPECT_NEAR(ratio, 1.0, 0x1p-20) << i;
            EXPECT_NEAR(plain[i].log2, reference[i].log2, 1e-9 * (1 + std::fabs(reference[i].log2))) << i;
            const Wide gap = plain[i].aberth - reference[i].aberth;
            EXPECT_TRUE(gap.is_zero() || log2_abs(gap) < log2_abs(reference[i].aberth) - 30) << i;
        }
    }
}

TEST(RefinePlainPaths, DiscsApartOnlyWhenTheyAre) {
    // Radii summing to a fraction f of the exact distance: apart for f well below 1, never for
    // f >= 1, and the same verdict as the reference away from f = 1.
    std::mt19937_64 random(3132);
    for (int scale : {0, 30, 59, -150, 250}) {
        const std::vector<Point> points = point_set(random, 6, scale, 0);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Point& a = points[0];
            const Point& b = points[i];
            const Bound distance_up = abs_up(subtract(a.z, b.z, exact()));
            const Bound distance_down = abs_down(subtract(a.z, b.z, exact()));
            for (double f : {0.5, 0.999999, 1.0, 1.000001, 3.0}) {
                const Bound fraction = Bound::exact(f / 2);
                const Bound radius = f < 1 ? mul_down(distance_down, fraction) : mul_up(distance_up, fraction);
                const bool plain = apart(a, radius, b, radius);
                EXPECT_EQ(plain, f < 1) << "scale " << scale << " f " << f;
                EXPECT_EQ(plain, apart_reference(a, radius, b, radius)) << "scale " << scale << " f " << f;
            }
        }
    }
}

TEST(RefinePlainPaths, MagnitudeSumsAreUpperBoundsAndAgreeWithTheReference) {
    // S, S' and S''/2 of a polynomial with coefficients of mixed sizes, at x from 0 to beyond the
    // range of doubles: the plain ones at least the sums in BigDecimal rounded down, and within
    // a relative 2^-40 of the reference ones.
    // (A coefficient below the normal doubles, 1E-320, sends the second one the general way.)
    for (const char* small : {"1E-290", "1E-320"}) {
        const std::vector<BigComplex> a = {{BigDecimal(3), BigDecimal(-4)},      {BigDecimal("1E-300"), BigDecimal()},
                                           {BigDecimal(), BigDecimal("2E+250")}, {BigDecimal("-7.5"), BigDecimal()},
                                           {BigDecimal(small), BigDecimal()},    {BigDecimal(12), BigDecimal(5)}};
        Polynomial p(a);
        for (const char* x : {"0", "1E-400", "1E-100", "0.5", "1", "123.25", "1E+60", "1E+200", "1E+400"}) {
            SCOPED_TRACE(std::string(small) + " at " + x);
            const Bound bx = Bound::abs_up(BigDecimal(x));
            const Magnitudes plain = magnitude_sums(p, bx);
            const Magnitudes reference = magnitude_sums_reference(p, bx);
            // The exact sums at the decimal x, from below (x <= bx): each plain sum at least that.
            BigContext down(40, BigRounding::floor);
            const BigDecimal xd(x);
            BigDecimal value, slope, curvature;
            for (const BigComplex& c : a) {
                const BigDecimal modulus = sqrt(fma(c.re, c.re, multiply(c.im, c.im, exact()), exact()), down);
                curvature = fma(curvature, xd, slope, down);
                slope = fma(slope, xd, value, down);
                value = fma(value, xd, modulus, down);
            }
            const std::pair<Bound, const BigDecimal*> checks[] = {
                {plain.value, &value}, {plain.slope, &slope}, {plain.curvature, &curvature}};
            for (const auto& [bound, sum] : checks) {
                if (bound.is_infinite()) continue;
                EXPECT_GE(compare(to_big_up(bound, 17), *sum), 0);
            }
            const std::pair<Bound, Bound> pairs[] = {
                {plain.value, reference.value}, {plain.slope, reference.slope}, {plain.curvature, reference.curvature}};
            for (const auto& [fast, slow] : pairs) {
                if (slow.is_zero() || slow.is_infinite()) {
                    EXPECT_TRUE(!(fast < slow) && !(slow < fast));
                    continue;
                }
                EXPECT_NEAR(div_up(fast, slow).to_double(), 1.0, 0x1p-40);
            }
        }
    }
}

TEST(RefinePlainPaths, WholeRefinementsAgreeWithTheReferenceWays) {
    const std::vector<ReferenceCase> cases = read_reference_cases("roots.txt");
    for (const char* name : {"wilkinson20", "random_complex12", "triple_double_pair", "cluster10", "three_scales",
                             "cube_root_1e300", "x2_plus_1_power_5"}) {
        const ReferenceCase& c = find_case(cases, name);
        const std::vector<BigComplex> z = solver_approximations(c.coefficients);
        RefineOptions options;
        options.digits = 80;
        options.discs = true;
        const RefineResult plain = refine_roots(c.coefficients, z, options);
        set_reference_paths(true);
        const RefineResult reference = refine_roots(c.coefficients, z, options);
        set_reference_paths(false);
        for (std::size_t k = 0; k < z.size(); ++k) {
            SCOPED_TRACE(std::string(name) + " root " + std::to_string(k));
            const RefinedRoot& x = plain.roots[k];
            const RefinedRoot& y = reference.roots[k];
            EXPECT_TRUE(equal(x.centre, y.centre));
            EXPECT_EQ(x.digits, y.digits);
            EXPECT_EQ(x.cluster, y.cluster);
            EXPECT_EQ(x.cluster_size, y.cluster_size);
            ASSERT_TRUE(x.radius && y.radius);
            if (y.radius->is_zero()) {
                EXPECT_TRUE(x.radius->is_zero());
            } else {
                BigContext ctx(20);
                const BigDecimal ratio = divide(*x.radius, *y.radius, ctx);
                EXPECT_LE(compare(abs(subtract(ratio, BigDecimal(1), exact())), BigDecimal("0.02")), 0)
                    << to_string(*x.radius) << " against " << to_string(*y.radius);
            }
        }
    }
}

}  // namespace
