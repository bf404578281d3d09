// multiply.cpp -- multiplication and the fused multiply-add: the exact product (exponents
// added), rounded once; for fma the exact product is added to the third operand and only the
// sum is rounded.
//
// A product that is rounded to far fewer digits than it has is formed from its high columns
// alone (about half the limb products): the columns from c0 up, c0 two limbs below the lowest
// limb the rounding digit can be in, are exact but for the carry from the columns below, less
// than (c0 + 1) units of limb c0 + 1.  When limb c0 + 1 of that high part is neither 0 nor
// within c0 + 2 of the base, the carry cannot reach the rounding digit and the digits below the
// rounding digit are not zero, so rounding the high part gives the result the whole product
// would; otherwise (about once in 10^17) the whole product is formed.
#include <algorithm>

#include "bigdecimal/multiply_internal.h"
#include "bigdecimal/scratch.h"
#include "bigdecimal/value_internal.h"

using big::Access;
using big::Limb;

namespace {

// r = x * y exactly (r distinct from x and y).
void exact_product(BigDecimal& r, const BigDecimal& x, const BigDecimal& y) {
    big::mul(Access::coefficient(r), Access::coefficient(x), Access::coefficient(y));
    Access::exponent(r) = x.exponent() + y.exponent();
    Access::negative(r) = !Access::coefficient(r).is_zero() && (x.is_negative() != y.is_negative());
}

}  // namespace

namespace {

// r = x * y rounded to ctx from the high columns; false (r unset) when that does not decide it.
bool rounded_high_product(BigDecimal& r, const BigDecimal& x, const BigDecimal& y, BigContext& ctx) {
    const big::Natural& a = Access::coefficient(x);
    const big::Natural& b = Access::coefficient(y);
    const big::Natural& longer = a.size() >= b.size() ? a : b;
    const big::Natural& shorter = a.size() >= b.size() ? b : a;
    if (shorter.size() < 4 || shorter.size() > big::short_product_limit) return false;
    // The rounding digit is at least at digit (digits of a + digits of b) - precision - 2.
    const std::int64_t lowest = big::digit_count(a) + big::digit_count(b) - ctx.precision() - 2;
    const std::int64_t first = lowest / big::limb_digits - 2;
    if (first < 2) return false;
    const std::size_t c0 = static_cast<std::size_t>(first);
    const std::size_t columns = a.size() + b.size() - 1;
    if (c0 + 3 > columns) return false;
    big::Natural& h = Access::coefficient(r);
    h.resize_for_overwrite(columns + 1 - c0);
    big::mul_high_basecase(h.data(), longer.data(), longer.size(), shorter.data(), shorter.size(), c0);
    const Limb guard = h[1];
    if (guard == 0 || guard >= big::base - (c0 + 2)) return false;
    h.trim();
    Access::exponent(r) = x.exponent() + y.exponent() + static_cast<std::int64_t>(c0) * big::limb_digits;
    Access::negative(r) = x.is_negative() != y.is_negative();
    big::round_result(r, false, ctx);
    return true;
}

}  // namespace

BigDecimal multiply(const BigDecimal& x, const BigDecimal& y, BigContext& ctx) {
    BigDecimal r;
    if (!x.is_zero() && !y.is_zero() && rounded_high_product(r, x, y, ctx)) return r;
    exact_product(r, x, y);
    big::round_result(r, false, ctx);
    return r;
}

BigDecimal fma(const BigDecimal& x, const BigDecimal& y, const BigDecimal& z, BigContext& ctx) {
    BigDecimal product;
    exact_product(product, x, y);
    BigDecimal r;
    big::add_signed(r, product, product.is_negative(), z, z.is_negative(), ctx);
    return r;
}
