// product.cpp -- digits_product on both paths: digit columns in 16-bit lanes, their
// normalisation to decimal digits, and the packing back to a digit string.
#include "engine/kernel/product.h"

#include <cstdint>
#include <cstring>

#include "engine/kernel/digits.h"

namespace {

constexpr std::size_t kColumns = 128;  // columns 0..115 used, the rest stay zero
using Column = std::uint16_t;

// The 58 digits of a 29-byte string, one per byte, followed by zeros up to 64 bytes.
void unpack_digits(const unsigned char* s, unsigned char* d) {
    for (std::size_t t = 0; t < kProductFactorBytes; ++t) {
        d[2 * t] = static_cast<unsigned char>(s[t] >> 4);
        d[2 * t + 1] = static_cast<unsigned char>(s[t] & 0x0F);
    }
    std::memset(d + 2 * kProductFactorBytes, 0, 64 - 2 * kProductFactorBytes);
}

// Splits every column into its last digit, kept in c, and its tens, left in q.
void split_columns(Column* c, Column* q) {
    for (std::size_t p = 0; p < kColumns; ++p) {
        q[p] = static_cast<Column>(c[p] / 10);
        c[p] = static_cast<Column>(c[p] - 10 * q[p]);
    }
}

// Columns 2m and 2m + 1 of c + first as byte m of out (64 bytes); columns past the end are 0.
void pack_columns(const Column* c, std::size_t first, unsigned char* out) {
    for (std::size_t m = 0; m < kColumns / 2; ++m) {
        const std::size_t p = first + 2 * m;
        const unsigned high = p < kColumns ? c[p] : 0;
        const unsigned low = p + 1 < kColumns ? c[p + 1] : 0;
        out[m] = static_cast<unsigned char>(high << 4 | (low & 0x0F));
    }
}

}  // namespace

void digits_product_portable(unsigned char* dst, const unsigned char* a, const unsigned char* b) {
    unsigned char da[64];
    unsigned char db[64];
    unpack_digits(a, da);
    unpack_digits(b, db);

    // Column i + j + 1 gains a_i x b_j (i runs over 64 places, the last six zero).
    Column c[kColumns] = {};
    for (std::size_t j = 0; j < 2 * kProductFactorBytes; ++j) {
        const Column bj = db[j];
        Column* row = c + j + 1;
        for (std::size_t i = 0; i < 64; ++i) row[i] = static_cast<Column>(row[i] + da[i] * bj);
    }

    Column q[kColumns];
    for (int pass = 0; pass < 2; ++pass) {
        split_columns(c, q);
        for (std::size_t p = 0; p + 1 < kColumns; ++p) c[p] = static_cast<Column>(c[p] + q[p + 1]);
    }
    split_columns(c, q);

    unsigned char digits[64];
    unsigned char carries[64];
    pack_columns(c, 0, digits);
    pack_columns(q, 1, carries);  // the tens of column p + 1 belong to column p
    digits_portable::add<kProductBytes>(dst, digits, carries);
}

#if defined(BCDMATH_DIGITS_AVX2)

namespace {

// Sixteen columns per register, lane l of register k holding column 16k + l.
constexpr int kColumnRegisters = static_cast<int>(kColumns / 16);

// The 58 digits of a 29-byte string as bytes, parts[h] holding digits 16h .. 16h + 15 (zeros
// past 57): byte t of the string becomes the pair (high digit, low digit) at bytes 2t, 2t + 1.
BCDMATH_AVX2_INLINE void unpack_digits_avx2(const unsigned char* s, __m128i* parts) {
    unsigned char buffer[32] = {};
    std::memcpy(buffer, s, kProductFactorBytes);
    const __m128i mask = _mm_set1_epi8(0x0F);
    for (int h = 0; h < 2; ++h) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + 16 * h));
        const __m128i high = _mm_and_si128(_mm_srli_epi16(x, 4), mask);
        const __m128i low = _mm_and_si128(x, mask);
        parts[2 * h] = _mm_unpacklo_epi8(high, low);
        parts[2 * h + 1] = _mm_unpackhi_epi8(high, low);
    }
}

// Lanes 1..16 of the 32 columns in x, y: each column's neighbour behind it.
BCDMATH_AVX2_INLINE __m256i next_columns(__m256i x, __m256i y) {
    return _mm256_alignr_epi8(_mm256_permute2x128_si256(x, y, 0x21), x, 2);
}

// v = 10 q + r for every column (exact for columns below 16389).
BCDMATH_AVX2_INLINE void split_avx2(__m256i v, __m256i& q, __m256i& r) {
    q = _mm256_mulhi_epu16(v, _mm256_set1_epi16(6554));
    r = _mm256_sub_epi16(v, _mm256_mullo_epi16(q, _mm256_set1_epi16(10)));
}

