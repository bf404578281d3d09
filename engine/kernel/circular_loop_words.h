// circular_loop_words.h -- the pieces both paths of the circular loops share (internal to
// engine/kernel/): numbers of 64 digits in four 64-bit words, word 0 the lowest, and the parts
// of the loops that run once per call rather than once per step.
#ifndef BCDMATH_ENGINE_KERNEL_CIRCULAR_LOOP_WORDS_H
#define BCDMATH_ENGINE_KERNEL_CIRCULAR_LOOP_WORDS_H

#include "engine/kernel/digits.h"
#include "engine/kernel/circular_loops.h"

namespace circular_loop_detail {

using digits_detail::Word;

constexpr unsigned kRows = 59;  // table rows 0..58

// Bytes p[0..31] (64 digits) as four words, p[0] in the top of w[3]; and back.
BCDMATH_ALWAYS_INLINE void load_4_words(const unsigned char* p, Word (&w)[4]) {
    for (int i = 0; i < 4; ++i) w[3 - i] = digits_detail::load_word(p + 8 * i);
}
BCDMATH_ALWAYS_INLINE void store_4_words(unsigned char* p, const Word (&w)[4]) {
    for (int i = 0; i < 4; ++i) digits_detail::store_word(p + 8 * i, w[3 - i]);
}

// Digit k of a number in four words, digit 0 first (the top of w[3]).
BCDMATH_ALWAYS_INLINE unsigned digit_of(const Word (&w)[4], unsigned k) {
    return static_cast<unsigned>(w[3 - k / 16] >> (60 - 4 * (k % 16))) & 15u;
}

// a < b for numbers of n words (packed digits compare as the words do, from the top).
template <int N>
BCDMATH_ALWAYS_INLINE bool less_words(const Word* a, const Word* b) {
    for (int i = N - 1; i > 0; --i)
        if (a[i] != b[i]) return a[i] < b[i];
    return a[0] < b[0];
}

// Carries between words: a + b + carry and a - b - borrow in binary, the carry (borrow) out in
// carry, for b a word of packed digits (at most 0x9999...9, so that b + carry does not wrap).
// Written so that g++ forms the sum with the carry flag and reads the flag at once; the
// add-with-carry intrinsics would pass the sum through memory in the large loop functions.
BCDMATH_ALWAYS_INLINE Word add_carry(Word a, Word b, unsigned char& carry) {
    const Word sum = a + (b + carry);
    carry = sum < a;
    return sum;
}
BCDMATH_ALWAYS_INLINE Word sub_borrow(Word a, Word b, unsigned char& borrow) {
    const Word subtrahend = b + borrow;
    borrow = a < subtrahend;
    return a - subtrahend;
}

// The words of the loops' numbers are plain (packed digits) or biased (every digit plus 6, in
// 6..15, so that a binary sum carries out of a digit exactly where the decimal sum does).
// Numbers of N words (the first N of an array), word 0 the lowest; the carry (borrow) goes in at
// word 0 and the one out of word N-1 is returned.  The binary sums (differences) of the N words
// are formed first, in one chain of carries, and the decimal corrections after them: with
// t = result ^ a ^ b, bit 4k of t is the carry from digit k-1 into digit k (bit 0 the carry into
// the word), so the carry out of digit k of word i is bit 4k + 4 of t_i, or bit 0 of t_(i+1) for
// the top digit.

// Bit 0 of each digit of word i that carried (borrowed) out, from t_i and t_(i+1) (the carry
// out of the number for the top word).
BCDMATH_ALWAYS_INLINE Word carried_digits(Word t, Word t_next) {
    return ((t >> 4) | (t_next << 60)) & digits_detail::kDigitLowBits;
}

// a (biased) += b (plain): a digit that carried holds its decimal digit and gets its 6 back.
template <int N, int M, int L>
BCDMATH_ALWAYS_INLINE unsigned char add_to_biased(Word (&a)[M], const Word (&b)[L],
                                                  unsigned char carry = 0) {
    static_assert(N <= M && N <= L);
    Word sum[N];
    for (int i = 0; i < N; ++i) sum[i] = add_carry(a[i], b[i], carry);
    Word t[N + 1];
    for (int i = 0; i < N; ++i) t[i] = sum[i] ^ a[i] ^ b[i];
    t[N] = carry;
    for (int i = 0; i < N; ++i) a[i] = sum[i] + 6 * carried_digits(t[i], t[i + 1]);
    return carry;
}

// a (plain) += b (plain).
template <int N, int M, int L>
BCDMATH_ALWAYS_INLINE unsigned char add_words(Word (&a)[M], const Word (&b)[L],
                                              unsigned char carry = 0) {
    static_assert(N <= M && N <= L);
    Word biased[N];
    for (int i = 0; i < N; ++i) biased[i] = a[i] + digits_detail::kSixes;
    carry = add_to_biased<N>(biased, b, carry);
    for (int i = 0; i < N; ++i) a[i] = biased[i] - digits_detail::kSixes;
    return carry;
}

// a -= b, both plain: a digit that borrowed holds its difference plus 16 and takes 6 off.
template <int N, int M, int L>
BCDMATH_ALWAYS_INLINE unsigned char sub_words(Word (&a)[M], const Word (&b)[L],
                                              unsigned char borrow = 0) {
    static_assert(N <= M && N <= L);
    Word diff[N];
    for (int i = 0; i < N; ++i) diff[i] = sub_borrow(a[i], b[i], borrow);
    Word t[N + 1];
    for (int i = 0; i < N; ++i) t[i] = diff[i] ^ a[i] ^ b[i];
    t[N] = borrow;
    for (int i = 0; i < N; ++i) a[i] = diff[i] - 6 * carried_digits(t[i], t[i + 1]);
    return borrow;
}

// A carry into word `From` of a biased or a plain number of N words, or a borrow into word
// `From` of a plain one, rippling on as far as it goes; the one out of word N-1 is dropped.
// Inlined, so that the words stay in registers; rare in the loops.
template <int From, int N, int M>
BCDMATH_ALWAYS_INLINE void carry_into_biased(Word (&a)[M]) {
    static_assert(N <= M);
    unsigned char carry = 1;
    for (int i = From; i < N; ++i) {
        const Word sum = a[i] + carry;
        carry = sum == 0;  // a word of biased nines (all ones) passes the carry on
        a[i] = sum + 6 * carried_digits(sum ^ a[i], carry);
    }
}
template <int From, int N, int M>
BCDMATH_ALWAYS_INLINE void carry_into_plain(Word (&a)[M]) {
    for (int i = From; i < N; ++i) a[i] += digits_detail::kSixes;
    carry_into_biased<From, N>(a);
    for (int i = From; i < N; ++i) a[i] -= digits_detail::kSixes;
}
template <int From, int N, int M>
BCDMATH_ALWAYS_INLINE void borrow_from(Word (&a)[M]) {
    static_assert(N <= M);
    unsigned char borrow = 1;
    for (int i = From; i < N; ++i) {
        const Word diff = a[i] - borrow;
        borrow = a[i] < borrow;  // a word of zeros passes the borrow on
        a[i] = diff - 6 * carried_digits(diff ^ a[i], borrow);
    }
}

// The rotation's count at row 0 (greedy: while r is not below row 0), r losing each multiple.
BCDMATH_ALWAYS_INLINE unsigned rotation_first_count(Word (&r)[4], const CircularLoopTable& table) {
    const auto& row0 = table.multiples[0][1];
    unsigned count = 0;
    for (; !less_words<4>(r, row0); ++count) sub_words<4>(r, row0);
    return count;
}

// The count at row K (1..20) of the rotation and r less that multiple of row K: r < row K-1 <
// 10^-(K-1), so its digits before K are zeros, r >= d x 10^-K > d x row K for its digit d at K,
// and (d + 2) x row K > r because row K is within 10^-3K / 3 of 10^-K.  The count is d + 1 when
// r - d x row K is still not below row K (rare).  From row 21 on (r < row 20 < 10^-20, and a
// row is 10^-k) the count is r's digit K and r is left as it is.
template <unsigned K>
BCDMATH_ALWAYS_INLINE unsigned rotation_row_count(Word (&r)[4], const CircularLoopTable& table) {
    static_assert(K >= 1 && K < kRows);
    unsigned d = digit_of(r, K);
    if constexpr (K < CircularLoopTable::kRows) {
        sub_words<4>(r, table.multiples[K][d]);
        if (__builtin_expect(!less_words<4>(r, table.multiples[K][1]), 0)) {
            sub_words<4>(r, table.multiples[K][1]);
            ++d;
        }
    }
    return d;
}

// What the rotation leaves of r after its last row: digits 59..63 (the last five digits of
// word 0).
BCDMATH_ALWAYS_INLINE void rotation_residue(Word (&r)[4]) {
    r[3] = 0;
    r[2] = 0;
    r[1] = 0;
    r[0] &= 0xFFFFF;
}

// The rotation's count at every row, n[k] for k = 0..58, from the angle r (digits 0..63):
// row 0 greedily; at rows 1..20 the count is the digit d of r at row k's place or d + 1 (row k
// lies just below 10^-k), d + 1 when r is not below (d + 1) x row k, and r loses that multiple;
// from row 21 on the count is the digit itself.  r ends as the residue, below row 58.
void rotation_counts(Word (&r)[4], const CircularLoopTable& table, unsigned (&n)[kRows]);

// The rotation's G on the words: the field's digits 0..125 (its last byte is zero), digit 125
// lowest, in eight words, and back.
BCDMATH_ALWAYS_INLINE void load_field(const unsigned char* field, Word (&g)[8]) {
    Word f[8];
    for (int i = 0; i < 8; ++i) f[7 - i] = digits_detail::load_word(field + 8 * i);
    for (int i = 0; i < 7; ++i) g[i] = (f[i] >> 8) | (f[i + 1] << 56);
    g[7] = f[7] >> 8;
}
BCDMATH_ALWAYS_INLINE void store_field(unsigned char* field, const Word (&g)[8]) {
    for (int i = 0; i < 8; ++i)
        digits_detail::store_word(field + 56 - 8 * i, (g[i] << 8) | (i > 0 ? g[i - 1] >> 56 : 0));
}

// The vectoring's state on the words: F = the field's digits 2..67 and Xs = X's digits 2..67,
// five words each (word 4 holds two digits), and X's digits 68, 69 as the byte xl.
struct VectoringWords {
    Word f[5];
    Word xs[5];
    Word xl;
};
BCDMATH_ALWAYS_INLINE void load_66_digits(const unsigned char* s, Word (&w)[5]) {
    w[4] = s[1];
    for (int i = 0; i < 4; ++i) w[3 - i] = digits_detail::load_word(s + 2 + 8 * i);
}
BCDMATH_ALWAYS_INLINE void store_66_digits(unsigned char* s, const Word (&w)[5]) {
    s[1] = static_cast<unsigned char>(w[4]);
    for (int i = 0; i < 4; ++i) digits_detail::store_word(s + 2 + 8 * i, w[3 - i]);
}
BCDMATH_ALWAYS_INLINE VectoringWords load_vectoring(const unsigned char* field,
                                                    const unsigned char* x) {
    VectoringWords v;
    load_66_digits(field, v.f);
    load_66_digits(x, v.xs);
    v.xl = x[34];
    return v;
}
BCDMATH_ALWAYS_INLINE void store_vectoring(const VectoringWords& v, unsigned char* field,
                                           unsigned char* x) {
    store_66_digits(field, v.f);
    store_66_digits(x, v.xs);
    x[34] = static_cast<unsigned char>(v.xl);
}

// The portable vectoring's rows 0 and 1 alone on the words (the counts into n[0], n[1]), which
// the AVX2 vectoring runs first (circular_loops_portable.cpp).
void vectoring_first_rows(VectoringWords& v, unsigned (&n)[kRows]);

// The sum of the counts.
inline unsigned total_steps(const unsigned (&n)[kRows]) {
    unsigned steps = 0;
    for (unsigned count : n) steps += count;
    return steps;
}

// angle (33 bytes) += the sum over k of n[k] x row k: the vectoring's angle, added once.
void add_row_multiples(unsigned char* angle, const unsigned (&n)[kRows],
                       const CircularLoopTable& table);

// The AVX2 loops' constants, four lanes each (circular_loops.cpp).
struct LoopConstants {
    alignas(32) Word sixes_flipped[4];  // 6 in every digit, bit 63 inverted
    alignas(32) Word max_flipped[4];    // all ones, bit 63 inverted
    alignas(32) Word sign[4];           // bit 63
    alignas(32) Word low_bits_1[4];     // bit 1 of digits 0..14
    alignas(32) Word low_bits_2[4];     // bit 2 of digits 0..14
    alignas(32) Word six_at_top[4];     // 6 in digit 15
    alignas(32) Word field_top[4];      // all ones but the top two digits of lane 3
    // lane 0 alone (the high halves of the vectoring's numbers), the other lanes zeros:
    alignas(32) Word high_sixes[4];          // 6 in digits 0..3 (X's digits 2..5)
    alignas(32) Word high_digits_2_to_5[4];  // digits 0..3
    alignas(32) Word lane_0_one[4];          // bit 0
    alignas(32) Word lane_0_byte[4];         // digits 0, 1
};
extern const LoopConstants kLoopConstants;

}  // namespace circular_loop_detail

#endif  // BCDMATH_ENGINE_KERNEL_CIRCULAR_LOOP_WORDS_H
