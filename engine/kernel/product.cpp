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
// The high product computes slots 0..39: the columns after them add less than 2872 to slot 39
// (29 x 99^2 / 99 at most, for digits), which reaches slot 29 only through slots 30..37 all 99.
constexpr int kHighSlots = 40;

// Whether the carry of the columns left out may reach the first 30 slots (bytes of the limbs
// computed without them): only through eight limbs 99 in slots 30..37.
BCDMATH_ALWAYS_INLINE bool high_slots_may_carry(const unsigned char* slots) {
    for (int m = kProductHighBytes; m < kHighSlots - 2; ++m)
        if (slots[m] != 0x99) return false;
    return true;
}

}  // namespace

namespace {

// The first `slots` slots of the product's limbs as bytes into dst[0..slots-1]: the columns up
// to slot `slots` - 1 alone, normalised with one pass of carries from the last.  Without the
// columns after them (slots < 58) they are the product's limbs when the carry from those
// columns cannot reach them; the caller checks.
//
// Three limb products per multiplication: the multiplier's limbs in threes, one 21-bit field
// each of a 64-bit word, times one limb of the multiplicand, go to three slots at once.  The
// words are summed apart for the three places (i + 1 modulo 3) at which a limb a_i puts its
// products, so that a word's field sums at most ten products (10 x 165^2 < 2^21, whatever the
// bytes), and are then taken apart into the slots.
template <int kSlots>
BCDMATH_ALWAYS_INLINE void product_slots_portable(unsigned char* dst, const unsigned char* a,
                                                  const unsigned char* b) {
    constexpr int kField = 21;
    constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kField) - 1;
    constexpr int kTriples = (kLimbs + 2) / 3;  // b_0..b_29, b_29 zero
    constexpr int kWords = (kSlots + 2) / 3;
    std::uint64_t triples[kTriples];
    for (int t = 0; t < kTriples; ++t) {
        const std::uint64_t b0 = limb_of_byte(b[3 * t]);
        const std::uint64_t b1 = limb_of_byte(b[3 * t + 1]);
        const std::uint64_t b2 = 3 * t + 2 < kLimbs ? limb_of_byte(b[3 * t + 2]) : 0;
        triples[t] = b0 | b1 << kField | b2 << (2 * kField);
    }
    // words[r][u]: slots 3u + r .. 3u + r + 2 (products a_i b_j with i + j + 1 = those slots).
    std::uint64_t words[3][kWords + 1] = {};
    for (int i = 0; i < kLimbs; ++i) {
        const std::uint64_t ai = limb_of_byte(a[i]);
        std::uint64_t* row = words[(i + 1) % 3] + (i + 1) / 3;
        for (int t = 0; t < kTriples && i + 1 + 3 * t < kSlots; ++t) row[t] += ai * triples[t];
    }
    // At most 29 x 165^2 in a slot: far inside 32 bits.
    std::uint32_t c[kSlots + 2] = {};
    for (int r = 0; r < 3; ++r)
        for (int u = 0; 3 * u + r < kSlots; ++u) {
            const std::uint64_t w = words[r][u];
            c[3 * u + r] += static_cast<std::uint32_t>(w & kFieldMask);
            c[3 * u + r + 1] += static_cast<std::uint32_t>(w >> kField & kFieldMask);
            c[3 * u + r + 2] += static_cast<std::uint32_t>(w >> (2 * kField));
        }
    // One pass of carries from the last slot; the first keeps its value modulo 100 (for digits
    // it is below 100 already).
    std::uint32_t carry = 0;
    for (int m = kSlots - 1; m > 0; --m) {
        const std::uint32_t v = c[m] + carry;
        carry = v / 100;
        dst[m] = byte_of_limb(v - 100 * carry);
    }
    dst[0] = byte_of_limb((c[0] + carry) % 100);
}

}  // namespace

void digits_product_portable(unsigned char* dst, const unsigned char* a, const unsigned char* b) {
    product_slots_portable<kColumns>(dst, a, b);
}

void digits_product_high_portable(unsigned char* dst, const unsigned char* a,
                                  const unsigned char* b) {
    unsigned char slots[kHighSlots];
    product_slots_portable<kHighSlots>(slots, a, b);
    if (!high_slots_may_carry(slots)) {
        std::memcpy(dst, slots, kProductHighWritten);
        return;
    }
    unsigned char full[kProductBytes];
    product_slots_portable<kColumns>(full, a, b);
    std::memcpy(dst, full, kProductHighWritten);
}

