// big_complex.cpp -- BigComplex operations (big_complex.h).
#include "rootfinder/refine/big_complex.h"

namespace refine {

BigContext& exact_context() {
    thread_local BigContext ctx(BigContext::max_precision);
    return ctx;
}

BigComplex add(const BigComplex& x, const BigComplex& y, BigContext& ctx) {
    return {add(x.re, y.re, ctx), add(x.im, y.im, ctx)};
}

BigComplex subtract(const BigComplex& x, const BigComplex& y, BigContext& ctx) {
    return {subtract(x.re, y.re, ctx), subtract(x.im, y.im, ctx)};
}

BigComplex multiply(const BigComplex& x, const BigComplex& y, BigContext& ctx) {
    BigContext& exact = exact_context();
    const BigDecimal imaginary_product = multiply(x.im, y.im, exact);
    const BigDecimal cross = multiply(x.im, y.re, exact);
    return {fma(x.re, y.re, copy_negate(imaginary_product), ctx), fma(x.re, y.im, cross, ctx)};
}

BigComplex fma(const BigComplex& x, const BigComplex& y, const BigComplex& z, BigContext& ctx) {
    BigContext& exact = exact_context();
    const BigDecimal re = fma(copy_negate(x.im), y.im, z.re, exact);
    const BigDecimal im = fma(x.im, y.re, z.im, exact);
    return {fma(x.re, y.re, re, ctx), fma(x.re, y.im, im, ctx)};
}

BigComplex divide(const BigComplex& x, const BigComplex& y, BigContext& ctx) {
    // x conj(y) / |y|^2 with two guard digits: each part within a unit or two of its last.
    BigContext wide(ctx.precision() + 2, ctx.rounding());
    const BigDecimal norm = fma(y.re, y.re, multiply(y.im, y.im, wide), wide);
    const BigComplex numerator = multiply(x, conj(y), wide);
    return {divide(numerator.re, norm, ctx), divide(numerator.im, norm, ctx)};
}

bool equal(const BigComplex& x, const BigComplex& y) { return x.re == y.re && x.im == y.im; }

Bound abs_up(const BigComplex& z) { return hypot_up(Bound::abs_up(z.re), Bound::abs_up(z.im)); }
Bound abs_down(const BigComplex& z) { return hypot_down(Bound::abs_down(z.re), Bound::abs_down(z.im)); }

std::int64_t modulus_exponent(const BigComplex& z) {
    // 10^e0 <= max(|re|, |im|) <= |z| < sqrt(2) 10^(e0 + 1): the exponent is e0 or e0 + 1, and
    // |z|^2 = re^2 + im^2 (exact) against 10^(2 e0 + 2) decides.
    std::int64_t e0 = 0;
    if (z.re.is_zero()) {
        e0 = z.im.adjusted_exponent();
    } else if (z.im.is_zero()) {
        return z.re.adjusted_exponent();
    } else {
        e0 = std::max(z.re.adjusted_exponent(), z.im.adjusted_exponent());
    }
    BigContext& exact = exact_context();
    const BigDecimal square = fma(z.re, z.re, multiply(z.im, z.im, exact), exact);
    const BigDecimal limit = scaleb(BigDecimal(1), 2 * e0 + 2, exact);
    return compare(square, limit) >= 0 ? e0 + 1 : e0;
}

BigComplex round_relative(const BigComplex& z, std::int64_t digits, BigContext& ctx) {
    if (is_zero(z)) return z;
    const std::int64_t e = modulus_exponent(z);
    BigContext local(digits + 3, ctx.rounding());
    BigComplex rounded{quantize(z.re, e - digits + 1, local), quantize(z.im, e - digits + 1, local)};
    // Rounded below 10^e (the parts' roundings can take a modulus just above a power of ten
    // below it), the last digit kept is worth ten units of the rounded modulus' N-th digit:
    // one digit more.  Rounded up to 10^(e + 1) or more, it is worth a tenth: kept.
    if (is_zero(rounded) || modulus_exponent(rounded) < e) {
        rounded = {quantize(z.re, e - digits, local), quantize(z.im, e - digits, local)};
    }
    ctx.raise(local.flags() & (BigContext::inexact | BigContext::rounded));
    return rounded;
}

}  // namespace refine
