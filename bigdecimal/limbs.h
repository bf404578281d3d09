// limbs.h -- internal: the limb kernel of BigDecimal.  A limb holds 19 decimal digits as a
// binary integer below 10^19 (the base); numbers are limb vectors, least significant limb
// first.  Every carry, borrow and digit shift on limb vectors is done here; the algorithms
// (multiplication, division, square root, rounding) call these routines and never handle a
// carry between limbs themselves.
//
// The base 10^19 is above 2^63, so it is a normalised divisor for the two-word division by an
// invariant divisor with a precomputed reciprocal (div_base), which splits every 128-bit
// product or column sum into limbs without a division instruction.
#ifndef BCDMATH_BIGDECIMAL_LIMBS_H
#define BCDMATH_BIGDECIMAL_LIMBS_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace big {

__extension__ typedef unsigned __int128 u128;
using Limb = std::uint64_t;

inline constexpr int limb_digits = 19;
inline constexpr Limb base = 10000000000000000000ull;  // 10^19
static_assert(base > (Limb(1) << 63), "the base is a normalised 64-bit divisor");

// 10^r for r = 0..19 with what dividing by it takes: magic = floor(2^(64+shift) / 10^r),
// shift = floor(log2 10^r), so that floor(x * magic / 2^(64+shift)) is x / 10^r or one less.
struct PowerOfTen {
    Limb value;
    Limb magic;
    int shift;
};

constexpr std::array<PowerOfTen, 20> make_powers_of_ten() {
    std::array<PowerOfTen, 20> table{};
    Limb value = 1;
    for (int r = 0; r < 20; ++r) {
        int shift = 0;
        while (shift < 63 && (Limb(1) << (shift + 1)) <= value) ++shift;
        table[r].value = value;
        table[r].shift = shift;
        table[r].magic = r == 0 ? 0 : static_cast<Limb>((u128(1) << (64 + shift)) / value);
        if (r < 19) value *= 10;
    }
    return table;
}
inline constexpr std::array<PowerOfTen, 20> powers_of_ten = make_powers_of_ten();
static_assert(powers_of_ten[19].value == base);

constexpr Limb pow10(int r) { return powers_of_ten[r].value; }

// The reciprocal of the base for div_base: floor((2^128 - 1) / base) - 2^64.
inline constexpr Limb base_inverse = static_cast<Limb>(~u128(0) / base - (u128(1) << 64));

// (hi * 2^64 + lo) / d for a normalised d (top bit set) with its reciprocal
// inverse = floor((2^128 - 1) / d) - 2^64, the remainder into rem; hi must be below d.  Two
// multiplications and at most two corrections (Moller and Granlund's division by an invariant
// integer).
inline Limb div_2by1(Limb hi, Limb lo, Limb d, Limb inverse, Limb& rem) {
    u128 q = u128(inverse) * hi;
    q += (u128(hi + 1) << 64) + lo;
    Limb q1 = static_cast<Limb>(q >> 64);
    const Limb q0 = static_cast<Limb>(q);
    Limb r = lo - q1 * d;
    if (r > q0) {
        --q1;
        r += d;
    }
    if (r >= d) [[unlikely]] {
        ++q1;
        r -= d;
    }
    rem = r;
    return q1;
}

// (hi * 2^64 + lo) / base, the remainder into rem; hi must be below the base.
inline Limb div_base(Limb hi, Limb lo, Limb& rem) { return div_2by1(hi, lo, base, base_inverse, rem); }

// Division of two-limb numbers by one limb d, any d > 0, through its reciprocal.
struct LimbDivisor {
    Limb normalised;
    Limb inverse;
    int shift;

    explicit LimbDivisor(Limb d)
        : normalised(d << __builtin_clzll(d)),
          inverse(static_cast<Limb>(~u128(0) / normalised - (u128(1) << 64))),
          shift(__builtin_clzll(d)) {}

    // x / d for x below d * 2^64, the remainder into rem.
    Limb divide(u128 x, Limb& rem) const {
        const u128 scaled = x << shift;
        const Limb q = div_2by1(static_cast<Limb>(scaled >> 64), static_cast<Limb>(scaled), normalised,
                                inverse, rem);
        rem >>= shift;
        return q;
    }
};

// A product or sum below base^2 split into limbs: returns the high limb, the low one in low.
inline Limb split(u128 value, Limb& low) {
    return div_base(static_cast<Limb>(value >> 64), static_cast<Limb>(value), low);
}

// x / 10^r for r = 0..19, the remainder into rem.
inline Limb div_pow10(Limb x, int r, Limb& rem) {
    const PowerOfTen& p = powers_of_ten[r];
    if (r == 0) {
        rem = 0;
        return x;
    }
    Limb q = static_cast<Limb>((u128(x) * p.magic) >> 64) >> p.shift;
    Limb rest = x - q * p.value;
    if (rest >= p.value) {
        ++q;
        rest -= p.value;
    }
    rem = rest;
    return q;
}

// Decimal digits of a limb: 1 for 0..9, 19 for 10^18 and above.  floor(bits * 1233 / 4096)
// is floor(log10 2^bits) for bits up to 64, at most one below the digits wanted.
inline int limb_digit_count(Limb x) {
    const int bits = 64 - __builtin_clzll(x | 1);
    const int guess = (bits * 1233) >> 12;
    return guess + 1 - (x < pow10(guess));
}

// Vector routines.  n >= 0 limbs; r may be the same vector as an operand (never partly
// overlapping it) unless a routine says otherwise.

// r = a + b (n limbs each); returns the carry (0 or 1) out of limb n - 1.
Limb add_n(Limb* r, const Limb* a, const Limb* b, std::size_t n);
// r = a + b for a small b (below the base); returns the carry.
Limb add_1(Limb* r, const Limb* a, std::size_t n, Limb b);
// r = a - b; returns the borrow (0 or 1).
Limb sub_n(Limb* r, const Limb* a, const Limb* b, std::size_t n);
// r = a - b for a small b; returns the borrow.
Limb sub_1(Limb* r, const Limb* a, std::size_t n, Limb b);
// r = a * m (m below the base); returns the limb above r[n - 1].
Limb mul_1(Limb* r, const Limb* a, std::size_t n, Limb m);
// r += a * m; returns the limb carried out of r[n - 1].
Limb addmul_1(Limb* r, const Limb* a, std::size_t n, Limb m);
// r -= a * m; returns what is still to be subtracted from the limb above r[n - 1] (at most
// the base).
Limb submul_1(Limb* r, const Limb* a, std::size_t n, Limb m);
// q = a / d for 0 < d < base; returns the remainder.  q may be a.
Limb divrem_1(Limb* q, const Limb* a, std::size_t n, Limb d);
// -1, 0, +1 as a is below, equal to or above b (n limbs each).
int compare_n(const Limb* a, const Limb* b, std::size_t n);
// r = a * 10^k for 0 < k < 19; returns the k digits pushed out of the top limb.
Limb shift_digits_left(Limb* r, const Limb* a, std::size_t n, int k);
// r = a / 10^k for 0 < k < 19; returns the k digits dropped (a mod 10^k).
Limb shift_digits_right(Limb* r, const Limb* a, std::size_t n, int k);
// Whether any of the n limbs is nonzero.
bool any_nonzero(const Limb* a, std::size_t n);

}  // namespace big

#endif  // BCDMATH_BIGDECIMAL_LIMBS_H
