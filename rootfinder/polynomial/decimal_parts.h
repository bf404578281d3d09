// decimal_parts.h -- what the record of a Decimal says at once (zero, sign, decimal exponent)
// and exact scaling by powers of ten, for the simultaneous iteration's inner loops.
//
// A comparison of a Decimal with a double converts the double through its "%lg" text every
// time; these read the record instead.  Every nonzero number is normalised (its first digit is
// not 0), so a number is zero exactly when its first mantissa byte is.
#ifndef BCDMATH_ROOTFINDER_DECIMAL_PARTS_H
#define BCDMATH_ROOTFINDER_DECIMAL_PARTS_H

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

// e with 10^e <= |x| < 10^(e + 1); x not zero.
int decimal_exponent(const Decimal& x);

// x * 10^k, exact whenever the result lies within the range (the mantissa is unchanged);
// saturated above it, zero below it.
Decimal times_power_of_ten(const Decimal& x, long k);

// The number a text stands for (parse_number).
Decimal decimal_from_text(const char* text);

const Decimal& decimal_one();

#endif  // BCDMATH_ROOTFINDER_DECIMAL_PARTS_H
