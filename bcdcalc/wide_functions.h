// wide_functions.h -- the functions the calculator computes at its precision (precision.h):
// those whose results BigDecimal gives exactly or correctly rounded, each a BigDecimal
// operation under the line's context.
//
//     sqrt(x)       correctly rounded; zero and invalid_operation for x < 0
//     abs(x)        |x| rounded to the precision
//     int(x)        the integer part, toward zero, exact
//     frac(x)       x - int(x), rounded to the precision
//     max(x, y), min(x, y)   by value; the chosen operand exactly
//     exponent(x)   the decimal exponent of x's first digit (0 for 0), exact
//     round(x, n)   x rounded half away from zero to n significant digits (wide_round)
#ifndef BCDCALC_WIDE_FUNCTIONS_H
#define BCDCALC_WIDE_FUNCTIONS_H

#include <string>

#include "bigdecimal/bigdecimal.h"

namespace bcdcalc {

BigDecimal wide_sqrt(const BigDecimal& x, BigContext& ctx);
BigDecimal wide_abs(const BigDecimal& x, BigContext& ctx);
BigDecimal wide_int(const BigDecimal& x, BigContext& ctx);
BigDecimal wide_frac(const BigDecimal& x, BigContext& ctx);
BigDecimal wide_max(const BigDecimal& x, const BigDecimal& y, BigContext& ctx);
BigDecimal wide_min(const BigDecimal& x, const BigDecimal& y, BigContext& ctx);
BigDecimal wide_exponent(const BigDecimal& x, BigContext& ctx);

// *out = x rounded half away from zero to n significant digits, n = args[1] an integer from
// kRoundDigitsMin to kRoundDigitsMax (evaluate.h); else a message, *bad_argument = 1 and *out
// unchanged, as the 58-digit round says it.
std::string wide_round(const BigDecimal* args, BigContext& ctx, BigDecimal* out, int* bad_argument);

}  // namespace bcdcalc

#endif  // BCDCALC_WIDE_FUNCTIONS_H
