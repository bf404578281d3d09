// evaluation.h -- the polynomial of the refinement and its evaluation: p(z) (and p'(z)) in
// BigDecimal at a working precision with a rigorous bound on the rounding error, p'(z) in
// doubles with its bound, and the sums of the coefficients' moduli that the bounds use.
//
// Error bound of the evaluation at P digits (u = 10^(1-P), twice the unit roundoff): the
// coefficients are rounded to P digits once (a relative u/2 each), and each of Horner's n steps
// b <- z b + a rounds each part at most twice (two fused multiply-adds), so the computed value
// is the exact value of a polynomial whose k-th coefficient is perturbed by at most a relative
// (4n + 1) u/2 and second-order terms:
//     |p(z) - computed| <= (6n + 2) u S(|z|),   S(x) = sum |a_k| x^k,
// a margin of about 1.5 over the first-order term.  The slope's recurrence b' <- z b' + b adds
// the errors of b to those of its own steps: |p'(z) - computed| <= (12n + 4) u S'(|z|).
#ifndef BCDMATH_ROOTFINDER_REFINE_EVALUATION_H
#define BCDMATH_ROOTFINDER_REFINE_EVALUATION_H

#include <cstdint>
#include <map>
#include <vector>

#include "rootfinder/refine/big_complex.h"
#include "rootfinder/refine/bound.h"
#include "rootfinder/refine/wide.h"

namespace refine {

// Working precisions are whole limbs of BigDecimal (19 digits): the digits up to the next
// limb cost nothing.
std::int64_t limb_precision(std::int64_t digits);

class Polynomial {
public:
    // Coefficients highest power first, the leading one not zero, order >= 1.
    explicit Polynomial(std::vector<BigComplex> coefficients);

    int order() const { return n_; }
    bool real() const { return real_; }
    const std::vector<BigComplex>& exact() const { return exact_; }
    // The coefficients rounded half-even to the precision (kept for the next call).
    const std::vector<BigComplex>& rounded(std::int64_t precision);
    const std::vector<Bound>& magnitudes() const { return magnitude_; }  // |a_k| from above
    // The same as doubles from above, when every one is zero or between 2^-1001 and the
    // largest double (else empty).
    const std::vector<double>& plain_magnitudes() const { return plain_magnitude_; }
    Bound leading_low() const { return leading_low_; }                   // |a_n| from below
    const std::vector<Wide>& approximations() const { return wide_; }
    Bound approximation_error() const { return wide_error_; }  // relative, of every one

private:
    int n_;
    bool real_;
    std::vector<BigComplex> exact_;
    std::vector<Bound> magnitude_;
    std::vector<double> plain_magnitude_;
    Bound leading_low_;
    std::vector<Wide> wide_;
    Bound wide_error_;
    std::map<std::int64_t, std::vector<BigComplex>> rounded_;
};

// S(x), S'(x) and S''(x) / 2 for S(x) = sum |a_k| x^k, from above: in ordinary doubles
// rounded upward where the coefficients and x allow it, through Bound otherwise (and always in
// magnitude_sums_reference).
struct Magnitudes {
    Bound value;
    Bound slope;
    Bound curvature;  // half the second derivative
};
Magnitudes magnitude_sums(const Polynomial& p, Bound x);
Magnitudes magnitude_sums_reference(const Polynomial& p, Bound x);

struct Evaluation {
    BigComplex value;
    Bound value_error;  // |p(z) - value| <= value_error (infinite when a step left the range)
    BigComplex slope;   // with_slope only
    Bound slope_error;
};

// p(z) (and p'(z) when with_slope) at `precision` digits, z exact.  A real point of a real
// polynomial is evaluated in real arithmetic (one fused multiply-add per coefficient).
Evaluation evaluate(Polynomial& p, const BigComplex& z, std::int64_t precision, bool with_slope,
                    const Magnitudes& at_modulus);

// p'(z) in doubles at the Wide nearest z (zw, within a relative z_error of z), with a bound on
// its distance to p'(z) at z itself: the rounding of the Wide Horner steps (a relative
// (16n + 16) 2^-53 of S'), the coefficients' approximation and the point's (S'' times the
// distance to z, from `near`, the magnitude sums at |z| (1 + z_error)).
struct WideSlope {
    Wide value;
    Bound error;
};
WideSlope wide_slope(const Polynomial& p, const Wide& zw, Bound z_modulus, Bound z_error,
                     const Magnitudes& near);

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_EVALUATION_H
