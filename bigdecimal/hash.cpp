// hash.cpp -- BigDecimal::hash: the hash of the value, so that equal values hash alike
// whatever their exponents: the coefficient without its trailing zeros, the exponent moved
// by as many, and the sign.
#include "bigdecimal/value_internal.h"

using big::Access;

std::size_t BigDecimal::hash() const {
    if (is_zero()) return 0x9e3779b97f4a7c15ull;
    big::Natural c = coefficient_;
    const std::int64_t zeros = big::trailing_zero_digits(c);
    big::drop_digits(c, zeros);
    std::uint64_t h = 0xcbf29ce484222325ull ^ (negative_ ? 0x5bd1e995ull : 0);
    auto mix = [&h](std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0x100000001b3ull;
    };
    mix(static_cast<std::uint64_t>(exponent_ + zeros));
    for (std::size_t i = 0; i < c.size(); ++i) mix(c[i]);
    return static_cast<std::size_t>(h);
}
