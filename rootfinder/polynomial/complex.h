// complex.h -- the root finder's further operations on ComplexDecimal (complex_decimal.h), for
// the simultaneous iteration and the inclusion radii:
//   reciprocal     1 / b = (b.re - i b.im) / (b.re^2 + b.im^2): one division, four products;
//   norm1          |re| + |im|, between |z| and 1.42 |z|;
//   modulus        sqrt(re^2 + im^2), through the larger part (no square overflows).
// The error bounds that the inclusion code uses for these formulas are stated there.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_COMPLEX_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_COMPLEX_H

#include "decimal/decimal.h"
#include "rootfinder/polynomial/complex_decimal.h"

ComplexDecimal reciprocal(const ComplexDecimal& b);  // b not zero

// True when both parts equal zero.
bool is_zero(const ComplexDecimal& z);

Decimal norm1(const ComplexDecimal& z);

Decimal modulus(const ComplexDecimal& z);

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_COMPLEX_H
