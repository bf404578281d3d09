// round.cpp -- core_round: R = A rounded half up to n significant digits; bcd_round.
//
// The mantissa is held in a window of 64 digits (kernel/window.h), d1 at digit 6 and digits 59
// and 60 past its end as zeros; 5 is added at digit n + 1 and the decimal carry ripples toward
// d1.  When the carry leaves d1 (d1..dn all 9 and d(n+1) >= 5) the mantissa becomes 1 followed
// by zeros and the exponent rises by one; otherwise d1..dn are kept and d(n+1)..d58 cleared.
// Rounding is half up on the magnitude: ties go away from zero for either sign, and the sign is
// kept.  The error is at most half a unit of the n-th digit.
//
// Reads register A; writes register R (bcd_round reads its operand and writes its result
// directly, without the registers).  R takes A's flags byte and exponent, with these special
// inputs:
//   - A carrying the overflow marker is returned unchanged (R = A, all 32 bytes);
//   - a carry at exponent +9999 saturates to the digits of +MAX, 9.99...9E+9999, with a flags
//     byte holding only A's sign bit (no overflow marker, positive exponent);
//   - a carry at exponent -1 gives exponent 0000 with the exponent sign cleared;
//   - a zero (first mantissa byte zero) gets no rounding carry: d(n+1)..d58 are cleared and the
//     result is a zero, whatever digits the record holds after its first byte.
// Counts: 1..60 are used as given (58, 59 and 60 leave the digits unchanged); a count below 1
// rounds to 1 digit and a count above 60 is taken as 60, so the carry never starts outside
// the window.
#include "engine/engine_internal.h"
#include "engine/kernel/window.h"

namespace {

constexpr int kFirstCount = 1;  // counts of 58 and more (up to 60 and beyond) change nothing
constexpr unsigned kFirstDigit = 6;  // the window digit of d1 (the record's byte 3)

// Gives r the digits of +MAX with only A's sign bit.
void saturate_to_max_digits(BcdNumber& r, unsigned char a_flags) {
    copy_number(r, bcd_constants.max_positive);
    r.flags = static_cast<unsigned char>(a_flags & BCD_FLAG_SIGN);
}

// r = a rounded to n digits; r may be a.
BCDMATH_ALWAYS_INLINE void round_number(const BcdNumber& a, int n, BcdNumber& r) {
    if ((a.flags & BCD_FLAG_OVERFLOW) || n >= BCD_DIGITS) {  // nothing to round
        copy_number(r, a);
        return;
    }
    if (n < kFirstCount) n = kFirstCount;
    const unsigned round_digit = kFirstDigit + static_cast<unsigned>(n);  // d(n+1)
    const DigitsWindow record = digits_window_load(reinterpret_cast<const unsigned char*>(&a));
    DigitsWindow m = digits_window_clear_front(record, kFirstDigit);
    // A zero (first mantissa byte zero) takes no rounding carry: its digits after the first
    // byte do not count, and a carry out of them would leave a nonzero record with d1 = 0.
    if (!is_zero(a)) digits_window_add(m, m, digits_window_digit(round_digit, 5));
    if (digits_window_get(m, kFirstDigit - 1) == 0) {  // no carry out of d1
        m = digits_window_keep_front(m, round_digit);
        m.w[0] |= record.w[0] & ~(~std::uint64_t{0} >> (4 * kFirstDigit));  // flags, exponent
        digits_window_store(reinterpret_cast<unsigned char*>(&r), m);
        return;
    }
    // 1 followed by zeros, the exponent one higher.
    const int e = exponent_value_of(a) + 1;
    if (e > 9999) {  // the carry would take the exponent past +9999
        saturate_to_max_digits(r, a.flags);
        return;
    }
    const unsigned char flags = a.flags;  // read before r is cleared: r may be a
    set_zero(r);
    r.flags = flags;
    set_exponent_value(r, e);
    r.mantissa[0] = 0x10;
}

}  // namespace

void core_round(int n) { round_number(reg_a(), n, reg_r()); }

extern "C" void bcd_round(const BcdNumber* x, BcdNumber* out, int n) { round_number(*x, n, *out); }
