// signed_exponent.h -- internal to decimal/: the signed exponent of a record as an integer.
#ifndef BCDMATH_DECIMAL_SIGNED_EXPONENT_H
#define BCDMATH_DECIMAL_SIGNED_EXPONENT_H

#include "engine/bcd_number.h"

// All four exponent digits, negative when the exponent sign is set (so -0000 is 0).
inline int signed_exponent(const BcdNumber& x) {
    int e = 0;
    for (unsigned char b : x.exponent) e = e * 100 + (b >> 4) * 10 + (b & 0x0F);
    return (x.flags & BCD_FLAG_EXPONENT_SIGN) ? -e : e;
}

#endif  // BCDMATH_DECIMAL_SIGNED_EXPONENT_H
