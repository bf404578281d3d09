// refine.h -- roots refined to every requested digit: from a solver's approximations of the
// roots of a polynomial with exact coefficients, each root (or cluster of roots) to N
// significant digits, with a rigorous inclusion disc that guarantees them.
//
//   std::vector<BigComplex> a = ...;                  // exact, highest power first
//   std::vector<BigComplex> z = ...;                  // the 58-digit solver's n roots
//   RefineOptions options;
//   options.digits = 200;
//   options.discs = true;
//   RefineResult r = refine_roots(a, z, options);
//   r.roots[k].re, .im, .radius, .cluster_size, .guaranteed ...
//
// What comes back, root by root in the order of the approximations given:
//   - the centre, rounded half up to N significant digits relative to its modulus (both parts
//     to the same last digit, E - N + 1 with E = floor(log10 |centre|), so the real part of a
//     root on the imaginary axis may print as a tiny number or as zero);
//   - with discs asked for, radius: an upper bound on the distance from that printed centre to
//     the true root (or to each root of its cluster), computed with every rounding bounded and
//     rounded up to 3 significant digits; never set without discs, and never a bound that is
//     not certified (a root the refinement could not isolate keeps the enclosing radius of its
//     group of discs, which does hold its roots);
//   - digits: the significant digits the radius guarantees (0 .. N), in units of the printed
//     centre's own digits (the largest d with radius <= 10^(E - d + 1), 10^E <= |centre| <
//     10^(E + 1)); guaranteed when that is every one of the N printed: the printed centre is
//     then within one unit of its N-th significant digit of the true root.  The digits are
//     the same with discs or without; without, only the radius is left out (the stopping
//     rule is the disc in both cases);
//   - cluster_size: 1 for a root alone; a cluster of m roots that does not separate (a
//     multiple root, or roots closer than the digits asked for) is returned m times, at the
//     m places of its approximations, each with the same centre, radius and digits, cluster
//     the place of its first member and cluster_size m;
//   - precision: the working precision (digits) the root's last evaluation or its cluster's
//     certificate used.
//
// How (README.md has the theorems and the costs):
//   1. Exact zero roots (trailing zero coefficients) are taken out; the approximations nearest
//      zero stand for them.
//   2. Passes over the roots not yet guaranteed: each is evaluated at its own working precision
//      (the digits asked for, plus its condition, plus the digits of n), with a bound on the
//      rounding error; one Aberth correction moves it, and the same evaluation bounds |p| at the
//      new point (Taylor's theorem with a bound on p''), so the correction's evaluation is also
//      the disc's.  A root whose evaluation shows only rounding noise has its precision
//      doubled.
//   3. The discs: for distinct points z_1 .. z_n, the discs D(z_i, n |p(z_i)| / |a_n
//      prod_{j != i} (z_i - z_j)|) hold every root, and a union of k of them meeting no other
//      holds exactly k.  A disc alone is a certified root.
//   4. A group of overlapping discs whose roots do not separate: its centre by Newton's method
//      on p^(m-1), rounded to its shortest nearby decimal, the polynomial shifted there
//      exactly (or with bounded errors), and Pellet's test for exactly m roots in a disc small
//      enough for the digits.
#ifndef BCDMATH_ROOTFINDER_REFINE_REFINE_H
#define BCDMATH_ROOTFINDER_REFINE_REFINE_H

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bigdecimal/bigdecimal.h"
#include "rootfinder/refine/big_complex.h"

// The largest N the refinement takes.
inline constexpr int refine_max_digits = 100000;

struct RefineOptions {
    int digits = 58;     // N, the significant digits of every root: 1 .. refine_max_digits
    bool discs = false;  // report the radii (--accuracy)
    // Caps: the working precision (0: 4 N + 400 digits) and the passes over the roots.
    std::int64_t max_precision = 0;
    int max_passes = 60;
};

// A solver's guess of a cluster: m roots about a centre (optional input).
struct ClusterGuess {
    BigComplex centre;
    int size = 0;
};

struct RefinedRoot {
    BigComplex centre;                 // N significant digits relative to its modulus
    std::optional<BigDecimal> radius;  // with discs: distance from centre to the root(s), from above
    int digits = 0;                    // the significant digits the radius guarantees
    bool guaranteed = false;           // digits == N
    int cluster = 0;                   // the place of the first root of its cluster (its own alone)
    int cluster_size = 1;
    std::int64_t precision = 0;        // the working precision reached (digits)
};

struct RefineResult {
    std::vector<RefinedRoot> roots;
    bool guaranteed = false;  // every root guaranteed
    int passes = 0;           // the passes over the roots made
};

// The roots of the polynomial with the exact coefficients (highest power first, the leading one
// not zero, order n >= 1), from n approximations in any order (the solver's), refined to
// options.digits significant digits.  Throws std::invalid_argument for an order below 1, a zero
// leading coefficient, a count of approximations other than n, digits outside 1 ..
// refine_max_digits or a guess of size below 1 or beyond n; std::bad_alloc when memory runs out.
RefineResult refine_roots(std::span<const BigComplex> coefficients, std::span<const BigComplex> approximations,
                          const RefineOptions& options, std::span<const ClusterGuess> clusters = {});

// The solver's roots (any type with Decimal members re and im) as exact BigComplex values.
template <class Root>
    requires requires(const Root& r) {
        { BigDecimal(r.re) };
        { BigDecimal(r.im) };
    }
std::vector<BigComplex> exact_roots(std::span<const Root> roots) {
    std::vector<BigComplex> out;
    out.reserve(roots.size());
    for (const Root& r : roots) out.push_back({BigDecimal(r.re), BigDecimal(r.im)});
    return out;
}

#endif  // BCDMATH_ROOTFINDER_REFINE_REFINE_H
