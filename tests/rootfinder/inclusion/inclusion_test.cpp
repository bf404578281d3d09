// Inclusion radii of given centres for polynomials with known roots.  Expected values come
// from the roots themselves and from the theorem's first-order behaviour: for simple roots
// and centres off by delta, the radius is about n |delta| (at least |delta|, since it must
// contain the root); for a k-fold root the radius cannot be much below the k-th root of the
// rounding level of p's values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rootfinder/inclusion/inclusion.h"
#include "rootfinder/polynomial/complex.h"
#include "tests/support/number_text.h"

namespace {

Decimal dec(const char* text) {
    return Decimal(num(text));
}

ComplexDecimal point(const char* re, const char* im = "0") {
    return ComplexDecimal{dec(re), dec(im)};
}

std::vector<Decimal> poly(const std::vector<const char*>& texts) {
    std::vector<Decimal> out;
    for (const char* t : texts) out.push_back(dec(t));
    return out;
}

Decimal distance(const ComplexDecimal& a, const ComplexDecimal& b) {
    const ComplexDecimal d = a - b;
    return sqrt(d.re * d.re + d.im * d.im);
}

std::vector<RootInclusion> radii(const std::vector<Decimal>& coef,
                                 const std::vector<ComplexDecimal>& centres, int digits = 56) {
    Polynomial p;
    p.re.assign(coef.begin(), coef.begin() + static_cast<std::ptrdiff_t>(centres.size()) + 1);
    p.im.assign(p.re.size(), Decimal());
    return inclusion_radii(p, centres, digits);
}

struct ExactCase {
    const char* name;
    std::vector<const char*> coef;
    std::vector<ComplexDecimal> roots;
};

TEST(Inclusion, ExactRootsAreIsolatedWithNearlyAllDigits) {
    const std::vector<ExactCase> cases = {
        {"(x-1)(x-2)(x-3)", {"1", "-6", "11", "-6"}, {point("3"), point("2"), point("1")}},
        {"x^2+1", {"1", "0", "1"}, {point("0", "1"), point("0", "-1")}},
        {"x^2-2x+5", {"1", "-2", "5"}, {point("1", "2"), point("1", "-2")}},
        {"2x-4", {"2", "-4"}, {point("2")}},
        {"x^4-1", {"1", "0", "0", "0", "-1"},
         {point("1"), point("-1"), point("0", "1"), point("0", "-1")}},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RootInclusion> r = radii(poly(c.coef), c.roots);
        ASSERT_EQ(c.roots.size(), r.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_TRUE(r[i].bounded);
            EXPECT_EQ(1, r[i].cluster_size);
            EXPECT_EQ(static_cast<int>(i), r[i].cluster);
            EXPECT_GE(r[i].digits, 53);
            EXPECT_TRUE(r[i].radius < 1e-52);
        }
    }
}

TEST(Inclusion, ExactZeroRootHasRadiusZero) {
    // x^2 - x at 0 evaluates without any rounding, so nothing is added to |p(0)| = 0.
    const std::vector<RootInclusion> r = radii(poly({"1", "-1", "0"}), {point("1"), point("0")}, 20);
    ASSERT_TRUE(r[1].bounded);
    EXPECT_TRUE(r[1].radius == 0.0);
    EXPECT_EQ(20, r[1].digits);
    EXPECT_EQ(20, r[0].digits);  // capped at the printed digits
    EXPECT_TRUE(r[0].radius > 0.0);
}

TEST(Inclusion, RadiusContainsTheRootAndIsAboutNTimesTheError) {
    const std::vector<Decimal> coef = poly({"1", "-6", "11", "-6"});
    const std::vector<ComplexDecimal> truth = {point("1"), point("2"), point("3")};
    const std::vector<ComplexDecimal> centres = {point("1.000000000000000000000000000001"),
                                          point("1.9999999999999999999999997"),
                                          point("3", "2e-20")};
    const std::vector<RootInclusion> r = radii(coef, centres);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Decimal delta = distance(centres[i], truth[i]);
        ASSERT_TRUE(r[i].bounded);
        EXPECT_EQ(1, r[i].cluster_size);
        EXPECT_TRUE(r[i].radius > delta);
        EXPECT_FALSE(r[i].radius > 6.0 * delta);  // 2n |delta|
    }
    EXPECT_EQ(29, r[0].digits);  // 1e-30 * 3 (plus rounding) against |1|
}

TEST(Inclusion, RoundingOfTheValueIsCovered) {
    // p(x) = 3x - 1 at z = 0.333...3 (58 threes): 3z = 0.999...9 exactly and 3z - 1 comes out
    // as zero (the difference lies beyond the 58th digit), but |z - 1/3| = 3.33e-59.
    const ComplexDecimal z = point("0.(3*58)");
    const std::vector<RootInclusion> r = radii(poly({"3", "-1"}), {z});
    ASSERT_TRUE(r[0].bounded);
    EXPECT_TRUE(r[0].radius > 3.34e-59);
    EXPECT_TRUE(r[0].radius < 1e-55);
}

