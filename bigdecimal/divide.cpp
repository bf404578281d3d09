// divide.cpp -- division: the quotient of the coefficients to one digit or two more than the
// precision, with the remainder's sign as the sticky part, rounded once.
//
// The dividend's coefficient is scaled by 10^s (or cut by 10^-s, the digits cut off joining
// the sticky part: floor(floor(a / 10^j) / b) = floor(a / (10^j b))) so that the quotient has
// precision + 1 or + 2 digits.  An exact quotient keeps the exponent closest to the ideal one,
// exponent(x) - exponent(y), that its digits allow: 6 / 2 = 3, 1 / 8 = 0.125, 1.00 / 4 = 0.25.
#include <algorithm>

#include "bigdecimal/scratch.h"
#include "bigdecimal/value_internal.h"

using big::Access;
using big::Natural;

BigDecimal divide(const BigDecimal& x, const BigDecimal& y, BigContext& ctx) {
    BigDecimal r;
    if (y.is_zero()) {
        if (x.is_zero()) {
            ctx.raise(BigContext::invalid_operation);
        } else {
            big::set_largest(r, x.is_negative(), ctx.precision());
            ctx.raise(BigContext::division_by_zero);
        }
        return r;
    }
    const std::int64_t ideal = x.exponent() - y.exponent();
    if (x.is_zero()) {
        big::set_zero(r, ideal);
        big::round_result(r, false, ctx);
        return r;
    }
    const Natural& a = Access::coefficient(x);
    const Natural& b = Access::coefficient(y);
    const std::int64_t shift = ctx.precision() + 1 + big::digit_count(b) - big::digit_count(a);
    Natural& q = Access::coefficient(r);
    bool exact;
    if (shift >= 0) {
        big::Scratch scratch;
        big::Limb* dividend = scratch.take(a.size() + static_cast<std::size_t>(shift / big::limb_digits) + 1);
        const std::size_t n = big::shifted_copy(dividend, a, shift);
        exact = big::divide_limbs(q, dividend, n, b.data(), b.size());
    } else {
        Natural dividend = a;
        const bool cut = big::drop_digits(dividend, -shift) != big::Fraction::zero;
        exact = big::divide_limbs(q, dividend.data(), dividend.size(), b.data(), b.size()) && !cut;
    }
    std::int64_t exponent = ideal - shift;
    if (exact && exponent < ideal) {
        const std::int64_t zeros = std::min(big::trailing_zero_digits(q), ideal - exponent);
        big::drop_digits(q, zeros);
        exponent += zeros;
    }
    Access::exponent(r) = exponent;
    Access::negative(r) = x.is_negative() != y.is_negative();
    big::round_result(r, !exact, ctx);
    return r;
}
