// binary.h -- the binary exponent of a double taken apart and put back by its bits: the same
// results as std::frexp and std::ldexp (to nearest), without their calls on the hot paths of
// the bounds and the approximations in doubles.
#ifndef BCDMATH_ROOTFINDER_REFINE_BINARY_H
#define BCDMATH_ROOTFINDER_REFINE_BINARY_H

#include <bit>
#include <cmath>
#include <cstdint>

namespace refine {

// 2^k exactly, for -1022 <= k <= 1023.
inline double power_of_two(int k) { return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52); }

// x 2^k: one product by a normal power of two rounds once, as ldexp does; other k go to ldexp.
inline double times_power_of_two(double x, std::int64_t k) {
    if (k >= -1022 && k <= 1023) return x * power_of_two(static_cast<int>(k));
    if (k > 2200) k = 2200;  // the result is infinite or zero either way
    if (k < -2200) k = -2200;
    return std::ldexp(x, static_cast<int>(k));
}

// std::frexp: x = f 2^k with 0.5 <= |f| < 1; from the bits when x is normal.
inline double split_exponent(double x, int& k) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0 || biased == 0x7ff) return std::frexp(x, &k);
    k = biased - 1022;
    return std::bit_cast<double>((bits & ~(std::uint64_t(0x7ff) << 52)) | (std::uint64_t(1022) << 52));
}

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_BINARY_H
