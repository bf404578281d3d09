// avx2.h -- the AVX2 path of the digit-string kernel: 32 bytes (64 digits) in one vector
// register.  Included by digits.h on x86-64 builds; callers use the routines declared there,
// which reach this path through the dispatch table (dispatch.h) when the processor has AVX2.
// The functions here are compiled for AVX2 alone (a target attribute), so the library itself
// stays baseline x86-64; digits_avx2 names the path for its table, for the tests and the
// benchmarks, and for the AVX2 forms of the kernel's own algorithms, which call it directly
// (where it can be inlined).
//
// Addition and subtraction.  A block of 32 bytes is held as four 64-bit lanes, each the word
// of eight string bytes read with the first most significant (one byte shuffle), lane 0 the
// most significant.  Each lane is added or subtracted as on the portable path (digits plus 6,
// binary sum, 6 taken back from the digits that did not carry), and the carries between the
// lanes are resolved before the decimal correction: a lane passes a carry on when it
// generates one (its binary sum overflowed; a signed comparison of the sums formed with bit
// 63 inverted tells) or when it propagates one (its binary sum is all ones, so a carry coming
// in ripples through; for a subtraction, a difference of zero passes a borrow on).  One step
// in the vector gives each lane the carry its neighbour generates (a lane permutation); that
// is the exact answer unless a lane that receives a carry also propagates it -- a carry
// running through sixteen digit sums of 9, rare -- and then the generate and propagate bits of
// the four lanes and the carry into the block index a look-ahead table of 512 entries
// (computed at compile time below) that gives the lanes receiving a carry and the carry out
// of the block.  The receiving lanes gain 1, and the decimal correction then reads the carries
// inside each lane from the final sum, exactly as the portable path does.  A range is done in
// blocks of 32 bytes from its end; the 0..31 bytes left in front are done the portable way
// with the carry coming in.
//
// Comparison compares 32 bytes per step (the AVX2 quotient's and root's sign tests use it).
// Every other routine has its portable form only.
//
// Ranges under 32 bytes take the portable path.  Every read and write stays inside the ranges
// the contracts in digits.h name.  Results for bytes with halves 10..15 are arbitrary digits
// (carries 0 or 1), as on the portable path.
#ifndef BCDMATH_ENGINE_KERNEL_AVX2_H
#define BCDMATH_ENGINE_KERNEL_AVX2_H

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/kernel/portable.h"

#define BCDMATH_AVX2 __attribute__((target("avx2")))
#if defined(__OPTIMIZE__)
#define BCDMATH_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#else
#define BCDMATH_AVX2_INLINE __attribute__((target("avx2"))) inline
#endif

namespace digits_detail {

// The carries between the four lanes of a block, exactly.  carries[c << 8 | p << 4 | g], for
// the carry c into the block (into lane 3) and the generate bits g and propagate bits p of the
// lanes (bit L for lane L), holds in bits 0..3 the lanes that receive a carry and in bit 4 the
// carry out of lane 0.  receive[m] is a block with all bits set in the lanes of the mask m.
struct LaneCarryTables {
    unsigned char carries[512];
    alignas(32) std::uint64_t receive[16][4];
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
        for (unsigned lane = 0; lane < 4; ++lane)
            t.receive[m][lane] = ((m >> lane) & 1u) ? ~std::uint64_t{0} : 0;
    return t;
}

// (Its member `receive` is 32-byte aligned, and so, therefore, is the table.)
__attribute__((visibility("hidden"))) inline constexpr LaneCarryTables kLaneCarryTables =
    make_lane_carry_tables();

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

// The lanes that receive a carry (all bits set there), from the generate and propagate masks
// of the lanes (all bits set where the lane generates or propagates) and the carry into the block;
// carry becomes the carry out of the block.  First in the vector: lane L receives the carry
// lane L+1 generates, lane 3 the carry into the block.  That is exact unless a receiving lane
// propagates (a carry passes through a lane of all 9s), which is rare; then the exact answer
// comes from the look-ahead table.
BCDMATH_AVX2_INLINE __m256i lane_carries(__m256i generate, __m256i propagate, unsigned& carry) {
    const __m256i carry_in = _mm256_set_epi64x(-static_cast<long long>(carry & 1u), 0, 0, 0);
    const __m256i receive =
        _mm256_blend_epi32(_mm256_permute4x64_epi64(generate, 0xF9), carry_in, 0xC0);
    if (__builtin_expect(_mm256_testz_si256(receive, propagate), 1)) {
        carry = static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(generate))) & 1u;
        return receive;
    }
    const unsigned g = static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(generate)));
    const unsigned p = static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(propagate)));
    const unsigned lanes = kLaneCarryTables.carries[(carry & 1u) << 8 | p << 4 | g];
    carry = lanes >> 4;
    const auto* lane_masks = reinterpret_cast<const __m256i*>(kLaneCarryTables.receive[lanes & 15u]);
    return _mm256_load_si256(lane_masks);
}

