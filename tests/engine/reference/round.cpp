// round.cpp -- core_round: R = A rounded half up to n significant digits; bcd_round.
//
// The mantissa is copied to W1 bytes 2..30 (W1 bytes 0..35 cleared first, so digits 59 and 60
// exist as zeros); 5 is added at digit n + 1 and the decimal carry ripples toward d1.  When the
// carry leaves d1 (d1..dn all 9 and d(n+1) >= 5) the mantissa becomes 1 followed by zeros and
// the exponent rises by one; otherwise d1..dn are kept and d(n+1)..d58 cleared.  Rounding is
// half up on the magnitude: ties go away from zero for either sign, and the sign is kept.
// The error is at most half a unit of the n-th digit.
//
// Reads register A; overwrites register R, W1 bytes 0..35 and the shift count (0, or 1 after
// a carry out of d1).  R takes A's flags byte and exponent, with these special inputs:
//   - A carrying the overflow marker is returned unchanged (R = A, all 32 bytes);
//   - a carry at exponent +9999 saturates to the digits of +MAX, 9.99...9E+9999, with a flags
//     byte holding only A's sign bit (no overflow marker, positive exponent);
//   - a carry at exponent -1 gives exponent 0000 with the exponent sign cleared;
//   - a zero (first mantissa byte zero) gets no rounding carry: d(n+1)..d58 are cleared and the
//     result is a zero, whatever digits the record holds after its first byte.
// Counts: 1..60 are used as given (58, 59 and 60 leave the digits unchanged); a count below 1
// rounds to 1 digit and a count above 60 is taken as 60, so the carry never starts outside
// the window.
#include "tests/engine/reference/reference_internal.h"

namespace reference_engine {

namespace {

constexpr int kFirstCount = 1;
constexpr int kLastCount = 60;
constexpr std::size_t kRoundBufferBytes = 36;  // W1 bytes 0..35

// Gives R the digits of +MAX with only A's sign bit.
void saturate_to_max_digits(BcdNumber& r, unsigned char a_flags) {
    copy_number(r, bcd_constants.max_positive);
    r.flags = static_cast<unsigned char>(a_flags & BCD_FLAG_SIGN);
}

}  // namespace

void core_round(int n) {
    const BcdNumber& a = reg_a();
    BcdNumber& r = reg_r();
    if (a.flags & BCD_FLAG_OVERFLOW) {
        copy_number(r, a);
        return;
    }
    if (n < kFirstCount) n = kFirstCount;
    if (n > kLastCount) n = kLastCount;

    unsigned char* w1 = work_w1();
    engine_state.shift_count = 0;
    std::memset(w1, 0, kRoundBufferBytes);
    std::memcpy(w1 + 2, a.mantissa, BCD_MANTISSA_BYTES);

    // Digit k (1-based) of the copy lies in W1 byte 2 + (k - 1) / 2, high half for odd k.
    const std::size_t round_byte = 2 + static_cast<std::size_t>(n) / 2;  // holds d(n+1)
    const unsigned five = (n % 2 == 0) ? 0x50 : 0x05;
    // A zero (first mantissa byte zero) takes no rounding carry: its digits after the first
    // byte do not count, and a carry out of them would leave a nonzero record with d1 = 0.
    if (!is_zero(a)) digits_add_1(w1, round_byte + 1, five);  // a carry out of d1: W1 byte 1

    if (w1[1] != 0) {
        std::memset(w1 + 2, 0, BCD_MANTISSA_BYTES);
        w1[2] = 0x10;
        engine_state.shift_count = 1;
    } else if (n < BCD_DIGITS) {
        // Clear d(n+1)..d58: the low half of d(n+1)'s byte when n is odd, whole bytes after.
        std::size_t clear_from = round_byte;
        if (n % 2 != 0) {
            w1[round_byte] &= 0xF0;
            ++clear_from;
        }
        std::memset(w1 + clear_from, 0, 2 + BCD_MANTISSA_BYTES - clear_from);
    }

    r.flags = a.flags;
    r.exponent[0] = a.exponent[0];
    r.exponent[1] = a.exponent[1];
    std::memcpy(r.mantissa, w1 + 2, BCD_MANTISSA_BYTES);

    if (engine_state.shift_count == 1) {
        WideExponent e = wide_exponent_of(r);
        wide_exponent_add(e, wide_exponent_count(1, false));
        if (!wide_exponent_fits(e)) {  // the carry would take the exponent past +9999
            saturate_to_max_digits(r, a.flags);
            return;
        }
        wide_exponent_store(e, r);
    }
}

void bcd_round(const BcdNumber* x, BcdNumber* out, int n) {
    copy_number(reg_a(), *x);
    core_round(n);
    copy_number(*out, reg_r());
}

}  // namespace reference_engine
