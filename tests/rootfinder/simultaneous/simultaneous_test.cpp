// The simultaneous iteration: roots of polynomials with known roots, the shape and order of
// the result, exact zero roots, scale, determinism, and the polishing of given roots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "decimal/conversion.h"
#include "rootfinder/polynomial/scaled_complex.h"
#include "rootfinder/simultaneous/simultaneous.h"
#include "tests/support/number_text.h"

namespace {

Decimal dec(const char* text) { return Decimal(num(text)); }

// Coefficients as "re" or "re,im" texts, highest power first.
Polynomial poly(const std::vector<std::string>& texts) {
    Polynomial p;
    for (const std::string& t : texts) {
        const std::size_t comma = t.find(',');
        p.re.push_back(dec(t.substr(0, comma).c_str()));
        p.im.push_back(comma == std::string::npos ? Decimal() : dec(t.substr(comma + 1).c_str()));
    }
    return p;
}

Decimal distance(const ComplexDecimal& a, const ComplexDecimal& b) {
    const ComplexDecimal d = a - b;
    return sqrt(d.re * d.re + d.im * d.im);
}

::testing::AssertionResult Near(const ComplexDecimal& z, const char* re, const char* im,
                                const char* tol) {
    const ComplexDecimal want{dec(re), dec(im)};
    const Decimal scale = sqrt(want.re * want.re + want.im * want.im);
    const Decimal limit = dec(tol) * (scale == 0.0 ? Decimal(1.0) : scale);
    if (!(distance(z, want) > limit)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(z.re.bcd()) << " + i " << show(z.im.bcd())
                                         << " is not within " << tol << " of " << re << " + i "
                                         << im;
}

struct KnownRoots {
    const char* about;
    std::vector<std::string> coefficients;
    std::vector<std::pair<const char*, const char*>> roots;  // in the documented order
};

// The order: real part, largest first; then imaginary part, largest first; a conjugate pair
// of a real polynomial together, positive imaginary part first.
TEST(SolveSimultaneous, KnownRootsInTheirOrder) {
    const std::vector<KnownRoots> cases = {
        {"x - 2", {"1", "-2"}, {{"2", "0"}}},
        {"(1 + 2i) x - 3i", {"1,2", "0,-3"}, {{"1.2", "0.6"}}},
        {"x^2 + 1", {"1", "0", "1"}, {{"0", "1"}, {"0", "-1"}}},
        {"(x - 1)(x - 2)(x - 3)", {"1", "-6", "11", "-6"}, {{"3", "0"}, {"2", "0"}, {"1", "0"}}},
        {"(x - 3)(x - 1)(x + 1)(x^2 + 4)", {"1", "-3", "3", "-9", "-4", "12"},
         {{"3", "0"}, {"1", "0"}, {"0", "2"}, {"0", "-2"}, {"-1", "0"}}},
        {"(x - 1 - i)(x + 2i) = x^2 + (-1 + i) x + 2 - 2i", {"1", "-1,1", "2,-2"},
         {{"1", "1"}, {"0", "-2"}}},
        {"(x - 1 - i)(x - 1 + 2i)(x + 3)", {"1", "1,1", "-3,2", "9,-3"},
         {{"1", "1"}, {"1", "-2"}, {"-3", "0"}}},
        {"x^5 + x^3: three zero roots, exactly", {"1", "0", "1", "0", "0", "0"},
         {{"0", "1"}, {"0", "-1"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}},
        {"x^4 - 1e-40 (roots 1e-10 i^k)", {"1", "0", "0", "0", "-1e-40"},
         {{"1e-10", "0"}, {"0", "1e-10"}, {"0", "-1e-10"}, {"-1e-10", "0"}}},
        {"x^2 - 1e-9998", {"1", "0", "-1e-9998"}, {{"1e-4999", "0"}, {"-1e-4999", "0"}}},
        {"1e-300 x^2 - 1e300", {"1e-300", "0", "-1e300"}, {{"1e300", "0"}, {"-1e300", "0"}}},
    };
    for (const KnownRoots& c : cases) {
        SCOPED_TRACE(c.about);
        const SimultaneousResult r = solve_simultaneous(poly(c.coefficients));
        EXPECT_TRUE(r.reliable);
        ASSERT_EQ(c.roots.size(), r.roots.size());
        for (std::size_t k = 0; k < c.roots.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(Near(r.roots[k], c.roots[k].first, c.roots[k].second, "1e-55"));
        }
    }
}

// Held roots keep the last places: a held zero stands for an exact zero root and stays
// exactly zero, the others are refined (a rough 2 becomes 2), the new roots come first in
// their order and the exact zero roots that no held root stands for come last among them.
TEST(SolveSimultaneous, HeldRootsKeepTheirPlaces) {
    // x^2 (x - 1)(x - 2)(x^2 + 1) = x^6 - 3x^5 + 3x^4 - 3x^3 + 2x^2
    const Polynomial p = poly({"1", "-3", "3", "-3", "2", "0", "0"});
    const SimultaneousResult r =
        solve_simultaneous(p, {ComplexDecimal{dec("2.0000001"), Decimal()}, ComplexDecimal{}});
    ASSERT_TRUE(r.reliable);
    ASSERT_EQ(6u, r.roots.size());
    const std::pair<const char*, const char*> expected[] = {{"1", "0"}, {"0", "1"}, {"0", "-1"},
                                                            {"0", "0"}, {"2", "0"}, {"0", "0"}};
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Near(r.roots[k], expected[k].first, expected[k].second, "1e-55"));
    }
    EXPECT_BYTES(num("0"), r.roots[3].re.bcd());
    EXPECT_BYTES(num("0"), r.roots[5].re.bcd());
}

TEST(SolveSimultaneous, RealPolynomialsGiveRealRootsAndExactConjugatePairs) {
    // Random integer coefficients, order 15: every root is real with a zero imaginary part or
    // stands next to its exact conjugate.
    const Polynomial p = poly({"3", "-7", "1", "9", "-4", "2", "8", "-6", "5", "-1", "7", "3",
                               "-9", "4", "-2", "6"});
    const SimultaneousResult r = solve_simultaneous(p);
    ASSERT_TRUE(r.reliable);
    ASSERT_EQ(15u, r.roots.size());
    int real = 0;
    for (std::size_t k = 0; k < r.roots.size(); ++k) {
        if (r.roots[k].im == 0.0) {
            ++real;
            EXPECT_BYTES(num("0"), r.roots[k].im.bcd());
            continue;
        }
        ASSERT_TRUE(r.roots[k].im > 0.0) << k;  // the upper member first
        ASSERT_LT(k + 1, r.roots.size());
        EXPECT_BYTES(r.roots[k].re.bcd(), r.roots[k + 1].re.bcd());
        EXPECT_BYTES((-r.roots[k].im).bcd(), r.roots[k + 1].im.bcd());
        ++k;
    }
    EXPECT_EQ(1, real % 2);  // an odd order has an odd number of real roots
}

TEST(SolveSimultaneous, MultipleRootsAreReliableAndClose) {
    // (x - 1)^3 (x + 2)^2: a triple root resolves to about 57/3 digits, a double one to 57/2.
    const SimultaneousResult r =
        solve_simultaneous(poly({"1", "1", "-5", "-1", "8", "-4"}));
    ASSERT_TRUE(r.reliable);
    ASSERT_EQ(5u, r.roots.size());
    int near_one = 0;
    int near_minus_two = 0;
    for (const ComplexDecimal& z : r.roots) {
        near_one += Near(z, "1", "0", "1e-17") ? 1 : 0;
        near_minus_two += Near(z, "-2", "0", "1e-26") ? 1 : 0;
    }
    EXPECT_EQ(3, near_one);
    EXPECT_EQ(2, near_minus_two);
}

TEST(SolveSimultaneous, SameBytesEveryTimeAndOnEveryThread) {
    const Polynomial p = poly({"1", "2,-1", "-3", "0,4", "5,5", "-1", "7", "0,-2", "1,1"});
    const SimultaneousResult first = solve_simultaneous(p);
    std::vector<SimultaneousResult> threaded(3);
    std::vector<std::thread> threads;
    for (SimultaneousResult& slot : threaded) {
        threads.emplace_back([&slot, &p] { slot = solve_simultaneous(p); });
    }
    for (std::thread& t : threads) t.join();
    threaded.push_back(solve_simultaneous(p));
    for (const SimultaneousResult& again : threaded) {
        ASSERT_EQ(first.roots.size(), again.roots.size());
        EXPECT_EQ(first.reliable, again.reliable);
        for (std::size_t k = 0; k < first.roots.size(); ++k) {
            EXPECT_BYTES(first.roots[k].re.bcd(), again.roots[k].re.bcd());
            EXPECT_BYTES(first.roots[k].im.bcd(), again.roots[k].im.bcd());
        }
    }
}

TEST(PolishRoots, RefinesInPlaceAndKeepsTheShape) {
    // (x - 1)(x - 2)(x - 3)(x^2 + 1), roots given off by about 1e-30 in the order 3, i, -i,
    // 1, 2: the same order, exact values, the pair still exact conjugates.
    const Polynomial p = poly({"1", "-6", "12", "-12", "11", "-6"});
    std::vector<ComplexDecimal> roots = {
        {dec("3.000000000000000000000000000002"), Decimal()},
        {dec("1e-30"), dec("0.999999999999999999999999999999")},
        {dec("1e-30"), dec("-0.999999999999999999999999999999")},
        {dec("0.999999999999999999999999999997"), Decimal()},
        {dec("2.000000000000000000000000000001"), Decimal()},
    };
    ASSERT_TRUE(polish_roots(p, roots));
    const std::vector<std::pair<const char*, const char*>> want = {
        {"3", "0"}, {"0", "1"}, {"0", "-1"}, {"1", "0"}, {"2", "0"}};
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Near(roots[k], want[k].first, want[k].second, "1e-56"));
    }
    EXPECT_BYTES(num("0"), roots[0].im.bcd());
    EXPECT_BYTES(roots[1].re.bcd(), roots[2].re.bcd());
    EXPECT_BYTES((-roots[1].im).bcd(), roots[2].im.bcd());
}

}  // namespace

