// complex.h -- complex numbers over Decimal, for the root finder's inclusion radii.
//
// A Complex is two Decimal values; every operation is the plain formula on its parts, so the
// rounding of each part is that of the Decimal operations it uses (addition and subtraction
// truncate to 58 digits, multiplication rounds half up at the 59th digit):
//   a + b, a - b   each part one addition or subtraction;
//   a * b          re = a.re * b.re - a.im * b.im, im = a.re * b.im + a.im * b.re: two
//                  products and one addition or subtraction per part.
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

// True when both parts equal zero.
bool is_zero(const Complex& z);

#endif  // BCDMATH_ROOTFINDER_COMPLEX_H
