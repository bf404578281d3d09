// cluster.h -- a cluster of m roots certified as one: its centre, and a disc about it that
// holds exactly m roots (Pellet's test on the polynomial shifted there).
//
// The centre: Newton's iteration on p^(m-1), whose one root near a tight cluster of m roots
// lies at their mean up to the square of the cluster's size over the distance to the other
// roots (at an m-fold root it is that root, a simple root of p^(m-1)); each step is
// c <- c - q_{m-1}(c) / (m q_m(c)) with q_k the Taylor coefficients at c (taylor_shift.h).  For
// m = n the first step gives -a_{n-1} / (n a_n), the mean of all the roots, exactly.
//
// The disc: the centre is replaced by its shortest decimal within the accuracy the iteration
// reached (an m-fold root at a short decimal, such as 1 for (x - 1)^1000, is found exactly),
// the polynomial is shifted there, exactly when the digits of every intermediate are few
// enough and otherwise at a precision chosen for the radius wanted, with bounded errors, and
// Pellet's test gives the smallest radius at which exactly m roots are certain.  At an exact
// m-fold root the q_k below m vanish and the radius is zero.
//
// Cost: the Newton steps take O(n) each at the working precision; the shift n (n + 1) / 2
// multiply-adds at its precision (exact: about log10 max |a_k| + n log10(1 + |c|) + n times the
// centre's decimals), or about (m + 1) n when that is less than half: only q_0 .. q_m, with the
// rest bounded by the Taylor remainder (taylor_shift.h, shift_tail), which Rouche's argument
// takes as well as the terms it replaces; the test O(n) per radius tried.  A shift whose
// steps times digits pass 2.5e9 is not made (the cluster stays uncertified at that precision).
#ifndef BCDMATH_ROOTFINDER_REFINE_CLUSTER_H
#define BCDMATH_ROOTFINDER_REFINE_CLUSTER_H

#include <cstdint>
#include <vector>

#include "rootfinder/refine/big_complex.h"
#include "rootfinder/refine/bound.h"
#include "rootfinder/refine/evaluation.h"

namespace refine {

struct ClusterCertificate {
    bool certified = false;      // exactly m roots in D(centre, radius)
    bool point = false;          // the m roots are the centre itself (radius zero)
    BigComplex centre;           // exact
    Bound radius;
    std::int64_t precision = 0;  // the digits of the centre's steps and of the shift
    // |q_k| from above about the centre, for the members' values on a circle of radius up to
    // the certificate's (with a cut-short shift the last entry bounds the tail, taylor_shift.h)
    std::vector<Bound> upper;
};

// The cluster of m roots about `start`, N digits asked for, Newton's steps at `precision`.
// real: the polynomial is real and the cluster lies on the real axis (the centre is kept real).
ClusterCertificate certify_cluster(const Polynomial& p, const BigComplex& start, int m, int digits,
                                   std::int64_t precision, bool real);

// A bound on |p(centre + y)| for |y| <= r from the certificate's coefficients.
Bound value_on_circle(const ClusterCertificate& c, Bound r);

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_CLUSTER_H