// Four registers of columns (64 columns, each at most 15) as 32 bytes of a digit string.
BCDMATH_AVX2_INLINE __m256i pack_avx2(const __m256i* c) {
    const __m256i weights = _mm256_set1_epi32(0x00010010);  // 16 x column 2m + column 2m + 1
    const __m256i x0 = _mm256_madd_epi16(c[0], weights);
    const __m256i x1 = _mm256_madd_epi16(c[1], weights);
    const __m256i x2 = _mm256_madd_epi16(c[2], weights);
    const __m256i x3 = _mm256_madd_epi16(c[3], weights);
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(x0, x1), _mm256_packs_epi32(x2, x3));
    return _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

}  // namespace

BCDMATH_AVX2 void digits_product_avx2(unsigned char* dst, const unsigned char* a,
                                      const unsigned char* b) {
    // pairs[64 + m] = (a_m, a_(m-1)) as the low and high byte, zero outside m = 0..58, so that
    // 16 pairs read from 64 + c - 1 - j meet b_j and b_(j+1) in the columns c of a register.
    alignas(32) std::uint16_t pairs[192] = {};
    {
        alignas(16) unsigned char digits[128] = {};  // digits[64 + m] = a_m
        __m128i parts[4];
        unpack_digits_avx2(a, parts);
        for (int h = 0; h < 4; ++h)
            _mm_store_si128(reinterpret_cast<__m128i*>(digits + 64 + 16 * h), parts[h]);
        for (int h = 0; h < 4; ++h) {
            const __m128i d = _mm_load_si128(reinterpret_cast<const __m128i*>(digits + 64 + 16 * h));
            const __m128i before =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + 63 + 16 * h));
            _mm_store_si128(reinterpret_cast<__m128i*>(pairs + 64 + 16 * h),
                            _mm_unpacklo_epi8(d, before));
            _mm_store_si128(reinterpret_cast<__m128i*>(pairs + 72 + 16 * h),
                            _mm_unpackhi_epi8(d, before));
        }
    }
    // The multiplier's digits in pairs (b_2t, b_(2t+1)), each pair in every 16-bit lane.
    alignas(32) __m256i factors[kProductFactorBytes];
    {
        alignas(16) std::uint16_t multiplier[32];
        __m128i parts[4];
        unpack_digits_avx2(b, parts);
        for (int h = 0; h < 4; ++h)
            _mm_store_si128(reinterpret_cast<__m128i*>(multiplier + 8 * h), parts[h]);
        for (std::size_t t = 0; t < kProductFactorBytes; ++t)
            factors[t] = _mm256_set1_epi16(static_cast<short>(multiplier[t]));
    }

    // Register k, columns 16k .. 16k + 15, gains from the pairs t with columns 2t + 1 ..
    // 2t + 59 in its range.
    __m256i c[kColumnRegisters];
#pragma GCC unroll 8
    for (int k = 0; k < kColumnRegisters; ++k) {
        const int t_first = k * 8 - 29 > 0 ? k * 8 - 29 : 0;
        const int t_last = k * 8 + 7 < 28 ? k * 8 + 7 : 28;
        __m256i sum = _mm256_setzero_si256();
#pragma GCC unroll 30
        for (int t = t_first; t <= t_last; ++t) {
            const __m256i row =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + 64 + 16 * k - 1 - 2 * t));
            sum = _mm256_add_epi16(sum, _mm256_maddubs_epi16(row, factors[t]));
        }
        c[k] = sum;
    }

    // Each pass: every column keeps its last digit and gains the tens of the one behind it.
    __m256i q[kColumnRegisters];
    for (int pass = 0; pass < 3; ++pass) {
        __m256i r[kColumnRegisters];
        for (int k = 0; k < kColumnRegisters; ++k) split_avx2(c[k], q[k], r[k]);
        if (pass == 2) {
            for (int k = 0; k < kColumnRegisters; ++k) c[k] = r[k];
            break;
        }
        for (int k = 0; k < kColumnRegisters; ++k)
            c[k] = _mm256_add_epi16(
                r[k], next_columns(q[k], k + 1 < kColumnRegisters ? q[k + 1] : _mm256_setzero_si256()));
    }
    for (int k = 0; k < kColumnRegisters; ++k)
        q[k] = next_columns(q[k], k + 1 < kColumnRegisters ? q[k + 1] : _mm256_setzero_si256());

    alignas(32) unsigned char digits[64];
    alignas(32) unsigned char carries[64];
    _mm256_store_si256(reinterpret_cast<__m256i*>(digits), pack_avx2(c));
    _mm256_store_si256(reinterpret_cast<__m256i*>(digits + 32), pack_avx2(c + 4));
    _mm256_store_si256(reinterpret_cast<__m256i*>(carries), pack_avx2(q));
    _mm256_store_si256(reinterpret_cast<__m256i*>(carries + 32), pack_avx2(q + 4));
    digits_avx2::add<kProductBytes>(dst, digits, carries);
}

#endif
