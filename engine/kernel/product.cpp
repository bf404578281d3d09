// product.cpp -- digits_product on both paths: limb columns, their normalisation to limbs
// 0..99, and the digit string of those.
#include "engine/kernel/product.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/kernel/digits.h"
#include "engine/kernel/limbs.h"

namespace {

constexpr int kLimbs = 29;            // limbs per factor
constexpr int kColumns = 2 * kLimbs;  // column m - 1 in slot m: the product's 58 limbs

}  // namespace

void digits_product_portable(unsigned char* dst, const unsigned char* a, const unsigned char* b) {
    std::uint32_t la[kLimbs];
    std::uint32_t lb[kLimbs];
    for (int i = 0; i < kLimbs; ++i) {
        la[i] = limb_of_byte(a[i]);
        lb[i] = limb_of_byte(b[i]);
    }
    // Slot i + j + 1 gains a_i x b_j: at most 29 x 165^2, far inside 32 bits.
    std::uint32_t c[kColumns] = {};
    for (int i = 0; i < kLimbs; ++i)
        for (int j = 0; j < kLimbs; ++j) c[i + j + 1] += la[i] * lb[j];
    // One pass of carries from the last slot; the first keeps its value modulo 100 (for digits
    // it is below 100 already).
    std::uint32_t carry = 0;
    for (int m = kColumns - 1; m > 0; --m) {
        const std::uint32_t v = c[m] + carry;
        carry = v / 100;
        dst[m] = byte_of_limb(v - 100 * carry);
    }
    dst[0] = byte_of_limb((c[0] + carry) % 100);
}

#if defined(BCDMATH_DIGITS_AVX2)

namespace {

// The eight 32-bit columns of block K (slots 8K .. 8K + 7) gain pair T of the multiplier:
// slot s holds column s - 1 = m + 2T with m the pair's index, and the pair (a_m, a_(m-1)) of
// the multiplicand times (b_2T, b_(2T+1)) is the two products of that column (vpmaddwd).
// pairs[16 + m] holds (a_m, a_(m-1)); only the windows that meet m = 0..29 are read.
template <int K, int T>
BCDMATH_AVX2_INLINE void gain_pair(__m256i* c, const std::int32_t* pairs, __m256i factor) {
    constexpr int kFirst = 8 * K - 1 - 2 * T;
    if constexpr (kFirst <= 29 && kFirst + 7 >= 0) {
        const __m256i window =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + 16 + kFirst));
        c[K] = _mm256_add_epi32(c[K], _mm256_madd_epi16(window, factor));
        // The sums stay chains in this order: regrouped, g++ keeps more sums than registers.
        __asm__("" : "+x"(c[K]));
    }
}

// Pair T of the multiplier into every block it meets: the pair is broadcast once.
template <int T, int... K>
BCDMATH_AVX2_INLINE void gain_pair_everywhere(__m256i* c, const std::int32_t* pairs,
                                              const std::int32_t* multiplier,
                                              std::integer_sequence<int, K...>) {
    const __m256i factor = _mm256_set1_epi32(multiplier[T]);
    (gain_pair<K, T>(c, pairs, factor), ...);
}

template <int... T>
BCDMATH_AVX2_INLINE void column_blocks(__m256i* c, const std::int32_t* pairs,
                                       const std::int32_t* multiplier,
                                       std::integer_sequence<int, T...>) {
    (gain_pair_everywhere<T>(c, pairs, multiplier, std::make_integer_sequence<int, 8>{}), ...);
}

// The 32-bit lanes of x, y (sixteen slots) moved one slot to the front: lane l gets slot l + 1.
BCDMATH_AVX2_INLINE __m256i next_slots32(__m256i x, __m256i y) {
    return _mm256_alignr_epi8(_mm256_permute2x128_si256(x, y, 0x21), x, 4);
}

