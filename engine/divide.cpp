// divide.cpp -- core_div: R = B / A (B the dividend, A the divisor); bcd_div.
//
// Exact decimal long division of the mantissas: 59 quotient digits, each estimated from the
// four leading bytes of the remainder (W1) against the divisor's multiples table, subtracted,
// and corrected once by adding entry 1 back when the subtraction borrows.  The remainder
// stays exact, so the 59 digits are the exact leading digits of the mantissa quotient.  When
// that quotient is 1 or more it is rounded half up on its 59th digit (within half a unit of
// the 58th digit); when it is below 1 only 58 significant digits exist and they are the
// quotient truncated (less than one unit of the 58th digit short).
//
// Reads registers A and B (left unchanged); overwrites R, W1, W2, the multiples table, the
// exponent scratch, the shift count and the digit counter.  The flags byte of an ordinary
// quotient is fresh: sign and exponent sign only.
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

namespace {

constexpr int kQuotientDigits = 59;

void set_max_with_error() {
    copy_number(reg_r(), bcd_constants.max_positive);
    reg_r().flags |= BCD_FLAG_ERROR;
}

// One step of the long division on the remainder in W1 bytes 0..32: returns the quotient
// digit and leaves the remainder, less that multiple of the divisor, shifted one digit left.
unsigned division_step() {
    unsigned char* w1 = work_w1();
    unsigned q = 9;
    while (q >= 1 && digits_cmp<4>(multiple(static_cast<int>(q)), w1) > 0) --q;
    if (q >= 1 && digits_sub<32>(w1, w1, multiple(static_cast<int>(q))) != 0) {
        digits_add<32>(w1, w1, multiple(1));  // the estimate was one too large
        --q;
    }
    digits_shift_left<33>(w1);
    return q;
}

}  // namespace

void core_div() {
    BcdNumber& a = reg_a();
    BcdNumber& b = reg_b();
    BcdNumber& r = reg_r();
    if (is_zero(a)) { set_max_with_error(); return; }
    if (is_zero(b)) { set_zero(r); return; }
    if (a.exponent[0] == 0x99 && a.exponent[1] == 0x99) {
        if (!exponent_negative(a))
            set_zero(r);
        else if (is_negative(a) == is_negative(b))
            set_max_with_error();
        else
            copy_number(r, bcd_constants.max_negative);
        return;
    }

    unsigned char* w2 = work_w2();
    clear_w1_w2();
    std::memcpy(work_w1() + 2, b.mantissa, BCD_MANTISSA_BYTES);
    build_multiples();

    // Quotient digit i (1..59) goes to digit position 5 + i of W2: digit 1, of the units
    // digit's weight, in the high half of byte 3.
    for (engine_state.digit_counter = kQuotientDigits; engine_state.digit_counter != 0;
         --engine_state.digit_counter) {
        const unsigned q = division_step();
        const int i = kQuotientDigits + 1 - engine_state.digit_counter;
        const std::size_t pos = 5 + static_cast<std::size_t>(i);
        if ((pos & 1) == 0)
            w2[pos >> 1] = static_cast<unsigned char>(q << 4);
        else
            digits_set(w2, pos, q);
    }

    engine_state.shift_count = 0;
    if ((w2[3] >> 4) == 0) {  // B's mantissa below A's: the quotient is below 1
        digits_shift_left<33>(w2);
        engine_state.shift_count = 1;
    }
    // Half up at the 59th digit; after the shift above that position holds 0 and nothing
    // changes.  A carry out of byte 3 cannot arise from two 58-digit mantissas.
    digits_add_1<30>(w2 + 3, 0x50);
    std::memcpy(r.mantissa, w2 + 3, BCD_MANTISSA_BYTES);

    // Exponent eB - eA: a magnitude difference for equal exponent signs, else a sum with B's
    // exponent sign; one less when the quotient of the mantissas is below 1.  The fifth digit
    // catches the results that leave the four-digit range.
    WideExponent e{};
    const bool a_exp_negative = exponent_negative(a);
    if (a_exp_negative == exponent_negative(b)) {
        const bool a_smaller = exp_diff();
        e.negative = a_smaller ? a_exp_negative : !a_exp_negative;
    } else {
        const bool carry = exp_sum();
        e.negative = exponent_negative(b);
        e.digits[0] = carry ? 0x01 : 0x00;
    }
    e.digits[1] = engine_state.exponent_scratch[0];
    e.digits[2] = engine_state.exponent_scratch[1];
    if (engine_state.shift_count == 1) wide_exponent_add(e, wide_exponent_count(1, true));

    store_fresh_exponent(e, is_negative(a) != is_negative(b), r);
}

extern "C" void bcd_div(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    copy_number(reg_a(), *y);  // the divisor
    copy_number(reg_b(), *x);  // the dividend
    core_div();
    copy_number(*out, reg_r());
}
