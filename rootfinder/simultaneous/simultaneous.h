// simultaneous.h -- every root of a polynomial at once, by the Aberth-Ehrlich iteration:
// starting points from the Newton polygon, approximations in doubles with a separate
// exponent, then the same iteration in Decimal on the polynomial itself until each
// correction is below what the rounding error of its evaluation allows.
//
// The iteration corrects each approximation z_i by N / (1 - N S) with N = p(z_i) / p'(z_i)
// (Newton's correction) and S = sum_j 1 / (z_i - z_j) over the other approximations, so no two
// approximations are drawn to the same simple root.  A root is settled when |p(z_i)| is at
// most the running bound of Horner's rounding error (polynomial.h): no evaluation in 58 digits
// could tell a better point from it.  Its last Newton correction is still applied when it is
// smaller than the correction before it (or, on the first evaluation, below 1e-10 |z|), and the
// root is left alone from then on.  After a correction below 1e-30 |z| the next evaluation
// forms the value and its bound alone (the point is then almost always settled; when it is
// not, the full evaluation follows).
//
// Cost: each evaluation is one Horner pass over the n + 1 coefficients (three products per
// coefficient at a real point of a real polynomial, nine at a complex point); the sum S takes
// only the approximations within 1000 n |N| of z_i (farther ones change the correction by a
// relative 1/1000 at most and cannot draw two approximations together), so near the end it is
// a few comparisons per pair.  The iteration is capped: at most 200 sweeps in doubles and at
// most 30 n + 300 evaluations in Decimal per pass (a real polynomial whose symmetric pass does
// not settle gets a second pass, simultaneous.cpp), so one solve costs at most about
// 60 n^2 + 600 n Horner steps in Decimal whatever the input (the batch mode's polish of the
// factor finder's roots is one more such solve, and the simultaneous solver runs after it only
// when it did not settle).
#ifndef BCDMATH_ROOTFINDER_SIMULTANEOUS_H
#define BCDMATH_ROOTFINDER_SIMULTANEOUS_H

#include <cstddef>
#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/complex.h"
#include "rootfinder/polynomial/polynomial.h"
#include "rootfinder/polynomial/scaled_complex.h"

// ---- the starting approximations (doubles with a separate exponent)

// n starting points for the coefficients (highest power first; the constant term and the
// leading one not zero): on the Newton polygon's circles (starting_points.cpp).
std::vector<ScaledComplex> newton_polygon_starts(const std::vector<ScaledComplex>& coefficients);

struct FirstApproximation {
    ScaledComplex z;
    ScaledComplex step;    // the last Newton correction p(z) / p'(z); zero before the first
    bool settled = false;  // |p(z)| fell below the bound of its rounding error in doubles
};

// The iteration in doubles from the Newton polygon's starts, at most sweep_cap sweeps.  p has
// a nonzero constant term and a nonzero leading coefficient.  Roots already known (the
// factor finder's) stand in for the starts nearest to them, take part in the sums and are
// not moved; the approximations of the other roots are returned (n less the known ones).
std::vector<FirstApproximation> first_approximations(
    const Polynomial& p, int sweep_cap, const std::vector<ScaledComplex>& known = {});

// ---- the iteration in Decimal

// How an approximation stands for roots of the polynomial.
enum class RootShape {
    real,    // a real root of a real polynomial (z.im is zero; evaluated in real arithmetic)
    pair,    // z and its conjugate, two roots of a real polynomial (z.im > 0)
    single,  // one root (any polynomial)
};

struct RootEstimate {
    ComplexDecimal z;
    RootShape shape = RootShape::single;
    bool settled = false;
    bool stepped = false;  // a correction has been applied
    Decimal last_step;     // |C|_1 of the last correction applied
    Decimal newton;        // |p(z) / p'(z)|_1 at the last evaluation
    int place[2] = {-1, -1};  // where the root (a pair: both roots) goes in a result list
};

