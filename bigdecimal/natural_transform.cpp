// natural_transform.cpp -- products of long naturals by number-theoretic transforms: the
// cyclic convolution of the two limb vectors modulo three primes p = c * 2^30 + 1 below 2^62
// (Montgomery arithmetic, values kept below 2p between steps), the three residues of each
// coefficient joined by Garner's method into the exact coefficient (below 2^186; a product
// coefficient is below N * 10^38 < 2^157 for N <= 2^30), and the coefficients carried into
// base-10^19 limbs.  The forward transform is decimation in frequency (natural order in,
// bit-reversed out) and the inverse one decimation in time (bit-reversed in, natural out), so
// no reordering pass is needed.
//
// The primes, their roots of unity and the Montgomery constants are computed at compile time
// below, from their definitions.
#include <array>
#include <cassert>
#include <cstring>
#include <vector>

#include "bigdecimal/multiply_internal.h"
#include "bigdecimal/scratch.h"

namespace big {

namespace {

constexpr int kOrderBits = 30;  // every prime has roots of unity of order 2^30

constexpr Limb mul_mod(Limb a, Limb b, Limb p) { return static_cast<Limb>(u128(a) * b % p); }

constexpr Limb pow_mod(Limb a, std::uint64_t e, Limb p) {
    Limb r = 1 % p;
    a %= p;
    while (e) {
        if (e & 1) r = mul_mod(r, a, p);
        a = mul_mod(a, a, p);
        e >>= 1;
    }
    return r;
}

// Deterministic Miller-Rabin for 64-bit numbers.
constexpr bool is_prime(Limb n) {
    if (n < 2) return false;
    for (Limb small : {2ull, 3ull, 5ull, 7ull, 11ull, 13ull, 17ull, 19ull, 23ull, 29ull, 31ull, 37ull}) {
        if (n % small == 0) return n == small;
    }
    Limb d = n - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    for (Limb a : {2ull, 325ull, 9375ull, 28178ull, 450775ull, 9780504ull, 1795265022ull}) {
        Limb x = pow_mod(a, d, n);
        if (x == 0 || x == 1 || x == n - 1) continue;
        bool composite = true;
        for (int r = 1; r < s; ++r) {
            x = mul_mod(x, x, n);
            if (x == n - 1) {
                composite = false;
                break;
            }
        }
        if (composite) return false;
    }
    return true;
}

// The smallest generator of the multiplicative group modulo p = c * 2^30 + 1.
constexpr Limb generator(Limb p, Limb c) {
    Limb factors[16] = {2};
    int count = 1;
    Limb rest = c;
    for (Limb f = 2; f * f <= rest; ++f) {
        if (rest % f == 0) {
            factors[count++] = f;
            while (rest % f == 0) rest /= f;
        }
    }
    if (rest > 1) factors[count++] = rest;
    for (Limb g = 2;; ++g) {
        bool ok = true;
        for (int i = 0; i < count; ++i) {
            if (pow_mod(g, (p - 1) / factors[i], p) == 1) ok = false;
        }
        if (ok) return g;
    }
}

struct PrimeData {
    Limb p;          // the prime
    Limb negative_inverse;  // -p^-1 mod 2^64
    Limb r2;         // 2^128 mod p
    Limb root;       // a primitive 2^30-th root of unity
};

constexpr PrimeData make_prime(Limb p, Limb c) {
    PrimeData d{};
    d.p = p;
    Limb inverse = p;  // Newton's iteration for p^-1 mod 2^64: 6 steps from 3 correct bits
    for (int i = 0; i < 6; ++i) inverse *= 2 - p * inverse;
    d.negative_inverse = 0 - inverse;
    const Limb r = static_cast<Limb>((u128(1) << 64) % p);
    d.r2 = mul_mod(r, r, p);
    d.root = pow_mod(generator(p, c), c, p);
    return d;
}

// The three largest primes c * 2^30 + 1 below 2^62.
constexpr std::array<PrimeData, 3> make_primes() {
    std::array<PrimeData, 3> primes{};
    int found = 0;
    for (Limb c = ((Limb(1) << 62) - 1) >> kOrderBits; found < 3; --c) {
        const Limb p = (c << kOrderBits) + 1;
        if (p < (Limb(1) << 62) && is_prime(p)) primes[found++] = make_prime(p, c);
    }
    return primes;
}

constexpr std::array<PrimeData, 3> kPrimes = make_primes();
static_assert(kPrimes[2].p > (Limb(1) << 61), "three primes near 2^62");
static_assert(pow_mod(kPrimes[0].root, Limb(1) << (kOrderBits - 1), kPrimes[0].p) == kPrimes[0].p - 1,
              "the root has order exactly 2^30");

// Montgomery arithmetic modulo one prime, R = 2^64.
struct Modulus {
    Limb p, twice_p, negative_inverse, r2;

