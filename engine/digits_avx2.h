// digits_avx2.h -- the AVX2 path of the digit-string kernel: 32 bytes (64 digits) in one
// vector register.  Included by digits.h on x86-64 builds; callers use the routines declared
// there, which choose this path at run time when the processor has AVX2.  The functions here
// are compiled for AVX2 alone (a target attribute), so the library itself stays baseline
// x86-64; digits_avx2 names the path for the tests, the benchmarks and for code compiled for
// AVX2 that calls it directly (where it can be inlined).
//
// Addition and subtraction.  A block of 32 bytes is held as four 64-bit lanes, each the word
// of eight string bytes read with the first most significant (one byte shuffle), lane 0 the
// most significant.  Each lane is added or subtracted as on the portable path (digits plus 6,
// binary sum, 6 taken back from the digits that did not carry), and the carries between the
// lanes are resolved exactly by a look-ahead over the four lanes: a lane passes a carry on
// when it generates one (its binary sum overflowed) or when it propagates one (its binary sum
// is all ones, so a carry coming in ripples through; for a subtraction, a difference of zero
// passes a borrow on).  The generate and propagate bits of the four lanes and the carry into
// the block index a table of 512 entries (computed at compile time below) that gives the
// lanes receiving a carry and the carry out of the block; the receiving lanes gain 1 and the
// decimal correction then reads the carries inside each lane from the final sum, exactly as
// the portable path does.  A range is done in blocks from its end; 17..31 bytes left at the
// front are one block padded in front (with 9s in the first operand of an addition, so that a
// carry runs through the padding to the block's carry out, with zeros for a subtraction), and
// 1..16 bytes are done on the portable path with the carry coming in.  A block of a range of
// 17..31 bytes is read and written as two 16-byte halves that overlap.
//
// Digit shifts move each byte's halves with 16-bit shifts and masks, taking the neighbouring
// byte from a second load one byte away (or, at the end of the range, from the block itself
// moved by one byte).  Comparison and the zero test compare 32 (or 16) bytes per step.
// Increments, the halving and shifts by k digits have no vector form: digits_avx2 offers the
// portable routines for them, so that code written for either path has every routine.
//
// Every read and write stays inside the ranges the contracts in digits.h name; ranges of 16
// bytes or fewer take the portable path.  Results for bytes with halves 10..15 are unspecified
// (carries 0 or 1), as on the portable path.
#ifndef BCDMATH_ENGINE_DIGITS_AVX2_H
#define BCDMATH_ENGINE_DIGITS_AVX2_H

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/digits_portable.h"

#define BCDMATH_AVX2 __attribute__((target("avx2")))
#if defined(__OPTIMIZE__)
#define BCDMATH_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#else
#define BCDMATH_AVX2_INLINE __attribute__((target("avx2"))) inline
#endif

