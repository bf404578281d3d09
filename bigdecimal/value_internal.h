// value_internal.h -- internal: the parts of a BigDecimal for the files that compute them, and
// the rounding every operation ends with.
#ifndef BCDMATH_BIGDECIMAL_VALUE_INTERNAL_H
#define BCDMATH_BIGDECIMAL_VALUE_INTERNAL_H

#include <cstdint>

#include "bigdecimal/bigdecimal.h"
#include "bigdecimal/natural.h"

namespace big {

struct Access {
    static Natural& coefficient(BigDecimal& x) { return x.coefficient_; }
    static const Natural& coefficient(const BigDecimal& x) { return x.coefficient_; }
    static std::int64_t& exponent(BigDecimal& x) { return x.exponent_; }
    static bool& negative(BigDecimal& x) { return x.negative_; }
};

// Whether dropping digits worth `fraction` of the last digit kept rounds the kept digits up
// in magnitude, for a number of that sign whose kept last digit is odd or even.
bool rounds_up(Fraction fraction, BigRounding rounding, bool negative, bool odd);

// Rounds x, an exact result -- or, with sticky, a result truncated toward zero whose exact
// value lies strictly between x and x + 1 unit of its last digit, x having more digits than
// the precision or an exponent below ctx.etiny() -- to ctx: the precision, the subnormal
// range, the overflow saturation, and a zero's exponent clamped to etiny()..emax.  Raises
// inexact, rounded, overflow and underflow as they happen.
void round_result(BigDecimal& x, bool sticky, BigContext& ctx);
// The same for the value (-1)^negative * source * 10^exponent written into x, which need not
// hold it (source may be x's own coefficient); only the digits kept are copied.
void round_into(BigDecimal& x, const Natural& source, std::int64_t exponent, bool negative, bool sticky,
                BigContext& ctx);

// Drops k >= 1 digits of c with the rounding, the kept digits rounded up in magnitude when the
// rounding says so; returns what was dropped.
Fraction round_digits(Natural& c, bool negative, std::int64_t k, BigRounding rounding);
Fraction round_digits_from(Natural& out, const Natural& c, bool negative, std::int64_t k, BigRounding rounding);

// r = (x with sign x_negative) + (y with sign y_negative), rounded to ctx; r may not be x
// or y.  The signs of zeros are ignored.
void add_signed(BigDecimal& r, const BigDecimal& x, bool x_negative, const BigDecimal& y,
                bool y_negative, BigContext& ctx);

// x = the largest finite magnitude of the precision, (10^precision - 1) * 10^(emax -
// precision + 1), with the given sign.
void set_largest(BigDecimal& x, bool negative, std::int64_t precision);

// x = zero with the exponent.
void set_zero(BigDecimal& x, std::int64_t exponent);

}  // namespace big

#endif  // BCDMATH_BIGDECIMAL_VALUE_INTERNAL_H
