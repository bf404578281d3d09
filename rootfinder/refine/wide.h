// wide.h -- Wide: an approximate complex number in doubles with a binary exponent of its own,
// for the parts of the refinement that need few digits (corrections, derivatives, products of
// differences), over any range of magnitudes.
//
// A Wide is (re + i im) 2^e with max(|re|, |im|) in [0.5, 1) (or both zero).  Its operations
// are those of complex doubles rounded to nearest, each followed by an exact rescaling, so the
// usual error analysis of complex floating point holds with the unit roundoff 2^-53 and no
// overflow or underflow: a product within a relative sqrt(5) 2^-53, a sum within 2^-53 of each
// part.  Where a bound must hold, the caller adds these errors up (evaluation.cpp, products.cpp).
#ifndef BCDMATH_ROOTFINDER_REFINE_WIDE_H
#define BCDMATH_ROOTFINDER_REFINE_WIDE_H

#include <cstdint>

#include "rootfinder/refine/big_complex.h"
#include "rootfinder/refine/bound.h"

namespace refine {

struct Wide {
    double re = 0;
    double im = 0;
    std::int64_t e = 0;

    bool is_zero() const { return re == 0 && im == 0; }
};

// Rescales so that max(|re|, |im|) lies in [0.5, 1) (exactly: a power of two).
Wide normalised(double re, double im, std::int64_t e);

Wide operator+(const Wide& a, const Wide& b);
Wide operator-(const Wide& a, const Wide& b);
Wide operator*(const Wide& a, const Wide& b);
Wide operator/(const Wide& a, const Wide& b);  // b not zero
inline Wide operator-(const Wide& a) { return {-a.re, -a.im, a.e}; }
inline Wide conj(const Wide& a) { return {a.re, -a.im, a.e}; }
Wide reciprocal(const Wide& a);  // a not zero

// |a| as computed (sqrt(re^2 + im^2) 2^e): within a relative 3 2^-53 of the modulus of the
// represented value; and rigorous bounds on that modulus.
Bound abs_up(const Wide& a);
Bound abs_down(const Wide& a);
// log2 |a| (approximate; -infinity for zero).
double log2_abs(const Wide& a);

// The nearest Wide to a BigDecimal or BigComplex, and an upper bound on the relative distance
// between them (x's leading digits and the power of ten, bound.h): below 2^-45 for decimal
// exponents below 2^30 in magnitude.
Wide to_wide(const BigDecimal& x, Bound* relative_error = nullptr);
Wide to_wide(const BigComplex& z, Bound* relative_error = nullptr);
// Each part as a 17-digit BigDecimal (to_big_approx): near the Wide, not equal to it.
BigComplex to_big(const Wide& a);

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_WIDE_H
