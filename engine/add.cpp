// add.cpp -- core_add: signed addition R = A + B, truncated to 58 digits; bcd_add, bcd_sub.
//
// The operands are aligned by their exponent difference d in a window of 64 digits: A, the
// operand with the larger exponent, from digit 2 on, and B d digit positions further right.
// The window has two carry positions above A's units digit (digits 0 and 1), the 58 digit
// positions and four guard positions (digits 60..63); B's digits beyond the 62nd position after
// A's first take no part.  Magnitudes are added or subtracted over the window, the result
// normalised and its first 58 digits kept: the result is truncated toward zero, never rounded.
// The window is held in registers (kernel/window.h) from the operands' bytes to the result's;
// the exponent moves by the carry or the normalisation shift are done on the exponent as a
// binary count, read and written through the BCD tables.
//
// Reads registers A and B, exchanges them where the design orders the operands (below), and
// writes register R; no work buffer or scratch byte is used.  The flags byte of the result is
// the whole flags byte of the operand that ends up in A, or of the operand returned unchanged
// (its exponent sign set anew when the exponent moves); a zero result is 32 zero bytes.
//
// The order: a zero operand exchanges nothing; otherwise the operand with the larger exponent
// goes to A (with equal negative exponents the operands are exchanged, with equal non-negative
// ones they are not), and a subtraction of equal exponents whose B is the larger magnitude
// exchanges them, so that the difference has A's sign.
//
// Out of range: a sum whose exponent would pass +9999 gives +MAX or -MAX; a difference whose
// exponent would pass -9999 gives the smallest magnitude 1E-9999 with the difference's sign,
// so that numbers at the bottom of the range still compare unequal.
#include "engine/engine_internal.h"
#include "engine/kernel/window.h"