namespace digits_detail {

// The carries between the four lanes of a block.  carries[c << 8 | p << 4 | g], for the carry
// c into the block (into lane 3) and the generate bits g and propagate bits p of the lanes
// (bit L for lane L), holds in bits 0..3 the lanes that receive a carry and in bit 4 the carry
// out of lane 0.  ones[m] is a block with 1 in the lanes of the mask m.
struct LaneCarryTables {
    unsigned char carries[512];
    alignas(32) std::uint64_t ones[16][4];
};

constexpr LaneCarryTables make_lane_carry_tables() {
    LaneCarryTables t{};
    for (unsigned index = 0; index < 512; ++index) {
        const unsigned generate = index & 15u;
        const unsigned propagate = (index >> 4) & 15u;
        unsigned carry = index >> 8;
        unsigned receive = 0;
        for (int lane = 3; lane >= 0; --lane) {
            receive |= carry << lane;
            carry = ((generate >> lane) & 1u) | ((propagate >> lane) & carry);
        }
        t.carries[index] = static_cast<unsigned char>(receive | carry << 4);
    }
    for (unsigned m = 0; m < 16; ++m)
        for (unsigned lane = 0; lane < 4; ++lane) t.ones[m][lane] = (m >> lane) & 1u;
    return t;
}

alignas(32) inline constexpr LaneCarryTables kLaneCarryTables = make_lane_carry_tables();

BCDMATH_AVX2_INLINE __m256i byte_index_256() {
    return _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                            20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
}
BCDMATH_AVX2_INLINE __m128i byte_index_128() {
    return _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// String bytes <-> lanes: reverses the bytes of every 64-bit lane (its own inverse).
BCDMATH_AVX2_INLINE __m256i swap_lane_bytes(__m256i v) {
    const __m256i order = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                           7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    return _mm256_shuffle_epi8(v, order);
}

BCDMATH_AVX2_INLINE __m256i load_bytes(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
BCDMATH_AVX2_INLINE void store_bytes(unsigned char* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Bytes p[0..w-1] (w = 17..31) as the last w bytes of a 32-byte vector in string order; the
// first 32 - w bytes are `pad`.  Two 16-byte reads, p[0..15] and p[w-16..w-1].
BCDMATH_AVX2_INLINE __m256i load_short_bytes(const unsigned char* p, std::size_t w, char pad) {
    const __m128i gap = _mm_set1_epi8(static_cast<char>(32 - w));
    const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + w - 16));
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // byte j of the front half is p[j - gap]; a negative index gives 0
    __m128i front = _mm_shuffle_epi8(head, _mm_sub_epi8(byte_index_128(), gap));
    front = _mm_or_si128(front, _mm_and_si128(_mm_cmpgt_epi8(gap, byte_index_128()),
                                              _mm_set1_epi8(pad)));
    return _mm256_set_m128i(back, front);
}

// The reverse of load_short_bytes: the last w bytes of v to p[0..w-1], as two 16-byte writes
// that overlap (and write the same bytes where they do).
BCDMATH_AVX2_INLINE void store_short_bytes(unsigned char* p, std::size_t w, __m256i v) {
    const char gap = static_cast<char>(32 - w);
    const __m128i front = _mm256_castsi256_si128(v);
    const __m128i back = _mm256_extracti128_si256(v, 1);
    __m128i from_front = _mm_add_epi8(byte_index_128(), _mm_set1_epi8(gap));
    from_front = _mm_or_si128(from_front, _mm_cmpgt_epi8(from_front, _mm_set1_epi8(15)));
    const __m128i from_back = _mm_add_epi8(byte_index_128(), _mm_set1_epi8(static_cast<char>(gap - 16)));
    const __m128i head = _mm_or_si128(_mm_shuffle_epi8(front, from_front),
                                      _mm_shuffle_epi8(back, from_back));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), head);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + w - 16), back);
}

// Adds 1 to the lanes that receive a carry: returns the block of ones and sets carry to the
// carry out of the block.
BCDMATH_AVX2_INLINE __m256i lane_carries(__m256i generate, __m256i propagate, unsigned& carry) {
    const unsigned g = static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(generate)));
    const unsigned p = static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(propagate)));
    const unsigned lanes = kLaneCarryTables.carries[(carry & 1u) << 8 | p << 4 | g];
    carry = lanes >> 4;
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(kLaneCarryTables.ones[lanes & 15u]));
}

// a + b + carry on a block (lanes as above); carry becomes the carry out of the block.
BCDMATH_AVX2_INLINE __m256i add_block(__m256i a, __m256i b, unsigned& carry) {
    const __m256i sign = _mm256_set1_epi64x(static_cast<long long>(0x8000000000000000ull));
    const __m256i biased = _mm256_add_epi64(a, _mm256_set1_epi64x(static_cast<long long>(kSixes)));
    const __m256i partial = _mm256_add_epi64(biased, b);
    // bit 63: the lane's binary sum overflowed
    const __m256i generate = _mm256_or_si256(
        _mm256_and_si256(biased, b), _mm256_andnot_si256(partial, _mm256_or_si256(biased, b)));
    const __m256i propagate = _mm256_cmpeq_epi64(partial, _mm256_set1_epi64x(-1));
    const __m256i ones = lane_carries(generate, propagate, carry);
    const __m256i sum = _mm256_add_epi64(partial, ones);
    // bit 63: the lane carried out, by itself or with the carry it received
    const __m256i out = _mm256_or_si256(generate,
                                        _mm256_and_si256(propagate, _mm256_slli_epi64(ones, 63)));
    const __m256i t = _mm256_xor_si256(_mm256_xor_si256(sum, biased), b);
    __m256i kept = _mm256_andnot_si256(_mm256_srli_epi64(t, 4),
                                       _mm256_set1_epi64x(static_cast<long long>(kDigitLowBits >> 4)));
    kept = _mm256_or_si256(kept, _mm256_srli_epi64(_mm256_andnot_si256(out, sign), 3));
    return _mm256_sub_epi64(sum, _mm256_add_epi64(_mm256_slli_epi64(kept, 1),
                                                  _mm256_slli_epi64(kept, 2)));
}

