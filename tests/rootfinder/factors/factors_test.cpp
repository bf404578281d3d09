// The factor finder: deflation, normalisation, the factor list, and the check that every
// factor must pass before it is divided out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "rootfinder/factors/factors.h"
#include "tests/support/number_text.h"

namespace {

Decimal dec(const char* text) { return Decimal(num(text)); }

std::vector<Decimal> poly(std::initializer_list<const char*> texts) {
    std::vector<Decimal> out;
    for (const char* t : texts) out.push_back(dec(t));
    return out;
}

FactorPair factor(const char* p, const char* q) {
    FactorPair f;
    f.p = dec(p);
    f.q = dec(q);
    return f;
}

// |x - value| < tol, for values that need not come out exact.
::testing::AssertionResult Near(const Decimal& x, const char* value, double tol) {
    if (abs(x - dec(value)) < tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(x.bcd()) << " is not within " << tol << " of "
                                         << value;
}

TEST(DeflateByFactor, QuotientAndRemainderTerms) {
    struct Case {
        const char* about;
        std::vector<Decimal> a;
        FactorPair f;
        std::vector<const char*> b;  // b[0..m]
    } cases[] = {
        {"x^3 - 6x^2 + 11x - 6 = (x^2 - 3x + 2)(x - 3)", poly({"1", "-6", "11", "-6"}),
         factor("-3", "2"), {"1", "-3", "0", "0"}},
        {"x^4 + 5x^2 + 4 = (x^2 + 1)(x^2 + 4)", poly({"1", "0", "5", "0", "4"}), factor("0", "1"),
         {"1", "0", "4", "0", "0"}},
        // (x^2 + 1)(x + 2) + 2x + 2: remainder terms b[2] (x + p) + b[3] = 2x + 2.
        {"x^3 + 2x^2 + 3x + 4 by x^2 + 1", poly({"1", "2", "3", "4"}), factor("0", "1"),
         {"1", "2", "2", "2"}},
        // a[0] is not read: the polynomial counts as monic whatever stands there.
        {"a[0] ignored", poly({"7", "-6", "11", "-6"}), factor("-3", "2"), {"1", "-3", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        const int m = static_cast<int>(c.a.size()) - 1;
        std::vector<Decimal> b(c.a.size());
        b[0] = 1.0;
        deflate_by_factor(c.a, m, b, c.f);
        for (int k = 0; k <= m; ++k) {
            SCOPED_TRACE(k);
            EXPECT_BYTES(num(c.b[k]), b[k].bcd());
        }
    }
}

TEST(FindFactors, NormalisesTheCoefficients) {
    // A leading 2: every coefficient divided by it.
    std::vector<Decimal> coef = poly({"2", "6", "4"});
    std::vector<Decimal> factors(3);
    FactorPair pair;
    EXPECT_TRUE(find_factors(coef, 2, pair, factors));
    EXPECT_BYTES(num("1"), coef[0].bcd());
    EXPECT_BYTES(num("3"), coef[1].bcd());
    EXPECT_BYTES(num("2"), coef[2].bcd());
    EXPECT_BYTES(num("3"), factors[0].bcd());  // p
    EXPECT_BYTES(num("2"), factors[1].bcd());  // q

    // A leading 1 leaves the list as it was, bit for bit (1/3 to 58 digits would not survive
    // a division by one unchanged in every arithmetic; here nothing is divided).
    std::vector<Decimal> same = poly({"1", "3.(3*57)e-1", "-2.(7*57)e5", "1e-9999"});
    const std::vector<Decimal> before = same;
    std::vector<Decimal> f4(4);
    find_factors(same, 3, pair, f4);
    for (int i = 0; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_BYTES(before[i].bcd(), same[i].bcd());
    }

    // Order 1: 2x - 4 becomes x - 2, the factor constant -2.
    std::vector<Decimal> lin = poly({"2", "-4"});
    std::vector<Decimal> f1(2);
    EXPECT_TRUE(find_factors(lin, 1, pair, f1));
    EXPECT_BYTES(num("-2"), lin[1].bcd());
    EXPECT_BYTES(num("-2"), f1[0].bcd());
}

TEST(FindFactors, FactorListOfTheWorkedExamples) {
    struct Case {
        const char* about;
        std::vector<Decimal> coef;
        std::vector<const char*> factors;  // places 0..n-1
    } cases[] = {
        {"x^3 - 6x^2 + 11x - 6: x^2 - 3x + 2 at 1..2, x - 3 at 0", poly({"1", "-6", "11", "-6"}),
         {"-3", "-3", "2"}},
        {"x^4 + 5x^2 + 4: x^2 + 1 at 2..3, x^2 + 4 at 0..1", poly({"1", "0", "5", "0", "4"}),
         {"0", "4", "0", "1"}},
        {"x^3 - 3x^2 + 3x - 1: recovered from the derivative", poly({"1", "-3", "3", "-1"}),
         {"-1", "-2", "1"}},
        {"x^4 - 2x^2 + 1: derivative lowered to x^2 - 1", poly({"1", "0", "-2", "0", "1"}),
         {"0", "-1", "0", "-1"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.about);
        const int n = static_cast<int>(c.coef.size()) - 1;
        std::vector<Decimal> factors(n + 1);
        FactorPair pair;
        pair.q = 0.271828;
        pair.p = 0.314159;
        FactorSearchStats stats;
        EXPECT_TRUE(find_factors(c.coef, n, pair, factors, &stats));
        EXPECT_EQ(0, stats.checks_failed);  // every factor passes
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(Near(factors[k], c.factors[k], 1e-50));
        }
    }
}

TEST(CheckFactor, AcceptsTrueFactorsAndRejectsWrongOnes) {
    const std::vector<Decimal> cubic = poly({"1", "-6", "11", "-6"});
    std::vector<Decimal> b(4);
    b[0] = 1.0;

    FactorCheck exact = check_factor(cubic, 3, b, factor("-3", "2"));
    EXPECT_TRUE(exact.passed);
    EXPECT_TRUE(exact.remainder == 0.0);
    EXPECT_BYTES(num("-3"), b[1].bcd());  // b holds the division by the factor
    // B = 1, 9, 40, 144 for |p| = 3, |q| = 2: magnitude B[2] + B[3].
    EXPECT_BYTES(num("184"), exact.magnitude.bcd());

    // x^2 divides x^3 exactly with zero remainder and zero magnitudes.
    const std::vector<Decimal> cube = poly({"1", "0", "0", "0"});
    EXPECT_TRUE(check_factor(cube, 3, b, factor("0", "0")).passed);

    // Relative remainder about eps / 92 for p = -3 + eps: the limit is 1e-30.
    EXPECT_TRUE(check_factor(cubic, 3, b, factor("-2.(9*33)", "2")).passed);   // eps = 1e-33
    EXPECT_FALSE(check_factor(cubic, 3, b, factor("-2.(9*26)", "2")).passed);  // eps = 1e-26

    // A factor of the derivative that is none of the polynomial (what the recovery gives
    // when the iteration fails on a polynomial without multiple roots).
    std::vector<Decimal> d(3);
    scaled_derivative(cubic, 3, d);  // x^2 - 4x + 11/3
    FactorPair wrong;
    Decimal err;
    int count = 0;
    recover_factor(d, 2, wrong, err, count);
    const FactorCheck bad = check_factor(cubic, 3, b, wrong);
    EXPECT_FALSE(bad.passed);
    EXPECT_TRUE(bad.remainder > Decimal(1e-3) * bad.magnitude);
}

TEST(CheckFactor, AcceptsTheFactorOfADoubleRootFromTheDerivative) {
    // (x^2 - x - 1)^2 (x + 3)(x - 2): the double pair (1 +- sqrt 5) / 2 is a simple factor of
    // the derivative, whose coefficients are divided by 6 and so rounded; the factor found on
    // it must pass on the polynomial, with a relative remainder far below the limit.
    const std::vector<Decimal> a = poly({"1", "-1", "-9", "13", "9", "-11", "-6"});
    std::vector<Decimal> d(6);
    scaled_derivative(a, 6, d);
    FactorPair f = factor("-0.9", "-1.1");
    Decimal err;
    int count = 0;
    recover_factor(d, 5, f, err, count);
    EXPECT_TRUE(err < 1e-20);
    ASSERT_TRUE(Near(f.p, "-1", 1e-50));
    ASSERT_TRUE(Near(f.q, "-1", 1e-50));
    std::vector<Decimal> b(7);
    b[0] = 1.0;
    const FactorCheck check = check_factor(a, 6, b, f);
    EXPECT_TRUE(check.passed);
    EXPECT_FALSE(check.remainder > Decimal(1e-50) * check.magnitude);
}

TEST(FindFactors, StopsAtTheFirstFactorThatFailsItsCheck) {
    // x^4 + 10^9000: its roots lie near 10^2250, out of reach of the starting pair, so the
    // first factor fails the check; the search stops there and hands over the polynomial it
    // was searched on, normalised (here the polynomial itself).
    std::vector<Decimal> coef = poly({"1", "0", "0", "0", "1e9000"});
    std::vector<Decimal> factors(5);
    FactorPair pair;
    pair.q = 0.271828;
    pair.p = 0.314159;
    FactorSearchStats stats;
    Remainder rest;
    EXPECT_FALSE(find_factors(coef, 4, pair, factors, &stats, &rest));
    EXPECT_EQ(1, stats.factors);
    EXPECT_EQ(1, stats.checks_failed);
    ASSERT_EQ(4, rest.degree);
    ASSERT_EQ(5u, rest.coefficients.size());
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_BYTES(coef[k].bcd(), rest.coefficients[k].bcd());
    }

    // (x^2 - 3x + 2)(x^4 + 10^100): the first factor passes and is divided out; the quartic
    // (roots near 10^25) is left, and the factor sits at places 4 and 5.
    std::vector<Decimal> six = poly({"1", "-3", "2", "0", "1e100", "-3e100", "2e100"});
    std::vector<Decimal> f6(7);
    pair.q = 0.271828;
    pair.p = 0.314159;
    Remainder rest6;
    EXPECT_FALSE(find_factors(six, 6, pair, f6, &stats, &rest6));
    ASSERT_EQ(4, rest6.degree);
    EXPECT_TRUE(Near(f6[4], "-3", 1e-50));
    EXPECT_TRUE(Near(f6[5], "2", 1e-50));
    EXPECT_TRUE(Near(rest6.coefficients[1], "0", 1e-20));
    EXPECT_TRUE(Near(rest6.coefficients[4] / dec("1e100"), "1", 1e-40));
}

}  // namespace
