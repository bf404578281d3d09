// pellet_test.cpp -- Pellet's test never certifies a wrong count: on polynomials with known
// roots, about many centres and radii, every disc it certifies for m roots holds exactly m;
// an exact multiple root is a point; the smallest radius found is near the cluster's size.
#include <gtest/gtest.h>

#include <cmath>

#include "rootfinder/refine/pellet.h"
#include "rootfinder/refine/taylor_shift.h"

using namespace refine;

namespace {

std::vector<BigComplex> from_roots(const std::vector<BigComplex>& roots) {
    std::vector<BigComplex> p = {{BigDecimal(1), BigDecimal()}};
    BigContext& exact = exact_context();
    for (const BigComplex& r : roots) {
        std::vector<BigComplex> next(p.size() + 1);
        for (std::size_t i = 0; i < p.size(); ++i) {
            next[i] = add(next[i], p[i], exact);
            next[i + 1] = subtract(next[i + 1], multiply(p[i], r, exact), exact);
        }
        p = next;
    }
    return p;
}

BigComplex z(const char* re, const char* im = "0") { return {BigDecimal(re), BigDecimal(im)}; }

void bounds_about(const Polynomial& p, const BigComplex& c, std::vector<Bound>& upper, std::vector<Bound>& lower) {
    const ShiftedPolynomial s = taylor_shift(p, c, exact_shift_digits(p, c));
    upper.clear();
    lower.clear();
    for (const BigComplex& q : s.q) {
        upper.push_back(abs_up(q));
        lower.push_back(abs_down(q));
    }
}

TEST(RefinePellet, EveryCertifiedCountIsTheTrueCount) {
    // A cluster of three about 0, a pair near 1, and roots farther out.
    const std::vector<BigComplex> roots = {z("0.001"), z("-0.001"), z("0", "0.0011"), z("1"), z("1.00002", "0.00001"),
                                           z("2", "1"), z("2", "-1"), z("-5")};
    const Polynomial p(from_roots(roots));
    const BigComplex centres[] = {z("0"), z("0.0004", "-0.0002"), z("1"), z("1.00001"), z("2", "0.9"), z("-3")};
    int certified = 0;
    for (const BigComplex& c : centres) {
        std::vector<Bound> upper, lower;
        bounds_about(p, c, upper, lower);
        for (double log_r = -7; log_r <= 1.5; log_r += 0.125) {
            const Bound r = Bound::exact(std::pow(10.0, log_r));
            int inside = 0;  // the roots with |root - c| < r
            bool clear = true;  // no root so near the circle that the bounds cannot tell
            for (const BigComplex& root : roots) {
                const BigComplex d = subtract(root, c, exact_context());
                const Bound distance_up = abs_up(d), distance_down = abs_down(d);
                if (distance_up < r) ++inside;
                clear = clear && (distance_up < r || r <= distance_down);
            }
            if (!clear) continue;
            for (int m = 0; m < static_cast<int>(upper.size()); ++m) {
                if (!pellet_holds(upper, lower[m], m, r)) continue;
                ++certified;
                EXPECT_EQ(m, inside) << "centre " << to_string(c.re) << " " << to_string(c.im) << ", r = 10^" << log_r;
            }
        }
    }
    EXPECT_GT(certified, 40);  // the test is not vacuous
}

TEST(RefinePellet, ExactMultipleRootIsAPointAndRadiiAreTight) {
    // (y - 0)^3 (y - 1): three roots at 0 exactly.
    const Polynomial triple(from_roots({z("0"), z("0"), z("0"), z("1")}));
    std::vector<Bound> upper, lower;
    bounds_about(triple, z("0"), upper, lower);
    const PelletRadius point = pellet_radius(upper, lower[3], 3, Bound::exact(0.5));
    EXPECT_TRUE(point.holds);
    EXPECT_TRUE(point.point);
    // y^2 - 10^-6 times (y - 10): two roots in |y| < r from r just above 10^-3.
    const Polynomial pair(from_roots({z("0.001"), z("-0.001"), z("10")}));
    bounds_about(pair, z("0"), upper, lower);
    const PelletRadius r = pellet_radius(upper, lower[2], 2, Bound::exact(1.0));
    ASSERT_TRUE(r.holds);
    EXPECT_FALSE(r.point);
    EXPECT_GT(r.radius.to_double(), 1e-3);
    EXPECT_LT(r.radius.to_double(), 1.2e-3);
    // No radius holds one root alone there.
    EXPECT_FALSE(pellet_radius(upper, lower[1], 1, Bound::exact(5.0)).holds);
}

}  // namespace