// a - b - borrow on a block; borrow becomes the borrow out of the block.
BCDMATH_AVX2_INLINE __m256i sub_block(__m256i a, __m256i b, unsigned& borrow) {
    const __m256i sign = _mm256_set1_epi64x(static_cast<long long>(0x8000000000000000ull));
    const __m256i partial = _mm256_sub_epi64(a, b);
    // bit 63: the lane's binary difference went below zero: (~a & b) | ((~a | b) & partial)
    const __m256i generate = _mm256_or_si256(
        _mm256_andnot_si256(a, b), _mm256_andnot_si256(_mm256_andnot_si256(b, a), partial));
    const __m256i propagate = _mm256_cmpeq_epi64(partial, _mm256_setzero_si256());
    const __m256i ones = lane_carries(generate, propagate, borrow);
    const __m256i diff = _mm256_sub_epi64(partial, ones);
    const __m256i out = _mm256_or_si256(generate,
                                        _mm256_and_si256(propagate, _mm256_slli_epi64(ones, 63)));
    const __m256i t = _mm256_xor_si256(_mm256_xor_si256(diff, a), b);
    __m256i borrowed = _mm256_and_si256(_mm256_srli_epi64(t, 4),
                                        _mm256_set1_epi64x(static_cast<long long>(kDigitLowBits >> 4)));
    borrowed = _mm256_or_si256(borrowed, _mm256_srli_epi64(_mm256_and_si256(out, sign), 3));
    return _mm256_sub_epi64(diff, _mm256_add_epi64(_mm256_slli_epi64(borrowed, 1),
                                                   _mm256_slli_epi64(borrowed, 2)));
}

// The second operand as blocks: bytes i..i+31 of the range, and the first w bytes of the range
// (w = 17..31) padded in front with zeros as load_short_bytes does.
BCDMATH_AVX2_INLINE __m256i operand_block(const PlainOperand& b, std::size_t i) {
    return swap_lane_bytes(load_bytes(b.b + i));
}
BCDMATH_AVX2_INLINE __m256i operand_front(const PlainOperand& b, std::size_t w) {
    return swap_lane_bytes(load_short_bytes(b.b, w, 0));
}
// Range bytes at..at+31 of the shifted string (at < 0: the bytes before the range are zeros).
BCDMATH_AVX2_INLINE __m256i shifted_block(const ShiftedOperand& b, std::ptrdiff_t at) {
    return _mm256_set_epi64x(static_cast<long long>(b.part(at + 24, 8)),
                             static_cast<long long>(b.part(at + 16, 8)),
                             static_cast<long long>(b.part(at + 8, 8)),
                             static_cast<long long>(b.part(at, 8)));
}
BCDMATH_AVX2_INLINE __m256i operand_block(const ShiftedOperand& b, std::size_t i) {
    return shifted_block(b, static_cast<std::ptrdiff_t>(i));
}
BCDMATH_AVX2_INLINE __m256i operand_front(const ShiftedOperand& b, std::size_t w) {
    return shifted_block(b, -static_cast<std::ptrdiff_t>(32 - w));
}

