// decimal_circular.h -- the circular functions on Decimal, in radians: each one entry point
// of circular.h, found by argument-dependent lookup (sin(x) for a Decimal x), with the
// entry point's result unchanged, its flags included.
//
//   sin cos tan cot csc sec abs_sin    bcd_sin ... bcd_abs_sin
//   asin acos acsc asec                bcd_asin ...: zero with the error flag off the domain
//   atan acot                          bcd_atan (in [-pi/2, pi/2]), bcd_acot (in [0, pi])
//   atan2(y, x)                        bcd_atan2(x, y): the polar angle of the point (x, y)
//   hypot(x, y)                        bcd_hypot(x, y): sqrt(x^2 + y^2)
//
// atan2 takes the ordinate first, as std::atan2(y, x) does, and passes the abscissa first to
// bcd_atan2.  Its result is the entry point's, in [0, 2pi): atan2(-1, 0) is 3pi/2, where
// std::atan2 gives -pi/2 from its range (-pi, pi].
#ifndef BCDMATH_FUNCTIONS_CIRCULAR_DECIMAL_CIRCULAR_H
#define BCDMATH_FUNCTIONS_CIRCULAR_DECIMAL_CIRCULAR_H

#include "decimal/decimal.h"
#include "functions/circular/circular.h"

inline Decimal sin(Decimal x) { return Decimal::apply(bcd_sin, x); }
inline Decimal cos(Decimal x) { return Decimal::apply(bcd_cos, x); }
inline Decimal tan(Decimal x) { return Decimal::apply(bcd_tan, x); }
inline Decimal cot(Decimal x) { return Decimal::apply(bcd_cot, x); }
inline Decimal csc(Decimal x) { return Decimal::apply(bcd_csc, x); }
inline Decimal sec(Decimal x) { return Decimal::apply(bcd_sec, x); }
inline Decimal abs_sin(Decimal x) { return Decimal::apply(bcd_abs_sin, x); }

inline Decimal asin(Decimal x) { return Decimal::apply(bcd_asin, x); }
inline Decimal acos(Decimal x) { return Decimal::apply(bcd_acos, x); }
inline Decimal acsc(Decimal x) { return Decimal::apply(bcd_acsc, x); }
inline Decimal asec(Decimal x) { return Decimal::apply(bcd_asec, x); }

inline Decimal atan(Decimal x) { return Decimal::apply(bcd_atan, x); }
inline Decimal acot(Decimal x) { return Decimal::apply(bcd_acot, x); }
inline Decimal atan2(Decimal y, Decimal x) { return Decimal::apply(bcd_atan2, x, y); }

inline Decimal hypot(Decimal x, Decimal y) { return Decimal::apply(bcd_hypot, x, y); }

#endif  // BCDMATH_FUNCTIONS_CIRCULAR_DECIMAL_CIRCULAR_H
