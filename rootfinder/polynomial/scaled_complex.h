// scaled_complex.h -- complex numbers as two doubles with a shared binary exponent, for the
// starting approximations of the simultaneous iteration.
//
// A ScaledComplex stands for (re + i im) * 2^exp.  The exponent is a 64-bit integer, so no
// magnitude of the decimal numbers (1E-9999 to 1E+9999 and the powers of them that an
// evaluation forms) leaves the range; the doubles carry about 16 significant digits.
//
// Reproducibility: everything here uses only the IEEE-754 basic operations (+, -, *, /, sqrt),
// which give the same bits on every IEEE machine, and integer arithmetic; no library function
// of <cmath> other than sqrt is called, and this code must be compiled without floating-point
// contraction (the build passes -ffp-contract=off), so the same input gives the same bits
// everywhere.
#ifndef BCDMATH_ROOTFINDER_SCALED_COMPLEX_H
#define BCDMATH_ROOTFINDER_SCALED_COMPLEX_H

#include <cstdint>

#include "decimal/decimal.h"

// The one complex type in doubles: the mantissa of a ScaledComplex, and the plain values of the
// iteration in doubles (scaled coefficients, values and slopes in units of their scale).
struct DoubleComplex {
    double re = 0;
    double im = 0;
};

inline DoubleComplex operator+(const DoubleComplex& a, const DoubleComplex& b) {
    return DoubleComplex{a.re + b.re, a.im + b.im};
}
inline DoubleComplex operator-(const DoubleComplex& a, const DoubleComplex& b) {
    return DoubleComplex{a.re - b.re, a.im - b.im};
}
inline DoubleComplex operator*(const DoubleComplex& a, const DoubleComplex& b) {
    return DoubleComplex{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
// a / b by Smith's method (no square of b is formed); b not zero.
inline DoubleComplex operator/(const DoubleComplex& a, const DoubleComplex& b) {
    const double br = b.re < 0 ? -b.re : b.re;
    const double bi = b.im < 0 ? -b.im : b.im;
    if (br >= bi) {
        const double t = b.im / b.re;
        const double d = b.re + b.im * t;
        return DoubleComplex{(a.re + a.im * t) / d, (a.im - a.re * t) / d};
    }
    const double t = b.re / b.im;
    const double d = b.re * t + b.im;
    return DoubleComplex{(a.re * t + a.im) / d, (a.im * t - a.re) / d};
}
inline bool is_zero(const DoubleComplex& a) {
    return a.re == 0 && a.im == 0;
}
// |re| + |im|.
inline double norm1(const DoubleComplex& a) {
    return (a.re < 0 ? -a.re : a.re) + (a.im < 0 ? -a.im : a.im);
}

// (re + i im) * 2^exp: a DoubleComplex mantissa with a binary exponent of its own.
struct ScaledComplex : DoubleComplex {
    std::int64_t exp = 0;  // normalised: max(|re|, |im|) in [0.5, 1), or both zero and exp 0
};

// x * 2^k by exact multiplications with powers of two (the result may round only when it
// leaves the range of normal doubles).
double times_power_of_two(double x, std::int64_t k);

// The largest integer not above x, for |x| < 2^62.
std::int64_t floor_of(double x);

// The binary exponent e of a finite nonzero x, with |x| in [2^(e-1), 2^e); 0 for zero.
std::int64_t binary_exponent(double x);

// (re + i im) * 2^exp, normalised.
ScaledComplex scaled(double re, double im, std::int64_t exp);

ScaledComplex scaled_from_decimal(const Decimal& re, const Decimal& im);

// The decimal value of z to about 16 significant digits; a part beyond the range of Decimal
// is clamped to the exponent +9999, a part below it becomes zero.
void scaled_to_decimal(const ScaledComplex& z, Decimal& re, Decimal& im);

// Deterministic approximations from the basic operations (relative error about 1e-15).
double reproducible_log2(double x);       // x > 0
double reproducible_exp2(double x);       // 2^x, for |x| <= 1000
void reproducible_unit(double turns, double& c, double& s);  // cos, sin of 2 pi turns

#endif  // BCDMATH_ROOTFINDER_SCALED_COMPLEX_H
