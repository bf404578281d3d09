// complex.cpp -- the parts-wise formulas of complex_decimal.h and complex.h.
#include "rootfinder/polynomial/complex.h"

#include "rootfinder/polynomial/decimal_parts.h"

// Does complex arithmetic part by part on Decimal, so a result carries only the rounding of the
// Decimal operations in its formula. Division and modulus work through the ratio of the smaller
// part to the larger, while reciprocal forms the squares directly. The zero tests at the head of
// these three give a real divisor, or a number with only one nonzero part, a shorter path.
ComplexDecimal operator+(const ComplexDecimal& a, const ComplexDecimal& b) {
    return ComplexDecimal{a.re + b.re, a.im + b.im};
}

ComplexDecimal operator-(const ComplexDecimal& a, const ComplexDecimal& b) {
    return ComplexDecimal{a.re - b.re, a.im - b.im};
}

ComplexDecimal operator*(const ComplexDecimal& a, const ComplexDecimal& b) {
    return ComplexDecimal{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Smith's division: with t = d / c for |c| >= |d|, (a + ib) / (c + id) =
// ((a + b t) + i (b - a t)) / (c + d t), and the mirror form otherwise.
ComplexDecimal operator/(const ComplexDecimal& a, const ComplexDecimal& b) {
    if (is_zero(b.im)) {
        return ComplexDecimal{a.re / b.re, a.im / b.re};
    }
    // Dividing by i d turns a + i b into b / d - i (a / d): (4 + 6i) / 2i gives 3 - 2i.
    if (is_zero(b.re)) {
        return ComplexDecimal{a.im / b.im, -(a.re / b.im)};
    }
    // Parts that compare equal in magnitude take the mirror form below. A zero divisor has already
    // gone through the b.im test above.
    if (abs(b.re) > abs(b.im)) {
        const Decimal t = b.im / b.re;
        const Decimal denominator = b.re + b.im * t;
        return ComplexDecimal{(a.re + a.im * t) / denominator, (a.im - a.re * t) / denominator};
    }
    const Decimal t = b.re / b.im;
    const Decimal denominator = b.re * t + b.im;
    return ComplexDecimal{(a.re * t + a.im) / denominator, (a.im * t - a.re) / denominator};
}

ComplexDecimal reciprocal(const ComplexDecimal& b) {
    if (is_zero(b.im)) {
        return ComplexDecimal{decimal_one() / b.re, Decimal()};
    }
    // For b = 3 + 4i, scale is 1 / 25 = 0.04 and the result 0.12 - 0.16i.
    const Decimal scale = decimal_one() / (b.re * b.re + b.im * b.im);
    return ComplexDecimal{b.re * scale, -(b.im * scale)};
}

ComplexDecimal conj(const ComplexDecimal& z) {
    return ComplexDecimal{z.re, -z.im};
}

bool is_zero(const ComplexDecimal& z) {
    return is_zero(z.re) && is_zero(z.im);
}

Decimal norm1(const ComplexDecimal& z) {
    return abs(z.re) + abs(z.im);
}

Decimal modulus(const ComplexDecimal& z) {
    const Decimal x = abs(z.re);
    const Decimal y = abs(z.im);
    if (is_zero(x)) {
        return y;
    }
    if (is_zero(y)) {
        return x;
    }
    // The returns above keep big from being zero. With parts 3 and 4, t = 0.75, the root of 1.5625
    // is 1.25, and 4 * 1.25 = 5.
    const Decimal big = y > x ? y : x;
    const Decimal small = y > x ? x : y;
    const Decimal t = small / big;
    return big * sqrt(decimal_one() + t * t);
}
