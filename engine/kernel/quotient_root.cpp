// quotient_root.cpp -- digits_quotient and digits_root on both paths: long division and the
// long root on limbs (pairs of digits, limbs.h), each limb estimated from a leading count, the
// last one put right by the remainder's sign, the signed limbs normalised and written as digits.
//
// The remainder is a row of columns, column p standing for its value times 100^-p.  Step k of
// the quotient subtracts v_k x d_j from column k + j for the divisor's limbs d_j; step k of the
// root subtracts v_k x 2y_j from column k + j for the root's limbs so far (j < k) and v_k^2
// from column 2k.  The limb v_k is estimated from the leading count, the columns up to k + 3
// read as one number: lead_(k+1) = 100 lead_k + (column k + 4 as step k finds it) - v_k x step,
// step being the first five columns of step k's multiple.  The estimate is floor(lead x
// reciprocal / 2^52) with the reciprocal of the divisor's (of 2Y's) first four limbs rounded
// up, and it is kept as u = lead x reciprocal, so that the chain from one limb to the next is
// a shift, a multiplication and a subtraction.
//
// Why the limbs stay near: the columns past the leading count add less than 3100 units of its
// last column (no column exceeds about 3 x 10^5 in magnitude), and the divisor's count is at
// least 10^7 (2Y's at least 2 x 10^6), so an estimate is within 0.002 of the remainder over the
// divisor; a limb is then floor of that, or one less or one more, and the remainder stays
// within -0.2 .. 100.2 divisors in units of the next limb: every limb is -1..100, every
// column small.  Signed limbs are no harm: their sum with their places is the exact quotient
// (root) of the limbs found so far.  At the end the last limb is put right by the sign of the
// remainder and of the remainder less one more unit of the last limb's multiple, read from the
// last leading count when it is farther than 2^12 from 0 and from the limit, else from the
// columns past it computed exactly (exact quotients and roots among them).
//
// The column k + 4 that step k needs is read from the columns kLag steps before and brought up
// to date by the steps in between (three products), so that the chain from one limb to the
// next never waits for the columns.  Only the columns that such a read will still need are
// kept (columns k + 8 .. 33 at step k); the root keeps none at all, its reads being short
// sums of products of its limbs.
//
// There are two paths with the same bytes: the portable one (the quotient's columns in an
// array) and, on x86-64 processors with AVX2, one with the quotient's columns in five vector
// registers and the limbs written as digits eight at a time.  digits_quotient and digits_root
// call the ones of the kernel's dispatch table (dispatch.h).
#include "engine/kernel/quotient_root.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/kernel/limbs.h"

