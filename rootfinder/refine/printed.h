// printed.h -- the printed form of a root and what its disc guarantees about it.
//
// A root printed with N significant digits is correct when it lies within one unit of its
// N-th significant digit of the true root, relative to the true root's modulus:
// |printed - root| <= 10^(E - N + 1) with E = floor(log10 |root|).  The printed centre is the
// point rounded to N digits relative to its modulus (big_complex.h, round_relative); the disc
// about it has the radius of the disc about the point plus the distance the rounding moved it.
// The true root's modulus is at least |printed| - radius, and E is taken from that lower
// bound (one less than the printed centre's exponent where the disc reaches below the power
// of ten), so the digits guaranteed hold whatever the root's place in the disc.
#ifndef BCDMATH_ROOTFINDER_REFINE_PRINTED_H
#define BCDMATH_ROOTFINDER_REFINE_PRINTED_H

#include "rootfinder/refine/big_complex.h"
#include "rootfinder/refine/bound.h"

namespace refine {

struct Verdict {
    BigComplex centre;  // printed: N significant digits
    Bound radius;       // about the printed centre, from above (infinite: none)
    int digits = 0;     // the significant digits guaranteed, 0 .. N
};

// The verdict for a root (or cluster) within `radius` of `point` (exact).
Verdict printed_verdict(const BigComplex& point, Bound radius, int digits);

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_PRINTED_H
