// circular_loops_avx2.cpp -- the circular loops on AVX2 (compiled for AVX2 function by function;
// called only when the processor has it).
//
// The rotation holds X' = X x 10^62 in one vector register and G = Y x 10^(k+62) in two, each
// as four 64-bit lanes of sixteen packed digits, lane 0 the lowest: the 32 bytes of a register
// are then the number's bytes from its lowest, so W = floor(G / 10^2k), G shifted right by k
// bytes, is two byte moves (a lane permutation and a byte alignment) with k a constant.
//
// Addition of four lanes: each lane is added as on the portable path (6 added to every digit,
// the binary sum, 6 taken back from the digits that did not carry); a lane generates a carry
// when its binary sum overflowed (a signed comparison of the sums with bit 63 inverted tells)
// and passes one on when its sum is all ones.  One lane permutation gives each lane the carry
// its neighbour generates; that is exact unless a lane that receives a carry also passes it on
// (a carry through sixteen digit sums of 9), which is rare and is done on the 64-bit words
// instead.  Subtraction likewise, a lane of zeros passing a borrow on.
#include <utility>

#include "engine/kernel/circular_loop_words.h"

#if defined(BCDMATH_CIRCULAR_LOOPS_AVX2)

using namespace circular_loop_detail;

namespace {

// The constants, read from memory as operands (circular_loops.cpp): where the compiler sees their
// values it builds each one in a register inside the loop, three instructions each time.
BCDMATH_AVX2_INLINE __m256i constant(const Word (&c)[4]) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(c));
}
#define LOOP_CONSTANT(name) constant(kLoopConstants.name)

BCDMATH_AVX2_INLINE __m256i load_lanes(const Word (&w)[4]) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w));
}
BCDMATH_AVX2_INLINE void store_lanes(Word (&w)[4], __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(w), v);
}

// Each lane takes the lane below it; lane 0 takes lane 3 of `below`.
BCDMATH_AVX2_INLINE __m256i lanes_up(__m256i v, __m256i below) {
    return _mm256_blend_epi32(_mm256_permute4x64_epi64(v, 0x93),
                              _mm256_permute4x64_epi64(below, 0x93), 0x03);
}

// The lanes that receive a carry (all bits set) from the lanes that generate one; lane 0
// receives none.
BCDMATH_AVX2_INLINE __m256i carries_in(__m256i generate) {
    return _mm256_blend_epi32(_mm256_permute4x64_epi64(generate, 0x93), _mm256_setzero_si256(),
                              0x03);
}

// 6 in every digit that did not carry (decided by bit 4k + 4 of t, and for the top digit by the
// lane's carry out, given as `top`: 6 at bit 60 where the top digit did not carry).
BCDMATH_AVX2_INLINE __m256i sixes_kept(__m256i t, __m256i top) {
    const __m256i twos = _mm256_andnot_si256(_mm256_srli_epi64(t, 3), LOOP_CONSTANT(low_bits_1));
    const __m256i fours = _mm256_andnot_si256(_mm256_srli_epi64(t, 2), LOOP_CONSTANT(low_bits_2));
    return _mm256_add_epi64(_mm256_add_epi64(twos, fours), top);
}
// The same for the digits that borrowed (bit 4k + 4 of t set).
BCDMATH_AVX2_INLINE __m256i sixes_borrowed(__m256i t, __m256i top) {
    const __m256i twos = _mm256_and_si256(_mm256_srli_epi64(t, 3), LOOP_CONSTANT(low_bits_1));
    const __m256i fours = _mm256_and_si256(_mm256_srli_epi64(t, 2), LOOP_CONSTANT(low_bits_2));
    return _mm256_add_epi64(_mm256_add_epi64(twos, fours), top);
}

// A sum or difference of four lanes and its carry (borrow) out of lane 3.
struct Lanes {
    __m256i v;
    unsigned carry;
};