    // a * b / R mod p, below 2p, for a * b < p * 2^64 (a < 4p with b < p, or both below 2p).
    Limb mul(Limb a, Limb b) const {
        const u128 t = u128(a) * b;
        const Limb m = static_cast<Limb>(t) * negative_inverse;
        const u128 mp = u128(m) * p;
        return static_cast<Limb>(t >> 64) + static_cast<Limb>(mp >> 64) + (static_cast<Limb>(t) != 0);
    }
    Limb to_montgomery(Limb a) const { return mul(a, r2); }  // a R mod p, below 2p
    Limb reduce(Limb a) const { return a >= p ? a - p : a; }  // from below 2p
    Limb reduce2(Limb a) const { return a >= twice_p ? a - twice_p : a; }  // from below 4p
};

Modulus modulus(int i) {
    const PrimeData& d = kPrimes[i];
    return Modulus{d.p, 2 * d.p, d.negative_inverse, d.r2};
}

// Root tables: roots[len + j] = w_(2 len)^j in Montgomery form for 1 <= len < N, j < len,
// where w_(2 len) is the primitive root of order 2 len (and its inverse in inverse_roots); the
// entries for len < M serve every transform of M <= N points.  Per thread, grown on demand to
// the largest transform the thread has asked for.
struct RootTables {
    std::size_t size = 0;
    std::array<std::vector<Limb>, 3> roots, inverse_roots;
};

// Pointers to the tables for transforms of up to n points (n a power of two).
void tables_for(std::size_t n, const Limb* (&roots)[3], const Limb* (&inverse_roots)[3]) {
    thread_local RootTables t;
    if (t.size < n) {
        for (int i = 0; i < 3; ++i) {
            const Modulus m = modulus(i);
            const Limb p = kPrimes[i].p;
            std::vector<Limb>& forward = t.roots[i];
            std::vector<Limb>& backward = t.inverse_roots[i];
            forward.assign(n, 0);
            backward.assign(n, 0);
            for (std::size_t len = 1; len < n; len *= 2) {
                int bits = 0;
                while ((std::size_t(1) << bits) < 2 * len) ++bits;
                const Limb w = pow_mod(kPrimes[i].root, Limb(1) << (kOrderBits - bits), p);
                const Limb w_r = m.reduce(m.to_montgomery(w));
                const Limb w_inverse_r = m.reduce(m.to_montgomery(pow_mod(w, p - 2, p)));
                Limb x = m.reduce(m.to_montgomery(1)), y = x;  // 1 in Montgomery form
                for (std::size_t j = 0; j < len; ++j) {
                    forward[len + j] = x;
                    backward[len + j] = y;
                    x = m.reduce(m.mul(x, w_r));
                    y = m.reduce(m.mul(y, w_inverse_r));
                }
            }
        }
        t.size = n;
    }
    for (int i = 0; i < 3; ++i) {
        roots[i] = t.roots[i].data();
        inverse_roots[i] = t.inverse_roots[i].data();
    }
}

// Decimation in frequency: natural order in, bit-reversed order out; values below 2p.
void forward_transform(Limb* a, std::size_t n, const Modulus& m, const Limb* roots) {
    for (std::size_t len = n / 2; len >= 1; len /= 2) {
        const Limb* w = roots + len;
        for (std::size_t start = 0; start < n; start += 2 * len) {
            Limb* x = a + start;
            Limb* y = x + len;
            for (std::size_t j = 0; j < len; ++j) {
                const Limb u = x[j], v = y[j];
                x[j] = m.reduce2(u + v);
                y[j] = m.mul(u - v + m.twice_p, w[j]);
            }
        }
    }
}

// Decimation in time: bit-reversed order in, natural order out, times n; values below 2p.
void inverse_transform(Limb* a, std::size_t n, const Modulus& m, const Limb* inverse_roots) {
    for (std::size_t len = 1; len < n; len *= 2) {
        const Limb* w = inverse_roots + len;
        for (std::size_t start = 0; start < n; start += 2 * len) {
            Limb* x = a + start;
            Limb* y = x + len;
            for (std::size_t j = 0; j < len; ++j) {
                const Limb u = x[j], v = m.mul(y[j], w[j]);
                x[j] = m.reduce2(u + v);
                y[j] = m.reduce2(u - v + m.twice_p);
            }
        }
    }
}

// The limbs reduced modulo p, zero-padded to n.
void load(Limb* f, const Limb* a, std::size_t na, std::size_t n, const Modulus& m) {
    for (std::size_t i = 0; i < na; ++i) {
        Limb x = a[i];
        x = x >= m.twice_p ? x - m.twice_p : x;  // limbs are below 10^19 < 3p
        f[i] = m.reduce(x);
    }
    std::memset(f + na, 0, (n - na) * sizeof(Limb));
}

}  // namespace

std::size_t transform_size(std::size_t product_limbs) {
    std::size_t n = 1;
    while (n < product_limbs) n *= 2;
    return n;
}

void mul_transform(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
    const std::size_t length = na + nb;  // limbs of the product
    const std::size_t n = transform_size(length - 1);
    assert(n <= (std::size_t(1) << kOrderBits));
    const Limb* roots[3];
    const Limb* inverse_roots[3];
    tables_for(n, roots, inverse_roots);
    const bool square = a == b && na == nb;

    Scratch scratch;
    Limb* residues[3] = {scratch.take(n), scratch.take(n), scratch.take(n)};
    Limb* other = square ? nullptr : scratch.take(n);
    for (int i = 0; i < 3; ++i) {
        const Modulus m = modulus(i);
        Limb* f = residues[i];
        load(f, a, na, n, m);
        forward_transform(f, n, m, roots[i]);
        if (square) {
            for (std::size_t k = 0; k < n; ++k) f[k] = m.mul(f[k], f[k]);
        } else {
            load(other, b, nb, n, m);
            forward_transform(other, n, m, roots[i]);
            for (std::size_t k = 0; k < n; ++k) f[k] = m.mul(f[k], other[k]);
        }
        inverse_transform(f, n, m, inverse_roots[i]);
        // Undo the factor n of the inverse and the 1/R of the pointwise products, and bring
        // the residues to 0..p-1: one Montgomery product with n^-1 R^2.
        const Limb p = kPrimes[i].p;
        const Limb n_inverse = pow_mod(n % p, p - 2, p);
        const Limb scale = m.reduce(m.mul(m.reduce(m.mul(n_inverse, m.r2)), m.r2));
        for (std::size_t k = 0; k < length - 1; ++k) f[k] = m.reduce(m.mul(f[k], scale));
    }

    // Garner: x = r0 + p0 (t1 + p1 t2) with t1 = (r1 - r0) / p0 mod p1 and
    // t2 = ((r2 - r0) / p0 - t1) / p1 mod p2; then the coefficients carried into limbs.
    const Limb p0 = kPrimes[0].p, p1 = kPrimes[1].p, p2 = kPrimes[2].p;
    const Modulus m1 = modulus(1), m2 = modulus(2);
    const Limb inv_p0_mod_p1 = m1.reduce(m1.to_montgomery(pow_mod(p0 % p1, p1 - 2, p1)));
    const Limb inv_p0_mod_p2 = m2.reduce(m2.to_montgomery(pow_mod(p0 % p2, p2 - 2, p2)));
    const Limb inv_p1_mod_p2 = m2.reduce(m2.to_montgomery(pow_mod(p1 % p2, p2 - 2, p2)));
    const u128 p01 = u128(p0) * p1;
    const Limb p01_low = static_cast<Limb>(p01), p01_high = static_cast<Limb>(p01 >> 64);
    u128 carry = 0;
    for (std::size_t k = 0; k + 1 < length; ++k) {
        const Limb r0 = residues[0][k], r1 = residues[1][k], r2 = residues[2][k];
        const Limb r0_1 = r0 >= p1 ? r0 - p1 : r0;
        const Limb t1 = m1.reduce(m1.mul(r1 >= r0_1 ? r1 - r0_1 : r1 + p1 - r0_1, inv_p0_mod_p1));
        const Limb r0_2 = r0 >= p2 ? r0 - p2 : r0;
        const Limb s = m2.reduce(m2.mul(r2 >= r0_2 ? r2 - r0_2 : r2 + p2 - r0_2, inv_p0_mod_p2));
        const Limb t1_2 = t1 >= p2 ? t1 - p2 : t1;
        const Limb t2 = m2.reduce(m2.mul(s >= t1_2 ? s - t1_2 : s + p2 - t1_2, inv_p1_mod_p2));
        // x = r0 + p0 t1 + p0 p1 t2 in three words (w2, w1, w0), plus the carry.
        u128 low = u128(p0) * t1 + r0;
        const u128 a_low = u128(p01_low) * t2;
        const u128 a_high = u128(p01_high) * t2;
        Limb w0 = static_cast<Limb>(low);
        u128 middle = (low >> 64) + (a_low >> 64) + static_cast<Limb>(a_high);
        const Limb a0 = static_cast<Limb>(a_low);
        w0 += a0;
        middle += w0 < a0;
        Limb w1 = static_cast<Limb>(middle);
        Limb w2 = static_cast<Limb>(middle >> 64) + static_cast<Limb>(a_high >> 64);
        // plus the carry from the coefficient below
        const Limb c0 = static_cast<Limb>(carry), c1 = static_cast<Limb>(carry >> 64);
        w0 += c0;
        Limb over = w0 < c0;
        w1 += over;
        w2 += w1 < over;
        w1 += c1;
        w2 += w1 < c1;
        Limb rest;
        const Limb q1 = div_base(w2, w1, rest);
        Limb digit;
        const Limb q0 = div_base(rest, w0, digit);
        r[k] = digit;
        carry = (u128(q1) << 64) | q0;
    }
    r[length - 1] = static_cast<Limb>(carry);  // the product fits in na + nb limbs
}

}  // namespace big
