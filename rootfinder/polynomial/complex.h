// complex.h -- complex numbers over Decimal, for the simultaneous iteration and the inclusion
// radii.
//
// A Complex is two Decimal values; every operation is the plain formula on its parts, so the
// rounding of each part is that of the Decimal operations it uses (addition and subtraction
// truncate to 58 digits, multiplication rounds half up at the 59th digit):
//   a + b, a - b   each part one addition or subtraction;
//   a * b          re = a.re * b.re - a.im * b.im, im = a.re * b.im + a.im * b.re: two
//                  products and one addition or subtraction per part;
//   a / b          by the ratio of the smaller to the larger part of b (no square of b is
//                  formed, so nothing overflows that the quotient does not);
//   reciprocal     1 / b = (b.re - i b.im) / (b.re^2 + b.im^2): one division, four products.
// The error bounds that the inclusion code uses for these formulas are stated there.
#ifndef BCDMATH_ROOTFINDER_COMPLEX_H
#define BCDMATH_ROOTFINDER_COMPLEX_H

#include "decimal/decimal.h"

struct Complex {
    Decimal re;
    Decimal im;
};

Complex operator+(const Complex& a, const Complex& b);
Complex operator-(const Complex& a, const Complex& b);
Complex operator*(const Complex& a, const Complex& b);
Complex operator/(const Complex& a, const Complex& b);  // b not zero
Complex reciprocal(const Complex& b);                    // b not zero

Complex conj(const Complex& z);

// True when both parts equal zero.
bool is_zero(const Complex& z);

// |re| + |im|, between |z| and 1.42 |z|.
Decimal norm1(const Complex& z);

// sqrt(re^2 + im^2), through the larger part (no square overflows).
Decimal modulus(const Complex& z);

#endif  // BCDMATH_ROOTFINDER_COMPLEX_H
