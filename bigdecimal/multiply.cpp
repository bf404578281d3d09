// multiply.cpp -- multiplication and the fused multiply-add: the exact product (exponents
// added), rounded once; for fma the exact product is added to the third operand and only the
// sum is rounded.
#include "bigdecimal/value_internal.h"

using big::Access;

namespace {

// r = x * y exactly (r distinct from x and y).
void exact_product(BigDecimal& r, const BigDecimal& x, const BigDecimal& y) {
    big::mul(Access::coefficient(r), Access::coefficient(x), Access::coefficient(y));
    Access::exponent(r) = x.exponent() + y.exponent();
    Access::negative(r) = !Access::coefficient(r).is_zero() && (x.is_negative() != y.is_negative());
}

}  // namespace

BigDecimal multiply(const BigDecimal& x, const BigDecimal& y, BigContext& ctx) {
    BigDecimal r;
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
