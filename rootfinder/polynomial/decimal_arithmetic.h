// decimal_arithmetic.h -- the arithmetic of the polynomial expansion (polynomial_expansion.h)
// on Decimal: each operation checked for leaving the range.
//
// Exactness: a product is exact when its exact value has at most 58 significant digits, and is
// otherwise rounded half up at the 59th; a sum or difference is exact when its exact value
// has at most 58 significant digits and the operands' exponents differ by less than 58, and is
// otherwise truncated to 58 digits (when they differ by 58 or more the larger operand is the
// result: 1 - 1e-58 gives 1); a quotient is exact when the exact quotient has at most 58
// significant digits (1/4, not 1/3).
//
// Range: an operation whose result lies beyond 9.99...9E+9999 in magnitude (the overflow
// marker), or below 1E-9999 without being exactly zero, reports false.  The engine's own
// result there is +-MAX, zero (a product or a quotient) or a number at the exponent -9999 that
// is not the difference (a sum that cancels below the range); the checks here see each case.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_DECIMAL_ARITHMETIC_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_DECIMAL_ARITHMETIC_H

#include <string_view>

#include "decimal/decimal.h"

struct DecimalArithmetic {
    using Number = Decimal;

    // The value of a number's text (checked by the reader): its first 58 significant digits.
    static Number literal(std::string_view text);
    static Number zero() { return Decimal(); }
    static Number one() { return Decimal(1.0); }

    // out = a + b, a - b, a * b, a / b (b not zero); false when the result left the range.
    // out may be a or b.
    static bool add(const Number& a, const Number& b, Number& out);
    static bool subtract(const Number& a, const Number& b, Number& out);
    static bool multiply(const Number& a, const Number& b, Number& out);
    static bool divide(const Number& a, const Number& b, Number& out);
    static Number negate(const Number& a) { return -a; }

    static bool is_zero(const Number& a);
    // The same value, digit for digit (not Decimal's comparison, whose window takes 10^k and
    // the numbers just below it for equal).
    static bool same(const Number& a, const Number& b);

    // When a is an integer: true, and n = a brought into -(cap + 1) .. cap + 1.
    static bool integer_value(const Number& a, long long cap, long long& n);

    static Decimal to_decimal(const Number& a) { return a; }
};

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_DECIMAL_ARITHMETIC_H