#if defined(BCDMATH_DIGITS_AVX2)

namespace {

// The columns of the product, slot s = 8K + l of block K holding column s - 1 = m + 2T: the
// pair (a_m, a_(m-1)) of the multiplicand times the pair (b_2T, b_(2T+1)) of the multiplier is
// two products of that column (vpmaddwd).  So block K gains from pair T the window of the
// pairs P[m] = (a_m, a_(m-1)) that starts at m = 8K - 1 - 2T, and for one T every such window
// starts r = 7 - 2T (mod 8) places into a block of eight pairs.  The windows are made in
// registers from the blocks of pairs, one group of four pairs T = G, G + 4, G + 8, G + 12 (one
// r) at a time: loaded from memory instead, each would span two stores and wait for them
// (about 12 ns a product on this processor family).

// Lanes R..R + 7 of the sixteen lanes x, y.
template <int R>
BCDMATH_AVX2_INLINE __m256i lanes_from(__m256i x, __m256i y) {
    const __m256i middle = _mm256_permute2x128_si256(x, y, 0x21);
    if constexpr (R < 4)
        return _mm256_alignr_epi8(middle, x, 4 * R);
    else
        return _mm256_alignr_epi8(y, middle, 4 * (R - 4));
}

// Block K gains pair T = G + 4U from window[K - U] (the window that starts in block K - 1 - U
// of the pairs), when that window meets the pairs m = 0..29.
template <int K, int G, int U>
BCDMATH_AVX2_INLINE void gain_pair(__m256i* c, const __m256i* window, __m256i factor) {
    constexpr int kFirst = 8 * K - 1 - 2 * (G + 4 * U);
    if constexpr (kFirst <= 29 && kFirst + 7 >= 0) {
        c[K] = _mm256_add_epi32(c[K], _mm256_madd_epi16(window[K - U], factor));
        // The sums stay chains in this order: regrouped, g++ keeps more sums than registers.
        __asm__("" : "+x"(c[K]));
    }
}

template <int G, int U, int... K>
BCDMATH_AVX2_INLINE void gain_pair_everywhere(__m256i* c, const __m256i* window,
                                              const std::int32_t* multiplier,
                                              std::integer_sequence<int, K...>) {
    if constexpr (G + 4 * U < 15) {
        const __m256i factor = _mm256_set1_epi32(multiplier[G + 4 * U]);
        (gain_pair<K, G, U>(c, window, factor), ...);
    }
}

// blocks[0..5]: the blocks of eight pairs P[8(b - 1) .. 8(b - 1) + 7], zero for b = 0 and 5.
template <int kBlocks, int G>
BCDMATH_AVX2_INLINE void gain_group(__m256i* c, const __m256i* blocks, const std::int32_t* multiplier) {
    constexpr int R = 7 - 2 * G;
    __m256i window[5];  // window[w] starts R places into block w - 1 of the pairs
#pragma GCC unroll 5
    for (int w = 0; w < 5; ++w) window[w] = lanes_from<R>(blocks[w], blocks[w + 1]);
    gain_pair_everywhere<G, 0>(c, window, multiplier, std::make_integer_sequence<int, kBlocks>{});
    gain_pair_everywhere<G, 1>(c, window, multiplier, std::make_integer_sequence<int, kBlocks>{});
    gain_pair_everywhere<G, 2>(c, window, multiplier, std::make_integer_sequence<int, kBlocks>{});
    gain_pair_everywhere<G, 3>(c, window, multiplier, std::make_integer_sequence<int, kBlocks>{});
}

template <int kBlocks>
BCDMATH_AVX2_INLINE void column_blocks(__m256i* c, const __m256i* blocks,
                                       const std::int32_t* multiplier) {
    gain_group<kBlocks, 0>(c, blocks, multiplier);
    gain_group<kBlocks, 1>(c, blocks, multiplier);
    gain_group<kBlocks, 2>(c, blocks, multiplier);
    gain_group<kBlocks, 3>(c, blocks, multiplier);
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

// The first 8 kBlocks slots of the product's limbs from the columns of those slots alone, as
// bytes: out[t] holds slots 32 t .. 32 t + 31 (zero past the columns); the whole product for
// kBlocks = 8.
template <int kBlocks>
BCDMATH_AVX2_INLINE void product_slots_avx2(__m256i* out, const unsigned char* a,
                                            const unsigned char* b) {
    constexpr int kWords = (kBlocks + 1) / 2;  // registers of sixteen 16-bit slots
    constexpr int kChunks = (kWords + 1) / 2;  // 32-byte pieces of the result
    // The factors' limbs as bytes: limbs 0..15, then 16..28 and three zeros.
    const __m128i a_low = limbs_of_bytes_avx2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)));
    const __m128i a_high = limbs_of_bytes_avx2(
        _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 13)), 3));
    const __m128i b_low = limbs_of_bytes_avx2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
    const __m128i b_high = limbs_of_bytes_avx2(
        _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 13)), 3));

    // The blocks of pairs P[m] = a_m | a_(m-1) << 16, m = 0..31, with a zero block either side.
    alignas(32) __m256i blocks[6];
    {
        const __m128i before_low = _mm_slli_si128(a_low, 1);            // a_(m-1), m = 0..15
        const __m128i before_high = _mm_alignr_epi8(a_high, a_low, 15);  // m = 16..31
        blocks[0] = _mm256_setzero_si256();
        blocks[1] = _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(a_low, before_low));
        blocks[2] = _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(a_low, before_low));
        blocks[3] = _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(a_high, before_high));
        blocks[4] = _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(a_high, before_high));
        blocks[5] = _mm256_setzero_si256();
    }
    // The multiplier's limbs in pairs (b_2T, b_(2T+1)), one pair per 32 bits, each to be
    // broadcast from memory (the empty asm keeps the compiler from taking the pairs out of
    // the registers one by one instead).
    alignas(32) std::int32_t multiplier[16];
    _mm256_store_si256(reinterpret_cast<__m256i*>(multiplier), _mm256_cvtepu8_epi16(b_low));
    _mm256_store_si256(reinterpret_cast<__m256i*>(multiplier + 8), _mm256_cvtepu8_epi16(b_high));
    __asm__("" : "+m"(multiplier));

    // The columns, 32 bits each (at most 29 x 165^2): slot s = 8k + l of block k is column s - 1.
    __m256i c[2 * kWords];
    for (int k = 0; k < 2 * kWords; ++k) c[k] = _mm256_setzero_si256();
    column_blocks<kBlocks>(c, blocks, multiplier);

    // First pass, on 32-bit lanes: every column keeps its value modulo 100 and gains the
    // hundreds of the one behind it (the quotient by 100 through single precision, exact for
    // columns below 2^24: a column v gives (v + 0.5) / 100 within 2^-10 of it, never nearer
    // than 0.005 to an integer).  Then at most 99 + 7895.  The first slot keeps its value
    // modulo 100 in every pass: for digits the product is below 100^58 and it stays below 100.
    __m256i q[kBlocks];
    for (int k = 0; k < kBlocks; ++k) {
        const __m256 v = _mm256_cvtepi32_ps(c[k]);
        q[k] = _mm256_cvttps_epi32(
            _mm256_mul_ps(_mm256_add_ps(v, _mm256_set1_ps(0.5f)), _mm256_set1_ps(0.01f)));
        c[k] = _mm256_sub_epi32(c[k], _mm256_madd_epi16(q[k], _mm256_set1_epi32(100)));
    }
    for (int k = 0; k < kBlocks; ++k)
        c[k] = _mm256_add_epi32(
            c[k], next_slots32(q[k], k + 1 < kBlocks ? q[k + 1] : _mm256_setzero_si256()));

    // Sixteen slots per register from here on, in order (registers past the columns zero).
    __m256i w[2 * kChunks];
    for (int j = 0; j < kWords; ++j)
        w[j] = _mm256_permute4x64_epi64(_mm256_packs_epi32(c[2 * j], c[2 * j + 1]), 0xD8);

    // Second pass, on 16-bit lanes (v / 100 = v x 5243 / 2^19 for v < 43699): at most 99 + 79.
    __m256i h[kWords];
    for (int j = 0; j < kWords; ++j) {
        h[j] = _mm256_srli_epi16(_mm256_mulhi_epu16(w[j], _mm256_set1_epi16(5243)), 3);
        w[j] = _mm256_sub_epi16(w[j], _mm256_mullo_epi16(h[j], _mm256_set1_epi16(100)));
    }
    for (int j = 0; j < kWords; ++j)
        w[j] = _mm256_add_epi16(
            w[j], next_slots16(h[j], j + 1 < kWords ? h[j + 1] : _mm256_setzero_si256()));

    // Third pass: every slot is a limb 0..99 and a carry of 0 or 1 into the slot in front.  A
    // slot passes the carry on only when it holds 99; when none does, the limbs plus the
    // carries are the product's limbs, else the kernel's decimal addition adds the two digit
    // strings.
    __m256i up[2 * kChunks];
    for (int j = 0; j < kWords; ++j) {
        const __m256i over = _mm256_cmpgt_epi16(w[j], _mm256_set1_epi16(99));
        w[j] = _mm256_sub_epi16(w[j], _mm256_and_si256(over, _mm256_set1_epi16(100)));
        up[j] = _mm256_and_si256(over, _mm256_set1_epi16(1));
    }
    for (int j = 0; j < kWords; ++j)
        up[j] = next_slots16(up[j], j + 1 < kWords ? up[j + 1] : _mm256_setzero_si256());
    for (int j = kWords; j < 2 * kChunks; ++j) up[j] = _mm256_setzero_si256();
    __m256i sum[2 * kChunks];
    __m256i ripples = _mm256_setzero_si256();
    for (int j = 0; j < kWords; ++j) {
        sum[j] = _mm256_add_epi16(w[j], up[j]);
        ripples = _mm256_or_si256(ripples, _mm256_cmpgt_epi16(sum[j], _mm256_set1_epi16(99)));
    }
    for (int j = kWords; j < 2 * kChunks; ++j) sum[j] = w[j] = _mm256_setzero_si256();  // kBlocks = 5

    if (__builtin_expect(_mm256_testz_si256(ripples, ripples), 1)) {
        for (int t = 0; t < kChunks; ++t) out[t] = bytes_of_limbs16(sum[2 * t], sum[2 * t + 1]);
        return;
    }
    alignas(32) unsigned char limbs[32 * kChunks];
    alignas(32) unsigned char carries[32 * kChunks];
    for (int t = 0; t < kChunks; ++t) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(limbs + 32 * t),
                           bytes_of_limbs16(w[2 * t], w[2 * t + 1]));
        _mm256_store_si256(reinterpret_cast<__m256i*>(carries + 32 * t),
                           _mm256_permute4x64_epi64(_mm256_packus_epi16(up[2 * t], up[2 * t + 1]), 0xD8));
    }
    alignas(32) unsigned char total[32 * kChunks] = {};
    digits_avx2::add<8 * kBlocks>(total, limbs, carries);
    for (int t = 0; t < kChunks; ++t)
        out[t] = _mm256_load_si256(reinterpret_cast<const __m256i*>(total + 32 * t));
}

}  // namespace

BCDMATH_AVX2 void digits_product_avx2(unsigned char* dst, const unsigned char* a,
                                      const unsigned char* b) {
    __m256i bytes[2];
    product_slots_avx2<8>(bytes, a, b);
    alignas(32) unsigned char high[32];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), bytes[0]);
    _mm256_store_si256(reinterpret_cast<__m256i*>(high), bytes[1]);
    std::memcpy(dst + 32, high, kProductBytes - 32);
}

BCDMATH_AVX2 void digits_product_high_avx2(unsigned char* dst, const unsigned char* a,
                                           const unsigned char* b) {
    __m256i bytes[2];
    product_slots_avx2<kHighSlots / 8>(bytes, a, b);
    // Slots 30..37: bytes 30, 31 of the first piece, 0..5 of the second.
    const unsigned nines0 = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes[0], _mm256_set1_epi8(static_cast<char>(0x99)))));
    const unsigned nines1 = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes[1], _mm256_set1_epi8(static_cast<char>(0x99)))));
    if (__builtin_expect((nines0 >> 30) != 3u || (nines1 & 0x3Fu) != 0x3Fu, 1)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), bytes[0]);
        return;
    }
    product_slots_avx2<8>(bytes, a, b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), bytes[0]);
}

#endif