// Runs the iteration on the estimates until every one is settled or budget evaluations have
// been made; returns true when every one is settled.  A pair whose imaginary part would reach
// zero or below splits into two real estimates (a conjugate pair cannot meet two real roots),
// the first taking the pair's first place and the second its second.
// evaluations (when given) is increased by the evaluations made.
bool refine_roots(const EvaluationTable& table, std::vector<RootEstimate>& roots, long budget,
                  long* evaluations = nullptr);

// ---- the parts of the solver that the factor finder's fallback and the polishing share

// The exact scaling by powers of ten (simultaneous.cpp): the roots of `scaled` are the roots
// of p times 10^-root_shift; the largest coefficient of `scaled` is about 1.  p has a nonzero
// leading coefficient.
struct Scaling {
    long root_shift = 0;
    Polynomial scaled;
};
Scaling scale_polynomial(const Polynomial& p);

// The estimates of a real polynomial of order n from its first approximations: real ones and
// pairs (simultaneous.cpp).
std::vector<RootEstimate> shaped_estimates(const std::vector<FirstApproximation>& first, int n);

// Settles the estimates on the table's polynomial: the symmetric pass, and for a real
// polynomial that it does not settle, one more pass with every root a single estimate, whose
// result is read back into real ones and pairs (places kept) when it settled more roots than
// the first.  Returns true when every estimate settled.
bool settle_estimates(const EvaluationTable& table, std::vector<RootEstimate>& roots);

// The fixed order of solve_simultaneous on estimates (pairs by their upper member).
bool comes_first(const RootEstimate& a, const RootEstimate& b);

// ---- the whole solver

struct SimultaneousResult {
    std::vector<ComplexDecimal> roots;  // n roots; a real polynomial's as exact conjugate pairs
    bool reliable = false;       // every root settled, none beyond the range
};

// Every root of p (order 1 to 1000, p.re[0] + i p.im[0] not zero): the one driver of the
// simultaneous iteration.  Zero roots are taken out exactly first; the rest is scaled by
// powers of ten (exactly) so that its roots lie about 1; first approximations in doubles, their
// shapes (a real polynomial's real roots and conjugate pairs), the iteration in Decimal until
// every root settles or the budget is spent, the places, and the marks of the range.
//
// held: roots known already (of a real polynomial, as the factor finder gives them: real ones
// and exact conjugate pairs), which keep the last held.size() places of the result in their
// order.  A held zero stands for one of the exact zero roots; the others stand in for the
// starts nearest to them in the iteration in doubles, where they take part in the sums without
// moving, and are refined in Decimal with the new roots.
//
// The new roots come in a fixed order, in the places before the held ones: by real part,
// largest first, and for equal real parts by imaginary part, largest first, except that a
// conjugate pair of a real polynomial stays together (positive imaginary part first) and sorts
// by its positive member; the exact zero roots come last.
SimultaneousResult solve_simultaneous(const Polynomial& p, const std::vector<ComplexDecimal>& held = {});

// Estimates for roots[0..count) with their places: a real root where the imaginary part is
// zero, a pair where the exact conjugate is there too (the next places looked at first), each
// scaled by 10^-shift (polish.cpp).
std::vector<RootEstimate> placed_estimates(const std::vector<ComplexDecimal>& roots, std::size_t count,
                                           long shift);

// Writes the estimates' roots, scaled by 10^shift, to their places in out.
void write_placed_roots(const std::vector<RootEstimate>& roots, long shift,
                        std::vector<ComplexDecimal>& out);

// Refines roots of p (a real polynomial of order n with exactly n roots given: real ones with
// a zero imaginary part, the others as exact conjugate pairs) on p itself and keeps their
// order and their shape.  When the refinement of some root does not settle, the roots are
// returned as they came and false is returned.
bool polish_roots(const Polynomial& p, std::vector<ComplexDecimal>& roots);

#endif  // BCDMATH_ROOTFINDER_SIMULTANEOUS_H
