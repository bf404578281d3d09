// discs.h -- the inclusion discs of the points and their connected groups.
//
// The theorem (Weierstrass corrections as Gerschgorin discs): for distinct points z_1 .. z_n
// and p(x) = a_n x^n + ... + a_0, let W_i = p(z_i) / (a_n prod_{j != i} (z_i - z_j)).  The
// matrix A with A_ij = z_i [i = j] - W_i has det(x I - A) = prod (x - z_j) + sum_i W_i
// prod_{j != i} (x - z_j) (the matrix determinant lemma), a monic polynomial that equals
// p(z_i) / a_n at every z_i, hence p / a_n itself: the roots of p are A's eigenvalues.
// Gerschgorin's discs of A's rows, D(z_i - W_i, (n - 1) |W_i|), lie in D(z_i, n |W_i|); so
// every root lies in the union of the discs D(z_i, n |W_i|), and a union of k of them that
// meets none of the others holds exactly k roots, counted with multiplicity (Gerschgorin's
// count, by moving the off-diagonal part in continuously).  Each radius is taken from above:
// |p(z_i)| bounded (evaluation.h), |a_n| and the product bounded from below (points.h); two
// discs are joined unless they are certainly apart.
#ifndef BCDMATH_ROOTFINDER_REFINE_DISCS_H
#define BCDMATH_ROOTFINDER_REFINE_DISCS_H

#include <vector>

#include "rootfinder/refine/bound.h"
#include "rootfinder/refine/points.h"

namespace refine {

// n |p(z)| / (|a_n| prod |z - z_j|) from above: value_bound bounds |p(z)|, leading_low |a_n|,
// product_low the product; infinite when a bound is.
Bound disc_radius(int n, Bound value_bound, Bound leading_low, Bound product_low);

// The discs D(a, ra) and D(b, rb) are certainly apart: |a - b| > ra + rb.  Points with plain
// copies (points.h) are first tried in ordinary doubles; apart_reference decides every pair
// through the separate exponents.
bool apart(const Point& a, Bound ra, const Point& b, Bound rb);
bool apart_reference(const Point& a, Bound ra, const Point& b, Bound rb);

// For every disc the smallest index of the discs in its connected group (a disc of infinite
// radius meets every other).
std::vector<int> disc_groups(const std::vector<Point>& points, const std::vector<Bound>& radius);

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_DISCS_H