namespace {

using Limb = std::int32_t;
constexpr int kSteps = 30;        // limbs of the quotient and of the root, the units limb first
constexpr int kShift = 52;        // the scale of the reciprocal
constexpr int kLag = 3;           // a step's new column is read this many steps early
constexpr int kLastColumn = 33;   // the last column a leading count holds (after the last step)
constexpr int kKeptColumns = 40;  // the quotient's columns 0..39 (five blocks of eight)
constexpr int kRootFirst = 4;     // the root's first four limbs come from a square root
constexpr std::int64_t kMargin = std::int64_t{1} << 12;
constexpr int kTailColumns = 25;  // columns 34..58, past the last leading count
constexpr int kLimbRow = 40;      // limbs of an operand, zeros after them

// The limbs of a 29-byte string (its bytes as binary 0..99) followed by zeros.
BCDMATH_ALWAYS_INLINE void limbs_of_string(const unsigned char* s, Limb* l) {
    for (int i = 0; i < 29; ++i) l[i] = static_cast<Limb>(limb_of_byte(s[i]));
    for (int i = 29; i < kLimbRow; ++i) l[i] = 0;
}

// Counts wrap as 64-bit words (two's complement): for digits they are far inside the range,
// for records that are no numbers nothing overflows undefined.
BCDMATH_ALWAYS_INLINE std::uint64_t word(std::int64_t v) { return static_cast<std::uint64_t>(v); }
BCDMATH_ALWAYS_INLINE std::int64_t signed_word(std::uint64_t v) { return static_cast<std::int64_t>(v); }

// 100 u by one multiplication (3 cycles on the chain from one limb to the next): g++ would
// write it as scaled additions (lea), of two cycles each on this processor family.  (Shifts and
// additions measured slower: they need copies, and the multiplier keeps up.)
BCDMATH_ALWAYS_INLINE std::uint64_t times_hundred(std::uint64_t u) {
    std::uint64_t hundred = 100;
    __asm__("" : "+r"(hundred));
    return u * hundred;
}

// The square root of a non-negative count below 2^53, in double precision (within one unit of
// the truncated root).  On x86-64 the instruction itself: std::sqrt would call the library,
// which sets errno for negative arguments.
BCDMATH_ALWAYS_INLINE std::int64_t approximate_root(std::int64_t head) {
#if defined(__SSE2__)
    const __m128d v = _mm_set_sd(static_cast<double>(head));
    return static_cast<std::int64_t>(_mm_cvtsd_f64(_mm_sqrt_sd(v, v)));
#else
    return static_cast<std::int64_t>(std::sqrt(static_cast<double>(head)));
#endif
}

// A limb from its estimate: kept to 16 bits so that columns and carries stay small whatever
// the bytes were (for digits the estimate is -1..100 and nothing is cut).
BCDMATH_ALWAYS_INLINE Limb limb_of_estimate(std::int64_t e) {
    return static_cast<Limb>(e < -32768 ? -32768 : e > 32767 ? 32767 : e);
}

BCDMATH_ALWAYS_INLINE std::uint64_t reciprocal_of(std::int64_t m) {
    if (m <= 0) m = 1;  // only for a first limb zero
    return ((std::uint64_t{1} << kShift) + static_cast<std::uint64_t>(m) - 1) /
           static_cast<std::uint64_t>(m);
}

// The sign of lead + sum tail[i] 100^-(i+1) (lead a count, tail the columns after it),
// exactly: the sum so far times 100^4 plus the next four columns, until it is farther from 0
// than the columns after them can reach (for digits they add less than 3200 in magnitude: no
// column exceeds about 3.1 x 10^5); after the last column it is the sum itself.  Exact
// quotients and roots, the common case here, go to the end: seven short steps.
constexpr std::int64_t kTailReach = std::int64_t{1} << 22;
BCDMATH_ALWAYS_INLINE bool sum_is_negative(std::int64_t lead, const std::int64_t* tail) {
    std::int64_t sum = lead;
    for (int c = 0; c < kTailColumns; c += 4) {
        if (sum > kTailReach || sum < -kTailReach) break;
        std::int64_t next = 0;
        for (int i = c; i < c + 4; ++i) next = 100 * next + (i < kTailColumns ? tail[i] : 0);
        sum = sum * 100000000 + next;
    }
    return sum < 0;
}

// The last limb's correction from u = lead x reciprocal after the last step and the limit (the
// leading count of one more unit of the last limb's multiple): -1 for a negative remainder, +1
// for one of at least that multiple, else 0.  Near 0 or the limit, `tail` computes the columns
// past the leading count (and returns whether any product reached them) and `unit_tail`
// subtracts those of the multiple's unit.
template <class Tail, class UnitTail>
BCDMATH_ALWAYS_INLINE int last_limb_correction(std::uint64_t u, std::uint64_t reciprocal,
                                               std::int64_t limit, Tail tail, UnitTail unit_tail) {
    const std::int64_t su = signed_word(u);
    const std::uint64_t r = reciprocal;
    const bool above_zero = su >= signed_word(word(kMargin) * r);
    if (above_zero && su <= signed_word(word(limit - kMargin) * r)) return 0;
    if (above_zero && su >= signed_word(word(limit + kMargin) * r)) return 1;
    if (su <= signed_word(word(-kMargin) * r)) return -1;
    // Rare: the exact columns decide.  u is lead x reciprocal exactly (for digits).
    const std::int64_t lead = su / static_cast<std::int64_t>(r);
    std::int64_t t[kTailColumns];
    // tail says whether it added anything: an exact quotient by a short divisor or the root of
    // a short square leaves those columns zero, and the count alone is the remainder.
    if (tail(t) ? sum_is_negative(lead, t) : lead < 0) return -1;
    unit_tail(t);
    return sum_is_negative(lead - limit, t) ? 0 : 1;
}

// ---- The paths ----

// The radicand's limbs, column p standing for 100^-p: for an odd exponent A = 10 m and the
// limbs are m's bytes; for an even one A = m and limb k takes the second digit of byte k - 1
// and the first digit of byte k.
BCDMATH_ALWAYS_INLINE void radicand_limbs_portable(const unsigned char* m, bool odd, Limb* a) {
    if (odd) {
        limbs_of_string(m, a);
        return;
    }
    a[0] = m[0] >> 4;
    for (int k = 1; k < 29; ++k) a[k] = 10 * (m[k - 1] & 0x0F) + (m[k] >> 4);
    a[29] = 10 * (m[28] & 0x0F);
    for (int k = 30; k < kLimbRow; ++k) a[k] = 0;
}

// The quotient's columns 0..39 in an array, 32 bits each, wrapping.
struct QuotientColumnsPortable {
    std::uint32_t c[kKeptColumns];