// The rare additions and subtractions, on the words.
__attribute__((noinline, cold)) BCDMATH_AVX2 Lanes add_by_words(__m256i a, __m256i b,
                                                                unsigned char carry) {
    Word x[4], y[4];
    store_lanes(x, a);
    store_lanes(y, b);
    carry = add_words<4>(x, y, carry);
    return {load_lanes(x), carry};
}
__attribute__((noinline, cold)) BCDMATH_AVX2 Lanes sub_by_words(__m256i a, __m256i b) {
    Word x[4], y[4];
    store_lanes(x, a);
    store_lanes(y, b);
    const unsigned char borrow = sub_words<4>(x, y);
    return {load_lanes(x), borrow};
}

// a + b over four lanes (lane 0 lowest).  The decimal correction is made both for no carry
// coming into a lane and for one, while the carries move between the lanes, and the lanes that
// receive one take the second.
BCDMATH_AVX2_INLINE Lanes add_lanes(__m256i a, __m256i b) {
    const __m256i biased = _mm256_add_epi64(a, LOOP_CONSTANT(sixes_flipped));  // bit 63 inverted
    const __m256i sum = _mm256_add_epi64(biased, b);
    const __m256i generate = _mm256_cmpgt_epi64(biased, sum);
    const __m256i in = carries_in(generate);
    const __m256i propagate = _mm256_cmpeq_epi64(sum, LOOP_CONSTANT(max_flipped));
    if (__builtin_expect(!_mm256_testz_si256(in, propagate), 0)) return add_by_words(a, b, 0);
    const unsigned carry =
        static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(generate))) >> 3;
    const __m256i operands = _mm256_xor_si256(biased, b);
    const __m256i top = _mm256_andnot_si256(generate, LOOP_CONSTANT(six_at_top));
    const __m256i plain = _mm256_xor_si256(sum, LOOP_CONSTANT(sign));
    const __m256i ones = _mm256_cmpeq_epi64(a, a);
    const __m256i sum_1 = _mm256_sub_epi64(sum, ones);
    const __m256i no_carry = _mm256_sub_epi64(plain, sixes_kept(_mm256_xor_si256(sum, operands), top));
    const __m256i with_carry = _mm256_sub_epi64(_mm256_sub_epi64(plain, ones),
                                                sixes_kept(_mm256_xor_si256(sum_1, operands), top));
    return {_mm256_blendv_epi8(no_carry, with_carry, in), carry};
}

// a - b over four lanes; the borrow out of lane 3.  Both corrections as in add_lanes.
BCDMATH_AVX2_INLINE Lanes sub_lanes(__m256i a, __m256i b) {
    const __m256i sign = LOOP_CONSTANT(sign);
    const __m256i diff = _mm256_sub_epi64(a, b);
    const __m256i generate =
        _mm256_cmpgt_epi64(_mm256_xor_si256(b, sign), _mm256_xor_si256(a, sign));
    const __m256i in = carries_in(generate);
    const __m256i propagate = _mm256_cmpeq_epi64(diff, _mm256_setzero_si256());
    if (__builtin_expect(!_mm256_testz_si256(in, propagate), 0)) return sub_by_words(a, b);
    const unsigned borrow =
        static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(generate))) >> 3;
    const __m256i operands = _mm256_xor_si256(a, b);
    const __m256i top = _mm256_and_si256(generate, LOOP_CONSTANT(six_at_top));
    const __m256i ones = _mm256_cmpeq_epi64(a, a);
    const __m256i diff_1 = _mm256_add_epi64(diff, ones);
    const __m256i no_borrow =
        _mm256_sub_epi64(diff, sixes_borrowed(_mm256_xor_si256(diff, operands), top));
    const __m256i with_borrow =
        _mm256_sub_epi64(diff_1, sixes_borrowed(_mm256_xor_si256(diff_1, operands), top));
    return {_mm256_blendv_epi8(no_borrow, with_borrow, in), borrow};
}

