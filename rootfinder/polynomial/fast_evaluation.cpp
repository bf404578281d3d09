// fast_evaluation.cpp -- the fast forms of EvaluationTable (polynomial.h): a real polynomial at a
// complex point by division by the real quadratic, and runs of zero coefficients stepped over
// with powers of the point.  The error model is that of polynomial.cpp (u = 1e-57: a product
// errs by u/2 of its size, a sum or difference by 2u of its operands' sizes).
//
// Division by x^2 + s x + t, s = -2 Re z and t = |z|^2 as computed (b_0 = a_0, b_1 = a_1 - s b_0,
// b_k = (a_k - s b_(k-1)) - t b_(k-2)): with z' the root near z of the computed quadratic,
//   p(z') = b_n - b_(n-1) conj(z'),   p'(z') = 2i Im(z') Q(z') + b_(n-1),
// where Q (coefficients b_0..b_(n-2)) is divided the same way.  An error e_k made in b_k is
// exactly an error e_k in the coefficient a_k, so it changes the value by e_k z'^(n-k); a step
// errs by at most 4.5u (|a_k| + |s b_(k-1)| + |t b_(k-2)|), and the bound is 5u mu_n with
//   mu_k = mu_(k-1) |z| + |a_k| + |s b_(k-1)| + |t b_(k-2)|
// plus the last two products and the difference.  z' differs from z by about u |z|^2 / |Im z|
// (the roundings of s and t), so the division is taken only where |Im z| >= |z| / 4 (then by at
// most about 2u |z|, below the last digit of z); nearer the real axis Horner's rule is used.
//
// Jumps: c <- c z^G + a over G - 1 zero coefficients, and the slope d <- d z^G + G c z^(G-1),
// with z^(G-1) by squaring (P products).  The power errs by at most 5u P relative, the product
// with c by 5u more and the addition by 2u of the sizes, so in the units of 8u of Horner's bound
//   mu <- mu |z|^G + (P + 2) |c z^G|_1 + 2 |a|_1
// covers the step.  A jump is made only where |z|^G stays within 10^(+-4000) of 1; elsewhere the
// run is stepped through.
#include <cassert>
#include <cstddef>
#include <vector>

#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/polynomial/polynomial.h"
#include "rootfinder/polynomial/running_values.h"

namespace {

const Decimal& division_unit() {
    static const Decimal value = decimal_from_text("5e-57");
    return value;
}

const Decimal& horner_unit() {
    static const Decimal value = decimal_from_text("8e-57");
    return value;
}

constexpr int kShortestJump = 6;          // runs of fewer zeros are stepped through
constexpr long kJumpExponentLimit = 4000;  // |G log10 |z|| of a jump

// Real products of one evaluation with the slope: Horner's rule at a complex point 9 a
// coefficient, the division 5, a real point 3; a jump over G coefficients about 12 log2 G + 20
// at a complex point and 3 log2 G + 8 at a real one.
int log2_floor(int g) {
    int k = 0;
    while (g > 1) {
        g >>= 1;
        ++k;
    }
    return k;
}

// x^e (e >= 1) by squaring, complex or real, with the number of products made.
template <class Number>
Number power_by_squaring(const Number& x, int e, int& products) {
    Number result = x;
    int top = log2_floor(e);
    for (int bit = top - 1; bit >= 0; --bit) {
        result = result * result;
        ++products;
        if ((e >> bit) & 1) {
            result = result * x;
            ++products;
        }
    }
    return result;
}

}  // namespace

void EvaluationTable::plan_jumps() {
    // Runs of zero coefficients after the leading one: (start index, length).
    long dense_cost_complex = 0;  // with the jumps
    long dense_cost_real = 0;
    bool any_jump = false;
    std::vector<int> terms;
    for (int k = 0; k <= n_; ++k) {
        if (k == 0 || !is_zero(p_.re[k]) || !is_zero(p_.im[k])) {
            terms.push_back(k);
        }
    }
    int previous = 0;
    auto account = [&](int gap) {
        if (gap - 1 >= kShortestJump) {
            any_jump = true;
            dense_cost_complex += 12L * log2_floor(gap) + 20;
            dense_cost_real += 3L * log2_floor(gap) + 8;
        } else {
            dense_cost_complex += 9L * gap;
            dense_cost_real += 3L * gap;
        }
    };
    for (std::size_t j = 1; j < terms.size(); ++j) {
        account(terms[j] - previous);
        previous = terms[j];
    }
    if (previous < n_) {
        account(n_ - previous);  // trailing zeros: a last jump without a coefficient
    }
    terms_ = terms;
    const long horner_complex = 9L * n_;
    const long divided_cost = 5L * n_;
    jump_real_ = real_ && any_jump && dense_cost_real < 3L * n_;
    if (real_) {
        divide_ = !any_jump || divided_cost <= dense_cost_complex;
        jump_complex_ = any_jump && dense_cost_complex < divided_cost;
    } else {
        jump_complex_ = any_jump && dense_cost_complex < horner_complex;
    }
}

