// sha256.h -- the SHA-256 digest, for the digests of the recorded outputs.
//
// The round constants and the initial hash value are computed when first used (the first 32
// bits of the fraction parts of the cube roots of the first 64 primes and of the square roots
// of the first 8), not typed in.
#ifndef BCDMATH_TESTS_FUNCTIONS_RECORDED_SHA256_H
#define BCDMATH_TESTS_FUNCTIONS_RECORDED_SHA256_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Sha256 {
public:
    Sha256();
    void update(std::string_view bytes);
    // The digest as 64 lower-case hex digits; the object is spent afterwards.
    std::string hex_digest();

private:
    void compress(const unsigned char* block);

    std::uint32_t state_[8];
    unsigned char block_[64];
    std::size_t filled_ = 0;
    std::uint64_t length_ = 0;  // bytes hashed so far
};

#endif  // BCDMATH_TESTS_FUNCTIONS_RECORDED_SHA256_H