// Bytes K..K+31 of the 64-byte number (low, high), bytes beyond it zeros: floor(G / 10^2K).
template <int K>
BCDMATH_AVX2_INLINE __m256i bytes_from(__m256i low, __m256i high) {
    const __m256i zero = _mm256_setzero_si256();
    if constexpr (K == 0) {
        return low;
    } else if constexpr (K < 16) {
        return _mm256_alignr_epi8(_mm256_permute2x128_si256(low, high, 0x21), low, K);
    } else if constexpr (K == 16) {
        return _mm256_permute2x128_si256(low, high, 0x21);
    } else if constexpr (K < 32) {
        return _mm256_alignr_epi8(high, _mm256_permute2x128_si256(low, high, 0x21), K - 16);
    } else if constexpr (K == 32) {
        return high;
    } else if constexpr (K < 48) {
        return _mm256_alignr_epi8(_mm256_permute2x128_si256(high, zero, 0x21), high, K - 32);
    } else if constexpr (K == 48) {
        return _mm256_permute2x128_si256(high, zero, 0x21);
    } else {
        return _mm256_alignr_epi8(zero, _mm256_permute2x128_si256(high, zero, 0x21), K - 48);
    }
}

// n rotations at row K, then G moves one digit up.  G's high lanes are zeros during the rows
// before 2 (G < 2 x 10^63) and change only by a carry out of the low lanes.
template <int K>
BCDMATH_AVX2_INLINE void rotation_row(__m256i& low, __m256i& high, __m256i& x, unsigned n) {
    for (; n != 0; --n) {
        const __m256i w = bytes_from<K>(low, high);
        const Lanes g = add_lanes(low, x);  // G += X'
        low = g.v;
        if (__builtin_expect(g.carry != 0, 0)) high = add_by_words(high, _mm256_setzero_si256(), 1).v;
        x = sub_lanes(x, w).v;  // X' -= W
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low_in = lanes_up(low, zero);
    const __m256i high_in = lanes_up(high, low);
    low = _mm256_or_si256(_mm256_slli_epi64(low, 4), _mm256_srli_epi64(low_in, 60));
    high = _mm256_or_si256(_mm256_slli_epi64(high, 4), _mm256_srli_epi64(high_in, 60));
    // the field's 126 digits: G's top two digits stay zeros
    high = _mm256_and_si256(high, LOOP_CONSTANT(field_top));
}

template <int... K>
BCDMATH_AVX2_INLINE void rotation_rows(__m256i& low, __m256i& high, __m256i& x,
                                       const unsigned (&n)[kRows], std::integer_sequence<int, K...>) {
    (rotation_row<K>(low, high, x, n[K]), ...);
}

BCDMATH_AVX2 void rotate_avx2(unsigned char* angle, unsigned char* field, unsigned char* x_bytes,
                              const CircularLoopTable& table) {
    Word r[4];
    load_4_words(angle, r);
    unsigned n[kRows];
    rotation_counts(r, table, n);
    store_4_words(angle, r);
    // G: the field's digits 0..125, digit 125 lowest (the field's last byte is zero).
    Word f[8];
    for (int i = 0; i < 8; ++i) f[7 - i] = digits_detail::load_word(field + 8 * i);
    Word g_low[4], g_high[4];
    for (int i = 0; i < 4; ++i) {
        g_low[i] = (f[i] >> 8) | (f[i + 1] << 56);
        g_high[i] = i < 3 ? (f[i + 4] >> 8) | (f[i + 5] << 56) : f[7] >> 8;
    }
    Word x_words[4];  // X's digits 2..65
    load_4_words(x_bytes + 1, x_words);
    __m256i low = load_lanes(g_low);
    __m256i high = load_lanes(g_high);
    __m256i x = load_lanes(x_words);
    rotation_rows(low, high, x, n, std::make_integer_sequence<int, kRows>{});
    store_lanes(g_low, low);
    store_lanes(g_high, high);
    store_lanes(x_words, x);
    for (int i = 0; i < 4; ++i) {
        f[i] = (g_low[i] << 8) | (i > 0 ? g_low[i - 1] >> 56 : 0);
        f[i + 4] = (g_high[i] << 8) | (i > 0 ? g_high[i - 1] >> 56 : g_low[3] >> 56);
    }
    for (int i = 0; i < 8; ++i) digits_detail::store_word(field + 8 * i, f[7 - i]);
    store_4_words(x_bytes + 1, x_words);
}

}  // namespace

// The vectoring's state does not fit four lanes (F and X have 66 digits); it runs on the words.
const CircularLoops circular_loops_avx2 = {rotate_avx2, vectoring_words};

#endif  // BCDMATH_CIRCULAR_LOOPS_AVX2