EvaluationTable::Value EvaluationTable::complex_point(const ComplexDecimal& z, bool slope) const {
    if (method_ == EvaluationMethod::fast) {
        if (real_ && divide_) {
            // Near the real axis the division's point moves too far from z: Horner's rule.
            static const Decimal four(4.0);
            if (!(abs(z.re) > abs(z.im) * four)) {
                return divided(z, slope);
            }
            return jump_complex_ ? jumping(z, slope) : horner(z, slope);
        }
        if (jump_complex_) {
            return jumping(z, slope);
        }
    }
    return horner(z, slope);
}

EvaluationTable::Value EvaluationTable::real_point(const Decimal& x, bool slope) const {
    if (method_ == EvaluationMethod::fast && jump_real_) {
        return jumping_real(x, slope);
    }
    return horner_real(x, slope);
}

EvaluationTable::Value EvaluationTable::divided(const ComplexDecimal& z, bool slope) const {
    assert(real_);
    const Decimal& zr = z.re;
    const Decimal& zi = z.im;
    const Decimal az = modulus(z);
    const Decimal s = -(zr + zr);
    const Decimal t = zr * zr + zi * zi;
    // The recurrences multiply by s and t: |z| and |z|^2.
    const long factor = 2 * exponent_of(az) + 1;
    Decimal b1 = p_.re[0];  // b_(k-1)
    Decimal b2;             // b_(k-2)
    Decimal c1 = n_ >= 2 ? p_.re[0] : Decimal();  // Q's division: c_(k-1), c_(k-2)
    Decimal c2;
    Decimal mu;
    Running run;
    for (int k = 1; k <= n_; ++k) {
        if (Running::due(factor, mu)) {
            run.rescale(mu, {&b1, &b2, &c1, &c2, &mu});
        }
        const Decimal a = run.scaled(p_.re[k]);
        const Decimal p1 = s * b1;
        const Decimal p2 = t * b2;
        const Decimal b = (a - p1) - p2;
        mu = mu * az + ((abs(a) + abs(p1)) + abs(p2));
        if (slope && k <= n_ - 2) {
            const Decimal c = (b - s * c1) - t * c2;
            c2 = c1;
            c1 = c;
        }
        b2 = b1;
        b1 = b;
    }
    // b1 = b_n, b2 = b_(n-1).
    const Decimal shifted = b2 * zr;
    const Decimal im = b2 * zi;
    const ComplexDecimal value{b1 - shifted, im};
    mu = mu + ((abs(b1) + abs(shifted)) + abs(im));
    ComplexDecimal d;
    if (slope) {
        // Q(z') = c_(n-2) - c_(n-3) conj(z'), in c1 and c2 (Q = b_0 for n = 2, none for n = 1).
        const Decimal qr = n_ >= 3 ? c1 - c2 * zr : c1;
        const Decimal qi = n_ >= 3 ? c2 * zi : Decimal();
        const Decimal twice = zi + zi;
        d = ComplexDecimal{b2 - twice * qi, twice * qr};
    }
    return Value{value, d, division_unit() * mu + lost_to_range()};
}