// a + b (or a - b) over n bytes; returns the carry (borrow) out of byte 0.  Blocks from the
// end; the front as described at the top of this file.
template <bool kSubtract, class Operand>
BCDMATH_AVX2_INLINE unsigned run_blocks(unsigned char* dst, const unsigned char* a,
                                        const Operand& b, std::size_t n) {
    constexpr WordOp word_op = kSubtract ? sub_word : add_word;
    constexpr ShortOp short_op = kSubtract ? sub_short : add_short;
    if (n <= 16) return run_words<word_op, short_op>(dst, a, b, n, 0);
    const std::size_t front = n % 32;
    unsigned carry = 0;
    std::size_t i = n;
    while (i >= front + 32) {
        i -= 32;
        const __m256i x = swap_lane_bytes(load_bytes(a + i));
        const __m256i y = operand_block(b, i);
        store_bytes(dst + i, swap_lane_bytes(kSubtract ? sub_block(x, y, carry)
                                                       : add_block(x, y, carry)));
    }
    if (front > 16) {
        const __m256i x = swap_lane_bytes(load_short_bytes(a, front, kSubtract ? char{0} : static_cast<char>(0x99)));
        const __m256i y = operand_front(b, front);
        store_short_bytes(dst, front, swap_lane_bytes(kSubtract ? sub_block(x, y, carry)
                                                                : add_block(x, y, carry)));
    } else if (front != 0) {
        carry = run_words<word_op, short_op>(dst, a, b, front, carry);
    }
    return carry;
}

// Per byte: the low half of `high` followed by the high half of `low`.
BCDMATH_AVX2_INLINE __m256i join_halves(__m256i high, __m256i low) {
    return _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(high, 4), _mm256_set1_epi8(-16)),
                           _mm256_and_si256(_mm256_srli_epi16(low, 4), _mm256_set1_epi8(15)));
}

// Byte j of the result is byte j + 1 of v (byte 31: 0), and byte j - 1 (byte 0: 0).
BCDMATH_AVX2_INLINE __m256i bytes_after(__m256i v) {
    return _mm256_alignr_epi8(_mm256_permute2x128_si256(v, v, 0x81), v, 1);
}
BCDMATH_AVX2_INLINE __m256i bytes_before(__m256i v) {
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 15);
}

// One digit toward byte 0: blocks from the front, each with the block one byte further on
// (read before that block is written); the last block of a range that ends on a block takes
// its own bytes moved by one; 17..31 bytes left at the end are one short block, 1..16 go the
// portable way (they follow the blocks, whose last byte has read their first).
BCDMATH_AVX2_INLINE void avx2_shift_left_n(unsigned char* s, std::size_t n) {
    if (n <= 16) return shift_left_n(s, n);
    if (n < 32) {
        const __m256i v = load_short_bytes(s, n, 0);
        return store_short_bytes(s, n, join_halves(v, bytes_after(v)));
    }
    const std::size_t tail = n % 32;
    const std::size_t body = n - tail;
    for (std::size_t i = 0; i < body; i += 32) {
        const __m256i v = load_bytes(s + i);
        const __m256i next = i + 32 < n ? load_bytes(s + i + 1) : bytes_after(v);
        store_bytes(s + i, join_halves(v, next));
    }
    if (tail > 16) {
        const __m256i v = load_short_bytes(s + body, tail, 0);
        store_short_bytes(s + body, tail, join_halves(v, bytes_after(v)));
    } else if (tail != 0) {
        shift_left_n(s + body, tail);
    }
}

// One digit toward byte n-1: the mirror image, blocks from the end.
BCDMATH_AVX2_INLINE void avx2_shift_right_n(unsigned char* s, std::size_t n) {
    if (n <= 16) return shift_right_n(s, n);
    if (n < 32) {
        const __m256i v = load_short_bytes(s, n, 0);  // the padding byte before s[0] is 0
        return store_short_bytes(s, n, join_halves(bytes_before(v), v));
    }
    const std::size_t head = n % 32;
    for (std::size_t j = n; j > head;) {
        j -= 32;
        const __m256i v = load_bytes(s + j);
        const __m256i previous = j > 0 ? load_bytes(s + j - 1) : bytes_before(v);
        store_bytes(s + j, join_halves(previous, v));
    }
    if (head > 16) {
        const __m256i v = load_short_bytes(s, head, 0);
        store_short_bytes(s, head, join_halves(bytes_before(v), v));
    } else if (head != 0) {
        shift_right_n(s, head);
    }
}

// The sign of the first byte in which two 16- or 32-byte pieces differ; 0 when they agree.
BCDMATH_AVX2_INLINE int first_difference(const unsigned char* a, const unsigned char* b,
                                         unsigned equal_mask, unsigned all) {
    if (equal_mask == all) return 0;
    const unsigned j = static_cast<unsigned>(__builtin_ctz(~equal_mask));
    return a[j] < b[j] ? -1 : 1;
}

