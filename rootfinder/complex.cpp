// complex.cpp -- the parts-wise formulas of complex.h.
#include "rootfinder/complex.h"

// Complex arithmetic by parts, each result built fresh from unchanged operands.
Complex operator+(const Complex& a, const Complex& b) {
    return Complex{a.re + b.re, a.im + b.im};
}

Complex operator-(const Complex& a, const Complex& b) {
    return Complex{a.re - b.re, a.im - b.im};
}

Complex operator*(const Complex& a, const Complex& b) {
    // Products are rounded before they combine, so cancellation can leave few correct digits.
    return Complex{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

bool is_zero(const Complex& z) {
    // No tolerance: a tiny rounding residue counts as nonzero.
    return z.re == 0.0 && z.im == 0.0;
}
