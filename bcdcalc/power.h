// power.h -- the calculator's x ^ y.
//
// For a whole exponent n with |n| <= kExactPowerLimit, x ^ n is x multiplied out by repeated
// squaring with the engine's multiplication (and, for n < 0, one division of 1 by x^|n| at
// the end), so that x ^ n is exact whenever x^|n| has at most 58 significant digits:
// 2^2 = 4, 2^-2 = 0.25, (-2)^3 = -8, 1.5^2 = 2.25.  A power too large for the range is +MAX
// or -MAX with the overflow marker, one too small is zero.
//
// A longer power is rounded.  Its error is bounded along the powering (each rounded product
// adds half a unit of the 58th digit, relative, and each squaring doubles what came before),
// and the multiplied-out power is kept while the bound is at most max(1, |e|) half-units, e
// its decimal exponent: one rounding (3^200) always, more (2^1000) where the route through
// the logarithm loses more, its error growing with ln|x^n|, about 2.3 |e|.  Otherwise, as for
// every other case, x ^ y is bcd_pow, as pow(x, y) always is: an exponent that is not whole
// or is larger, a base of zero (0^-1 is +MAX), an operand with the error flag or the overflow
// marker, and a power near 1 whose roundings would add up (1.0000001234^1000000).
#ifndef BCDCALC_POWER_H
#define BCDCALC_POWER_H

#include "engine/bcd_number.h"

namespace bcdcalc {

constexpr long kExactPowerLimit = 1000000;

// *out = x ^ y; out may be x or y.
void raise_power(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);

}  // namespace bcdcalc

#endif  // BCDCALC_POWER_H
