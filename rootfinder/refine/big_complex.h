// big_complex.h -- BigComplex: a complex number of two BigDecimal parts, the coefficients,
// points and roots of the refinement, with the few operations it needs.
//
// Each operation rounds each part of its result once under the context given (the real
// parts of a product are formed exactly first and rounded once: multiply rounds x.re y.re -
// x.im y.im as one fused operation); exact_context() computes without rounding wherever the
// result's digits fit its precision (a million digits).
#ifndef BCDMATH_ROOTFINDER_REFINE_BIG_COMPLEX_H
#define BCDMATH_ROOTFINDER_REFINE_BIG_COMPLEX_H

#include "bigdecimal/bigdecimal.h"
#include "rootfinder/refine/bound.h"

struct BigComplex {
    BigDecimal re;
    BigDecimal im;
};

namespace refine {

// The calling thread's context of the largest precision, half-even: exact sums, differences
// and products of the numbers the refinement forms.
BigContext& exact_context();

BigComplex add(const BigComplex& x, const BigComplex& y, BigContext& ctx);
BigComplex subtract(const BigComplex& x, const BigComplex& y, BigContext& ctx);
BigComplex multiply(const BigComplex& x, const BigComplex& y, BigContext& ctx);
// x / y for y not zero, each part within a unit or two of its last digit (not correctly
// rounded: the quotients of the iteration need only be near).
BigComplex divide(const BigComplex& x, const BigComplex& y, BigContext& ctx);
// x * y + z with each part rounded once.
BigComplex fma(const BigComplex& x, const BigComplex& y, const BigComplex& z, BigContext& ctx);
inline BigComplex conj(const BigComplex& z) { return {z.re, copy_negate(z.im)}; }
inline bool is_zero(const BigComplex& z) { return z.re.is_zero() && z.im.is_zero(); }
bool equal(const BigComplex& x, const BigComplex& y);  // by value

// |z| from above and from below.
Bound abs_up(const BigComplex& z);
Bound abs_down(const BigComplex& z);

// z rounded to `digits` significant digits relative to its modulus: both parts quantized to
// the same exponent, E - digits + 1 with E = floor(log10 |z|) decided exactly (so a part far
// below the other keeps fewer digits, perhaps none); one digit more where that rounding takes
// the modulus below 10^E, so that the last digit kept is never worth more than one unit of
// the rounded value's own digits-th digit.  The rounding is the context's; zero stays zero.
BigComplex round_relative(const BigComplex& z, std::int64_t digits, BigContext& ctx);
// floor(log10 |z|), decided exactly; z not zero.
std::int64_t modulus_exponent(const BigComplex& z);

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_BIG_COMPLEX_H
