// number_parts.h -- the calculator's reading of a number's parts: its digits, its decimal
// exponent (ilogb) and, for a whole number, its integer value.
#ifndef BCDCALC_NUMBER_PARTS_H
#define BCDCALC_NUMBER_PARTS_H

#include "engine/bcd_number.h"

namespace bcdcalc {

// Mantissa digit d_j of x, j from 1 to 58.
int mantissa_digit(const BcdNumber& x, int j);

// The number of significant digits of x: the position of its last nonzero digit (0 for zero).
int significant_digits(const BcdNumber& x);

// The signed decimal exponent e of x = d1.d2...d58 x 10^e (0 for zero).
int decimal_exponent(const BcdNumber& x);

// *value = x when x is a whole number with |x| <= limit and neither the error flag nor the
// overflow marker; returns whether it was.  A zero mantissa reads as 0 whatever the other
// bytes hold.
bool integer_value(const BcdNumber& x, long limit, long* value);

}  // namespace bcdcalc

#endif  // BCDCALC_NUMBER_PARTS_H
