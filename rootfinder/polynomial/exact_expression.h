// exact_expression.h -- a polynomial written as an expression, expanded exactly: the
// coefficients of its numerator in BigDecimal, every digit kept.
//
//   read_exact_polynomial_expression("(x-1)^1000")   the binomials, up to 300 digits each
//   read_exact_polynomial_expression("x/3 + 1/3")    1 1 (the numerator; the roots are the same)
//
// The expansion is the one of polynomial_expression.h on an exact arithmetic
// (big_arithmetic.h): the value is a numerator polynomial over one real denominator, and the
// numerator's coefficients come out exactly as they are, never divided, so that a / by a
// number is no rounding at all.  Its roots are the polynomial's.
//
// The text must be one read_polynomial_expression takes (the faults of the syntax, the order
// and the work are its own: read it there first).  Bounds past its own: no coefficient of more
// than max_digits significant digits, and no more than max_limb_work limb products in all.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_EXACT_EXPRESSION_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_EXACT_EXPRESSION_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bigdecimal/bigdecimal.h"
#include "rootfinder/polynomial/polynomial_expression.h"

struct ExactExpressionLimits {
    ExpressionLimits expression;           // as read_polynomial_expression's
    std::int64_t max_digits = 100000;      // of any coefficient of the expansion
    std::int64_t max_limb_work = 4000000000LL;  // products of 19-digit limbs, some seconds
};

struct ExactExpressionReading {
    bool ok = false;
    std::vector<BigDecimal> re;  // order + 1 numerator coefficients, highest power first
    std::vector<BigDecimal> im;  // their imaginary parts (zeros for a real polynomial)
    std::string message;         // when not ok: what stopped the exact expansion
};

ExactExpressionReading read_exact_polynomial_expression(std::string_view text,
                                                        const ExactExpressionLimits& limits = {});

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_EXACT_EXPRESSION_H