TEST(Inclusion, CoincidingCentresBecomeACluster) {
    // (x - 1)^2 (x + 1) with the double root given twice as the same point, 1e-40 off.
    const ComplexDecimal off = point("1.0000000000000000000000000000000000000001");
    const std::vector<RootInclusion> r =
        radii(poly({"1", "-1", "-1", "1"}), {off, point("-1"), off});
    ASSERT_TRUE(r[0].bounded);
    EXPECT_EQ(2, r[0].cluster_size);
    EXPECT_EQ(0, r[0].cluster);
    EXPECT_EQ(0, r[2].cluster);
    EXPECT_BYTES(r[0].radius.bcd(), r[2].radius.bcd());
    EXPECT_TRUE(r[0].radius > 1e-40);  // the double root 1 lies inside
    EXPECT_TRUE(r[0].radius < 1e-20);  // about the square root of the value's rounding level
    EXPECT_EQ(1, r[1].cluster_size);
    EXPECT_GE(r[1].digits, 50);
}

TEST(Inclusion, CoincidingComplexPairs) {
    // (x^2 + 1)^2 = x^4 + 2x^2 + 1 with each double root given twice.
    const std::vector<ComplexDecimal> centres = {point("0", "1"), point("0", "-1"), point("0", "1"),
                                          point("0", "-1")};
    const std::vector<RootInclusion> r = radii(poly({"1", "0", "2", "0", "1"}), centres);
    EXPECT_EQ(0, r[0].cluster);
    EXPECT_EQ(1, r[1].cluster);
    EXPECT_EQ(0, r[2].cluster);
    EXPECT_EQ(1, r[3].cluster);
    for (const RootInclusion& x : r) {
        EXPECT_TRUE(x.bounded);
        EXPECT_EQ(2, x.cluster_size);
        EXPECT_TRUE(x.radius < 1e-20);
    }
}

TEST(Inclusion, FiveFoldRootGivenOnce) {
    // (x - 1)^5, every centre the same point 1 + 1e-30.
    const ComplexDecimal c = point("1.000000000000000000000000000001");
    const std::vector<RootInclusion> r =
        radii(poly({"1", "-5", "10", "-10", "5", "-1"}), {c, c, c, c, c});
    for (const RootInclusion& x : r) {
        EXPECT_TRUE(x.bounded);
        EXPECT_EQ(5, x.cluster_size);
        EXPECT_EQ(0, x.cluster);
        EXPECT_TRUE(x.radius > 1e-30);
        EXPECT_TRUE(x.radius < 1e-8);
    }
}

TEST(Inclusion, CloseSimpleRootsStaySeparate) {
    // (x - 1)(x - 1.000001): the roots are 1e-6 apart, far more than their radii.
    const std::vector<RootInclusion> r =
        radii(poly({"1", "-2.000001", "1.000001"}), {point("1.000001"), point("1")});
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(r[i].bounded);
        EXPECT_EQ(1, r[i].cluster_size);
        EXPECT_GE(r[i].digits, 45);
    }
}

TEST(Inclusion, ScaledExactlyToAnyMagnitude) {
    // x^2 - 1E+9500 and x^2 - 1E-9500: the polynomial and the points are scaled by powers of
    // ten (exactly) before the bounds are formed, so roots near 1E+-4750 are certified as well
    // as roots near 1.
    for (const char* c : {"-1e9500", "-1e-9500"}) {
        SCOPED_TRACE(c);
        const bool big = c[3] != '-';
        const std::vector<RootInclusion> r =
            radii(poly({"1", "0", c}), {point(big ? "1e4750" : "1e-4750"),
                                        point(big ? "-1e4750" : "-1e-4750")});
        for (const RootInclusion& x : r) {
            EXPECT_TRUE(x.bounded);
            EXPECT_GE(x.digits, 55);
            EXPECT_EQ(1, x.cluster_size);
        }
    }
}

TEST(Inclusion, BeyondTheCertifiedRangeIsUnbounded) {
    // 1E-9999 x^2 + 1E+9999 x + 1 spans the whole range (no scaling helps), and a point near
    // its root beyond the range, -1E+19998, makes every bound overflow.
    const std::vector<RootInclusion> r =
        radii(poly({"1e-9999", "1e9999", "1"}), {point("-1e-9999"), point("-9.9e9999")});
    for (const RootInclusion& x : r) {
        EXPECT_FALSE(x.bounded);
        EXPECT_EQ(0, x.digits);
    }
}

}  // namespace
