// complex_decimal.h -- ComplexDecimal: a complex number of two Decimal parts, the library's one
// complex type (the coefficients and roots of the root-finding API, roots.h).  Installed as
// <bcdmath/complex_decimal.h>.
//
//   ComplexDecimal z{Decimal(1), Decimal(-2)};   // 1 - 2i
//   ComplexDecimal w = z * conj(z);               // 5 + 0i
//
// Every operation is the plain formula on the parts, so the rounding of each part is that of
// the Decimal operations it uses (addition and subtraction truncate to 58 digits,
// multiplication rounds half up at the 59th digit):
//   a + b, a - b   each part one addition or subtraction;
//   a * b          re = a.re * b.re - a.im * b.im, im = a.re * b.im + a.im * b.re: two
//                  products and one addition or subtraction per part;
//   a / b          by the ratio of the smaller to the larger part of b (no square of b is
//                  formed, so nothing overflows that the quotient does not); b not zero.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_COMPLEX_DECIMAL_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_COMPLEX_DECIMAL_H

#include "decimal/decimal.h"

struct ComplexDecimal {
    Decimal re;
    Decimal im;
};

ComplexDecimal operator+(const ComplexDecimal& a, const ComplexDecimal& b);
ComplexDecimal operator-(const ComplexDecimal& a, const ComplexDecimal& b);
ComplexDecimal operator*(const ComplexDecimal& a, const ComplexDecimal& b);
ComplexDecimal operator/(const ComplexDecimal& a, const ComplexDecimal& b);

// re - i im.
ComplexDecimal conj(const ComplexDecimal& z);

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_COMPLEX_DECIMAL_H
