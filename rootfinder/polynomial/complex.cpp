// complex.cpp -- the parts-wise formulas of complex.h.
#include "rootfinder/polynomial/complex.h"

#include "rootfinder/polynomial/decimal_parts.h"

Complex operator+(const Complex& a, const Complex& b) {
    return Complex{a.re + b.re, a.im + b.im};
}

Complex operator-(const Complex& a, const Complex& b) {
    return Complex{a.re - b.re, a.im - b.im};
}

Complex operator*(const Complex& a, const Complex& b) {
    return Complex{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Smith's division: with t = d / c for |c| >= |d|, (a + ib) / (c + id) =
// ((a + b t) + i (b - a t)) / (c + d t), and the mirror form otherwise.
Complex operator/(const Complex& a, const Complex& b) {
    if (is_zero(b.im)) {
        return Complex{a.re / b.re, a.im / b.re};
    }
    if (is_zero(b.re)) {
        return Complex{a.im / b.im, -(a.re / b.im)};
    }
    if (abs(b.re) > abs(b.im)) {
        const Decimal t = b.im / b.re;
        const Decimal denominator = b.re + b.im * t;
        return Complex{(a.re + a.im * t) / denominator, (a.im - a.re * t) / denominator};
    }
    const Decimal t = b.re / b.im;
    const Decimal denominator = b.re * t + b.im;
    return Complex{(a.re * t + a.im) / denominator, (a.im * t - a.re) / denominator};
}

Complex reciprocal(const Complex& b) {
    if (is_zero(b.im)) {
        return Complex{decimal_one() / b.re, Decimal()};
    }
    const Decimal scale = decimal_one() / (b.re * b.re + b.im * b.im);
    return Complex{b.re * scale, -(b.im * scale)};
}

Complex conj(const Complex& z) {
    return Complex{z.re, -z.im};
}

bool is_zero(const Complex& z) {
    return is_zero(z.re) && is_zero(z.im);
}

Decimal norm1(const Complex& z) {
    return abs(z.re) + abs(z.im);
}

Decimal modulus(const Complex& z) {
    const Decimal x = abs(z.re);
    const Decimal y = abs(z.im);
    if (is_zero(x)) {
        return y;
    }
    if (is_zero(y)) {
        return x;
    }
    const Decimal big = y > x ? y : x;
    const Decimal small = y > x ? x : y;
    const Decimal t = small / big;
    return big * sqrt(decimal_one() + t * t);
}