namespace {

std::string digits15(const Decimal& x) {
    char text[BCD_OUTPUT_BUFFER];
    format_scientific(&x.bcd(), 15, text);
    return text;
}

double relative_error(double got, double want) {
    return got > want ? (got - want) / want : (want - got) / want;
}

// |z| of a scaled number as log10, from its parts (for magnitudes beyond the doubles).
double log10_modulus(const ScaledComplex& z) {
    return (static_cast<double>(z.exp) + reproducible_log2(std::sqrt(z.re * z.re + z.im * z.im))) /
           reproducible_log2(10.0);
}

TEST(ScaledComplex, ConversionsKeepTheWholeRange) {
    for (const char* text : {"1", "-2.5", "1e-300", "1e300", "7.25e-9999", "-9.5e9999",
                             "3.1415926535897932384626433832795028841971693993751058209"}) {
        SCOPED_TRACE(text);
        const Decimal x = dec(text);
        const ScaledComplex z = scaled_from_decimal(x, -x);
        EXPECT_TRUE(std::fabs(z.re) >= 0.5 && std::fabs(z.re) < 1);
        EXPECT_EQ(z.re, -z.im);
        Decimal re, im;
        scaled_to_decimal(z, re, im);
        EXPECT_EQ(digits15(x), digits15(re));  // 16 digits kept
        EXPECT_BYTES((-re).bcd(), im.bcd());
    }
    // Below the range of Decimal: zero.  Above it: the exponent clamped to 9999.
    Decimal re, im;
    scaled_to_decimal(scaled(0.75, -0.75, -40000), re, im);
    EXPECT_BYTES(num("0"), re.bcd());
    scaled_to_decimal(scaled(0.75, 0, 40000), re, im);
    EXPECT_EQ(9999, static_cast<int>((re.bcd().exponent[0] >> 4) * 1000 +
                                     (re.bcd().exponent[0] & 15) * 100 +
                                     (re.bcd().exponent[1] >> 4) * 10 +
                                     (re.bcd().exponent[1] & 15)));
}

TEST(ScaledComplex, ReproducibleFunctions) {
    // Against IEEE square roots and exact powers of two.
    EXPECT_LT(relative_error(reproducible_log2(8.0), 3.0), 1e-15);
    EXPECT_LT(relative_error(reproducible_log2(std::sqrt(2.0)), 0.5), 1e-15);
    EXPECT_LT(relative_error(reproducible_exp2(0.5), std::sqrt(2.0)), 1e-15);
    EXPECT_EQ(0.25, reproducible_exp2(-2.0));
    EXPECT_EQ(-1.0 * 0, times_power_of_two(-0.0, 5));
    EXPECT_EQ(6.0, times_power_of_two(0.75, 3));
    EXPECT_EQ(0.75, times_power_of_two(times_power_of_two(0.75, -1000), 1000));
    EXPECT_EQ(0.75 * 0.5, times_power_of_two(times_power_of_two(0.75, -1000), 999));
    double c, s;
    reproducible_unit(0.125, c, s);
    EXPECT_LT(relative_error(c, std::sqrt(0.5)), 1e-15);
    EXPECT_LT(relative_error(s, std::sqrt(0.5)), 1e-15);
    reproducible_unit(0.75, c, s);
    EXPECT_LT(std::fabs(c), 1e-15);
    EXPECT_LT(relative_error(-s, 1.0), 1e-15);
    for (double t = -1.3; t < 2; t += 0.0625) {
        reproducible_unit(t, c, s);
        EXPECT_LT(std::fabs(c * c + s * s - 1), 1e-15) << t;
    }
}

TEST(FirstApproximations, EveryScaleOfTheRange) {
    // x^3 - 10^(3k): roots of modulus 10^k, for k at both ends of the range and between.
    for (int k : {-3333, -100, 0, 100, 3333}) {
        SCOPED_TRACE(k);
        const std::string constant = "-1e" + std::to_string(3 * k);
        const std::vector<FirstApproximation> first =
            first_approximations(poly({"1", "0", "0", constant}), 200);
        ASSERT_EQ(3u, first.size());
        for (const FirstApproximation& a : first) {
            EXPECT_TRUE(a.settled);
            EXPECT_LT(std::fabs(log10_modulus(a.z) - k), 1e-13);
        }
    }
}

// Above order 2000 Horner's rule in doubles passes 2^1024 where |z| is near the top of its
// binary scale (1.41): x^2200 - 10^321 has every root at modulus 10^(321/2200) = 1.399, and
// 1.399^2200 is about 2^1066.
TEST(FirstApproximations, HighOrdersStayWithinTheDoubles) {
    std::vector<std::string> coefficients(2201, "0");
    coefficients.front() = "1";
    coefficients.back() = "-1e321";
    const std::vector<FirstApproximation> first = first_approximations(poly(coefficients), 200);
    ASSERT_EQ(2200u, first.size());
    int settled = 0;
    for (const FirstApproximation& a : first) {
        settled += a.settled ? 1 : 0;
        EXPECT_LT(std::fabs(log10_modulus(a.z) - 321.0 / 2200.0), 1e-12);
    }
    EXPECT_EQ(2200, settled);
}

}  // namespace
