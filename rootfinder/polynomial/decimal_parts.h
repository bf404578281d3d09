// decimal_parts.h -- what the record of a Decimal says at once (zero, sign, the marks of the
// range), for the root finder's inner loops.
//
// A comparison of a Decimal with a double converts the double through its "%lg" text every
// time; these read the record instead.  Every nonzero number is normalised (its first digit is
// not 0), so a number is zero exactly when its first mantissa byte is.  The decimal exponent
// and the exact scaling by powers of ten are Decimal's own: ilogb and scalbn (decimal.h).
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_DECIMAL_PARTS_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_DECIMAL_PARTS_H

#include "decimal/conversion.h"
#include "decimal/decimal.h"

inline bool is_zero(const Decimal& x) {
    return x.bcd().mantissa[0] == 0;
}

inline bool is_negative(const Decimal& x) {
    return (x.bcd().flags & BCD_FLAG_SIGN) != 0 && !is_zero(x);
}

// A number that stands for an overflow or an invalid operation.
inline bool is_marked(const Decimal& x) {
    return (x.bcd().flags & (BCD_FLAG_OVERFLOW | BCD_FLAG_ERROR)) != 0;
}

// The exponent of x (ilogb), or one far below every exponent for zero, so that comparisons of
// sizes and sums of exponents need no case for it.
constexpr long kZeroExponent = -100000;
inline long exponent_of(const Decimal& x) {
    return is_zero(x) ? kZeroExponent : ilogb(x);
}

// x as its scientific text with `digits` significant digits (1 to 58) shows it: rounded half
// up (bcd_round; a number with the overflow marker unrounded), every digit after the last
// shown one cleared (so the 58 nines that rounding gives past the top of the range show as
// `digits` nines), without the overflow marker and the error flag, and zero as 32 zero bytes.
// The number a program reads back from the text it printed, without the text.
inline Decimal rounded_to_digits(const Decimal& x, int digits) {
    Decimal r;
    bcd_round(&x.bcd(), &r.bcd(), digits);
    BcdNumber& b = r.bcd();
    for (int j = digits; j < BCD_DIGITS; ++j) {  // digit j + 1 (from 1) lies in byte j / 2
        b.mantissa[j / 2] &= static_cast<unsigned char>(j % 2 == 0 ? 0x00 : 0xF0);
    }
    b.flags &= static_cast<unsigned char>(~(BCD_FLAG_OVERFLOW | BCD_FLAG_ERROR));
    return is_zero(r) ? Decimal() : r;
}

// The number a text of the root finder's own constants stands for (parse_number).
inline Decimal decimal_from_text(const char* text) {
    Decimal x;
    parse_number(text, &x.bcd());
    return x;
}

inline const Decimal& decimal_one() {
    static const Decimal one(bcd_constants.one);
    return one;
}

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_DECIMAL_PARTS_H
