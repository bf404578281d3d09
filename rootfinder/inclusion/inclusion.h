// inclusion.h -- how far the computed roots of a polynomial can be trusted: inclusion radii,
// clusters and the significant digits they guarantee.
//
// The theorem: for distinct points z_1..z_n and p(x) = a_n x^n + ... + a_0 (real or complex
// coefficients), the discs about z_i of radius n |p(z_i)| / |a_n prod_{j != i} (z_i - z_j)|
// contain every root of p, and a union of k of them that meets none of the others contains
// exactly k roots (counted with multiplicity).  The code bounds every quantity honestly in Decimal arithmetic: |p(z_i)| from
// above (the Horner value plus a running bound on its rounding errors), the denominator from
// below, so every disc it uses contains the theorem's disc; discs are taken as disjoint only
// when that is certain.
//
// Points that coincide (their difference is not certainly nonzero) give no disc.  Such points,
// and groups of points so close together that their discs overlap, are spread out: the group's
// k points are replaced by k points spread evenly on the circle of radius eps about their mean
// (for a k-fold root at the centre each new disc then has a radius near n eps / k), and the
// theorem is applied to the new points; eps is chosen, from powers of ten times the group's
// magnitude, to make the group's radius smallest (the original points are kept when they do
// better).
// Whatever points are used, the reported radius is measured from the printed root itself.
#ifndef BCDMATH_ROOTFINDER_INCLUSION_H
#define BCDMATH_ROOTFINDER_INCLUSION_H

#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/complex.h"
#include "rootfinder/polynomial/polynomial.h"

// The report for one root.  The roots are grouped into clusters: a cluster of k roots stands
// for k roots of the polynomial (with multiplicity), and every one of them lies within radius
// of each of the cluster's computed roots.  The k roots of different clusters are different
// roots.  A cluster of 1 is an isolated root.
struct RootInclusion {
    bool bounded = false;  // false: no finite radius could be certified (radius is zero then)
    Decimal radius;        // an upper bound, rounded up to at most 3 significant digits
    int digits = 0;        // the largest d <= max_digits with radius <= |root| 10^-d (0 if none)
    int cluster = 0;       // the index of the cluster's first root (this root's own when alone)
    int cluster_size = 1;  // k
};

// The inclusion report of every root.  p is the polynomial (real or complex coefficients,
// highest power first, exact values, leading coefficient not zero, 1 <= n <= 1000);
// roots[0..n-1] are the computed roots, as exact values (the ones printed).  max_digits caps the digit counts (the printed
// significant digits, 2 to 58).  Radii are certified only while every bound stays below
// 1E+9000 in magnitude; beyond that a cluster is reported unbounded.  The rounding of the
// radii goes through stream output and leaves the display digits at 3.
std::vector<RootInclusion> inclusion_radii(const Polynomial& p, const std::vector<ComplexDecimal>& roots,
                                           int max_digits);

#endif  // BCDMATH_ROOTFINDER_INCLUSION_H
