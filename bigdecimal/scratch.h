// scratch.h -- internal: per-thread stack storage for the temporaries of the long algorithms
// (products, quotients, roots).  A Scratch object opens a frame; take() hands out limbs that
// stay valid until the frame closes, when everything taken in it is given back at once.
// Frames nest; the storage grows to the largest need of the thread and is kept for reuse.
#ifndef BCDMATH_BIGDECIMAL_SCRATCH_H
#define BCDMATH_BIGDECIMAL_SCRATCH_H

#include <cstddef>

#include "bigdecimal/limbs.h"

namespace big {

class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    Limb* take(std::size_t n);  // n limbs, not initialised

private:
    std::size_t block_;
    std::size_t used_;
};

}  // namespace big

#endif  // BCDMATH_BIGDECIMAL_SCRATCH_H