// The constants of the block arithmetic (avx2_constants.cpp).  They are read from memory, as an
// operand of the instruction that uses them; defined where the compiler sees their values it
// would build each one from a register instead, three instructions each time.
struct BlockConstants {
    alignas(32) std::uint64_t sixes[4];          // 6 in every digit
    alignas(32) std::uint64_t sixes_flipped[4];  // 6 in every digit, bit 63 inverted
    alignas(32) std::uint64_t sign[4];           // bit 63
    alignas(32) std::uint64_t low_bits[4];       // bit 0 of digits 0..14
};
__attribute__((visibility("hidden"))) extern const BlockConstants kBlock;

BCDMATH_AVX2_INLINE __m256i block_constant(const std::uint64_t (&c)[4]) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(c));
}

// 6 in every digit marked in kept (bit 0 of digits 0..14) and in the top digit when `out` has
// bit 63 clear: the correction of the digits that did not carry (or that borrowed: bit 63 set).
BCDMATH_AVX2_INLINE __m256i sixes_of(__m256i kept, __m256i top) {
    kept = _mm256_or_si256(kept, _mm256_srli_epi64(top, 3));
    return _mm256_or_si256(_mm256_slli_epi64(kept, 1), _mm256_slli_epi64(kept, 2));
}

// a + b + carry on a block (lanes as above); carry becomes the carry out of the block.  The
// sums are also formed with bit 63 inverted (a + 6s + 2^63 + b), so that a signed comparison
// tells which lanes overflowed.
BCDMATH_AVX2_INLINE __m256i add_block(__m256i a, __m256i b, unsigned& carry) {
    const __m256i biased = _mm256_add_epi64(a, block_constant(kBlock.sixes));
    const __m256i partial = _mm256_add_epi64(biased, b);
    const __m256i biased_flipped = _mm256_add_epi64(a, block_constant(kBlock.sixes_flipped));
    const __m256i partial_flipped = _mm256_add_epi64(biased_flipped, b);
    const __m256i generate = _mm256_cmpgt_epi64(biased_flipped, partial_flipped);  // overflowed
    const __m256i propagate = _mm256_cmpeq_epi64(partial, _mm256_set1_epi64x(-1));
    const __m256i receive = lane_carries(generate, propagate, carry);
    const __m256i sum = _mm256_sub_epi64(partial, receive);  // + 1 where a carry comes in
    // the lanes that carried out, by themselves or with the carry they received
    const __m256i out = _mm256_or_si256(generate, _mm256_and_si256(propagate, receive));
    const __m256i t = _mm256_xor_si256(sum, _mm256_xor_si256(biased, b));
    const __m256i kept =
        _mm256_andnot_si256(_mm256_srli_epi64(t, 4), block_constant(kBlock.low_bits));
    const __m256i top = _mm256_andnot_si256(out, block_constant(kBlock.sign));
    return _mm256_sub_epi64(sum, sixes_of(kept, top));
}

// a - b - borrow on a block; borrow becomes the borrow out of the block.
BCDMATH_AVX2_INLINE __m256i sub_block(__m256i a, __m256i b, unsigned& borrow) {
    const __m256i sign = block_constant(kBlock.sign);
    const __m256i partial = _mm256_sub_epi64(a, b);
    // the binary difference went below zero: a < b unsigned
    const __m256i generate =
        _mm256_cmpgt_epi64(_mm256_xor_si256(b, sign), _mm256_xor_si256(a, sign));
    const __m256i propagate = _mm256_cmpeq_epi64(partial, _mm256_setzero_si256());
    const __m256i receive = lane_carries(generate, propagate, borrow);
    const __m256i diff = _mm256_add_epi64(partial, receive);  // - 1 where a borrow comes in
    const __m256i out = _mm256_or_si256(generate, _mm256_and_si256(propagate, receive));
    const __m256i t = _mm256_xor_si256(_mm256_xor_si256(diff, a), b);
    const __m256i borrowed =
        _mm256_and_si256(_mm256_srli_epi64(t, 4), block_constant(kBlock.low_bits));
    return _mm256_sub_epi64(diff, sixes_of(borrowed, _mm256_and_si256(out, sign)));
}

