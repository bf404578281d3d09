// multiply.cpp -- core_mul: R = A x B, rounded half up to 58 digits; bcd_mul.
//
// The product of the mantissas is formed exactly by the kernel's limb columns, its first 60
// digits (digits_product_high).  It is rounded half up on its 59th digit alone (the digits
// after it are not looked at), so the result is within half a unit of the 58th digit of the
// exact product.
//
// core_mul reads registers A and B (left unchanged) and writes R alone; bcd_mul computes from
// its operands straight into its result.  The flags byte of a product is fresh:
// sign and exponent sign only, so an overflow marker or error flag of an operand is not
// carried.  A zero operand gives 32 zero bytes, whatever the other operand holds.
//
// Out of range: a product whose exponent would pass +9999 gives +MAX or -MAX (overflow marker
// set) with the sign of the product; one whose exponent would pass -9999 gives 32 zero bytes.
#include "engine/engine_internal.h"
#include "engine/kernel/product.h"

namespace {

// r = x * y; r may be x or y.
void multiply(const BcdNumber& x, const BcdNumber& y, BcdNumber& r) {
    if (is_zero(x) || is_zero(y)) { set_zero(r); return; }

    // The exact product's first 60 digits, digit 0 its tens digit; bring its first digit to
    // digit 0.  The exponent is eX + eY, one more when the product of the mantissas is 10 or
    // more.
    unsigned char p[kProductHighWritten];
    digits_product_high(p, x.mantissa, y.mantissa);
    int e = exponent_value_of(x) + exponent_value_of(y) + 1;
    if ((p[0] >> 4) == 0) {
        digits_shift_left<BCD_MANTISSA_BYTES + 1>(p);
        --e;
    }
    // Half up at the 59th digit (high half of byte 29): 9.99...95 rounds up to 10.00...0.
    if ((p[BCD_MANTISSA_BYTES] >> 4) >= 5 && digits_add_1<BCD_MANTISSA_BYTES>(p, 0x01) != 0) {
        p[0] = 0x10;  // the 58 nines became zeros
        ++e;
    }
    const bool negative = is_negative(x) != is_negative(y);
    std::memcpy(r.mantissa, p, BCD_MANTISSA_BYTES);
    store_fresh_exponent_value(e, negative, r);
}

}  // namespace

void core_mul() { multiply(reg_a(), reg_b(), reg_r()); }

extern "C" void bcd_mul(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    multiply(*x, *y, *out);
}
