// polynomial_argument.h -- the polynomial of a call of roots(...) or root(k, ...), and its roots.
//
// A polynomial is given in one of two forms:
//   - its coefficients, highest power first, two or more arguments, each an expression of the
//     calculator: roots(1, -6, 11, -6).  The parser evaluates them in the line's arithmetic and
//     hands them over rounded to 58 digits;
//   - one argument that is an expression in x or z, read here by the library's polynomial
//     reader (polynomial_expression.h, the grammar of rootfinder -p): roots(x^3 - 6x^2 + 11x - 6),
//     roots((x-1)^3), roots(x^2 - 2i x + 1).  There x (or z) is the polynomial's variable,
//     whatever a variable of the calculator called x holds, and no other name is read; i is
//     the imaginary unit, so the coefficients may be complex.
// The roots are the library's exact call's (exact_roots.h: the simultaneous solver, then every
// root refined until each of its 58 digits is guaranteed), in the solver's order:
// by real part, largest first, then by imaginary part, a conjugate pair of a real polynomial
// with its positive imaginary part first, the exact zero roots last.
#ifndef BCDCALC_POLYNOMIAL_ARGUMENT_H
#define BCDCALC_POLYNOMIAL_ARGUMENT_H

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bigdecimal/bigdecimal.h"
#include "rootfinder/polynomial/complex_decimal.h"
#include "rootfinder/roots/roots.h"

namespace bcdcalc {

// The highest order roots and root take: the library call's (a fuzz build lowers it, so that
// one input stays within the fuzzer's time; see tests/fuzz/).
#ifdef BCDCALC_ROOTS_ORDER_LIMIT
constexpr int kMaxRootsOrder = BCDCALC_ROOTS_ORDER_LIMIT;
#else
constexpr int kMaxRootsOrder = BCD_ROOTS_MAX_ORDER;
#endif

struct PolynomialReading {
    bool ok = false;
    std::vector<ComplexDecimal> coefficients;  // highest power first, when ok
    // An expression's exact expansion (its numerator: the same roots), every digit; the roots
    // are refined on it.  Empty for a list of coefficients (their 58 digits are exact).
    std::vector<BigDecimal> exact_re;
    std::vector<BigDecimal> exact_im;
    int column = 0;                            // of the fault in the line, 1-based, when not ok
    std::string message;
};

// Whether text, one argument, is a polynomial written as an expression: it holds x or z.
bool is_polynomial_text(std::string_view text);

// The polynomial written as text, an argument that begins at column `column` of its line; a
// fault's column is the line's.  The calculator has no comments: a '#' is an error here, where
// the reader would take the rest as one.  The order is at most kMaxRootsOrder, on the way
// too, so that no expansion is carried out only to be refused.
PolynomialReading read_polynomial_argument(std::string_view text, int column);

struct RootsSolve {
    bool ok = false;
    RootReport report;    // when ok: the roots and the verdict (report.reliable())
    std::string message;  // when not ok: what is wrong with the polynomial
};

// The roots of the polynomial (its exact coefficients when it has them), with inclusion radii
// and clusters when accuracy is set.  A
// polynomial the library call refuses (order 0 or above kMaxRootsOrder, a zero leading
// coefficient, a coefficient with the overflow marker) gives its message: "the leading
// coefficient (of x^2) is zero".
RootsSolve solve_polynomial(const PolynomialReading& polynomial, bool accuracy);

}  // namespace bcdcalc

#endif  // BCDCALC_POLYNOMIAL_ARGUMENT_H
