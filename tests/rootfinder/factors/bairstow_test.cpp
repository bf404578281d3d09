// Bairstow's iteration, the scaled derivative and the recovery of a factor.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "rootfinder/factors/factors.h"
#include "tests/support/number_text.h"

namespace {

// Goes through decimal text rather than a double: -2e-9 has no exact binary form, and the byte
// comparisons below would show the difference.
Decimal dec(const char* text) { return Decimal(num(text)); }

std::vector<Decimal> poly(std::initializer_list<const char*> texts) {
    std::vector<Decimal> out;
    for (const char* t : texts) out.push_back(dec(t));
    return out;
}

FactorPair start_pair() {
    FactorPair f;
    f.q = 0.271828;
    f.p = 0.314159;
    return f;
}

// The cubic is (x - 1)(x - 2)(x - 3). From this starting pair the iteration is expected to reach
// the factor with roots 1 and 2, so p = -(1 + 2) = -3 and q = 1 * 2 = 2.
TEST(BairstowIterate, SettlesOnASimpleFactor) {
    const std::vector<Decimal> a = poly({"1", "-6", "11", "-6"});
    std::vector<Decimal> b(4);
    // The caller supplies the leading 1 of the quotient before the call.
    b[0] = 1.0;
    FactorPair f = start_pair();
    Decimal err;
    int count = 0;
    bairstow_iterate(a, 3, b, f, err, count);
    EXPECT_LE(count, 21);
    EXPECT_FALSE(err > 1e-40);
    EXPECT_TRUE(abs(f.p + Decimal(3.0)) < 1e-50);
    EXPECT_TRUE(abs(f.q - Decimal(2.0)) < 1e-50);
    EXPECT_BYTES(num("1"), b[0].bcd());  // read, never written
}

// The cubic is (x - 1)^3, so its quadratic factor (x - 1)^2 shares its root with the remaining x -
// 1. Bairstow's method loses its fast convergence there, and the count runs up to 501. Only the
// count is checked, not p, q or err.
TEST(BairstowIterate, StopsAtTheStepLimitOnATripleRoot) {
    const std::vector<Decimal> a = poly({"1", "-3", "3", "-1"});
    std::vector<Decimal> b(4);
    b[0] = 1.0;
    FactorPair f = start_pair();
    Decimal err;
    int count = 0;
    bairstow_iterate(a, 3, b, f, err, count);
    EXPECT_EQ(501, count);
}

// Coefficient k of the result is a[k] * (m - k) / m. For the last case, m = 4: -10 * 3/4 = -7.5,
// 35 * 2/4 = 17.5 and -50 * 1/4 = -12.5.
TEST(ScaledDerivative, IsMonicAndDividedByTheDegree) {
    struct Case {
        std::vector<Decimal> a;
        std::vector<const char*> expect;
    } cases[] = {
        {poly({"1", "-3", "3", "-1"}), {"1", "-2", "1"}},             // 3x^2 - 6x + 3, / 3
        {poly({"1", "0", "-2", "0", "1"}), {"1", "0", "-1", "0"}},    // 4x^3 - 4x, / 4
        {poly({"1", "-10", "35", "-50", "24"}), {"1", "-7.5", "17.5", "-12.5"}},  // / 4
    };
    for (const Case& c : cases) {
        const int m = static_cast<int>(c.a.size()) - 1;
        // One place more than the m coefficients of the derivative, filled with a marker that
        // shows a write past them.
        std::vector<Decimal> b(m + 1, dec("9"));
        scaled_derivative(c.a, m, b);
        for (int k = 0; k < m; ++k) {
            SCOPED_TRACE(k);
            EXPECT_BYTES(num(c.expect[k]), b[k].bcd());
        }
        EXPECT_BYTES(num("9"), b[m].bcd());  // b[m] is not written
    }
}

TEST(RecoverFactor, TakesADegreeTwoPolynomialWhole) {
    struct Case {
        const char* about;
        std::vector<Decimal> d;
        int len;
        const char* p;
        const char* q;
    } cases[] = {
        {"a quadratic", poly({"1", "-2", "1"}), 2, "-2", "1"},
        // Its constant term is below 1e-16, yet it is not lowered to degree 1.
        {"a quadratic with a tiny constant term", poly({"1", "-2e-9", "1e-18"}), 2, "-2e-9",
         "1e-18"},
        {"a quadratic with a zero constant term", poly({"1", "3", "0"}), 2, "3", "0"},
        // A cubic with a zero constant term is lowered to the quadratic x^2 - 1.
        {"x^3 - x", poly({"1", "0", "-1", "0"}), 3, "0", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        FactorPair f = start_pair();
        // err and count start away from zero, so the zeros expected below must come from the call
        // itself.
        Decimal err(5.0);
        int count = 7;
        recover_factor(c.d, c.len, f, err, count);
        EXPECT_BYTES(num(c.p), f.p.bcd());
        EXPECT_BYTES(num(c.q), f.q.bcd());
        EXPECT_BYTES(num("0"), err.bcd());
        EXPECT_EQ(0, count);
    }
}

TEST(RecoverFactor, FindsTheRepeatedFactorOnTheDerivative) {
    // (x^2 + 1)^2 (x - 2), scaled derivative of degree 4; the iteration on it settles on
    // x^2 + 1, which it shares with the polynomial.
    const std::vector<Decimal> a = poly({"1", "-2", "2", "-4", "1", "-2"});
    std::vector<Decimal> d(5);
    scaled_derivative(a, 5, d);
    // The scaled derivative is (x^2 + 1)(x^2 - 1.6x + 0.2). Starting at q = 0.9, p = 0.1 puts the
    // iteration close to the first factor, which is the one wanted.
    FactorPair f;
    f.q = 0.9;
    f.p = 0.1;
    Decimal err;
    int count = 0;
    recover_factor(d, 4, f, err, count);
    EXPECT_TRUE(err < 1e-20);
    EXPECT_TRUE(abs(f.p) < 1e-50);
    EXPECT_TRUE(abs(f.q - Decimal(1.0)) < 1e-50);
}

}  // namespace