// The same for 16-bit lanes.
BCDMATH_AVX2_INLINE __m256i next_slots16(__m256i x, __m256i y) {
    return _mm256_alignr_epi8(_mm256_permute2x128_si256(x, y, 0x21), x, 2);
}

// Sixteen 16-bit limbs 0..99 of x and sixteen of y as 32 BCD bytes in order.
BCDMATH_AVX2_INLINE __m256i bytes_of_limbs16(__m256i x, __m256i y) {
    const __m256i ten_x = _mm256_mulhi_epu16(x, _mm256_set1_epi16(6554));  // x / 10, x < 16389
    const __m256i ten_y = _mm256_mulhi_epu16(y, _mm256_set1_epi16(6554));
    const __m256i bx = _mm256_add_epi16(x, _mm256_mullo_epi16(ten_x, _mm256_set1_epi16(6)));
    const __m256i by = _mm256_add_epi16(y, _mm256_mullo_epi16(ten_y, _mm256_set1_epi16(6)));
    return _mm256_permute4x64_epi64(_mm256_packus_epi16(bx, by), 0xD8);
}

}  // namespace

BCDMATH_AVX2 void digits_product_avx2(unsigned char* dst, const unsigned char* a,
                                      const unsigned char* b) {
    // The factors' limbs as bytes: limbs 0..15, then 16..28 and three zeros.
    const __m128i a_low = limbs_of_bytes_avx2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)));
    const __m128i a_high = limbs_of_bytes_avx2(
        _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 13)), 3));
    const __m128i b_low = limbs_of_bytes_avx2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
    const __m128i b_high = limbs_of_bytes_avx2(
        _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 13)), 3));

    // pairs[16 + m] = a_m | a_(m-1) << 16 for m = 0..31, zeros before and after.
    alignas(32) std::int32_t pairs[56];
    {
        const __m128i before_low = _mm_slli_si128(a_low, 1);            // a_(m-1), m = 0..15
        const __m128i before_high = _mm_alignr_epi8(a_high, a_low, 15);  // m = 16..31
        const __m256i zero = _mm256_setzero_si256();
        _mm256_store_si256(reinterpret_cast<__m256i*>(pairs + 8), zero);
        _mm256_store_si256(reinterpret_cast<__m256i*>(pairs + 16),
                           _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(a_low, before_low)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(pairs + 24),
                           _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(a_low, before_low)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(pairs + 32),
                           _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(a_high, before_high)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(pairs + 40),
                           _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(a_high, before_high)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(pairs + 48), zero);
    }
    // The multiplier's limbs in pairs (b_2T, b_(2T+1)), one pair per 32 bits, each to be
    // broadcast from memory (the empty asm keeps the compiler from taking the pairs out of
    // the registers one by one instead).
    alignas(32) std::int32_t multiplier[16];
    _mm256_store_si256(reinterpret_cast<__m256i*>(multiplier), _mm256_cvtepu8_epi16(b_low));
    _mm256_store_si256(reinterpret_cast<__m256i*>(multiplier + 8), _mm256_cvtepu8_epi16(b_high));
    __asm__("" : "+m"(multiplier));

    // The columns, 32 bits each (at most 29 x 165^2): slot s = 8k + l of block k is column s - 1.
    __m256i c[8];
    for (int k = 0; k < 8; ++k) c[k] = _mm256_setzero_si256();
    column_blocks(c, pairs, multiplier, std::make_integer_sequence<int, 15>{});

    // First pass, on 32-bit lanes: every column keeps its value modulo 100 and gains the
    // hundreds of the one behind it (the quotient by 100 through single precision, exact for
    // columns below 2^24: a column v gives (v + 0.5) / 100 within 2^-10 of it, never nearer
    // than 0.005 to an integer).  Then at most 99 + 7895.  The first slot keeps its value
    // modulo 100 in every pass: for digits the product is below 100^58 and it stays below 100.
    __m256i q[8];
    for (int k = 0; k < 8; ++k) {
        const __m256 v = _mm256_cvtepi32_ps(c[k]);
        q[k] = _mm256_cvttps_epi32(
            _mm256_mul_ps(_mm256_add_ps(v, _mm256_set1_ps(0.5f)), _mm256_set1_ps(0.01f)));
        c[k] = _mm256_sub_epi32(c[k], _mm256_madd_epi16(q[k], _mm256_set1_epi32(100)));
    }
    for (int k = 0; k < 8; ++k)
        c[k] = _mm256_add_epi32(c[k], next_slots32(q[k], k < 7 ? q[k + 1] : _mm256_setzero_si256()));

    // Sixteen slots per register from here on, in order.
    __m256i w[4];
    for (int j = 0; j < 4; ++j)
        w[j] = _mm256_permute4x64_epi64(_mm256_packs_epi32(c[2 * j], c[2 * j + 1]), 0xD8);

    // Second pass, on 16-bit lanes (v / 100 = v x 5243 / 2^19 for v < 43699): at most 99 + 79.
    __m256i h[4];
    for (int j = 0; j < 4; ++j) {
        h[j] = _mm256_srli_epi16(_mm256_mulhi_epu16(w[j], _mm256_set1_epi16(5243)), 3);
        w[j] = _mm256_sub_epi16(w[j], _mm256_mullo_epi16(h[j], _mm256_set1_epi16(100)));
    }
    for (int j = 0; j < 4; ++j)
        w[j] = _mm256_add_epi16(w[j], next_slots16(h[j], j < 3 ? h[j + 1] : _mm256_setzero_si256()));

    // Third pass: every slot is a limb 0..99 and a carry of 0 or 1 into the slot in front.  A
    // slot passes the carry on only when it holds 99; when none does, the limbs plus the
    // carries are the product's limbs, else the kernel's decimal addition adds the two digit
    // strings.
    __m256i up[4];
    for (int j = 0; j < 4; ++j) {
        const __m256i over = _mm256_cmpgt_epi16(w[j], _mm256_set1_epi16(99));
        w[j] = _mm256_sub_epi16(w[j], _mm256_and_si256(over, _mm256_set1_epi16(100)));
        up[j] = _mm256_and_si256(over, _mm256_set1_epi16(1));
    }
    for (int j = 0; j < 4; ++j)
        up[j] = next_slots16(up[j], j < 3 ? up[j + 1] : _mm256_setzero_si256());
    __m256i sum[4];
    __m256i ripples = _mm256_setzero_si256();
    for (int j = 0; j < 4; ++j) {
        sum[j] = _mm256_add_epi16(w[j], up[j]);
        ripples = _mm256_or_si256(ripples, _mm256_cmpgt_epi16(sum[j], _mm256_set1_epi16(99)));
    }

    alignas(32) unsigned char limbs[64];
    if (__builtin_expect(_mm256_testz_si256(ripples, ripples), 1)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), bytes_of_limbs16(sum[0], sum[1]));
        _mm256_store_si256(reinterpret_cast<__m256i*>(limbs), bytes_of_limbs16(sum[2], sum[3]));
        std::memcpy(dst + 32, limbs, kProductBytes - 32);
        return;
    }
    alignas(32) unsigned char carries[64];
    _mm256_store_si256(reinterpret_cast<__m256i*>(limbs), bytes_of_limbs16(w[0], w[1]));
    _mm256_store_si256(reinterpret_cast<__m256i*>(limbs + 32), bytes_of_limbs16(w[2], w[3]));
    _mm256_store_si256(reinterpret_cast<__m256i*>(carries),
                       _mm256_permute4x64_epi64(_mm256_packus_epi16(up[0], up[1]), 0xD8));
    _mm256_store_si256(reinterpret_cast<__m256i*>(carries + 32),
                       _mm256_permute4x64_epi64(_mm256_packus_epi16(up[2], up[3]), 0xD8));
    digits_avx2::add<kProductBytes>(dst, limbs, carries);
}

#endif
