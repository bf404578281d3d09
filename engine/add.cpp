// add.cpp -- core_add: signed addition R = A + B, truncated to 58 digits; bcd_add, bcd_sub.
//
// The operands are aligned by their exponent difference d in W1 (A, the operand with the
// larger exponent) and W2 (B, d digit positions further right).  The window has two carry
// positions above A's units digit (byte 1), the 58 digit positions and four guard positions
// (bytes 31 and 32); B's digits beyond the 62nd position take no part.  Magnitudes are added
// over bytes 1..32 or subtracted over bytes 2..32, the result normalised and its first 58
// digits kept: the result is truncated toward zero, never rounded.
//
// Reads and overwrites: registers A, B (possibly exchanged), R, W1, W2, the exponent scratch
// and the shift count.  The flags byte of the result is the whole flags byte of the operand
// that ends up in A, or of the operand returned unchanged; a zero result is 32 zero bytes.
//
// Out of range: a sum whose exponent would pass +9999 gives +MAX or -MAX; a difference whose
// exponent would pass -9999 gives the smallest magnitude 1E-9999 with the difference's sign,
// so that numbers at the bottom of the range still compare unequal.
#include "engine/engine_internal.h"

namespace {

// Places A's mantissa at W1 bytes 2..30 and B's mantissa d digits to the right of it in W2.
void align_operands(int d) {
    unsigned char* w1 = work_w1();
    unsigned char* w2 = work_w2();
    clear_w1_w2();
    std::memcpy(w1 + 2, reg_a().mantissa, BCD_MANTISSA_BYTES);
    std::memcpy(w2 + 2 + d / 2, reg_b().mantissa, BCD_MANTISSA_BYTES);
    if (d & 1) digits_shift_right<31>(w2 + 2);  // bytes 2..32
}

void take_result_digits(unsigned char shift) {
    BcdNumber& r = reg_r();
    std::memcpy(r.mantissa, work_w2() + 2, BCD_MANTISSA_BYTES);
    r.flags = reg_a().flags;
    r.exponent[0] = reg_a().exponent[0];
    r.exponent[1] = reg_a().exponent[1];
    engine_state.shift_count = shift;
}

// Addition of magnitudes (equal signs).
void add_magnitudes() {
    unsigned char* w1 = work_w1();
    unsigned char* w2 = work_w2();
    digits_add<32>(w2 + 1, w1 + 1, w2 + 1);  // bytes 1..32; byte 1 takes the carry
    unsigned char shift = 0;
    if (w2[1] != 0) {  // the sum reached 10 or more
        digits_shift_right<31>(w2 + 1);  // bytes 1..31
        shift = 1;
    }
    take_result_digits(shift);
    if (shift) {
        BcdNumber& r = reg_r();
        WideExponent e = wide_exponent_of(r);
        wide_exponent_add(e, wide_exponent_count(1, false));
        if (!wide_exponent_fits(e)) {
            copy_number(r, is_negative(r) ? bcd_constants.max_negative : bcd_constants.max_positive);
            return;
        }
        wide_exponent_store(e, r);
    }
}

// Subtraction of magnitudes (different signs).  Returns false when the result is zero.
bool subtract_magnitudes(int d) {
    unsigned char* w1 = work_w1();
    unsigned char* w2 = work_w2();
    if (digits_sub<31>(w2 + 2, w1 + 2, w2 + 2) != 0) {  // B was larger (equal exponents only)
        swap_ab();
        align_operands(d);
        digits_sub<31>(w2 + 2, w1 + 2, w2 + 2);
    }
    unsigned char shift = 0;
    while ((w2[2] >> 4) == 0 && shift < BCD_DIGITS) {
        digits_shift_left<31>(w2 + 2);  // bytes 2..32
        ++shift;
    }
    if (shift == BCD_DIGITS) {  // zero, or a first digit beyond the 58th position
        engine_state.shift_count = shift;
        return false;
    }
    take_result_digits(shift);
    BcdNumber& r = reg_r();
    WideExponent e = wide_exponent_of(r);
    wide_exponent_add(e, wide_exponent_count(shift, true));
    if (!wide_exponent_fits(e)) {  // below 1E-9999: the smallest magnitude
        std::memset(r.mantissa, 0, BCD_MANTISSA_BYTES);
        r.mantissa[0] = 0x10;
        e.digits[0] = 0;
        e.digits[1] = 0x99;
        e.digits[2] = 0x99;
    }
    wide_exponent_store(e, r);
    return true;
}

}  // namespace

void core_add() {
    BcdNumber& a = reg_a();
    BcdNumber& b = reg_b();
    BcdNumber& r = reg_r();
    if (is_zero(a)) { copy_number(r, b); return; }
    if (is_zero(b)) { copy_number(r, a); return; }

    // The operand with the larger exponent goes to A; d = the exponent difference.
    bool d_too_wide = false;  // d >= 10000
    const bool a_neg = exponent_negative(a);
    const bool b_neg = exponent_negative(b);
    if (!a_neg && !b_neg) {
        if (exp_diff()) swap_ab();
    } else if (a_neg && b_neg) {
        if (!exp_diff()) swap_ab();  // |eA| >= |eB|: A has the smaller exponent
    } else if (!a_neg) {
        d_too_wide = exp_sum();
    } else {
        swap_ab();
        d_too_wide = exp_sum();
    }
    const unsigned char* s = engine_state.exponent_scratch;
    if (d_too_wide || s[0] != 0 || s[1] >= 0x58) {  // d >= 58: B lies wholly outside the window
        copy_number(r, reg_a());
        return;
    }
    const int d = bcd_to_binary_table[s[1]];

    align_operands(d);
    if ((reg_a().flags & BCD_FLAG_SIGN) == (reg_b().flags & BCD_FLAG_SIGN)) {
        add_magnitudes();
    } else if (!subtract_magnitudes(d)) {
        set_zero(r);
        return;
    }
    if (is_zero(r)) set_zero(r);
}

extern "C" void bcd_add(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    copy_number(reg_a(), *x);
    copy_number(reg_b(), *y);
    core_add();
    copy_number(*out, reg_r());
}

extern "C" void bcd_sub(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    copy_number(reg_a(), *x);
    copy_number(reg_b(), *y);
    if (!is_zero(reg_b())) reg_b().flags ^= BCD_FLAG_SIGN;
    core_add();
    copy_number(*out, reg_r());
}