BCDMATH_AVX2_INLINE int compare_32(const unsigned char* a, const unsigned char* b) {
    const auto eq = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(load_bytes(a), load_bytes(b))));
    return first_difference(a, b, eq, 0xFFFFFFFFu);
}

BCDMATH_AVX2_INLINE int compare_16(const unsigned char* a, const unsigned char* b) {
    const auto eq = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)))));
    return first_difference(a, b, eq, 0xFFFFu);
}

// From the front in pieces of 32 bytes; the rest as a last piece that overlaps the one before
// (its bytes there are equal, or the comparison would have ended).
BCDMATH_AVX2_INLINE int avx2_cmp_n(const unsigned char* a, const unsigned char* b, std::size_t n) {
    if (n < 16) return cmp_n(a, b, n);
    if (n < 32) {
        const int first = compare_16(a, b);
        return first != 0 ? first : compare_16(a + n - 16, b + n - 16);
    }
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const int r = compare_32(a + i, b + i);
        if (r != 0) return r;
    }
    return i == n ? 0 : compare_32(a + n - 32, b + n - 32);
}

BCDMATH_AVX2_INLINE bool avx2_is_zero_n(const unsigned char* s, std::size_t n) {
    if (n < 16) return is_zero_n(s, n);
    if (n < 32) {
        const __m128i any = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)),
                                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16)));
        return _mm_testz_si128(any, any) != 0;
    }
    __m256i any = load_bytes(s + n - 32);
    for (std::size_t i = 0; i + 32 <= n; i += 32) any = _mm256_or_si256(any, load_bytes(s + i));
    return _mm256_testz_si256(any, any) != 0;
}

BCDMATH_AVX2_INLINE unsigned avx2_add_n(unsigned char* dst, const unsigned char* a,
                                        const unsigned char* b, std::size_t n) {
    return run_blocks<false>(dst, a, PlainOperand{b}, n);
}

BCDMATH_AVX2_INLINE unsigned avx2_sub_n(unsigned char* dst, const unsigned char* a,
                                        const unsigned char* b, std::size_t n) {
    return run_blocks<true>(dst, a, PlainOperand{b}, n);
}

BCDMATH_AVX2_INLINE unsigned avx2_add_shifted_n(unsigned char* dst, const unsigned char* a,
                                                std::size_t n, const unsigned char* s,
                                                std::size_t s_digits, std::size_t k) {
    return run_blocks<false>(dst, a, ShiftedOperand(s, s_digits, k), n);
}

BCDMATH_AVX2_INLINE unsigned avx2_sub_shifted_n(unsigned char* dst, const unsigned char* a,
                                                std::size_t n, const unsigned char* s,
                                                std::size_t s_digits, std::size_t k) {
    return run_blocks<true>(dst, a, ShiftedOperand(s, s_digits, k), n);
}

}  // namespace digits_detail