// a + b (or a - b) over n bytes; returns the carry (borrow) out of byte 0.  Blocks of 32 bytes
// from the end of the range; the 0..31 bytes left in front go the portable way with the carry
// coming in.  Under 32 bytes, all of it goes the portable way.
template <bool kSubtract>
BCDMATH_AVX2_INLINE unsigned run_blocks(unsigned char* dst, const unsigned char* a,
                                        const unsigned char* b, std::size_t n) {
    constexpr WordOp word_op = kSubtract ? sub_word : add_word;
    constexpr ShortOp short_op = kSubtract ? sub_short : add_short;
    const std::size_t front = n % 32;
    unsigned carry = 0;
    for (std::size_t i = n; i >= front + 32;) {
        i -= 32;
        const __m256i x = swap_lane_bytes(load_bytes(a + i));
        const __m256i y = swap_lane_bytes(load_bytes(b + i));
        store_bytes(dst + i, swap_lane_bytes(kSubtract ? sub_block(x, y, carry)
                                                       : add_block(x, y, carry)));
    }
    return run_words<word_op, short_op>(dst, a, PlainOperand{b}, front, carry);
}

// The sign of the first byte in which two 32-byte pieces differ; 0 when they agree.
BCDMATH_AVX2_INLINE int compare_32(const unsigned char* a, const unsigned char* b) {
    const auto equal = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(load_bytes(a), load_bytes(b))));
    if (equal == 0xFFFFFFFFu) return 0;
    const unsigned j = static_cast<unsigned>(__builtin_ctz(~equal));
    return a[j] < b[j] ? -1 : 1;
}

// From the front in pieces of 32 bytes; the rest as a last piece that overlaps the one before
// (its bytes there are equal, or the comparison would have ended).  Under 32 bytes, portable.
BCDMATH_AVX2_INLINE int avx2_cmp_n(const unsigned char* a, const unsigned char* b, std::size_t n) {
    if (n < 32) return cmp_n(a, b, n);
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const int r = compare_32(a + i, b + i);
        if (r != 0) return r;
    }
    return i == n ? 0 : compare_32(a + n - 32, b + n - 32);
}

BCDMATH_AVX2_INLINE unsigned avx2_add_n(unsigned char* dst, const unsigned char* a,
                                        const unsigned char* b, std::size_t n) {
    return run_blocks<false>(dst, a, b, n);
}

BCDMATH_AVX2_INLINE unsigned avx2_sub_n(unsigned char* dst, const unsigned char* a,
                                        const unsigned char* b, std::size_t n) {
    return run_blocks<true>(dst, a, b, n);
}

}  // namespace digits_detail

// The AVX2 path: the routines of the dispatch table (generic forms, avx2.cpp) and the fixed-size
// forms that the AVX2 forms of the column algorithms call, with the contracts of digits.h.
// Call them only when digits_avx2_supported() is true.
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
    template <std::size_t N>
    BCDMATH_AVX2 static int cmp(const unsigned char* a, const unsigned char* b) {
        return digits_detail::avx2_cmp_n(a, b, N);
    }

    BCDMATH_AVX2 static unsigned add(unsigned char* dst, const unsigned char* a,
                                     const unsigned char* b, std::size_t n);
    BCDMATH_AVX2 static unsigned sub(unsigned char* dst, const unsigned char* a,
                                     const unsigned char* b, std::size_t n);
    BCDMATH_AVX2 static unsigned add_at(unsigned char* acc, std::size_t offset,
                                        const unsigned char* s, std::size_t m);
    BCDMATH_AVX2 static unsigned sub_at(unsigned char* acc, std::size_t offset,
                                        const unsigned char* s, std::size_t m);
};

#endif  // BCDMATH_ENGINE_KERNEL_AVX2_H
