// pellet.h -- how many roots a disc holds: Pellet's test on the coefficients about its centre.
//
// The theorem (Rouche's, on the circle |y| = r): for q(y) = sum q_k y^k, if
//     |q_m| r^m  >  sum_{k != m} |q_k| r^k
// then q has exactly m roots (with multiplicity) in the open disc |y| < r, for on the circle
// q differs from q_m y^m by less than |q_m y^m|, so the two have as many roots inside.  With
// the coefficients known only within error bounds (taylor_shift.h), the test is made with
// every |q_k| (k != m) taken from above, |q_k| + error_k, and |q_m| from below, so that it
// holds for the exact coefficients too; every sum is rounded up and the product q_m r^m down.
// When the q_k below m are exactly zero (an exact m-fold root at the centre) the test holds
// for every small r: the m roots are the centre itself.
#ifndef BCDMATH_ROOTFINDER_REFINE_PELLET_H
#define BCDMATH_ROOTFINDER_REFINE_PELLET_H

#include <vector>

#include "rootfinder/refine/bound.h"

namespace refine {

// upper[k] bounds |q_k| for k != m (upper[m] is not read), lower_m bounds |q_m| from below.
bool pellet_holds(const std::vector<Bound>& upper, Bound lower_m, int m, Bound r);

struct PelletRadius {
    bool holds = false;  // the test holds at some r <= limit
    bool point = false;  // the q_k below m are zero: the m roots are at the centre (radius 0)
    Bound radius;        // the smallest r found where it holds (within a factor 1.001)
};
// The smallest radius up to `limit` at which the test holds (searched between the radius below
// which some single term already beats |q_m| r^m and the limit, by bisection of log r).
PelletRadius pellet_radius(const std::vector<Bound>& upper, Bound lower_m, int m, Bound limit);

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_PELLET_H
