// factors.h -- the factor finder: roots of a real polynomial of order 1 to 20 by Bairstow's
// method with deflation, every factor checked, and the simultaneous iteration for what is left
// when a factor fails its check.
//
// Polynomials are lists of Decimal values, highest power first.  The lists passed in are
// std::vector<Decimal> of at least the size each routine states; every routine that needs
// work lists creates them once per call, sized by the degree, and releases them on return.
// All arithmetic is Decimal arithmetic; every constant is a double that enters through its
// "%lg" text (Decimal(1e-16) is exactly 10^-16).
#ifndef BCDMATH_ROOTFINDER_FACTORS_FACTORS_H
#define BCDMATH_ROOTFINDER_FACTORS_FACTORS_H

#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/root_range.h"
#include "rootfinder/simultaneous/simultaneous.h"

// The highest order of the factor finder (and of the dialogue).
constexpr int kMaxFactorOrder = 20;

// A quadratic factor x^2 + p x + q.
struct FactorPair {
    Decimal q;
    Decimal p;
};

// Newton-Bairstow refinement of the factor pair on the monic polynomial a of degree m
// (m >= 3; a[0] stands for 1 and is not read).  b needs m + 1 places with b[0] = 1; it
// receives the quotient and the two remainder terms computed with the pair of the last step,
// before that step's correction.  Steps until |dp| + |dq| is at most the tolerance (1e-40,
// ten times larger from step 200 and again from step 400) or 500 steps have been made.
// err = |dp| + |dq| of the last step; count = steps made + 1 (501 at the limit).
void bairstow_iterate(const std::vector<Decimal>& a, int m, std::vector<Decimal>& b,
                      FactorPair& pair, Decimal& err, int& count);

// b[0..m-1] = the derivative of the monic polynomial a of degree m, divided by m (monic
// again): b[0] = 1, b[k] = (a[k] * (m - k)) / m.  b may not be a.
void scaled_derivative(const std::vector<Decimal>& a, int m, std::vector<Decimal>& b);

// A quadratic factor of the monic polynomial d of degree len >= 2, for a polynomial on which
// the iteration did not settle: a degree-2 polynomial is its own factor; a constant term below
// 1e-16 in magnitude is dropped (division by x); otherwise the iteration runs on d from the
// incoming pair, and when it lands close to that pair the search goes on, recursively, on the
// scaled derivative of d.  The pair is replaced only by a settled or a recursive result, so it
// may come back unchanged.  err and count are overwritten.
void recover_factor(const std::vector<Decimal>& d, int len, FactorPair& pair, Decimal& err,
                    int& count);

// Synthetic division of the monic polynomial a of degree m by x^2 + p x + q: b[0..m-2]
// receives the quotient, b[m-1] and b[m] the remainder terms.  b needs m + 1 places and
// b[0] = 1 on entry; a[0] is not read.  b may not be a.
void deflate_by_factor(const std::vector<Decimal>& a, int m, std::vector<Decimal>& b,
                       const FactorPair& pair);

// The relative-remainder test of a factor x^2 + p x + q of the monic polynomial a of degree
// m >= 3.  Runs deflate_by_factor(a, m, b, pair) (b as there) and the same recurrence on
// magnitudes, B[0] = 1, B[1] = |a[1]| + |p|, B[k] = |a[k]| + |p| B[k-1] + |q| B[k-2].
// remainder = |b[m-1]| + |b[m]|, magnitude = B[m-1] + B[m]; the factor passes unless
// remainder > 1e-30 * magnitude (an exact factor with zero magnitudes passes).
struct FactorCheck {
    bool passed;
    Decimal remainder;
    Decimal magnitude;
};
FactorCheck check_factor(const std::vector<Decimal>& a, int m, std::vector<Decimal>& b,
                         const FactorPair& pair);

// What the factor search did, for callers that want to know: factors searched by iteration
// (the one that failed its check included) and how many failed it (0 or 1: the search stops
// there).
struct FactorSearchStats {
    int factors = 0;
    int checks_failed = 0;
};

// What is left when a factor fails its check: the monic polynomial coefficients[0..degree]
// on which the failing factor was searched (what the factors found before it leave).
struct Remainder {
    int degree = 0;
    std::vector<Decimal> coefficients;
};

// Splits the polynomial coef[0..n] (1 <= n <= 20, coef[0] != 0) into quadratic factors and,
// for odd n, one linear factor x + c.  coef is normalised in place to a leading 1 (left
// untouched when the leading coefficient is exactly 1).  pair holds the starting guess of
// the first factor and, on return, the last factor found.  factors needs n + 1 places:
// a factor found at degree m holds p at m - 2 and q at m - 1; the last factor sits at 0 and 1
// (p, q) or at 0 (c).  Each factor is checked with check_factor before it is divided out;
// the search stops at the first factor that fails and returns false, with the factors found
// before it in their places and, when rest is given, the polynomial it was searched on in
// rest (find_remaining_roots takes it from there).  stats, when given, receives the figures
// of the search.
bool find_factors(std::vector<Decimal>& coef, int n, FactorPair& pair,
                  std::vector<Decimal>& factors, FactorSearchStats* stats = nullptr,
                  Remainder* rest = nullptr);

// The roots of coef[0..n] (as read, 3 <= n <= 20) when find_factors stopped at a factor that
// failed its check: the roots of the factors found before it (places rest.degree to n - 1,
// as solve_factors places them) and the simultaneous iteration's roots of rest (places 0 to
// rest.degree - 1, in the simultaneous solver's order), every one refined on coef itself
// (simultaneous.h; zero_roots as there: the dialogue keeps its exact zero roots in the
// iteration).  re and im need n places.  Returns false when some root did not settle.
bool find_remaining_roots(const std::vector<Decimal>& coef, int n,
                          const std::vector<Decimal>& factors, const Remainder& rest,
                          std::vector<Decimal>& re, std::vector<Decimal>& im,
                          ZeroRoots zero_roots = ZeroRoots::taken_out);

// The roots of the factor list of find_factors for order n: the roots of the factor at k and
// k + 1 go to places k and k + 1 of re and im (a complex pair with the positive imaginary part
// first, a real pair with the root of larger magnitude first), the root of the linear factor
// to place 0.  re and im need n places and are expected zero.  Returns the number of roots
// counted: a factor x^2 (p = q = 0) counts none and leaves re[k + 1] unwritten.
int solve_factors(const std::vector<Decimal>& factors, int n, std::vector<Decimal>& re,
                  std::vector<Decimal>& im);

// The dialogue's roots of coef[0..n] (as read, 1 <= n <= 20, coef[0] != 0): find_factors from
// the starting pair q = 0.271828, p = 0.314159 on a copy of coef, then solve_factors, or
// find_remaining_roots when a factor fails its check.  re and im need n places and are
// expected zero.  range says where the computation left the number range (root_range.h):
// a normalised coefficient marked or lost to zero, a factor or a root marked, zero roots
// that the polynomial does not have, in that order of precedence.  zero_roots goes to
// find_remaining_roots: the dialogue passes ZeroRoots::iterated.
struct FoundRoots {
    int count = 0;                     // the roots counted (solve_factors' count, or n)
    bool factors_passed = false;       // every factor passed its check
    bool reliable = false;             // factors_passed, or every remaining root settled
    RangeFault range = RangeFault::none;
};
FoundRoots find_factor_roots(const std::vector<Decimal>& coef, int n, std::vector<Decimal>& re,
                             std::vector<Decimal>& im, ZeroRoots zero_roots = ZeroRoots::taken_out);

#endif  // BCDMATH_ROOTFINDER_FACTORS_FACTORS_H
