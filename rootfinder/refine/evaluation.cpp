// evaluation.cpp -- the refinement's polynomial and its evaluations with error bounds
// (evaluation.h).
#include "rootfinder/refine/evaluation.h"

#include <stdexcept>
#include <utility>

namespace refine {

std::int64_t limb_precision(std::int64_t digits) {
    constexpr std::int64_t limb = 19;
    if (digits < limb) return limb;
    const std::int64_t limbs = (digits + limb - 1) / limb;
    return std::min<std::int64_t>(limbs * limb, BigContext::max_precision);
}

Polynomial::Polynomial(std::vector<BigComplex> coefficients) : exact_(std::move(coefficients)) {
    if (exact_.size() < 2) throw std::invalid_argument("a polynomial of order 1 or more is needed");
    if (is_zero(exact_[0])) throw std::invalid_argument("the leading coefficient is zero");
    n_ = static_cast<int>(exact_.size()) - 1;
    real_ = true;
    for (const BigComplex& a : exact_) real_ = real_ && a.im.is_zero();
    magnitude_.reserve(exact_.size());
    wide_.reserve(exact_.size());
    for (const BigComplex& a : exact_) {
        magnitude_.push_back(abs_up(a));
        Bound error;
        wide_.push_back(to_wide(a, &error));
        wide_error_ = max(wide_error_, error);
    }
    leading_low_ = abs_down(exact_[0]);
}

const std::vector<BigComplex>& Polynomial::rounded(std::int64_t precision) {
    auto found = rounded_.find(precision);
    if (found != rounded_.end()) return found->second;
    BigContext ctx(precision);
    std::vector<BigComplex> list;
    list.reserve(exact_.size());
    for (const BigComplex& a : exact_) list.push_back({plus(a.re, ctx), plus(a.im, ctx)});
    return rounded_.emplace(precision, std::move(list)).first->second;
}

Magnitudes magnitude_sums(const Polynomial& p, Bound x) {
    // The Horner recurrences of a polynomial and its first two derivatives on the moduli:
    // every term is nonnegative, so rounding each step up bounds the sums from above.
    Magnitudes m;
    for (const Bound& a : p.magnitudes()) {
        m.curvature = add_up(mul_up(m.curvature, x), m.slope);
        m.slope = add_up(mul_up(m.slope, x), m.value);
        m.value = add_up(mul_up(m.value, x), a);
    }
    return m;
}

namespace {

// b <- z b + a for the three shapes of operands, each part rounded at most twice.
inline void real_step(BigDecimal& b, const BigDecimal& x, const BigDecimal& a, BigContext& ctx) {
    b = fma(x, b, a, ctx);
}

inline void complex_step(BigComplex& b, const BigComplex& z, const BigComplex& a, bool real_coefficient,
                         BigContext& ctx) {
    BigDecimal re = fma(z.re, b.re, fma(copy_negate(z.im), b.im, a.re, ctx), ctx);
    if (real_coefficient) {
        b.im = fma(z.re, b.im, multiply(z.im, b.re, ctx), ctx);
    } else {
        b.im = fma(z.re, b.im, fma(z.im, b.re, a.im, ctx), ctx);
    }
    b.re = std::move(re);
}

}  // namespace

Evaluation evaluate(Polynomial& p, const BigComplex& z, std::int64_t precision, bool with_slope,
                    const Magnitudes& at_modulus) {
    const std::vector<BigComplex>& a = p.rounded(precision);
    BigContext ctx(precision);
    Evaluation result;
    const int n = p.order();
    if (p.real() && z.im.is_zero()) {
        BigDecimal value = a[0].re;
        BigDecimal slope;
        for (int k = 1; k <= n; ++k) {
            if (with_slope) real_step(slope, z.re, value, ctx);
            real_step(value, z.re, a[k].re, ctx);
        }
        result.value.re = std::move(value);
        result.slope.re = std::move(slope);
    } else {
        BigComplex value = a[0];
        BigComplex slope;
        for (int k = 1; k <= n; ++k) {
            if (with_slope) complex_step(slope, z, value, false, ctx);
            complex_step(value, z, a[k], p.real(), ctx);
        }
        result.value = std::move(value);
        result.slope = std::move(slope);
    }
    // The bounds of evaluation.h, with u = 10^(1 - precision).
    const Bound u = Bound::power_of_ten_up(1 - precision);
    result.value_error = mul_up(mul_up(count(6 * std::int64_t(n) + 2), u), at_modulus.value);
    result.slope_error = with_slope ? mul_up(mul_up(count(12 * std::int64_t(n) + 4), u), at_modulus.slope)
                                    : Bound::infinity();
    // Beyond the range of BigDecimal a step saturates or underflows, and its error is no
    // longer relative: no bound then.
    if (ctx.test(BigContext::overflow | BigContext::underflow)) {
        result.value_error = result.slope_error = Bound::infinity();
    }
    return result;
}

WideSlope wide_slope(const Polynomial& p, const Wide& zw, Bound z_modulus, Bound z_error,
                     const Magnitudes& near) {
    const std::vector<Wide>& a = p.approximations();
    Wide value = a[0];
    Wide slope;
    for (int k = 1; k <= p.order(); ++k) {
        slope = slope * zw + value;
        value = value * zw + a[k];
    }
    const std::int64_t n = p.order();
    const Bound coefficient_error = p.approximation_error();
    const Bound rounding = mul_up(count(16 * n + 16), Bound::power_of_two(-53));
    const Bound relative = add_up(coefficient_error, mul_up(rounding, add_up(count(1), coefficient_error)));
    Bound error = mul_up(relative, near.slope);
    // |p'(z) - p'(zw)| <= |z - zw| max |p''| <= z_error |z| 2 S''(|z| (1 + z_error)) / 2 * 2.
    error = add_up(error, mul_up(mul_up(count(2), mul_up(z_error, z_modulus)), near.curvature));
    return {slope, error};
}

}  // namespace refine
