// limbs.h -- a pair of decimal digits as one small binary number 0..99 (a limb), the unit of
// the column product, quotient and root (product.cpp, quotient_root.cpp): the limb of a packed
// BCD byte and back, and the 58-digit strings that the quotient and the root write from their
// limbs.  Only a byte's two digits are ever a binary number here, as the BCD-to-binary byte
// table gives them; a whole mantissa never is.
//
// A byte whose halves are not digits gives the limb 10 h + l all the same (h, l 0..15: at most
// 165), on both paths, so that records that are no numbers give the same bytes everywhere.
#ifndef BCDMATH_ENGINE_KERNEL_LIMBS_H
#define BCDMATH_ENGINE_KERNEL_LIMBS_H

#include <cstddef>
#include <cstdint>

#include "engine/kernel/dispatch.h"
#include "engine/kernel/portable.h"
#if defined(BCDMATH_DIGITS_AVX2)
#include "engine/kernel/avx2.h"
#endif

// 10 h + l for the byte 16 h + l.
BCDMATH_ALWAYS_INLINE unsigned limb_of_byte(unsigned char byte) {
    return byte - 6u * (byte >> 4);
}

// The packed-BCD byte of a limb 0..99.
BCDMATH_ALWAYS_INLINE unsigned char byte_of_limb(unsigned limb) {
    const unsigned tens = (limb * 205u) >> 11;  // limb / 10 for limb < 1029
    return static_cast<unsigned char>(limb + 6u * tens);
}

// floor(v / 100) for any v of magnitude below 2^62.
BCDMATH_ALWAYS_INLINE std::int64_t floor_hundredths(std::int64_t v) {
    return v >= 0 ? v / 100 : -((99 - v) / 100);
}

// Signed limbs l[0..n-1] (l[0] the first, each at most 2^20 in magnitude) brought to limbs
// 0..99 with the same value, the carries running from the last limb to the first; whatever
// the first limb then holds is taken modulo 100 (for digits it is already 0..99).
BCDMATH_ALWAYS_INLINE void normalise_limbs(std::int32_t* l, int n) {
    std::int64_t carry = 0;
    for (int k = n - 1; k > 0; --k) {
        const std::int64_t s = l[k] + carry;
        carry = floor_hundredths(s);
        l[k] = static_cast<std::int32_t>(s - 100 * carry);
    }
    const std::int64_t s = l[0] + carry;
    l[0] = static_cast<std::int32_t>(s - 100 * floor_hundredths(s));
}

// Limbs 0..99 as the digit string that starts with the units digit of l[0]: byte j holds the
// units digit of l[j] and the tens digit of l[j + 1] (l[j + 1] read as 0 past the last limb,
// l[limbs - 1]).  The quotient's and root's limbs are units, then pairs of digits, so this is
// their digit string: l[0] is a single digit for digits.  With from_second, the digit string
// of l[1], l[2], ... instead, a limb per byte (the quotient's when its units digit is zero).
BCDMATH_ALWAYS_INLINE void pack_limbs_portable(const std::int32_t* l, int limbs, unsigned char* out,
                                               int bytes, bool from_second) {
    for (int j = 0; j < bytes; ++j) {
        const unsigned here = static_cast<unsigned>(l[j]);
        const unsigned next = j + 1 < limbs ? static_cast<unsigned>(l[j + 1]) : 0;
        const unsigned here_tens = (here * 205u) >> 11;
        out[j] = from_second ? byte_of_limb(next)
                             : static_cast<unsigned char>((here - 10u * here_tens) << 4 | ((next * 205u) >> 11));
    }
}

#if defined(BCDMATH_DIGITS_AVX2)

// The limbs of sixteen bytes, each in its byte.
BCDMATH_AVX2_INLINE __m128i limbs_of_bytes_avx2(__m128i x) {
    const __m128i high = _mm_and_si128(_mm_srli_epi16(x, 4), _mm_set1_epi8(0x0F));
    const __m128i twice = _mm_add_epi8(high, high);
    return _mm_sub_epi8(_mm_sub_epi8(x, twice), _mm_add_epi8(twice, twice));  // x - 6 h
}

// The tens digits of eight limbs 0..99 in 32-bit lanes.
BCDMATH_AVX2_INLINE __m256i tens_of_limbs_avx2(__m256i l) {
    return _mm256_srli_epi32(_mm256_madd_epi16(l, _mm256_set1_epi32(205)), 11);
}

// pack_limbs_portable for 32 limbs l[0..31] (l[30], l[31] zero or past the string) into
// `bytes` bytes (at most 32; all 32 by one store); l must be readable up to l[32].
BCDMATH_AVX2_INLINE void pack_limbs_avx2(const std::int32_t* l, unsigned char* out,
                                         std::size_t bytes, bool from_second) {
    __m256i packed[4];
    for (int b = 0; b < 4; ++b) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(l + 8 * b));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(l + 8 * b + 1));
        const __m256i next_tens = tens_of_limbs_avx2(next);
        if (from_second) {
            packed[b] = _mm256_add_epi32(next, _mm256_madd_epi16(next_tens, _mm256_set1_epi32(6)));
        } else {
            const __m256i tens = tens_of_limbs_avx2(here);
            const __m256i units = _mm256_sub_epi32(here, _mm256_madd_epi16(tens, _mm256_set1_epi32(10)));
            packed[b] = _mm256_or_si256(_mm256_slli_epi32(units, 4), next_tens);
        }
    }
    // 32-bit lanes to bytes, in order.
    const __m256i words01 = _mm256_packs_epi32(packed[0], packed[1]);
    const __m256i words23 = _mm256_packs_epi32(packed[2], packed[3]);
    const __m256i bytes8 = _mm256_packus_epi16(words01, words23);
    const __m256i ordered =
        _mm256_permutevar8x32_epi32(bytes8, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    if (bytes == 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), ordered);
        return;
    }
    alignas(32) unsigned char buffer[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(buffer), ordered);
    __builtin_memcpy(out, buffer, bytes);
}

#endif

#endif  // BCDMATH_ENGINE_KERNEL_LIMBS_H