    BCDMATH_ALWAYS_INLINE void start(const unsigned char* x, const unsigned char* d, Limb* row) {
        limbs_of_string(d, row);
        Limb xl[kLimbRow];
        limbs_of_string(x, xl);
        for (int p = 0; p < kKeptColumns; ++p) c[p] = static_cast<std::uint32_t>(xl[p]);
    }
    template <int K, int kLow, int kHigh>
    BCDMATH_ALWAYS_INLINE void subtract(Limb v, const Limb* d) {
        for (int p = kLow; p <= kHigh; ++p) c[p] -= static_cast<std::uint32_t>(v * d[p - K]);
    }
    template <int P>
    BCDMATH_ALWAYS_INLINE std::int64_t column() const {
        return static_cast<std::int32_t>(c[P]);
    }
};

struct PortablePath {
    using Columns = QuotientColumnsPortable;
    BCDMATH_ALWAYS_INLINE static void radicand_limbs(const unsigned char* m, bool odd, Limb* a) {
        radicand_limbs_portable(m, odd, a);
    }
    BCDMATH_ALWAYS_INLINE static bool limbs_are_digits(const Limb* l) {
        bool all = true;
        for (int k = 0; k < kSteps; ++k) all &= static_cast<std::uint32_t>(l[k]) <= 99u;
        return all;
    }
    BCDMATH_ALWAYS_INLINE static void pack(const Limb* l, unsigned char* out, std::size_t bytes,
                                           bool from_second) {
        pack_limbs_portable(l, kSteps, out, static_cast<int>(bytes), from_second);
    }
};

#if defined(BCDMATH_DIGITS_AVX2)

// The limbs of a 29-byte string in 32-bit lanes: l[0..3] limbs 0..31 (29..31 zero).
BCDMATH_AVX2_INLINE void limb_blocks_avx2(const unsigned char* s, __m256i* l) {
    const __m128i low = limbs_of_bytes_avx2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
    const __m128i high = limbs_of_bytes_avx2(
        _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 13)), 3));
    l[0] = _mm256_cvtepu8_epi32(low);
    l[1] = _mm256_cvtepu8_epi32(_mm_srli_si128(low, 8));
    l[2] = _mm256_cvtepu8_epi32(high);
    l[3] = _mm256_cvtepu8_epi32(_mm_srli_si128(high, 8));
}

BCDMATH_AVX2_INLINE void store_limb_row_avx2(const __m256i* l, Limb* row) {
    for (int b = 0; b < 4; ++b) _mm256_store_si256(reinterpret_cast<__m256i*>(row + 8 * b), l[b]);
    _mm256_store_si256(reinterpret_cast<__m256i*>(row + 32), _mm256_setzero_si256());
}

// The quotient's columns 0..39 in five registers of eight 32-bit lanes.  A step's product of
// its limb (16 bits) and the divisor's limbs is one vpmaddwd per block: the divisor's limbs are
// 32-bit lanes with a zero upper half.
struct QuotientColumnsAvx2 {
    __m256i c[kKeptColumns / 8];

    BCDMATH_AVX2_INLINE void start(const unsigned char* x, const unsigned char* d, Limb* row) {
        __m256i dl[4];
        limb_blocks_avx2(d, dl);
        store_limb_row_avx2(dl, row);
        limb_blocks_avx2(x, c);
        c[4] = _mm256_setzero_si256();
    }
    template <int K, int kLow, int kHigh>
    BCDMATH_AVX2_INLINE void subtract(Limb v, const Limb* d) {
        const __m256i multiplier = _mm256_set1_epi32(v);
#pragma GCC unroll 5
        for (int b = kLow / 8; b <= kHigh / 8; ++b) {
            c[b] = _mm256_sub_epi32(
                c[b], _mm256_madd_epi16(multiplier, _mm256_loadu_si256(
                                                        reinterpret_cast<const __m256i*>(d + 8 * b - K))));
            __asm__("" : "+x"(c[b]));  // kept in order: regrouped, g++ runs out of registers
        }
    }
    template <int P>
    BCDMATH_AVX2_INLINE std::int64_t column() const {
        return _mm256_extract_epi32(c[P / 8], P % 8);
    }
};

