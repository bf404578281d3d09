// divide.cpp -- core_div: R = B / A (B the dividend, A the divisor); bcd_div.
//
// The kernel's limb division (digits_quotient) gives the exact leading digits of the mantissa
// quotient: 59 from the units digit when it is 1 or more, rounded half up on the 59th (within
// half a unit of the 58th digit); below 1, the 58 from its first fraction digit, which are the
// quotient truncated (less than one unit of the 58th digit short).
//
// core_div reads registers A and B (left unchanged) and writes R alone; bcd_div computes from
// its operands straight into its result.  The flags byte of an ordinary quotient is fresh:
// sign and exponent sign only.
//
// Special inputs, tested in this order:
//   divisor zero                  -> +MAX with the error flag (flags 0x22), whatever B is;
//   dividend zero                 -> 32 zero bytes;
//   divisor exponent +9999        -> 32 zero bytes;
//   divisor exponent -9999        -> +MAX with the error flag for equal signs of A and B,
//                                    -MAX (flags 0xA0) for different signs.
// Out of range otherwise: a quotient whose exponent would pass +9999 gives +MAX or -MAX
// (overflow marker set) with the sign of the quotient; one whose exponent would pass -9999
// gives 32 zero bytes.
#include "engine/engine_internal.h"
#include "engine/kernel/quotient_root.h"

namespace {

constexpr std::size_t kQuotientBytes = kQuotientDigitBytes;  // 59 digits, or 58 and a zero

void set_max_with_error(BcdNumber& r) {
    copy_number(r, bcd_constants.max_positive);
    r.flags |= BCD_FLAG_ERROR;
}

// r = b / a; r may be a or b.
void divide(const BcdNumber& b, const BcdNumber& a, BcdNumber& r) {
    if (is_zero(a)) { set_max_with_error(r); return; }
    if (is_zero(b)) { set_zero(r); return; }
    if (a.exponent[0] == 0x99 && a.exponent[1] == 0x99) {
        if (!exponent_negative(a))
            set_zero(r);
        else if (is_negative(a) == is_negative(b))
            set_max_with_error(r);
        else
            copy_number(r, bcd_constants.max_negative);
        return;
    }

    // The quotient's digits from its first nonzero one; the exponent eB - eA, one less when the
    // quotient of the mantissas is below 1.
    unsigned char q[kQuotientWritten];
    const unsigned below_one = digits_quotient(q, b.mantissa, a.mantissa);
    const int e = exponent_value_of(b) - exponent_value_of(a) - static_cast<int>(below_one);
    // Half up at the 59th digit; below 1 that position holds 0 and nothing changes.  A carry
    // out of byte 0 cannot arise from two 58-digit mantissas.
    digits_add_1<kQuotientBytes>(q, 0x50);
    const bool negative = is_negative(a) != is_negative(b);
    std::memcpy(r.mantissa, q, BCD_MANTISSA_BYTES);
    store_fresh_exponent_value(e, negative, r);
}

}  // namespace

void core_div() { divide(reg_b(), reg_a(), reg_r()); }

extern "C" void bcd_div(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    divide(*x, *y, *out);
}
