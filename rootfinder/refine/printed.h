// printed.h -- the printed form of a root and what its disc guarantees about it.
//
// A root printed with N significant digits is correct when it lies within one unit of its
// N-th significant digit of the true root, that unit taken relative to the modulus of the
// printed root: |printed - root| <= 10^(E - N + 1) with E = floor(log10 |printed|).  The
// printed centre is the point rounded to N digits relative to its modulus (big_complex.h,
// round_relative), both parts to that same last digit, so a part far below the other keeps
// fewer digits; the disc about it has the radius of the disc about the point plus the
// distance the rounding moved it, and the digits it guarantees are the largest d <= N with
// radius <= 10^(E - d + 1).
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
