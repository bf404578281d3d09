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

#if defined(BCDMATH_DIGITS_AVX2)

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
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, below, 0x03), 8);
}

// Bit i: the top bit of lane i.
BCDMATH_AVX2_INLINE unsigned lane_signs(__m256i v) {
    return static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(v)));
}

// The lanes that receive a carry (all bits set) from the lanes that generate one; lane 0
// receives none.
BCDMATH_AVX2_INLINE __m256i carries_in(__m256i generate) {
    return _mm256_alignr_epi8(generate, _mm256_permute2x128_si256(generate, generate, 0x08), 8);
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

// 6 where bit 0 is set (a word holding 0 or 1).
BCDMATH_AVX2_INLINE __m256i sixes_at_bit_0(__m256i bits) {
    return _mm256_add_epi64(_mm256_slli_epi64(bits, 1), _mm256_slli_epi64(bits, 2));
}

// A sum or difference of four lanes and its carry (borrow) out of lane 3: in `carry`, and as lane 3
// of `out` (all bits set when it carries; its other lanes are not defined).
struct Lanes {
    __m256i v;
    unsigned carry;
    __m256i out;
};

BCDMATH_AVX2_INLINE __m256i lane_3_mask(unsigned carry) {
    return _mm256_set_epi64x(-static_cast<long long>(carry), 0, 0, 0);
}

// The rare additions and subtractions, on the words.
__attribute__((noinline, cold)) BCDMATH_AVX2 Lanes add_by_words(__m256i a, __m256i b,
                                                                unsigned char carry) {
    Word x[4], y[4];
    store_lanes(x, a);
    store_lanes(y, b);
    carry = add_words<4>(x, y, carry);
    return {load_lanes(x), carry, lane_3_mask(carry)};
}
__attribute__((noinline, cold)) BCDMATH_AVX2 Lanes sub_by_words(__m256i a, __m256i b) {
    Word x[4], y[4];
    store_lanes(x, a);
    store_lanes(y, b);
    const unsigned char borrow = sub_words<4>(x, y);
    return {load_lanes(x), borrow, lane_3_mask(borrow)};
}

// t's digits 0..14 that did not carry (bit 4k + 4 of t clear), times 6: m = 2 per such digit,
// taken as m + 2m by the caller.
BCDMATH_AVX2_INLINE __m256i twos_kept(__m256i t) {
    return _mm256_andnot_si256(_mm256_srli_epi64(t, 3), LOOP_CONSTANT(low_bits_1));
}
BCDMATH_AVX2_INLINE __m256i twos_borrowed(__m256i t) {
    return _mm256_and_si256(_mm256_srli_epi64(t, 3), LOOP_CONSTANT(low_bits_1));
}
// v - 3m.
BCDMATH_AVX2_INLINE __m256i minus_thrice(__m256i v, __m256i m) {
    return _mm256_sub_epi64(_mm256_sub_epi64(v, m), _mm256_slli_epi64(m, 1));
}

// a + b over four lanes (lane 0 lowest).  The decimal correction is made both for no carry
// coming into a lane and for one, while the carries move between the lanes, and the lanes that
// receive one take the second.  A lane's carry out is read from the operands (a + 6.. + b
// overflows when a + 6.. exceeds ~b), so that it is known one addition sooner.
BCDMATH_AVX2_INLINE Lanes add_lanes(__m256i a, __m256i b) {
    const __m256i ones = _mm256_cmpeq_epi64(a, a);
    const __m256i biased = _mm256_add_epi64(a, LOOP_CONSTANT(sixes_flipped));  // bit 63 inverted
    const __m256i generate =
        _mm256_cmpgt_epi64(biased, _mm256_xor_si256(b, LOOP_CONSTANT(max_flipped)));
    const __m256i in = carries_in(generate);
    const __m256i sum = _mm256_add_epi64(biased, b);
    const __m256i sum_1 = _mm256_add_epi64(biased, _mm256_sub_epi64(b, ones));
    const __m256i propagate = _mm256_cmpeq_epi64(sum, LOOP_CONSTANT(max_flipped));
    if (__builtin_expect(!_mm256_testz_si256(in, propagate), 0)) return add_by_words(a, b, 0);
    const unsigned carry = lane_signs(generate) >> 3;
    const __m256i operands = _mm256_xor_si256(biased, b);
    // the sum with its sign bit back and 6 taken off the top digit when the lane did not carry
    const __m256i top = _mm256_andnot_si256(generate, LOOP_CONSTANT(six_at_top));
    const __m256i plain = _mm256_sub_epi64(_mm256_xor_si256(sum, LOOP_CONSTANT(sign)), top);
    const __m256i no_carry = minus_thrice(plain, twos_kept(_mm256_xor_si256(sum, operands)));
    const __m256i with_carry = minus_thrice(_mm256_sub_epi64(plain, ones),
                                            twos_kept(_mm256_xor_si256(sum_1, operands)));
    return {_mm256_blendv_epi8(no_carry, with_carry, in), carry, generate};
}

// a - b over four lanes; the borrow out of lane 3.  Both corrections as in add_lanes.
BCDMATH_AVX2_INLINE Lanes sub_lanes(__m256i a, __m256i b) {
    const __m256i sign = LOOP_CONSTANT(sign);
    const __m256i ones = _mm256_cmpeq_epi64(a, a);
    const __m256i generate =
        _mm256_cmpgt_epi64(_mm256_xor_si256(b, sign), _mm256_xor_si256(a, sign));
    const __m256i in = carries_in(generate);
    const __m256i diff = _mm256_sub_epi64(a, b);
    const __m256i diff_1 = _mm256_add_epi64(diff, ones);
    const __m256i propagate = _mm256_cmpeq_epi64(diff, _mm256_setzero_si256());
    if (__builtin_expect(!_mm256_testz_si256(in, propagate), 0)) return sub_by_words(a, b);
    const unsigned borrow = lane_signs(generate) >> 3;
    const __m256i operands = _mm256_xor_si256(a, b);
    const __m256i top = _mm256_and_si256(generate, LOOP_CONSTANT(six_at_top));
    const __m256i plain = _mm256_sub_epi64(diff, top);
    const __m256i no_borrow = minus_thrice(plain, twos_borrowed(_mm256_xor_si256(diff, operands)));
    const __m256i with_borrow = minus_thrice(_mm256_add_epi64(plain, ones),
                                             twos_borrowed(_mm256_xor_si256(diff_1, operands)));
    return {_mm256_blendv_epi8(no_borrow, with_borrow, in), borrow, generate};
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
    if constexpr (K >= 32) {
        // W is read from the high lanes alone, which change only by a carry.
        __m256i w = bytes_from<K>(low, high);
        for (; n != 0; --n) {
            const Lanes g = add_lanes(low, x);  // G += X'
            low = g.v;
            x = sub_lanes(x, w).v;  // X' -= W
            if (__builtin_expect(g.carry != 0, 0)) {
                high = add_lanes(high, LOOP_CONSTANT(lane_0_one)).v;
                w = bytes_from<K>(low, high);
            }
        }
    } else {
        for (; n != 0; --n) {
            const __m256i w = bytes_from<K>(low, high);
            const Lanes g = add_lanes(low, x);  // G += X'
            low = g.v;
            if (__builtin_expect(g.carry != 0, 0))  // the carry into the high lanes, in registers
                high = add_lanes(high, LOOP_CONSTANT(lane_0_one)).v;
            x = sub_lanes(x, w).v;  // X' -= W
        }
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low_in = lanes_up(low, zero);
    const __m256i high_in = lanes_up(high, low);
    low = _mm256_or_si256(_mm256_slli_epi64(low, 4), _mm256_srli_epi64(low_in, 60));
    high = _mm256_or_si256(_mm256_slli_epi64(high, 4), _mm256_srli_epi64(high_in, 60));
    // the field's 126 digits: G's top two digits stay zeros
    high = _mm256_and_si256(high, LOOP_CONSTANT(field_top));
}

// Row K with the count of row K + 1 found first: the counts' chain of scalar subtractions then
// runs beside the rotations of the row instead of before all of them.
template <int K>
BCDMATH_AVX2_INLINE void counted_row(__m256i& low, __m256i& high, __m256i& x, Word (&r)[4],
                                     const CircularLoopTable& table, unsigned (&n)[kRows]) {
    if constexpr (K + 1 < static_cast<int>(kRows)) n[K + 1] = rotation_row_count<K + 1>(r, table);
    rotation_row<K>(low, high, x, n[K]);
}

template <int... K>
BCDMATH_AVX2_INLINE void rotation_rows(__m256i& low, __m256i& high, __m256i& x, Word (&r)[4],
                                       const CircularLoopTable& table, unsigned (&n)[kRows],
                                       std::integer_sequence<int, K...>) {
    (counted_row<K>(low, high, x, r, table, n), ...);
}

}  // namespace

BCDMATH_AVX2 unsigned circular_rotate_avx2(unsigned char* angle, unsigned char* field,
                                           unsigned char* x_bytes,
                                           const CircularLoopTable& table) {
    Word r[4];
    load_4_words(angle, r);
    unsigned n[kRows];
    n[0] = rotation_first_count(r, table);
    Word g[8];
    load_field(field, g);
    Word g_low[4] = {g[0], g[1], g[2], g[3]};
    Word g_high[4] = {g[4], g[5], g[6], g[7]};
    Word x_words[4];  // X's digits 2..65
    load_4_words(x_bytes + 1, x_words);
    __m256i low = load_lanes(g_low);
    __m256i high = load_lanes(g_high);
    __m256i x = load_lanes(x_words);
    rotation_rows(low, high, x, r, table, n, std::make_integer_sequence<int, kRows>{});
    rotation_residue(r);
    store_4_words(angle, r);
    store_lanes(g_low, low);
    store_lanes(g_high, high);
    store_lanes(x_words, x);
    for (int i = 0; i < 4; ++i) {
        g[i] = g_low[i];
        g[i + 4] = g_high[i];
    }
    store_field(field, g);
    store_4_words(x_bytes + 1, x_words);
    return total_steps(n);
}

namespace {

// ---------------------------------------------------------------------------------------------
// The vectoring.
// ---------------------------------------------------------------------------------------------
// F (66 digits) and X (68) take a fifth lane each: F's digits 4..67 in four lanes (f_low) and its
// digits 2, 3 in lane 0 of f_high; X's digits 6..69 in four lanes (x_low) and 2..5 in lane 0 of
// x_high, the other lanes of the high halves zeros.  Then Xs = X's digits 2..67 is X shifted
// right by one byte, and from k = 2 on the window W = floor(F / 10^(2k-2)) is F shifted right by
// k - 1 bytes, inside four lanes.  Rows 0 and 1, whose windows are cut at the field's digit 65,
// run on the words first.

// The lane 3 of v in lane 0, the other lanes zeros.
BCDMATH_AVX2_INLINE __m256i lane_3_down(__m256i v) {
    return _mm256_blend_epi32(_mm256_setzero_si256(), _mm256_permute4x64_epi64(v, 0x93), 0x03);
}

// (a_low, a_high) >= (b_low, b_high): the lanes compared as unsigned words, the highest lane that
// differs deciding.
BCDMATH_AVX2_INLINE bool not_below(__m256i a_low, __m256i a_high, __m256i b_low, __m256i b_high) {
    const __m256i sign = LOOP_CONSTANT(sign);
    const __m256i a = _mm256_xor_si256(a_low, sign);
    const __m256i b = _mm256_xor_si256(b_low, sign);
    const unsigned above =
        lane_signs(_mm256_cmpgt_epi64(a, b)) | lane_signs(_mm256_cmpgt_epi64(a_high, b_high)) << 4;
    const unsigned below =
        lane_signs(_mm256_cmpgt_epi64(b, a)) | lane_signs(_mm256_cmpgt_epi64(b_high, a_high)) << 4;
    return above >= below;
}

// Steps at row K while F >= Xs, then F moves one digit up; returns the count.  2 <= K <= 58.
template <int K>
BCDMATH_AVX2_INLINE unsigned vectoring_row(__m256i& f_low, __m256i& f_high, __m256i& x_low,
                                           __m256i& x_high) {
    unsigned steps = 0;
    for (;; ++steps) {
        const __m256i xs_low = bytes_from<1>(x_low, x_high);
        const __m256i xs_high = _mm256_srli_epi64(x_high, 8);
        if (!not_below(f_low, f_high, xs_low, xs_high)) break;
        if constexpr (K <= 33) {  // X += W, the window taken before F changes
            const Lanes sum = add_lanes(x_low, bytes_from<K - 1>(f_low, f_high));
            x_low = sum.v;
            // the carry into X's digit 5, rippling on within digits 2..5
            const __m256i biased = _mm256_add_epi64(x_high, LOOP_CONSTANT(high_sixes));
            const __m256i total = _mm256_sub_epi64(biased, lane_3_down(sum.out));
            const __m256i t = _mm256_xor_si256(total, biased);
            x_high = _mm256_sub_epi64(total, sixes_kept(t, _mm256_setzero_si256()));
            x_high = _mm256_and_si256(x_high, LOOP_CONSTANT(high_digits_2_to_5));
        }
        // F -= Xs: F's digits 2, 3 take the borrow out of its four lanes
        const Lanes diff = sub_lanes(f_low, xs_low);
        f_low = diff.v;
        const __m256i top =
            _mm256_add_epi64(_mm256_sub_epi64(f_high, xs_high), lane_3_down(diff.out));
        const __m256i t = _mm256_xor_si256(_mm256_xor_si256(top, f_high), xs_high);
        const __m256i borrowed =
            _mm256_and_si256(_mm256_srli_epi64(t, 4), LOOP_CONSTANT(lane_0_one));
        f_high = _mm256_sub_epi64(top, sixes_at_bit_0(borrowed));
    }
    // F x 10: the field's digit 2 moves out of F
    f_high = _mm256_or_si256(_mm256_slli_epi64(f_high, 4),
                             _mm256_srli_epi64(lane_3_down(f_low), 60));
    f_high = _mm256_and_si256(f_high, LOOP_CONSTANT(lane_0_byte));
    f_low = _mm256_or_si256(_mm256_slli_epi64(f_low, 4),
                            _mm256_srli_epi64(lanes_up(f_low, _mm256_setzero_si256()), 60));
    return steps;
}

template <int... K>
BCDMATH_AVX2_INLINE void vectoring_rows(__m256i& f_low, __m256i& f_high, __m256i& x_low,
                                        __m256i& x_high, unsigned (&n)[kRows],
                                        std::integer_sequence<int, K...>) {
    ((n[K + 2] = vectoring_row<K + 2>(f_low, f_high, x_low, x_high)), ...);
}

}  // namespace

BCDMATH_AVX2 unsigned circular_vector_avx2(unsigned char* angle, unsigned char* field,
                                           unsigned char* x_bytes,
                                           const CircularLoopTable& table) {
    VectoringWords v = load_vectoring(field, x_bytes);
    unsigned n[kRows];
    vectoring_first_rows(v, n);
    Word f_words[4] = {v.f[0], v.f[1], v.f[2], v.f[3]};
    const Word f_top[4] = {v.f[4], 0, 0, 0};
    Word x_words[4];
    for (int i = 0; i < 4; ++i) x_words[i] = (v.xs[i] << 8) | (i > 0 ? v.xs[i - 1] >> 56 : v.xl);
    const Word x_top[4] = {(v.xs[4] << 8) | (v.xs[3] >> 56), 0, 0, 0};
    __m256i f_low = load_lanes(f_words);
    __m256i f_high = load_lanes(f_top);
    __m256i x_low = load_lanes(x_words);
    __m256i x_high = load_lanes(x_top);
    vectoring_rows(f_low, f_high, x_low, x_high, n, std::make_integer_sequence<int, kRows - 2>{});
    Word high[4];
    store_lanes(f_words, f_low);
    store_lanes(high, f_high);
    for (int i = 0; i < 4; ++i) v.f[i] = f_words[i];
    v.f[4] = high[0];
    store_lanes(x_words, x_low);
    store_lanes(high, x_high);
    for (int i = 0; i < 3; ++i) v.xs[i] = (x_words[i] >> 8) | (x_words[i + 1] << 56);
    v.xs[3] = (x_words[3] >> 8) | (high[0] << 56);
    v.xs[4] = high[0] >> 8;
    v.xl = x_words[0] & 0xFF;
    store_vectoring(v, field, x_bytes);
    add_row_multiples(angle, n, table);
    return total_steps(n);
}


#endif  // BCDMATH_DIGITS_AVX2
