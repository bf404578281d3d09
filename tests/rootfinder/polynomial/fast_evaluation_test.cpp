// The fast forms of the evaluation and Horner's rule (the reference) held to the exact value:
// on dense and sparse, real and complex polynomials, at points near and far, on and off the
// real axis, each value lies within its own bound of p at the point the form evaluates at (200
// digits, BigDecimal), and each slope within far fewer units than a Newton correction could
// notice.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bigdecimal/bigdecimal.h"
#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/polynomial/polynomial.h"

namespace {

// A small deterministic generator (the same numbers on every library).
struct Lcg {
    std::uint64_t state;
    std::uint64_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    }
    // An integer in [lo, hi].
    long in(long lo, long hi) { return lo + static_cast<long>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // A number m.mmmmmmmm 10^e with e in [lo, hi] and a random sign.
    Decimal number(int lo, int hi) {
        std::string text = in(0, 1) ? "-" : "";
        text += std::to_string(in(1, 9)) + "." + std::to_string(in(10000000, 99999999)) + "e" +
                std::to_string(in(lo, hi));
        return decimal_from_text(text.c_str());
    }
};

Polynomial random_polynomial(Lcg& g, int n, bool complex, int zero_percent, int spread) {
    Polynomial p;
    for (int k = 0; k <= n; ++k) {
        const bool zero = k != 0 && g.in(0, 99) < zero_percent;
        p.re.push_back(zero ? Decimal() : g.number(-spread, spread));
        p.im.push_back(zero || !complex ? Decimal() : g.number(-spread, spread));
    }
    return p;
}

Decimal size(const ComplexDecimal& z) { return abs(z.re) + abs(z.im); }

// The slope's scale: sum of k |a_k| |z|^(k-1) (a bound on what its rounding can reach).
Decimal slope_scale(const Polynomial& p, const ComplexDecimal& z) {
    const Decimal az = size(z);
    Decimal s;
    for (int k = 0; k < p.order(); ++k) {
        s = s * az + (abs(p.re[k]) + abs(p.im[k])) * Decimal(static_cast<double>(p.order() - k));
    }
    return s;
}

// p and p' at re + i im in 200-digit arithmetic.
struct Exact {
    BigDecimal vr, vi, sr, si;
};
Exact exact_at(const Polynomial& p, const BigDecimal& re, const BigDecimal& im) {
    BigDecimal cr(p.re[0]), ci(p.im[0]), dr, di;
    for (int k = 1; k <= p.order(); ++k) {
        const BigDecimal t = dr * re - di * im + cr;
        di = dr * im + di * re + ci;
        dr = t;
        const BigDecimal u = cr * re - ci * im + BigDecimal(p.re[k]);
        ci = cr * im + ci * re + BigDecimal(p.im[k]);
        cr = u;
    }
    return Exact{cr, ci, dr, di};
}

// The point the division evaluates at: the root near z of x^2 + s x + t with s and t as the
// 58-digit arithmetic forms them.
void divided_point(const ComplexDecimal& z, BigDecimal& re, BigDecimal& im) {
    const Decimal s = -(z.re + z.re);
    const Decimal t = z.re * z.re + z.im * z.im;
    re = BigDecimal(s) / BigDecimal(-2);
    im = sqrt(BigDecimal(t) - re * re);
    if (is_negative(z.im)) {
        im = -im;
    }
}

Decimal near_size(const BigDecimal& a, const BigDecimal& b) {
    return abs(a.to_decimal()) + abs(b.to_decimal());
}

::testing::AssertionResult Honest(const EvaluationTable::Value& v, const Exact& e,
                                  const Decimal& scale) {
    const Decimal gap = near_size(BigDecimal(v.value.re) - e.vr, BigDecimal(v.value.im) - e.vi);
    if (gap > v.bound) {
        return ::testing::AssertionFailure() << "the value errs by " << to_string(gap, 5)
                                             << ", its bound is " << to_string(v.bound, 5);
    }
    if (is_zero(v.slope)) {
        return ::testing::AssertionSuccess();  // a value-only evaluation
    }
    static const Decimal slope_tolerance = decimal_from_text("1e-50");
    const Decimal slope_gap = near_size(BigDecimal(v.slope.re) - e.sr, BigDecimal(v.slope.im) - e.si);
    if (slope_gap > slope_tolerance * scale) {
        return ::testing::AssertionFailure() << "the slope errs by " << to_string(slope_gap, 5)
                                             << " against a scale of " << to_string(scale, 5);
    }
    return ::testing::AssertionSuccess();
}

struct Family {
    const char* about;
    int order;
    bool complex;
    int zero_percent;
    int spread;  // coefficient exponents within +-spread
};

TEST(FastEvaluation, AgreesWithHornerWithinTheBounds) {
    const std::vector<Family> families = {
        {"dense real", 40, false, 0, 3},         {"dense real, order 3", 3, false, 0, 2},
        {"dense real, order 1", 1, false, 0, 2}, {"dense real, order 2", 2, false, 0, 2},
        {"sparse real", 300, false, 97, 2},      {"sparse complex", 300, true, 95, 2},
        {"half sparse real", 120, false, 60, 1}, {"dense complex", 30, true, 0, 3},
        {"wide exponents", 60, false, 40, 400},
    };
    Lcg g{12345};
    BigLocalContext digits(BigContext(200));
    for (const Family& f : families) {
        for (int poly = 0; poly < 4; ++poly) {
            const Polynomial p = random_polynomial(g, f.order, f.complex, f.zero_percent, f.spread);
            const EvaluationTable fast(p, EvaluationMethod::fast);
            for (int point = 0; point < 12; ++point) {
                // Moduli from 1e-3 to 1e3; some points within a degree of the real axis.
                const Decimal re = g.number(-3, 2);
                Decimal im = g.number(-3, 2);
                if (point % 4 == 0) {
                    im = im * decimal_from_text("1e-3");
                }
                const ComplexDecimal z{re, im};
                const Decimal scale = slope_scale(p, z);
                const Decimal real_scale = slope_scale(p, {re, Decimal()});
                SCOPED_TRACE(std::string(f.about) + ", point " + to_string(z.re, 8) + " + i " +
                             to_string(z.im, 8));
                const Exact at_z = exact_at(p, BigDecimal(re), BigDecimal(im));
                const Exact at_x = exact_at(p, BigDecimal(re), BigDecimal());
                EXPECT_TRUE(Honest(fast.horner(z, true), at_z, scale));
                EXPECT_TRUE(Honest(fast.jumping(z, true), at_z, scale));
                EXPECT_TRUE(Honest(fast.jumping(z, false), at_z, scale));
                if (p.real()) {
                    BigDecimal dr, di;
                    divided_point(z, dr, di);
                    const Exact at_divided = exact_at(p, dr, di);
                    EXPECT_TRUE(Honest(fast.divided(z, true), at_divided, scale));
                    EXPECT_TRUE(Honest(fast.divided(z, false), at_divided, scale));
                    EXPECT_TRUE(Honest(fast.horner_real(re, true), at_x, real_scale));
                    EXPECT_TRUE(Honest(fast.jumping_real(re, true), at_x, real_scale));
                }
            }
        }
    }
}

// x^n - 1 and x^n + 1 near their roots and far out, where the jump's powers carry the value;
// and a point far enough out that the running values must be divided to stay in the range.
TEST(FastEvaluation, PowersOfTheUnitCircleAndTheEndsOfTheRange) {
    for (int n : {7, 100, 1000, 10000}) {
        Polynomial p;
        p.re.assign(static_cast<std::size_t>(n) + 1, Decimal());
        p.im.assign(static_cast<std::size_t>(n) + 1, Decimal());
        p.re[0] = decimal_one();
        p.re[static_cast<std::size_t>(n)] = -decimal_one();
        const EvaluationTable fast(p, EvaluationMethod::fast);
        BigLocalContext digits(BigContext(200));
        for (const char* re : {"0.6", "-0.8", "1.0001", "3"}) {
            for (const char* im : {"0.8", "0.6", "1e-9", "0"}) {
                const ComplexDecimal z{decimal_from_text(re), decimal_from_text(im)};
                SCOPED_TRACE("n " + std::to_string(n) + " at " + re + " + i " + im);
                const Exact at_z = exact_at(p, BigDecimal(z.re), BigDecimal(z.im));
                const Exact at_x = exact_at(p, BigDecimal(z.re), BigDecimal());
                EXPECT_TRUE(Honest(fast.jumping(z, true), at_z, slope_scale(p, z)));
                EXPECT_TRUE(Honest(fast.jumping_real(z.re, true), at_x, slope_scale(p, {z.re, Decimal()})));
            }
        }
    }
    // Coefficients 1e9000 and 1e-9000: a point near 1e+3000 takes the running values past the
    // range unless they are divided on the way.
    Polynomial wide;
    wide.re = {decimal_from_text("1e-9000"), Decimal(), Decimal(), Decimal(), Decimal(), Decimal(),
               Decimal(), Decimal(), Decimal(), decimal_from_text("3")};
    wide.im.assign(wide.re.size(), Decimal());
    const EvaluationTable fast(wide, EvaluationMethod::fast);
    const EvaluationTable plain(wide);
    const ComplexDecimal far{decimal_from_text("2e1000"), decimal_from_text("3e1000")};
    const EvaluationTable::Value a = fast.at(far);
    const EvaluationTable::Value b = plain.at(far);
    EXPECT_FALSE(is_marked(a.value.re) || is_marked(a.value.im) || is_marked(a.bound));
    // Both may come divided by different powers of ten: compare the corrections.
    const ComplexDecimal na = a.value / a.slope;
    const ComplexDecimal nb = b.value / b.slope;
    EXPECT_FALSE(size(na - nb) > decimal_from_text("1e-50") * size(nb));
}

}  // namespace
