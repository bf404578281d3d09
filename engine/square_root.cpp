// square_root.cpp -- core_sqrt: R = sqrt A, the exact root truncated to 58 digits; bcd_sqrt.
//
// Digit-by-digit root by the removal of successive odd numbers, on the radicand halved once
// (so that every trial term is a digit string ending in 5) and without restoring.  With Y the
// root found so far, a subtract phase takes (20Y + 2j + 1) / 2, j = 0, 1, ..., from the
// non-negative remainder until it goes negative; the trial digit at that point is the root
// digit.  The following add phase adds (20Y' + 2j + 1) / 2, j = 9, 8, ..., to the negative
// remainder (held as its ten's complement) until it is non-negative again; the trial digit at
// that point is the next root digit.  The phases alternate, each followed by a one-digit shift
// of the remainder.  59 root digits are found, all exact; the first 58 are kept and the 59th
// is dropped, so the result is less than one unit of the 58th digit below the exact root.
//
// Layout: the remainder in W1 bytes 0..32 (units digit of the halved radicand in the high half
// of byte 2); root digit k (1..59) in W2 byte 2 + (k - 1) / 2, high half for odd k, low half
// for even k.  The trial term is W2 bytes 1..p, where p (the digit counter) is the byte of the
// subtract phase's trial digit; every subtraction and addition runs over bytes 1..p.
//
// Reads register A (left unchanged); does not use register B; overwrites R, W1, W2 and the
// digit counter.  The flags byte of a root holds the exponent sign alone: an overflow marker
// or error flag of A is not carried.  Zero gives 32 zero bytes; a negative A gives zero digits
// and a zero exponent with the flags byte 0x02 (error flag only).
//
// Exponent: |e| halved with the halving table, plus one when e is negative and odd, so
// 2k -> k, 2k + 1 -> k, -2k -> -k, -(2k + 1) -> -(k + 1).  An odd exponent puts ten times the
// mantissa under the root.
#include "engine/engine_internal.h"

namespace {

constexpr unsigned char kLastPhaseByte = 31;

// The digit position (high half of byte 0 = position 0) of the subtract phase's trial digit
// at byte p, and of the add phase's trial digit, the low half of byte p - 1.
inline std::size_t subtract_trial_position(unsigned p) { return 2 * static_cast<std::size_t>(p); }
inline std::size_t add_trial_position(unsigned p) { return 2 * static_cast<std::size_t>(p) - 1; }

// Subtract phase at byte p: trial digits 0, 1, ... followed by 5, until the remainder borrows.
// For a valid radicand it borrows at a trial digit of 9 at the latest.
void subtract_phase(unsigned p) {
    unsigned char* w1 = work_w1();
    unsigned char* w2 = work_w2();
    w2[p] = 0x05;
    for (unsigned trial = 0;; ++trial) {
        if (digits_sub(w1 + 1, w1 + 1, w2 + 1, p) != 0) return;  // now negative
        if (trial == 9) return;  // unreachable for valid digits; keeps the trial digit a digit
        digits_set(w2, subtract_trial_position(p), trial + 1);
    }
}

// Add phase at byte p: trial digits 9, 8, ... (low half of byte p - 1) followed by 5 and 0,
// until the addition carries out of byte 1.  For a valid radicand it carries at a trial digit
// of 0 at the latest.
void add_phase(unsigned p) {
    unsigned char* w1 = work_w1();
    unsigned char* w2 = work_w2();
    digits_set(w2, add_trial_position(p), 9);
    w2[p] = 0x50;
    for (unsigned trial = 9;; --trial) {
        if (digits_add(w1 + 1, w1 + 1, w2 + 1, p) != 0) return;  // non-negative again
        if (trial == 0) return;  // unreachable for valid digits
        digits_set(w2, add_trial_position(p), trial - 1);
    }
}

}  // namespace

void core_sqrt() {
    BcdNumber& a = reg_a();
    BcdNumber& r = reg_r();
    if (is_zero(a)) { set_zero(r); return; }
    if (is_negative(a)) {
        set_zero(r);
        r.flags = BCD_FLAG_ERROR;
        return;
    }

    unsigned char* w1 = work_w1();
    unsigned char* w2 = work_w2();
    clear_w1_w2();
    std::memcpy(w1 + 2, a.mantissa, BCD_MANTISSA_BYTES);
    digits_halve<30>(w1 + 2, 0);  // bytes 2..31: an odd last digit leaves a 5 in byte 31
    const bool odd_exponent = (a.exponent[1] & 0x01) != 0;
    if (odd_exponent) digits_shift_left<33>(w1);

    unsigned char& p = engine_state.digit_counter;
    p = 2;
    for (;;) {
        subtract_phase(p);
        digits_shift_left<33>(w1);
        ++p;
        if (p > kLastPhaseByte) break;  // 59 digits found
        add_phase(p);
        digits_shift_left<33>(w1);
    }
    std::memcpy(r.mantissa, w2 + 2, BCD_MANTISSA_BYTES);  // digits 1..58; the 59th is dropped

    r.exponent[0] = a.exponent[0];
    r.exponent[1] = a.exponent[1];
    digits_halve<2>(r.exponent, 0);
    r.flags = a.flags & BCD_FLAG_EXPONENT_SIGN;
    if (exponent_negative(a) && odd_exponent) digits_add_1<2>(r.exponent, 0x01);
    if (exponent_is_zero(r)) r.flags = 0;
}

extern "C" void bcd_sqrt(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_sqrt();
    copy_number(*out, reg_r());
}
