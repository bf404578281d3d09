// multiply.cpp -- build_multiples; core_mul: R = A x B, rounded half up to 58 digits; bcd_mul.
//
// The product of the mantissas is formed exactly in W2 (128 digits) by adding precomputed
// multiples of A's mantissa, a whole byte of the digit string at a time: a first pass over the
// first digit of each multiplier byte, one one-digit shift of the accumulator, and a second
// pass over the second digits.  The exact product is then rounded half up on its 59th digit
// alone (the digits after it are not looked at), so the result is within half a unit of the
// 58th digit of the exact product.
//
// Reads registers A and B (left unchanged); overwrites R, W1, W2, the multiples table, the
// exponent scratch and the shift count.  The flags byte of a product is fresh: sign and
// exponent sign only, so an overflow marker or error flag of an operand is not carried.  A zero
// operand gives 32 zero bytes, whatever the other operand holds.
//
// Out of range: a product whose exponent would pass +9999 gives +MAX or -MAX (overflow marker
// set) with the sign of the product; one whose exponent would pass -9999 gives 32 zero bytes.
#include "engine/engine_internal.h"

namespace {

// Adds, for k = 29 down to 0, the multiple chosen by one digit of multiplier byte k (W1 byte
// 2 + k: the high digit when `high` is set, else the low one) into W2 bytes 3 + k .. 34 + k;
// a carry out of byte 3 + k ripples on toward byte 0.
void add_multiples_pass(bool high) {
    const unsigned char* w1 = work_w1();
    unsigned char* w2 = work_w2();
    for (int k = 29; k >= 0; --k) {
        const unsigned char b = w1[2 + k];
        const unsigned d = high ? (b >> 4) : (b & 0x0F);
        if (d == 0 || d > 9) continue;  // a half byte above 9 is no digit: nothing to add
        digits_add_at<32>(w2, static_cast<std::size_t>(3 + k), multiple(static_cast<int>(d)));
    }
}

}  // namespace

// build_multiples -- multiples table entry q = q x A's mantissa, q = 1..9, each a 32-byte
// digit string: bytes 0 and 1 for the digits above the units digit, bytes 2..30 the mantissa
// positions, byte 31 zero.  Reads register A; overwrites the multiples table only.
void build_multiples() {
    unsigned char* one = multiple(1);
    std::memset(one, 0, 32);
    std::memcpy(one + 2, reg_a().mantissa, BCD_MANTISSA_BYTES);
    for (int q = 2; q <= 9; ++q) digits_add<32>(multiple(q), multiple(q - 1), one);
}

void core_mul() {
    BcdNumber& a = reg_a();
    BcdNumber& b = reg_b();
    BcdNumber& r = reg_r();
    if (is_zero(a) || is_zero(b)) { set_zero(r); return; }

    unsigned char* w2 = work_w2();
    clear_w1_w2();
    std::memcpy(work_w1() + 2, b.mantissa, BCD_MANTISSA_BYTES);  // the multiplier
    build_multiples();

    add_multiples_pass(true);
    digits_shift_left<64>(w2);  // the factor ten between a byte's first and second digit
    add_multiples_pass(false);

    // W2 holds ten times the exact product; bring its first digit to the high half of byte 4.
    engine_state.shift_count = 1;
    if ((w2[4] >> 4) == 0) {
        digits_shift_left<35>(w2);
        engine_state.shift_count = 0;
    }
    digits_add_1<31>(w2 + 3, 0x50);  // half up at the 59th digit (high half of byte 33)
    if (w2[3] != 0) {                // 9.99...95 rounded up to 10.00...0
        digits_shift_right<35>(w2);
        engine_state.shift_count = static_cast<unsigned char>(engine_state.shift_count + 1);
    }
    std::memcpy(r.mantissa, w2 + 4, BCD_MANTISSA_BYTES);

    // Exponent eA + eB: a magnitude sum for equal exponent signs, else a difference signed
    // like the exponent of larger magnitude; then one more when the rounded product is 10 or
    // more.  The fifth digit catches the sums that leave the four-digit range.
    WideExponent e{};
    const bool a_exp_negative = exponent_negative(a);
    if (a_exp_negative == exponent_negative(b)) {
        const bool carry = exp_sum();
        e.negative = a_exp_negative;
        e.digits[0] = carry ? 0x01 : 0x00;
    } else {
        const bool a_smaller = exp_diff();
        e.negative = a_smaller ? exponent_negative(b) : a_exp_negative;
    }
    e.digits[1] = engine_state.exponent_scratch[0];
    e.digits[2] = engine_state.exponent_scratch[1];
    if (engine_state.shift_count != 0)
        wide_exponent_add(e, wide_exponent_count(engine_state.shift_count, false));

    store_fresh_exponent(e, is_negative(a) != is_negative(b), r);
}

extern "C" void bcd_mul(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    copy_number(reg_a(), *x);
    copy_number(reg_b(), *y);
    core_mul();
    copy_number(*out, reg_r());
}
