// power.cpp -- x ^ y, multiplied out for whole exponents (see power.h).
#include "bcdcalc/power.h"

#include <algorithm>
#include <cstdlib>

#include "bcdcalc/number_parts.h"
#include "functions/explog/explog.h"

namespace bcdcalc {

namespace {

enum class Product { exact, rounded, overflow, underflow };

// *out = a * b for a = x^i and b = x^j, and whether that is x^(i+j) exactly.  The mantissa of
// x without its trailing zeros has no factor 10, so neither has any power of it: x^(i+j)
// has as many significant digits as the whole product of the two mantissas, which is the sum
// of their digit counts, less one when the product of d1.d2... and d1.d2... stays below 10
// (the exponent of the rounded product tells which; a rounding that carries into a new
// digit happens only where the digits were more than 58 already).  For any other operands,
// such as powers rounded already, the count is at least the product's digits, so a product
// called exact is exact.
Product multiply_powers(const BcdNumber& a, const BcdNumber& b, BcdNumber* out) {
    const int digits = significant_digits(a) + significant_digits(b) - 1;
    const int exponent = decimal_exponent(a) + decimal_exponent(b);
    bcd_mul(&a, &b, out);
    if (out->flags & BCD_FLAG_OVERFLOW) return Product::overflow;
    if (out->mantissa[0] == 0) return Product::underflow;
    const int carry = decimal_exponent(*out) - exponent;
    return digits + carry <= BCD_DIGITS ? Product::exact : Product::rounded;
}

// No bound above this is ever kept (the decimal exponent of a power is at most 9999).
constexpr long kBoundLimit = 9999;

// *out = x^n for n >= 1 by left-to-right binary powering: every partial power is x^k with
// k <= n, so nothing beyond x^n is formed.  *bound is the relative error of *out in
// half-units of its 58th digit, to first order: 0 while every product is exact; a squaring
// doubles the error before it, and a rounded product adds one.  The powering stops once the
// bound passes kBoundLimit, with that bound and the partial power.
Product whole_power(const BcdNumber& x, long n, BcdNumber* out, long* bound) {
    int top = 0;
    while ((n >> (top + 1)) != 0) ++top;
    BcdNumber power = x;
    long b = 0;
    for (int bit = top - 1; bit >= 0; --bit) {
        Product p = multiply_powers(power, power, &power);
        b = 2 * b + (p == Product::rounded ? 1 : 0);
        if (((n >> bit) & 1) != 0 && (p == Product::exact || p == Product::rounded)) {
            p = multiply_powers(power, x, &power);
            b += p == Product::rounded ? 1 : 0;
        }
        if (p == Product::overflow || p == Product::underflow) return p;
        if (b > kBoundLimit) break;
    }
    *out = power;
    *bound = b;
    return b == 0 ? Product::exact : Product::rounded;
}

}  // namespace

void raise_power(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    long n = 0;
    const bool plain_base = (x->flags & (BCD_FLAG_ERROR | BCD_FLAG_OVERFLOW)) == 0 && x->mantissa[0] != 0;
    if (!plain_base || !integer_value(*y, kExactPowerLimit, &n)) {
        bcd_pow(x, y, out);
        return;
    }
    if (n == 0) {
        *out = bcd_constants.one;
        return;
    }
    const bool negative = (x->flags & BCD_FLAG_SIGN) != 0 && (n % 2) != 0;
    const BcdNumber& max = negative ? bcd_constants.max_negative : bcd_constants.max_positive;
    BcdNumber power;
    long bound = 0;
    const Product p = whole_power(*x, n < 0 ? -n : n, &power, &bound);
    if (p == Product::overflow) {  // |x|^|n| beyond +MAX: x^-|n| is below the range
        *out = n > 0 ? max : bcd_constants.zero;
    } else if (p == Product::underflow) {  // |x|^|n| below the range: x^-|n| is beyond +MAX
        *out = n > 0 ? bcd_constants.zero : max;
    } else if (p == Product::rounded && bound > std::max(1, std::abs(decimal_exponent(power)))) {
        bcd_pow(x, y, out);  // the roundings could add up to more than the logarithm's error
    } else if (n < 0) {
        bcd_div(&bcd_constants.one, &power, out);
    } else {
        *out = power;
    }
}

}  // namespace bcdcalc
