// number_parts.cpp -- digits, exponent and integer value of a record (see number_parts.h).
#include "bcdcalc/number_parts.h"

#include "decimal/decimal.h"

namespace bcdcalc {

// Decodes the packed record, which holds two decimal digits per byte with the odd-numbered digit
// in the high half. The other functions build on this one, and integer_value compares the digit
// count with the exponent before it adds up digits.
int mantissa_digit(const BcdNumber& x, int j) {
    const unsigned char byte = x.mantissa[(j - 1) / 2];
    return (j % 2 == 1) ? (byte >> 4) : (byte & 0x0F);
}

int significant_digits(const BcdNumber& x) {
    for (int j = BCD_DIGITS; j >= 1; --j)
        if (mantissa_digit(x, j) != 0) return j;
    return 0;
}

int decimal_exponent(const BcdNumber& x) {
    return x.mantissa[0] == 0 ? 0 : ilogb(Decimal(x));
}

bool integer_value(const BcdNumber& x, long limit, long* value) {
    if (x.flags & (BCD_FLAG_ERROR | BCD_FLAG_OVERFLOW)) return false;
    if (x.mantissa[0] == 0) {  // zero
        *value = 0;
        return true;
    }
    const int e = decimal_exponent(x);
    if (e < 0 || e >= BCD_DIGITS) return false;  // |x| < 1, or beyond every limit used here
    // A number with exponent e has e + 1 digits before the point. 1200 has 2 significant digits
    // against 4 places and is whole; 12.5 has 3 against 2 and is not.
    if (significant_digits(x) > e + 1) return false;  // a fraction part
    long v = 0;
    for (int j = 1; j <= e + 1; ++j) {
        v = v * 10 + mantissa_digit(x, j);
        // Testing after each digit stops the sum soon after it passes limit, before a long run of
        // digits could overflow it.
        if (v > limit) return false;
    }
    *value = (x.flags & BCD_FLAG_SIGN) ? -v : v;
    return true;
}

}  // namespace bcdcalc
