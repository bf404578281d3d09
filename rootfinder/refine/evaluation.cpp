// evaluation.cpp -- the refinement's polynomial and its evaluations with error bounds
// (evaluation.h).
#include "rootfinder/refine/evaluation.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "rootfinder/refine/points.h"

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
    for (const Bound& m : magnitude_) {
        plain_magnitude_.push_back(m.to_double_up());
        if (std::isinf(plain_magnitude_.back()) || (!m.is_zero() && m.exponent() < -1000)) {
            plain_magnitude_.clear();
            break;
        }
    }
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

namespace {

// At least the exact value of the operation that rounded to r >= 0: r (1 + 2^-52) is at least
// the next double above a normal r, and 2^-1074 a unit of a subnormal one.
inline double upward(double r) { return r * (1 + 0x1p-52) + 0x1p-1074; }

}  // namespace

Magnitudes magnitude_sums(const Polynomial& p, Bound x) {
    const std::vector<double>& a = p.plain_magnitudes();
    const double xd = x.to_double_up();
    if (!a.empty() && !std::isinf(xd) && (x.is_zero() || x.exponent() >= -1000) && !reference_paths()) {
        // The same recurrences, each operation rounded upward by `upward`.  Every coefficient
        // and x are zero or above 2^-1001, so a step that falls below the normal doubles
        // (adding 2^-1074) is at most a relative 3n 2^-174 of a sum of 2^-900 or more; smaller
        // sums and overflows go the general way.
        double curvature = 0, slope = 0, value = 0;
        for (const double m : a) {
            curvature = upward(upward(curvature * xd) + slope);
            slope = upward(upward(slope * xd) + value);
            value = upward(upward(value * xd) + m);
        }
        const auto fits = [](double sum) { return sum >= 0x1p-900 && !std::isinf(sum); };
        if (fits(curvature) && fits(slope) && fits(value)) return {Bound::exact(value), Bound::exact(slope), Bound::exact(curvature)};
    }
    return magnitude_sums_reference(p, x);
}

Magnitudes magnitude_sums_reference(const Polynomial& p, Bound x) {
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
