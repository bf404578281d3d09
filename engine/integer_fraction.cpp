// integer_fraction.cpp -- core_int and core_frac: the integer part (truncated toward zero)
// and the fraction part of register A; bcd_int, bcd_frac.
//
// With A = d1.d2...d58 x 10^e and e >= 0, the integer digits are d1..d(e+1) and the fraction
// digits d(e+2)..d58.  The boundary is found from the exponent through the BCD-to-binary
// table: a non-zero thousands/hundreds byte means e >= 100, beyond every digit; otherwise the
// tens/units byte gives e.  The record is held in a window of 64 digits (kernel/window.h), d1
// at digit 6: the integer part keeps the digits up to d(e+1), the fraction part clears them and
// moves its first non-zero digit to d1 in one shift, its exponent the count of that shift.
// Both results are exact.  bcd_int and bcd_frac read their operand and write their result
// directly, without the registers.
#include "engine/engine_internal.h"
#include "engine/kernel/window.h"

namespace {

constexpr unsigned kFirstDigit = 6;  // the window digit of d1 (the record's byte 3)

// e when A's exponent is 0..99, or 100 for any larger exponent (every digit is an integer
// digit then).  The exponent sign is tested by the callers.
int integer_digit_exponent(const BcdNumber& a) {
    if (a.exponent[0] != 0) return 100;
    return bcd_to_binary_table[a.exponent[1]];
}

// r = the integer part of a; r may be a.
BCDMATH_ALWAYS_INLINE void int_number(const BcdNumber& a, BcdNumber& r) {
    if (exponent_negative(a)) {
        set_zero(r);
        return;
    }
    const int e = integer_digit_exponent(a);
    if (e >= BCD_DIGITS - 1) {  // d1..d58 are all integer digits
        copy_number(r, a);
        return;
    }
    // Flags, exponent and d1..d(e+1) kept.
    const DigitsWindow x = digits_window_load(reinterpret_cast<const unsigned char*>(&a));
    digits_window_store(reinterpret_cast<unsigned char*>(&r),
                        digits_window_keep_front(x, kFirstDigit + static_cast<unsigned>(e) + 1));
}

// r = the fraction part of a; r may be a.
BCDMATH_ALWAYS_INLINE void frac_number(const BcdNumber& a, BcdNumber& r) {
    if (exponent_negative(a)) {
        copy_number(r, a);
        return;
    }
    const int e = integer_digit_exponent(a);
    if (e >= BCD_DIGITS) {
        set_zero(r);
        return;
    }
    // The fraction digits d(e+2)..d58 stand from window digit 7 + e on; the first non-zero one
    // moves to d1, and the exponent is minus the places it stood after the units digit.
    const unsigned first_fraction = kFirstDigit + static_cast<unsigned>(e) + 1;
    const DigitsWindow x = digits_window_clear_front(
        digits_window_load(reinterpret_cast<const unsigned char*>(&a)), first_fraction);
    const unsigned first = digits_window_leading_zeros(x);
    if (first >= 64) {  // an integer, or a zero
        set_zero(r);
        return;
    }
    const unsigned places = first - first_fraction + 1;  // 1..57
    DigitsWindow m = digits_window_shift_left(x, first - kFirstDigit);
    const unsigned char flags =
        static_cast<unsigned char>((a.flags & BCD_FLAG_SIGN) | BCD_FLAG_EXPONENT_SIGN);
    m.w[0] |= (std::uint64_t{flags} << 56) | (std::uint64_t{binary_to_bcd_table[places]} << 40);
    digits_window_store(reinterpret_cast<unsigned char*>(&r), m);
}

}  // namespace

// core_int -- R = integer part of A.  Reads register A (unchanged), overwrites register R.
// A negative exponent (|A| < 1) gives zero, 32 zero bytes.  Otherwise R has A's flags byte
// (sign, overflow marker and error flag alike) and exponent; for e >= 57 R = A.
void core_int() { int_number(reg_a(), reg_r()); }

// core_frac -- R = fraction part of A, A - int(A), normalised, with A's sign.  Reads register A
// (unchanged), overwrites register R.  A negative exponent gives R = A unchanged (all 32
// bytes); e >= 58, an integer A and a zero A give zero (32 zero bytes).  A non-zero result
// carries only A's sign bit and the exponent sign: no overflow marker and no error flag.
void core_frac() { frac_number(reg_a(), reg_r()); }

extern "C" void bcd_int(const BcdNumber* x, BcdNumber* out) { int_number(*x, *out); }

extern "C" void bcd_frac(const BcdNumber* x, BcdNumber* out) { frac_number(*x, *out); }
