// exponent.cpp -- decimal arithmetic on the four-digit exponents.
#include "engine/engine_internal.h"

// The leading zero byte leaves room for a carry: 9999 + 9999 becomes 01 99 98.
WideExponent wide_exponent_of(const BcdNumber& x) {
    return WideExponent{exponent_negative(x), {0, x.exponent[0], x.exponent[1]}};
}

WideExponent wide_exponent_count(int count, bool negative) {
    return WideExponent{negative, {0, 0, binary_to_bcd_table[count & 0xFF]}};
}

// Equal signs add magnitudes; different signs subtract them, and a borrow shows that delta is the
// larger.
void wide_exponent_add(WideExponent& e, const WideExponent& delta) {
    if (e.negative == delta.negative) {
        digits_add<3>(e.digits, e.digits, delta.digits);
    } else {
        // The trial difference stays out of e.digits, because a borrow means the reverse
        // subtraction still needs the old digits.
        unsigned char diff[3];
        if (digits_sub<3>(diff, e.digits, delta.digits) == 0) {
            std::memcpy(e.digits, diff, 3);
        } else {  // |delta| > |e|: the result takes delta's sign
            digits_sub<3>(e.digits, delta.digits, e.digits);
            e.negative = delta.negative;
        }
    }
    // Zero is kept non-negative: -5 plus +5 would otherwise leave a negative zero.
    if (digits_is_zero<3>(e.digits)) e.negative = false;
}

// Stores the low four digits only, so the magnitude must be at most 9999 here.
void wide_exponent_store(const WideExponent& e, BcdNumber& x) {
    x.exponent[0] = e.digits[1];
    x.exponent[1] = e.digits[2];
    if (e.negative && !(e.digits[1] == 0 && e.digits[2] == 0))
        x.flags |= BCD_FLAG_EXPONENT_SIGN;
    else
        x.flags &= static_cast<unsigned char>(~BCD_FLAG_EXPONENT_SIGN);
}

// The caller puts the mantissa in r first; out-of-range exponents replace it.
void store_fresh_exponent_value(int e, bool negative, BcdNumber& r) {
    if (e > 9999) {
        copy_number(r, negative ? bcd_constants.max_negative : bcd_constants.max_positive);
        return;
    }
    if (e < -9999) {
        set_zero(r);  // below 1E-9999
        return;
    }
    r.flags = negative ? BCD_FLAG_SIGN : 0;
    set_exponent_value(r, e);
}