EvaluationTable::Value EvaluationTable::jumping(const ComplexDecimal& z, bool slope) const {
    assert(!terms_.empty());
    const Decimal& zr = z.re;
    const Decimal& zi = z.im;
    const Decimal az = modulus(z);
    const long z_exponent = exponent_of(az);
    Decimal cr = p_.re[0];
    Decimal ci = p_.im[0];
    Decimal dr;
    Decimal di;
    Decimal mu;
    Running run;
    bool first = true;  // the slope starts at the first step
    // One Horner step with the coefficient at index k (or none).
    auto step = [&](int k) {
        if (Running::due(z_exponent, mu)) {
            run.rescale(mu, {&cr, &ci, &dr, &di, &mu});
        }
        if (slope && first) {
            dr = cr;
            di = ci;
        } else if (slope) {
            const Decimal t = (dr * zr - di * zi) + cr;
            di = (dr * zi + di * zr) + ci;
            dr = t;
        }
        first = false;
        const Decimal ar = k >= 0 ? run.scaled(p_.re[k]) : Decimal();
        const Decimal ai = k >= 0 ? run.scaled(p_.im[k]) : Decimal();
        const Decimal t = (cr * zr - ci * zi) + ar;
        ci = (cr * zi + ci * zr) + ai;
        cr = t;
        mu = mu * az + (abs(cr) + abs(ci) + (k >= 0 ? run.scaled(weight_[k]) : Decimal()));
    };
    // c <- c z^G + a_k over G - 1 zeros (k < 0: no coefficient).
    auto jump = [&](int gap, int k) {
        const long growth = static_cast<long>(gap) * (z_exponent + 1);
        if (gap - 1 < kShortestJump || is_zero(az) || growth > kJumpExponentLimit ||
            growth < -kJumpExponentLimit) {
            for (int j = 1; j < gap; ++j) {
                step(-2);  // a zero coefficient
            }
            step(k);
            return;
        }
        if (Running::due(growth, mu)) {
            run.rescale(mu, {&cr, &ci, &dr, &di, &mu});
        }
        int products = 0;
        const ComplexDecimal below = gap > 1 ? power_by_squaring(z, gap - 1, products) : ComplexDecimal{decimal_one(), Decimal()};
        const ComplexDecimal power = below * z;
        ++products;
        int unused = 0;
        const Decimal size_power = power_by_squaring(az, gap, unused);
        const ComplexDecimal c{cr, ci};
        if (slope) {
            const ComplexDecimal cw = c * below;
            const Decimal g(static_cast<double>(gap));
            const ComplexDecimal dz = first ? ComplexDecimal{} : ComplexDecimal{dr, di} * power;
            dr = dz.re + g * cw.re;
            di = dz.im + g * cw.im;
        }
        first = false;
        const ComplexDecimal cp = c * power;
        const Decimal ar = k >= 0 ? run.scaled(p_.re[k]) : Decimal();
        const Decimal ai = k >= 0 ? run.scaled(p_.im[k]) : Decimal();
        cr = cp.re + ar;
        ci = cp.im + ai;
        const Decimal weight = k >= 0 ? run.scaled(weight_[k]) : Decimal();
        mu = mu * size_power +
             (Decimal(static_cast<double>(products + 2)) * (abs(cp.re) + abs(cp.im)) + weight);
    };
    int previous = 0;
    for (std::size_t j = 1; j < terms_.size(); ++j) {
        jump(terms_[j] - previous, terms_[j]);
        previous = terms_[j];
    }
    if (previous < n_) {
        jump(n_ - previous, -1);
    }
    return Value{ComplexDecimal{cr, ci}, ComplexDecimal{dr, di}, horner_unit() * mu + lost_to_range()};
}

EvaluationTable::Value EvaluationTable::jumping_real(const Decimal& x, bool slope) const {
    assert(real_ && !terms_.empty());
    const Decimal ax = abs(x);
    const long x_exponent = exponent_of(ax);
    Decimal c = p_.re[0];
    Decimal d;
    Decimal mu;
    Running run;
    bool first = true;
    auto step = [&](int k) {
        if (Running::due(x_exponent, mu)) {
            run.rescale(mu, {&c, &d, &mu});
        }
        if (slope) {
            d = first ? c : d * x + c;
        }
        first = false;
        c = c * x + (k >= 0 ? run.scaled(p_.re[k]) : Decimal());
        mu = mu * ax + (abs(c) + (k >= 0 ? run.scaled(weight_[k]) : Decimal()));
    };
    auto jump = [&](int gap, int k) {
        const long growth = static_cast<long>(gap) * (x_exponent + 1);
        if (gap - 1 < kShortestJump || is_zero(ax) || growth > kJumpExponentLimit ||
            growth < -kJumpExponentLimit) {
            for (int j = 1; j < gap; ++j) {
                step(-2);
            }
            step(k);
            return;
        }
        if (Running::due(growth, mu)) {
            run.rescale(mu, {&c, &d, &mu});
        }
        int products = 0;
        const Decimal below = gap > 1 ? power_by_squaring(x, gap - 1, products) : decimal_one();
        const Decimal power = below * x;
        ++products;
        const Decimal size_power = abs(power);
        if (slope) {
            const Decimal g(static_cast<double>(gap));
            d = (first ? Decimal() : d * power) + g * (c * below);
        }
        first = false;
        const Decimal cp = c * power;
        c = cp + (k >= 0 ? run.scaled(p_.re[k]) : Decimal());
        const Decimal weight = k >= 0 ? run.scaled(weight_[k]) : Decimal();
        mu = mu * size_power + (Decimal(static_cast<double>(products + 2)) * abs(cp) + weight);
    };
    int previous = 0;
    for (std::size_t j = 1; j < terms_.size(); ++j) {
        jump(terms_[j] - previous, terms_[j]);
        previous = terms_[j];
    }
    if (previous < n_) {
        jump(n_ - previous, -1);
    }
    return Value{ComplexDecimal{c, Decimal()}, ComplexDecimal{d, Decimal()}, horner_unit() * mu + lost_to_range()};
}