namespace {

constexpr unsigned kMaxExponent = 9999;
constexpr unsigned kWindowFirst = 2;   // the window digit of A's first digit
constexpr unsigned kRecordFirst = 6;   // the digit of a record's first mantissa digit (byte 3)
constexpr unsigned kOutOfWindow = 58;  // an exponent difference from which B takes no part

// The record's mantissa alone in a window: digits 0..5 (flags and exponent) cleared.
BCDMATH_ALWAYS_INLINE DigitsWindow mantissa_window(const BcdNumber& x) {
    return digits_window_clear_front(digits_window_load(reinterpret_cast<const unsigned char*>(&x)),
                                     kRecordFirst);
}

// True when the operands are exchanged so that A has the larger exponent: with equal
// exponents, non-negative ones stay and negative ones are exchanged.
BCDMATH_ALWAYS_INLINE bool exchange_for_exponent(unsigned char x_flags, int x_magnitude,
                                                 unsigned char y_flags, int y_magnitude) {
    const bool x_neg = (x_flags & BCD_FLAG_EXPONENT_SIGN) != 0;
    const bool y_neg = (y_flags & BCD_FLAG_EXPONENT_SIGN) != 0;
    if (x_neg != y_neg) return x_neg;
    return x_neg ? x_magnitude >= y_magnitude : x_magnitude < y_magnitude;
}

// The result's window (mantissa at digits 6..63, digits 0..5 zero) with its flags byte and the
// signed exponent e (|e| <= 9999) placed in front, written to out.
BCDMATH_ALWAYS_INLINE void store_result(DigitsWindow m, unsigned char flags, int e,
                                        BcdNumber& out) {
    const unsigned magnitude = static_cast<unsigned>(e < 0 ? -e : e);
    flags = static_cast<unsigned char>(flags & ~BCD_FLAG_EXPONENT_SIGN);
    if (e < 0) flags |= BCD_FLAG_EXPONENT_SIGN;
    m.w[0] |= (std::uint64_t{flags} << 56) |
              (std::uint64_t{binary_to_bcd_table[magnitude / 100]} << 48) |
              (std::uint64_t{binary_to_bcd_table[magnitude % 100]} << 40);
    digits_window_store(reinterpret_cast<unsigned char*>(&out), m);
}

// x + (y with its sign bit inverted by y_flip) into out, which may be x or y (both are read
// before out is written) but must not be a partial overlap.  Returns true when the operands
// were exchanged (the order above).
BCDMATH_ALWAYS_INLINE bool add_numbers(const BcdNumber& x, const BcdNumber& y,
                                       unsigned char y_flip, BcdNumber& out) {
    if (is_zero(x)) {
        BcdNumber t = y;
        t.flags ^= y_flip;
        copy_number(out, t);
        return false;
    }
    if (is_zero(y)) {
        copy_number(out, x);
        return false;
    }
    const unsigned char x_flags = x.flags;
    const unsigned char y_flags = static_cast<unsigned char>(y.flags ^ y_flip);
    const int x_magnitude = exponent_magnitude(x);
    const int y_magnitude = exponent_magnitude(y);
    const bool exchanged = exchange_for_exponent(x_flags, x_magnitude, y_flags, y_magnitude);
    const int x_exponent = (x_flags & BCD_FLAG_EXPONENT_SIGN) ? -x_magnitude : x_magnitude;
    const int y_exponent = (y_flags & BCD_FLAG_EXPONENT_SIGN) ? -y_magnitude : y_magnitude;
    const BcdNumber& a = exchanged ? y : x;
    const BcdNumber& b = exchanged ? x : y;
    unsigned char a_flags = exchanged ? y_flags : x_flags;
    const unsigned char b_flags = exchanged ? x_flags : y_flags;
    const int a_exponent = exchanged ? y_exponent : x_exponent;
    const int b_exponent = exchanged ? x_exponent : y_exponent;
    const unsigned d = static_cast<unsigned>(a_exponent - b_exponent);
    if (d >= kOutOfWindow) {  // B lies wholly outside the window
        BcdNumber t = a;
        t.flags = a_flags;
        copy_number(out, t);
        return exchanged;
    }

    // A from window digit 2, B from digit 2 + d (its digits past digit 63 dropped).
    constexpr unsigned kLift = kRecordFirst - kWindowFirst;  // record digit 6 to window digit 2
    const DigitsWindow a_window = digits_window_shift_left(mantissa_window(a), kLift);
    const DigitsWindow b_record = mantissa_window(b);
    const DigitsWindow b_window = d >= kLift ? digits_window_shift_right(b_record, d - kLift)
                                             : digits_window_shift_left(b_record, kLift - d);

    DigitsWindow sum;
    if (((a_flags ^ b_flags) & BCD_FLAG_SIGN) == 0) {
        digits_window_add(sum, a_window, b_window);
        if (digits_window_byte(sum, 0) == 0) {  // below 10: the digits stand at digit 2
            sum = digits_window_shift_right(sum, kLift);
            if (digits_window_byte(sum, 3) == 0) {  // a first digit 0 (no valid operand gives it)
                set_zero(out);
                return exchanged;
            }
            sum.w[0] |= (std::uint64_t{a_flags} << 56) | (std::uint64_t{a.exponent[0]} << 48) |
                        (std::uint64_t{a.exponent[1]} << 40);
            digits_window_store(reinterpret_cast<unsigned char*>(&out), sum);
            return exchanged;
        }
        // 10 or more: the digits stand at digit 1, the exponent rises by one.
        if (a_exponent + 1 > static_cast<int>(kMaxExponent)) {
            copy_number(out, (a_flags & BCD_FLAG_SIGN) ? bcd_constants.max_negative
                                                       : bcd_constants.max_positive);
            return exchanged;
        }
        store_result(digits_window_shift_right(sum, kLift + 1), a_flags, a_exponent + 1, out);
        return exchanged;
    }

    bool order = exchanged;
    if (d == 0 && digits_window_cmp(a_window, b_window) < 0) {  // B is the larger magnitude
        digits_window_sub(sum, b_window, a_window);
        a_flags = b_flags;
        order = !order;
    } else {
        digits_window_sub(sum, a_window, b_window);
    }
    // Normalise: the first non-zero digit moves to the front; one beyond the 58th position of
    // the difference (or none) leaves zero.
    const unsigned first = digits_window_leading_zeros(sum);
    const unsigned shift = first - kWindowFirst;
    if (shift >= BCD_DIGITS) {
        set_zero(out);
        return order;
    }
    sum = first >= kRecordFirst ? digits_window_shift_left(sum, first - kRecordFirst)
                                : digits_window_shift_right(sum, kRecordFirst - first);
    int e = a_exponent - static_cast<int>(shift);
    if (e < -static_cast<int>(kMaxExponent)) {  // below 1E-9999: the smallest magnitude
        sum = digits_window_digit(kRecordFirst, 1);
        e = -static_cast<int>(kMaxExponent);
    }
    store_result(sum, a_flags, e, out);
    return order;
}

}  // namespace

void core_add() {
    if (add_numbers(reg_a(), reg_b(), 0, reg_r())) swap_ab();
}

extern "C" void bcd_add(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    add_numbers(*x, *y, 0, *out);
}

extern "C" void bcd_sub(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    add_numbers(*x, *y, is_zero(*y) ? 0 : BCD_FLAG_SIGN, *out);
}
