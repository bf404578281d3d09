// polynomial_expression.h -- a polynomial written as an expression in x (or z), read into its
// order and its coefficients, highest power first, real or complex.
//
//   read_polynomial_expression("(x-1)^5*(x+2)")   order 6: 1 -3 0 10 -15 9 -2
//   read_polynomial_expression("3x^2 - 2i x + 1/3 # a comment")
//
// The grammar is in expression_syntax.h: numbers as batch mode writes them (the sign belongs to
// the grammar), x or z, i for the imaginary unit, + - * and / by a number, ^ with a
// non-negative integer exponent, parentheses, implicit multiplication (3x^2, 2(x+1),
// (x-1)(x+2), 2i x), '#' to the end of the line.  The order is that of the highest nonzero
// term (x^2 - x^2 + x has order 1).
//
// Exactness (the expansion is in polynomial_expansion.h): the expansion keeps one common
// denominator, so / by a number is a rounding only in the final coefficients, each divided by
// it once; products, powers and sums are carried out in Decimal.  The coefficients are
// therefore exact whenever
//   - every number has at most 58 significant digits (more are cut off as they are read), and
//   - every intermediate coefficient, the common denominator and every sum of products forming
//     a coefficient of a product has at most 58 significant digits (a sum or difference whose
//     operands' exponents differ by 58 or more keeps the larger one, so 1 - 1e-58 is 1), and
//   - the final quotients by the denominator are exact (x/4, not x/3).
// Where an intermediate needs more digits it is rounded there (a product half up at the 59th
// digit, a sum truncated), and later steps carry that rounding: (x+1)^196 is exact (its largest
// binomial has 58 digits), (x+1)^200 has its three 59-digit coefficients within 2.3e-58 of
// the binomials (relative), and (x+1)^250 has 131 of its 251 coefficients rounded, within
// 2.3e-56.  An exact number type dropped into the expansion (its arithmetic is a template
// parameter) makes every coefficient exact up to the final quotient.
//
// Bounds: the order of every intermediate at most limits.max_order; the expansion's work at
// most limits.max_work coefficient operations (one product added to a sum, 0.25 to 0.3
// microseconds on Decimal, so the default bounds it to some 15 seconds; (x+1)^10000 takes
// 3.3e7, about 9 seconds); parentheses and exponents nested at most limits.max_depth deep; a number's exponent
// within -9999 to +9999 and every coefficient and denominator within the range.  Any text of
// any length and bytes gives a result or a fault, in time linear in its length plus the
// bounded work.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_POLYNOMIAL_EXPRESSION_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_POLYNOMIAL_EXPRESSION_H

#include <string>
#include <string_view>
#include <vector>

#include "decimal/decimal.h"

struct ExpressionLimits {
    int max_order = 10000;             // of the result and of every intermediate
    long long max_work = 50000000;     // coefficient operations of the whole expansion
    int max_depth = 100;               // nested parentheses and exponents
};

struct PolynomialExpression {
    int order = 0;
    std::vector<Decimal> re;  // order + 1 coefficients, re[0] the coefficient of x^order
    std::vector<Decimal> im;  // their imaginary parts, all zero when complex is false
    bool complex = false;     // some coefficient has a nonzero imaginary part
    char variable = 'x';      // the letter written, x or z
};

struct ExpressionReading {
    bool ok = false;
    PolynomialExpression polynomial;  // when ok
    // When not ok: the 1-based byte column of the fault (0 when it concerns the whole
    // expression) and the message, e.g. "column 7: expected a number, x, i or '(' after '^',
    // found ')'" or "the polynomial is identically zero".  Text from the expression appears in
    // it quoted, non-printing bytes as \xNN.
    int column = 0;
    std::string message;
};

ExpressionReading read_polynomial_expression(std::string_view text,
                                             const ExpressionLimits& limits = {});

// True when text, before any '#', contains x or z: a line of batch input that is to be read as
// an expression (no coefficient word contains either letter).
bool is_polynomial_expression(std::string_view text);

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_POLYNOMIAL_EXPRESSION_H