// The AVX2 path: the routines of digits_portable with the same names and contracts.  Call
// them only when digits_avx2_supported() is true.
struct digits_avx2 {
    template <std::size_t N>
    BCDMATH_AVX2 static unsigned add(unsigned char* dst, const unsigned char* a,
                                     const unsigned char* b) {
        return digits_detail::avx2_add_n(dst, a, b, N);
    }
    template <std::size_t N>
    BCDMATH_AVX2 static unsigned sub(unsigned char* dst, const unsigned char* a,
                                     const unsigned char* b) {
        return digits_detail::avx2_sub_n(dst, a, b, N);
    }
    template <std::size_t N, std::size_t S>
    BCDMATH_AVX2 static unsigned add_shifted(unsigned char* dst, const unsigned char* a,
                                             const unsigned char* s, std::size_t k) {
        return digits_detail::avx2_add_shifted_n(dst, a, N, s, S, k);
    }
    template <std::size_t N, std::size_t S>
    BCDMATH_AVX2 static unsigned sub_shifted(unsigned char* dst, const unsigned char* a,
                                             const unsigned char* s, std::size_t k) {
        return digits_detail::avx2_sub_shifted_n(dst, a, N, s, S, k);
    }
    template <std::size_t M>
    BCDMATH_AVX2 static unsigned add_at(unsigned char* acc, std::size_t offset,
                                        const unsigned char* s) {
        return digits_detail::ripple_carry(
            acc, offset, digits_detail::avx2_add_n(acc + offset, acc + offset, s, M));
    }
    template <std::size_t M>
    BCDMATH_AVX2 static unsigned sub_at(unsigned char* acc, std::size_t offset,
                                        const unsigned char* s) {
        return digits_detail::ripple_borrow(
            acc, offset, digits_detail::avx2_sub_n(acc + offset, acc + offset, s, M));
    }
    template <std::size_t N>
    BCDMATH_AVX2 static void shift_left(unsigned char* s) {
        digits_detail::avx2_shift_left_n(s, N);
    }
    template <std::size_t N>
    BCDMATH_AVX2 static void shift_right(unsigned char* s) {
        digits_detail::avx2_shift_right_n(s, N);
    }
    template <std::size_t N>
    BCDMATH_AVX2 static int cmp(const unsigned char* a, const unsigned char* b) {
        return digits_detail::avx2_cmp_n(a, b, N);
    }
    template <std::size_t N>
    BCDMATH_AVX2 static bool is_zero(const unsigned char* s) {
        return digits_detail::avx2_is_zero_n(s, N);
    }
    // No vector form: the portable routines.
    template <std::size_t N>
    static unsigned add_1(unsigned char* s, unsigned v) { return digits_portable::add_1<N>(s, v); }
    template <std::size_t N>
    static unsigned sub_1(unsigned char* s, unsigned v) { return digits_portable::sub_1<N>(s, v); }
    template <std::size_t N>
    static void shift_right_by(unsigned char* s, std::size_t k) {
        digits_portable::shift_right_by<N>(s, k);
    }
    template <std::size_t N>
    static unsigned halve(unsigned char* s, unsigned carry_in) {
        return digits_portable::halve<N>(s, carry_in);
    }

    // Generic forms (digits_avx2.cpp).
    BCDMATH_AVX2 static unsigned add(unsigned char* dst, const unsigned char* a,
                                     const unsigned char* b, std::size_t n);
    BCDMATH_AVX2 static unsigned sub(unsigned char* dst, const unsigned char* a,
                                     const unsigned char* b, std::size_t n);
    BCDMATH_AVX2 static unsigned add_shifted(unsigned char* dst, const unsigned char* a,
                                             std::size_t n, const unsigned char* s,
                                             std::size_t s_digits, std::size_t k);
    BCDMATH_AVX2 static unsigned sub_shifted(unsigned char* dst, const unsigned char* a,
                                             std::size_t n, const unsigned char* s,
                                             std::size_t s_digits, std::size_t k);
    BCDMATH_AVX2 static unsigned add_at(unsigned char* acc, std::size_t offset,
                                        const unsigned char* s, std::size_t m);
    BCDMATH_AVX2 static unsigned sub_at(unsigned char* acc, std::size_t offset,
                                        const unsigned char* s, std::size_t m);
    BCDMATH_AVX2 static void shift_left(unsigned char* s, std::size_t n);
    BCDMATH_AVX2 static void shift_right(unsigned char* s, std::size_t n);
    BCDMATH_AVX2 static int cmp(const unsigned char* a, const unsigned char* b, std::size_t n);
    BCDMATH_AVX2 static bool is_zero(const unsigned char* s, std::size_t n);
    static unsigned add_1(unsigned char* s, std::size_t n, unsigned v) {
        return digits_portable::add_1(s, n, v);
    }
    static unsigned sub_1(unsigned char* s, std::size_t n, unsigned v) {
        return digits_portable::sub_1(s, n, v);
    }
    static void shift_right_by(unsigned char* s, std::size_t n, std::size_t k) {
        digits_portable::shift_right_by(s, n, k);
    }
    static unsigned halve(unsigned char* s, std::size_t n, unsigned carry_in) {
        return digits_portable::halve(s, n, carry_in);
    }
};

#endif  // BCDMATH_ENGINE_DIGITS_AVX2_H
