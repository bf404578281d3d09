// points.h -- the points of the inclusion theorem: the current approximation of every root,
// exactly, with a Wide copy; their pairwise differences bounded from below, and for each point
// the product and the sum of reciprocals of its differences to the others.
//
// The products need few digits, so they are formed in doubles (Wide): a difference of two
// points is the difference of their Wide copies, within (e_i |z_i| + e_j |z_j|) plus a
// rounding of the difference itself, where e_i is the relative error of z_i's copy.  When that
// is more than 2^-28 of the difference (the points agree to about eight digits or more) the
// difference is formed exactly in BigDecimal and then copied; points on the circle of a
// certified cluster are differenced through their offsets from its centre, which they share.
// Either way each difference's modulus is known to a relative 2^-27, and a product of n - 1
// of them, with its 2n roundings, to a relative n 2^-26: the lower bound is the computed
// product reduced by that much.
//
// Most points of a polynomial lie within the range of ordinary doubles, and there the same
// products are formed without the separate exponent: each point's copy w 2^e as two doubles
// with an absolute error bound, each difference accepted when that error is below 2^-29 of
// it (so known to a relative 2^-28), the squared moduli multiplied with an occasional exact
// rescaling, and the square root of the product reduced by (n + 1) 2^-27 (the n - 1 factors'
// 2^-28 and the 3n roundings of 2^-53).  The rest go the general way above;
// point_products_reference takes every difference that way.
#ifndef BCDMATH_ROOTFINDER_REFINE_POINTS_H
#define BCDMATH_ROOTFINDER_REFINE_POINTS_H

#include <vector>

#include "rootfinder/refine/big_complex.h"
#include "rootfinder/refine/bound.h"
#include "rootfinder/refine/wide.h"

namespace refine {

struct Point {
    BigComplex z;       // exact
    Wide w;             // near z
    Bound w_error;      // |z - w| <= w_error |z|
    Bound modulus_up;   // |z| from above
    int anchor = -1;    // the certified cluster whose circle the point sits on, or -1
    BigComplex offset;  // z minus that cluster's centre, exactly (anchor >= 0)
    Wide offset_w;
    Bound offset_error;
    Bound offset_modulus_up;
    // The copy in ordinary doubles when |z| lies between 2^-1000 and 2^199: |z - (re + i im)|
    // <= plain_error (the copy's error and the rounding of the parts, 2^-1070 each at most).
    bool plain = false;
    double plain_re = 0;
    double plain_im = 0;
    double plain_error = 0;
};

// A point at z (no anchor).
Point make_point(const BigComplex& z);
// A point at centre + offset, on the circle of cluster `anchor`.
Point make_anchored_point(const BigComplex& centre, const BigComplex& offset, int anchor);

struct Difference {
    Wide d;     // near z_i - z_j
    Bound low;  // |z_i - z_j| from below
};
Difference difference(const Point& a, const Point& b);

// |z_i - z_j| from above (from the copies and their errors).
Bound distance_up(const Point& a, const Point& b);

struct Products {
    Bound low;      // prod_{j != i} |z_i - z_j| from below (zero when two points coincide)
    double log2;    // log2 of the computed product (approximate)
    Wide aberth;    // sum_{j != i} 1 / (z_i - z_j) (approximate; zero terms skipped)
};
// The products of every point in `which` against all the points.
std::vector<Products> point_products(const std::vector<Point>& points, const std::vector<int>& which);
std::vector<Products> point_products_reference(const std::vector<Point>& points, const std::vector<int>& which);

// For the tests' comparison of whole refinements: while set, this thread's point_products,
// apart and magnitude_sums take their reference ways.
void set_reference_paths(bool on);
bool reference_paths();

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_POINTS_H
