// split_mix.h -- SplitMix64, the tests' small generator: a case made from a seed and its index
// alone can be made by any thread, in any order.  Header only.
#ifndef BCDMATH_TESTS_SUPPORT_SPLIT_MIX_H
#define BCDMATH_TESTS_SUPPORT_SPLIT_MIX_H

#include <cstdint>

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }

private:
    std::uint64_t state_;
};

#endif  // BCDMATH_TESTS_SUPPORT_SPLIT_MIX_H
