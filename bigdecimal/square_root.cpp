// square_root.cpp -- the square root: the integer root of the coefficient scaled by an even
// power of ten to 2 * precision + 2 digits or more (or cut to that, the digits cut off joining
// the sticky part: floor(sqrt(floor(a))) = floor(sqrt(a))), so that the root has precision + 1
// or + 2 digits, rounded once with the context's rounding.  An exact root keeps the exponent
// closest to the ideal one, floor(exponent / 2), that its digits allow: sqrt 100 = 10,
// sqrt 1.00 = 1.0, sqrt 0.25 = 0.5.
#include <algorithm>

#include "bigdecimal/value_internal.h"

using big::Access;
using big::Natural;

namespace {

std::int64_t floor_half(std::int64_t e) { return e >= 0 ? e / 2 : -((-e + 1) / 2); }

}  // namespace

BigDecimal sqrt(const BigDecimal& x, BigContext& ctx) {
    BigDecimal r;
    if (x.is_negative()) {
        ctx.raise(BigContext::invalid_operation);
        return r;
    }
    const std::int64_t ideal = floor_half(x.exponent());
    if (x.is_zero()) {
        big::set_zero(r, ideal);
        big::round_result(r, false, ctx);
        return r;
    }
    Natural n = Access::coefficient(x);
    std::int64_t e = x.exponent();
    if (e % 2 != 0) {  // an even exponent, so that the root's is e / 2
        big::shift_left_digits(n, 1);
        --e;
    }
    const std::int64_t wanted = 2 * ctx.precision() + 2 - big::digit_count(n);
    bool cut = false;
    if (wanted > 0) {
        const std::int64_t shift = wanted + (wanted % 2);
        big::shift_left_digits(n, shift);
        e -= shift;
    } else if (wanted < -1) {
        const std::int64_t drop = (-wanted) & ~std::int64_t(1);
        cut = big::drop_digits(n, drop) != big::Fraction::zero;
        e += drop;
    }
    Natural& root = Access::coefficient(r);
    const bool exact = big::sqrt_floor(root, n) && !cut;
    std::int64_t exponent = e / 2;
    if (exact && exponent < ideal) {
        const std::int64_t zeros = std::min(big::trailing_zero_digits(root), ideal - exponent);
        big::drop_digits(root, zeros);
        exponent += zeros;
    }
    Access::exponent(r) = exponent;
    big::round_result(r, !exact, ctx);
    return r;
}
