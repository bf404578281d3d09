// sha256.cpp -- SHA-256 (one pass over the data, 64-byte blocks, big-endian words).
#include "tests/functions/recorded/sha256.h"

#include <array>
#include <cstring>

namespace {

// Computes SHA-256 incrementally, deriving its constants with integer arithmetic instead of
// storing them. The constructor loads the starting state, update gathers bytes into a 64-byte
// block and has compress fold each full one into the state, and hex_digest pads the remainder and
// prints the state. The constants are shared by all objects; the state, block and length belong to
// one.
__extension__ typedef unsigned __int128 Wide;

// floor(x^(1/root)) for a 128-bit x, by bisection (root 2 or 3, result below 2^40).
std::uint64_t integer_root(Wide x, int root) {
    // Invariant: lo^root <= x < hi^root. As mid stays below 2^40, a cube stays below 2^120 and
    // cannot overflow Wide.
    std::uint64_t lo = 0, hi = std::uint64_t{1} << 40;
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        Wide p = mid;
        for (int i = 1; i < root; ++i) p *= mid;
        (p <= x ? lo : hi) = mid;
    }
    return lo;
}

// The first 32 bits of the fraction part of prime^(1/root): floor(root-th root of
// prime x 2^(32 root)) mod 2^32.
std::uint32_t root_fraction_bits(unsigned prime, int root) {
    const Wide scaled = static_cast<Wide>(prime) << (32 * root);
    // The cast drops the integer part: for prime 2 and root 2, the root of 2^65 is 0x16a09e667,
    // leaving 0x6a09e667.
    return static_cast<std::uint32_t>(integer_root(scaled, root));
}

struct Constants {
    std::array<std::uint32_t, 64> k;
    std::array<std::uint32_t, 8> h0;
    Constants() {
        unsigned found = 0;
        for (unsigned n = 2; found < 64; ++n) {
            bool prime = true;
            for (unsigned d = 2; d * d <= n; ++d)
                if (n % d == 0) prime = false;
            if (!prime) continue;
            if (found < 8) h0[found] = root_fraction_bits(n, 2);
            k[found++] = root_fraction_bits(n, 3);
        }
    }
};

const Constants& constants() {
    // Built once, on first use; the language makes this initialization safe when several threads
    // hash at once.
    static const Constants c;
    return c;
}

// n must be 1 to 31, since a shift by 32 would be undefined.
std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

Sha256::Sha256() {
    for (int i = 0; i < 8; ++i) state_[i] = constants().h0[i];
}

void Sha256::compress(const unsigned char* p) {
    const auto& k = constants().k;
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = static_cast<std::uint32_t>(p[4 * i]) << 24 | static_cast<std::uint32_t>(p[4 * i + 1]) << 16 |
               static_cast<std::uint32_t>(p[4 * i + 2]) << 8 | p[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
        const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The shift runs from h down so that each variable takes its neighbour's old value.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::update(std::string_view bytes) {
    // Between calls filled_ stays below 64, so the digest doesn't depend on how the input is
    // split, and hex_digest has room for its marker byte.
    length_ += bytes.size();
    for (const char ch : bytes) {
        block_[filled_++] = static_cast<unsigned char>(ch);
        if (filled_ == 64) {
            compress(block_);
            filled_ = 0;
        }
    }
}

std::string Sha256::hex_digest() {
    const std::uint64_t bits = length_ * 8;
    block_[filled_++] = 0x80;
    // The length needs the last 8 bytes. With 55 bytes pending the marker makes 56 and one block
    // suffices; with 56 it makes 57, so a second block is needed.
    if (filled_ > 56) {
        std::memset(block_ + filled_, 0, 64 - filled_);
        compress(block_);
        filled_ = 0;
    }
    std::memset(block_ + filled_, 0, 56 - filled_);
    for (int i = 0; i < 8; ++i) block_[56 + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    compress(block_);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (std::uint32_t word : state_)
        for (int shift = 28; shift >= 0; shift -= 4) out += hex[(word >> shift) & 15];
    return out;
}