struct Avx2Path {
    using Columns = QuotientColumnsAvx2;
    BCDMATH_AVX2_INLINE static void radicand_limbs(const unsigned char* m, bool odd, Limb* a) {
        __m256i l[4];
        if (odd) {
            limb_blocks_avx2(m, l);
        } else {
            // Limb k = 10 x (second digit of byte k - 1) + first digit of byte k.
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m));
            const __m128i high =
                _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m + 13)), 3);
            const __m128i nibble = _mm_set1_epi8(0x0F);
            const __m128i before_low = _mm_slli_si128(low, 1);
            const __m128i before_high = _mm_alignr_epi8(high, low, 15);
            const auto limbs = [nibble](__m128i before, __m128i here) {
                const __m128i tens = _mm_and_si128(before, nibble);
                const __m128i units = _mm_and_si128(_mm_srli_epi16(here, 4), nibble);
                const __m128i twice = _mm_add_epi8(tens, tens);  // 2 t; 10 t = 2 t + 4 t + 4 t
                return _mm_add_epi8(_mm_add_epi8(units, twice),
                                    _mm_add_epi8(_mm_add_epi8(twice, twice), _mm_add_epi8(twice, twice)));
            };
            const __m128i a_low = limbs(before_low, low);
            const __m128i a_high = limbs(before_high, high);  // limb 29: 10 x the last digit
            l[0] = _mm256_cvtepu8_epi32(a_low);
            l[1] = _mm256_cvtepu8_epi32(_mm_srli_si128(a_low, 8));
            l[2] = _mm256_cvtepu8_epi32(a_high);
            l[3] = _mm256_cvtepu8_epi32(_mm_srli_si128(a_high, 8));
        }
        store_limb_row_avx2(l, a);
    }
    BCDMATH_AVX2_INLINE static bool limbs_are_digits(const Limb* l) {
        __m256i outside = _mm256_setzero_si256();
        for (int b = 0; b < 4; ++b) {
            const __m256i x = _mm256_load_si256(reinterpret_cast<const __m256i*>(l + 8 * b));
            outside = _mm256_or_si256(outside, _mm256_cmpgt_epi32(x, _mm256_set1_epi32(99)));
            outside = _mm256_or_si256(outside, _mm256_cmpgt_epi32(_mm256_setzero_si256(), x));
        }
        return _mm256_testz_si256(outside, outside) != 0;
    }
    BCDMATH_AVX2_INLINE static void pack(const Limb* l, unsigned char* out, std::size_t bytes,
                                         bool from_second) {
        pack_limbs_avx2(l, out, bytes, from_second);
    }
};

#endif

}  // namespace

namespace {
namespace portable_steps {
#define BCDMATH_STEPS_INLINE BCDMATH_ALWAYS_INLINE
#include "engine/kernel/quotient_root_steps.h"  // NOLINT(build/include): included per path
#undef BCDMATH_STEPS_INLINE
}  // namespace portable_steps

#if defined(BCDMATH_DIGITS_AVX2)
namespace avx2_steps {
#define BCDMATH_STEPS_INLINE BCDMATH_AVX2_INLINE
#include "engine/kernel/quotient_root_steps.h"  // NOLINT(build/include): included per path
#undef BCDMATH_STEPS_INLINE
}  // namespace avx2_steps
#endif
}  // namespace

unsigned digits_quotient_portable(unsigned char* q, const unsigned char* x, const unsigned char* d) {
    return portable_steps::column_quotient<PortablePath>(q, x, d);
}

void digits_root_portable(unsigned char* y, const unsigned char* m, bool odd) {
    portable_steps::column_root<PortablePath>(y, m, odd);
}

#if defined(BCDMATH_DIGITS_AVX2)
BCDMATH_AVX2 unsigned digits_quotient_avx2(unsigned char* q, const unsigned char* x,
                                           const unsigned char* d) {
    return avx2_steps::column_quotient<Avx2Path>(q, x, d);
}

BCDMATH_AVX2 void digits_root_avx2(unsigned char* y, const unsigned char* m, bool odd) {
    avx2_steps::column_root<Avx2Path>(y, m, odd);
}
#endif
