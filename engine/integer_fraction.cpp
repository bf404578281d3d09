// integer_fraction.cpp -- core_int and core_frac: the integer part (truncated toward zero)
// and the fraction part of register A; bcd_int, bcd_frac.
//
// With A = d1.d2...d58 x 10^e and e >= 0, the integer digits are d1..d(e+1) and the fraction
// digits d(e+2)..d58.  The boundary is found from the exponent through the BCD-to-binary
// table: a non-zero thousands/hundreds byte means e >= 100, beyond every digit; otherwise the
// tens/units byte gives e.  Digits move as whole bytes with at most one half-byte fix-up (the
// integer part) or one one-digit shift (the fraction part).  Both results are exact.
#include "engine/engine_internal.h"

namespace {

// e when A's exponent is 0..99, or 100 for any larger exponent (every digit is an integer
// digit then).  The exponent sign is tested by the callers.
int integer_digit_exponent(const BcdNumber& a) {
    if (a.exponent[0] != 0) return 100;
    return bcd_to_binary_table[a.exponent[1]];
}

}  // namespace

// core_int -- R = integer part of A.  Reads register A (unchanged), overwrites register R.
// A negative exponent (|A| < 1) gives zero, 32 zero bytes.  Otherwise R has A's flags byte
// (sign, overflow marker and error flag alike) and exponent; for e >= 57 R = A.
void core_int() {
    const BcdNumber& a = reg_a();
    BcdNumber& r = reg_r();
    if (exponent_negative(a)) {
        set_zero(r);
        return;
    }
    copy_number(r, a);
    const int e = integer_digit_exponent(a);
    if (e >= BCD_DIGITS - 1) return;  // d1..d58 are all integer digits

    // d(e+1), the last integer digit, lies in mantissa byte e / 2: in its high half when e is
    // even (the low half is then the first fraction digit), in its low half when e is odd.
    std::size_t clear_from = static_cast<std::size_t>(e) / 2;
    if (e % 2 == 0) r.mantissa[clear_from] &= 0xF0;
    ++clear_from;
    std::memset(r.mantissa + clear_from, 0, BCD_MANTISSA_BYTES - clear_from);
}

// core_frac -- R = fraction part of A, A - int(A), normalised, with A's sign.  Reads register A
// (unchanged), overwrites register R and the digit counter.  A negative exponent gives R = A
// unchanged (all 32 bytes); e >= 58, an integer A and a zero A give zero (32 zero bytes).  A
// non-zero result carries only A's sign bit and the exponent sign: no overflow marker and no
// error flag.
void core_frac() {
    const BcdNumber& a = reg_a();
    BcdNumber& r = reg_r();
    if (exponent_negative(a)) {
        copy_number(r, a);
        return;
    }
    const int e = integer_digit_exponent(a);
    if (e >= BCD_DIGITS) {
        set_zero(r);
        return;
    }

    // The fraction digits d(e+2)..d58 become R's d1..d(57-e).  For odd e, d(e+2) starts mantissa
    // byte (e+1)/2 and the bytes copy as they are; for even e the copy starts with byte e/2,
    // which holds d(e+1) and d(e+2), and moves one digit toward the front.
    const std::size_t first = static_cast<std::size_t>(e) / 2 + (e % 2);
    std::memset(r.mantissa, 0, BCD_MANTISSA_BYTES);
    std::memcpy(r.mantissa, a.mantissa + first, BCD_MANTISSA_BYTES - first);
    if (e % 2 == 0) digits_shift_left<BCD_MANTISSA_BYTES>(r.mantissa);
    r.flags = static_cast<unsigned char>((a.flags & BCD_FLAG_SIGN) | BCD_FLAG_EXPONENT_SIGN);
    r.exponent[0] = 0x00;
    r.exponent[1] = 0x01;

    // Normalise: each shift moves the digits one place toward the front and the exponent one
    // further below zero; when the digit counter runs out, every fraction digit was zero.
    engine_state.digit_counter = BCD_DIGITS;
    while ((r.mantissa[0] >> 4) == 0) {
        if (--engine_state.digit_counter == 0) {
            set_zero(r);
            return;
        }
        digits_shift_left<BCD_MANTISSA_BYTES>(r.mantissa);
        digits_add_1<2>(r.exponent, 0x01);
    }
}

extern "C" void bcd_int(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_int();
    copy_number(*out, reg_r());
}

extern "C" void bcd_frac(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_frac();
    copy_number(*out, reg_r());
}
