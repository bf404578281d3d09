// ln_table_steps_words.h -- the ln step table's loops (ln_table_steps.h) in 64-bit words,
// written once for both forms.  A form supplies Chain, the binary carry and borrow chains over
// a few words (word 0 least significant):
//     template <int N> static unsigned Chain::add(Word* s, const Word* t);  // s += t; carry out
//     template <int N> static unsigned Chain::sub(Word* s, const Word* t);  // s -= t; borrow out
// and Columns, the column sums of the product's last rows (exp_tail_by_columns).  Everything
// else -- the decimal corrections, the shifted copies, the step counts -- is here.  Included
// only by the forms' .cpp files.
//
// The numbers are held as binary words whose half bytes are their digits, the first digit in
// the most significant place, so that a shift right by 4k bits divides by 10^k, cutting off
// the digits shifted out, and words compare as the numbers do.  The layouts (word 0 least
// significant):
//   the exponential's product P (five words):  p[4] = the units digit and fraction digit 1 in
//       bits 7..0, p[3] = fraction digits 2..17, p[2] = 18..33, p[1] = 34..49, p[0] = 50..65;
//   the exponential's remainder, the logarithm's sum S, a table row and a multiple (five
//       words): w[4] = the units digit in bits 3..0 (the tens digit, always 0, in bits 7..4),
//       w[3] = fraction digits 1..16, w[2] = 17..32, w[1] = 33..48, w[0] = 49..64;
//   the logarithm's y (four words): y[3] = digits 0..15 of its bytes (the tens digit in bits
//       51..48, the units digit in bits 47..44), y[2] = digits 16..31, y[1] = 32..47,
//       y[0] = 48..63 (fraction digits 44..59).
//
// Decimal addition adds 6 to every digit of one operand first (the bias), so that a digit sum
// of 10 or more carries out of its half byte exactly where a decimal carry belongs, then takes
// the 6 back from every digit that did not carry; the carries are read from sum ^ biased ^ t.
// Decimal subtraction subtracts in binary and takes 6 from every digit that borrowed.
#ifndef BCDMATH_ENGINE_KERNEL_LN_TABLE_STEPS_WORDS_H
#define BCDMATH_ENGINE_KERNEL_LN_TABLE_STEPS_WORDS_H

#include <cstdint>
#include <cstring>

#include "engine/kernel/portable.h"
#include "engine/kernel/ln_table_steps.h"

namespace ln_table_steps_detail {

using digits_detail::kDigitLowBits;
using digits_detail::kSixes;
using digits_detail::load_word;
using digits_detail::store_word;
using digits_detail::Word;

#define LTS_INLINE BCDMATH_ALWAYS_INLINE
#define LTS_UNROLL _Pragma("GCC unroll 8")
#define LTS_RARELY(c) __builtin_expect(static_cast<bool>(c), 0)

// ---------------------------------------------------------------------------------------------
// Decimal words
// ---------------------------------------------------------------------------------------------

// p += t over words 0..A-1 (decimal).  The top word of the range has the bias top_six
// and the digit mask top_low (bit 0 of each of its digits); the words below are full.  Returns
// the carry out of word A-1.
template <class Chain, int A>
LTS_INLINE unsigned add_decimal(Word* p, const Word* t, Word top_six = kSixes,
                                Word top_low = kDigitLowBits) {
    Word biased[A];
    Word sum[A];
    LTS_UNROLL for (int i = 0; i < A; ++i) {
        biased[i] = p[i] + (i == A - 1 ? top_six : kSixes);
        sum[i] = biased[i];
    }
    const unsigned carry = Chain::template add<A>(sum, t);
    Word x[A];
    LTS_UNROLL for (int i = 0; i < A; ++i) x[i] = sum[i] ^ biased[i] ^ t[i];
    LTS_UNROLL for (int i = 0; i < A; ++i) {
        // Bit 4j of x is the carry into digit j of the word; the carry out of the word's top
        // digit is bit 0 of the next word's x (for the top word: the carry out).
        const Word next = i + 1 < A ? x[i + 1] : Word{carry};
        const Word carried = (x[i] >> 4) | (next << 60);
        const Word kept_six = ~carried & (i == A - 1 ? top_low : kDigitLowBits);
        p[i] = sum[i] - 6 * kept_six;
    }
    return carry;
}

// p -= t over words 0..A-1 (decimal).  Returns the borrow out of word A-1 (then p holds the
// ten's complement).
template <class Chain, int A>
LTS_INLINE unsigned sub_decimal(Word* p, const Word* t) {
    Word a[A];
    LTS_UNROLL for (int i = 0; i < A; ++i) a[i] = p[i];
    const unsigned borrow = Chain::template sub<A>(p, t);
    Word x[A];
    LTS_UNROLL for (int i = 0; i < A; ++i) x[i] = p[i] ^ a[i] ^ t[i];
    LTS_UNROLL for (int i = 0; i < A; ++i) {
        // Bit 4j of x is the borrow of digit j - 1 from digit j; a digit that borrowed holds its
        // difference plus 16 and gives up 6.
        const Word next = i + 1 < A ? x[i + 1] : Word{borrow};
        p[i] -= 6 * (((x[i] >> 4) | (next << 60)) & kDigitLowBits);
    }
    return borrow;
}

// A carry into word From of an N-word number, rippling up (a carry out of a range whose
// leading digits are 9s).  The top word holds top_bytes bytes of digits.
template <int N, int From>
LTS_INLINE void ripple(Word* p, unsigned carry, std::size_t top_bytes) {
    LTS_UNROLL for (int i = From; i < N; ++i) {
        if (i == N - 1 && top_bytes < 8) {
            const Word mask = (Word{1} << (8 * top_bytes)) - 1;
            p[i] = digits_detail::add_short(p[i], 0, carry, top_bytes) & mask;
        } else {
            p[i] = digits_detail::add_word(p[i], 0, carry);
        }
    }
}

// t[0..A-1] = the N-word number src shifted right by 64 Q + s bits (0 <= s < 64; kWhole when
// s is 0): the bits shifted out are dropped, zeros come in from the top.
template <int N, int A, int Q, bool kWhole>
LTS_INLINE void shifted_right(Word* t, const Word* src, unsigned s) {
    LTS_UNROLL for (int i = 0; i < A; ++i) {
        const Word lo = i + Q < N ? src[i + Q] : 0;
        if constexpr (kWhole) {
            t[i] = lo;
        } else {
            const Word hi = i + Q + 1 < N ? src[i + Q + 1] : 0;
            t[i] = (lo >> s) | (hi << (64 - s));
        }
    }
}

// r = mask ? a : r, word by word, without a branch (mask all ones or zero).
template <int N>
LTS_INLINE void select_words(Word* r, const Word* a, Word mask) {
    LTS_UNROLL for (int i = 0; i < N; ++i) r[i] = (a[i] & mask) | (r[i] & ~mask);
}

// A 33-byte fixed-point value (the tens and units digits in byte 0, fraction digits 1..64 in
// bytes 1..32) as five words, and back.
LTS_INLINE void load_fixed(Word* w, const unsigned char* bytes) {
    w[4] = bytes[0];
    LTS_UNROLL for (int i = 0; i < 4; ++i) w[3 - i] = load_word(bytes + 1 + 8 * i);
}

LTS_INLINE void store_fixed(unsigned char* bytes, const Word* w) {
    bytes[0] = static_cast<unsigned char>(w[4]);
    LTS_UNROLL for (int i = 0; i < 4; ++i) store_word(bytes + 1 + 8 * i, w[3 - i]);
}

// The place of fraction digit f (1..64) in the five-word fixed-point layout.
constexpr int fraction_word(int f) { return 3 - (f - 1) / 16; }
constexpr unsigned fraction_shift(int f) { return static_cast<unsigned>(60 - 4 * ((f - 1) % 16)); }

LTS_INLINE unsigned fraction_digit(const Word* w, int f) {
    return static_cast<unsigned>(w[fraction_word(f)] >> fraction_shift(f)) & 0x0F;
}

// ---------------------------------------------------------------------------------------------
// The exponential: the rows' step counts from the remainder
// ---------------------------------------------------------------------------------------------

// a >= b over W words, as numbers (digit strings compare as binary words do).
template <class Chain, int W>
LTS_INLINE bool at_least(const Word* a, const Word* b) {
    Word diff[W];
    LTS_UNROLL for (int i = 0; i < W; ++i) diff[i] = a[i];
    return Chain::template sub<W>(diff, b) == 0;
}

// Row k's count: the remainder's digit d at place k (the units digit for row 0), or d + 1 when
// (d + 1) x row k still fits; that multiple is then subtracted.  W words of the remainder (from
// word 0) may be non-zero: those above are zero in the remainder and in every multiple of the
// row that fits.
template <class Chain, int W>
LTS_INLINE int exp_row_count(Word* r, int k, unsigned d, const LnStepTables& tables) {
    Word lower[5];
    Word upper[5];
    load_fixed(lower, tables.multiples[k][d]);
    load_fixed(upper, tables.multiples[k][d + 1]);
    const bool more = at_least<Chain, W>(r, upper);
    LTS_UNROLL for (int i = 0; i < W; ++i) lower[i] = more ? upper[i] : lower[i];
    sub_decimal<Chain, W>(r, lower);
    return static_cast<int>(d + (more ? 1u : 0u));
}

// Row k's count when the remainder's digits k+1..L after digit k are not all 9s, L the last
// place of word Top (16 for word 3, 32 for word 2), and (d + 1) x (10^-k - row k) < 10^-L (from
// row 9 on for L = 16, from row 17 on for L = 32): then the count is d, and d x row k (d - 1 at
// place k, 9s to place L, the rest below) leaves the top word without its digit d and the
// words below minus those of the multiple, plus 1 at place L when they do not borrow (for d > 0
// the multiple's words below are not zero: 10^-k - row k > 0).  Only the words below the top
// take a full subtraction, and the next row's digit does not wait for it.  False (and nothing
// changed) when the digits are all 9s: the count may be d + 1.
template <class Chain, int Top, int L>
LTS_INLINE bool exp_row_count_below(Word* r, int k, unsigned d, const LnStepTables& tables) {
    const unsigned after = static_cast<unsigned>(4 * (L - k));  // bits of digits k+1..L
    const Word mask = (Word{1} << after) - 1;
    if (LTS_RARELY((r[Top] & mask) == (0x9999999999999999ull & mask))) return false;
    if (d == 0) return true;  // the count is 0: nothing to subtract
    r[Top] -= Word{d} << after;
    Word multiple[5];
    load_fixed(multiple, tables.multiples[k][d]);
    if (!sub_decimal<Chain, Top>(r, multiple)) {
        unsigned carry = 0;
        r[Top] = digits_detail::add_word(r[Top], 1, carry);
    }
    return true;
}

// counts[k] for k = 0..58: how many times pseudo-division takes row k.
template <class Chain>
LTS_INLINE void exp_counts(int* counts, const unsigned char* remainder,
                           const LnStepTables& tables) {
    Word r[5];
    r[4] = remainder[0] & 0x0F;  // the units digit (the tens digit is 0)
    LTS_UNROLL for (int i = 0; i < 4; ++i) r[3 - i] = load_word(remainder + 1 + 8 * i);
    counts[0] = exp_row_count<Chain, 5>(r, 0, static_cast<unsigned>(r[4]), tables);
    // From row 1 on the remainder is below ln 2 (units digit 0), from row k on below 10^(1-k):
    // its digits before place k are zeros.
    for (int k = 1; k <= 16; ++k) {
        const unsigned d = fraction_digit(r, k);
        counts[k] = k >= 9 && k < 16 && exp_row_count_below<Chain, 3, 16>(r, k, d, tables)
                        ? static_cast<int>(d)
                        : exp_row_count<Chain, 4>(r, k, d, tables);
    }
    for (int k = 17; k < kLnStepMultipleRows; ++k) {
        const unsigned d = fraction_digit(r, k);
        counts[k] = exp_row_count_below<Chain, 2, 32>(r, k, d, tables)
                        ? static_cast<int>(d)
                        : exp_row_count<Chain, 3>(r, k, d, tables);
    }
    // Rows 32.. are exactly 10^-k and the remainder is below 10^-31: each row's count is the
    // remainder's digit at its place.
    for (int k = kLnStepMultipleRows; k < kLnStepRows; ++k) counts[k] = static_cast<int>(fraction_digit(r, k));
}

// ---------------------------------------------------------------------------------------------
// The exponential: the product's steps
// ---------------------------------------------------------------------------------------------

// P cut after fraction digit 59: digits 60..65 are the low 24 bits of p[0].
constexpr Word kProductCut = ~Word{0xFFFFFF};
constexpr Word kProductTopSix = 0x66;   // p[4] holds two digits
constexpr Word kProductTopLow = 0x11;

// count steps P += (P cut) x 10^-k of row k = 16 Q + s / 4.  Only words 0..A-1 take the shifted
// copy: its leading digit lies at least two digits below the top of word A-1, so a carry out of
// those words needs its leading digits to be 9s and ripples on in a branch.
template <class Chain, int A, int Q, bool kWhole>
LTS_INLINE void exp_steps(Word* p, unsigned s, int count) {
    for (int j = 0; j < count; ++j) {
        const Word cut[5] = {p[0] & kProductCut, p[1], p[2], p[3], p[4]};
        Word t[A];
        shifted_right<5, A, Q, kWhole>(t, cut, s);
        if constexpr (A == 5) {
            add_decimal<Chain, 5>(p, t, kProductTopSix, kProductTopLow);  // P < 10: no carry out
        } else {
            const unsigned carry = add_decimal<Chain, A>(p, t);
            if (LTS_RARELY(carry)) ripple<5, A>(p, carry, 1);
        }
    }
}

// Rows First..Last, all with A words taking the shifted copy and the same word offset Q; only
// the first may have a whole-word shift (k a multiple of 16).
template <class Chain, int A, int Q, int First, int Last>
LTS_INLINE void exp_rows(Word* p, const int* counts) {
    static_assert(First / 16 == Q && Last / 16 == Q && First <= Last);
    int k = First;
    if constexpr (First % 16 == 0) {
        exp_steps<Chain, A, Q, true>(p, 0, counts[k]);
        ++k;
    }
    for (; k <= Last; ++k) exp_steps<Chain, A, Q, false>(p, static_cast<unsigned>(4 * (k % 16)), counts[k]);
}

// The product's rows from kExpTailRow on, step by step.
template <class Chain>
LTS_INLINE void exp_tail_by_steps(Word* p, const int* counts) {
    exp_rows<Chain, 3, 2, 35, 35>(p, counts);
    exp_rows<Chain, 2, 2, 36, 47>(p, counts);
    exp_rows<Chain, 2, 3, 48, 51>(p, counts);
    exp_rows<Chain, 1, 3, 52, 58>(p, counts);
}

// From row 35 on the product's steps are summed at once, by digit columns.  A step of row k
// adds P's digits 0..65-k shifted k places (the rest falls past fraction digit 65), and the
// sums of rows 35..58 together stay below 10^-33: they change P's digits from about place 33
// on, and digits 0..30, which are all the steps of these rows read, only by a carry through
// digits 31..33.  So, with x = P's digits 0..30 at row 35, every step of row k adds the same
// floor(x / 10^k), and the rows add
//     sum over k of counts[k] x floor(x / 10^k) = sum over columns p = 35..65 of
//         10^-p x (sum over k of counts[k] x x_(p-k)),
// each truncated copy being exactly the columns up to 65 (no carries come from the columns
// beyond).  The column sums (at most 24 x 81) are formed by the form's Columns, normalised to
// digits (places 34..65) and added to P.  If P's digits 0..30 then differ from x (a carry went
// through them, about once in a thousand products), the rows are stepped instead from row 35.
constexpr int kExpTailRow = 35;
constexpr int kExpTailRows = kLnStepRows - kExpTailRow;  // 24
constexpr int kTailDigits = 66 - kExpTailRow;            // x: P's digits 0..30
constexpr int kTailXOffset = 32;                         // digit i of x at tail_x[32 + i]

// tail_x holds x's digits as 16-bit numbers at [32 .. 62] and zeros elsewhere (64 of them);
// Columns::accumulate(columns, tail_x, c) sets columns[j], j = 0..31, to the sum over r = 0..23
// of c[r] x tail_x[32 + j - r] (column 35 + j; c[r] is the count of row 35 + r).
template <class Chain, class Columns>
LTS_INLINE void exp_tail_by_columns(Word* p, const int* counts) {
    alignas(32) std::uint16_t x[64] = {};
    LTS_UNROLL for (int i = 0; i < kTailDigits; ++i) {
        const int w = i < 2 ? 4 : i < 18 ? 3 : 2;
        const int nibble = i < 2 ? 1 - i : i < 18 ? 17 - i : 33 - i;  // from the word's last digit
        x[kTailXOffset + i] = static_cast<std::uint16_t>((p[w] >> (4 * nibble)) & 0x0F);
    }
    alignas(32) std::uint16_t columns[32];
    Columns::accumulate(columns, x, counts + kExpTailRow);

    // Columns 65 down to 35 to digits, the last carry the digit at place 34: places 34..49 are
    // word 1 of the sum, 50..65 word 0.
    Word sum[2] = {0, 0};
    unsigned carry = 0;
    LTS_UNROLL for (int j = kTailDigits - 1; j >= 0; --j) {
        const unsigned v = columns[j] + carry;
        carry = v / 10;
        const Word digit = v - 10 * carry;
        const int place = kExpTailRow + j;
        if (place >= 50)
            sum[0] |= digit << (4 * (65 - place));
        else
            sum[1] |= digit << (4 * (49 - place));
    }
    sum[1] |= Word{carry} << (4 * (49 - 34));

    const Word top[3] = {p[2] >> 12, p[3], p[4]};  // digits 0..30
    Word q[5] = {p[0], p[1], p[2], p[3], p[4]};
    const unsigned out = add_decimal<Chain, 2>(q, sum);
    if (LTS_RARELY(out)) ripple<5, 2>(q, out, 1);
    if (LTS_RARELY((q[2] >> 12) != top[0] || q[3] != top[1] || q[4] != top[2])) {
        exp_tail_by_steps<Chain>(p, counts);
        return;
    }
    LTS_UNROLL for (int i = 0; i < 5; ++i) p[i] = q[i];
}

template <class Chain, class Columns>
LTS_INLINE void exp_product(unsigned char* product, const unsigned char* remainder,
                            const LnStepTables& tables) {
    int counts[kLnStepRows];
    exp_counts<Chain>(counts, remainder, tables);
    Word p[5] = {0, 0, 0, 0, 0x10};  // P = 1
    exp_rows<Chain, 5, 0, 0, 3>(p, counts);
    exp_rows<Chain, 4, 0, 4, 15>(p, counts);
    exp_rows<Chain, 4, 1, 16, 19>(p, counts);
    exp_rows<Chain, 3, 1, 20, 31>(p, counts);
    exp_rows<Chain, 3, 2, 32, 34>(p, counts);
    exp_tail_by_columns<Chain, Columns>(p, counts);
    store_fixed(product, p);
}

// ---------------------------------------------------------------------------------------------
// The logarithm
// ---------------------------------------------------------------------------------------------

constexpr Word kLnTen = Word{1} << 48;  // 10 in y's top word (1 at its tens digit)

// A step known to be taken: y = y + y x 10^-k - 10.  The 10 comes off y's tens digit before
// the addition (y >= 10 then), folded into the top word's bias when that word takes the sum.
template <class Chain, int A, int Q, bool kWhole>
LTS_INLINE void ln_step_taken(Word* y, unsigned s) {
    Word t[A];
    shifted_right<4, A, Q, kWhole>(t, y, s);
    if constexpr (A == 4) {
        add_decimal<Chain, 4>(y, t, kSixes - kLnTen);  // y < 100: no carry out
    } else {
        y[3] -= kLnTen;
        const unsigned carry = add_decimal<Chain, A>(y, t);
        if (LTS_RARELY(carry)) ripple<4, A>(y, carry, 8);
    }
}

// The trial of a step when the words above the range may have changed (a carry reached them or
// y's tens digit is not zero): the whole sum, then the test.
template <class Chain, int A>
__attribute__((noinline)) unsigned ln_step_tried_slowly(Word* y, const Word* t) {
    Word trial[4] = {y[0], y[1], y[2], y[3]};
    const unsigned carry = add_decimal<Chain, A>(trial, t);
    if (carry) ripple<4, A>(trial, carry, 8);
    if ((trial[3] >> 48) == 0) return 0;  // t < 10 (its hundreds digit is 0)
    trial[3] -= kLnTen;
    LTS_UNROLL for (int i = 0; i < 4; ++i) y[i] = trial[i];
    return 1;
}

// A trial step: t = y + y x 10^-k; if t >= 10, y = t - 10 and 1 is returned, else y stays.
template <class Chain, int A, int Q, bool kWhole>
LTS_INLINE unsigned ln_step_tried(Word* y, unsigned s) {
    Word t[A];
    shifted_right<4, A, Q, kWhole>(t, y, s);
    if constexpr (A == 4) {
        Word trial[4] = {y[0], y[1], y[2], y[3]};
        add_decimal<Chain, 4>(trial, t);
        const unsigned taken = (trial[3] >> 48) != 0 ? 1u : 0u;  // t >= 10
        trial[3] -= Word{taken} << 48;
        select_words<4>(y, trial, Word{0} - taken);
        return taken;
    } else {
        // Without a carry out of words 0..A-1 the trial's tens digit is y's, and then it is 0
        // (after the row's d steps) and the trial fails.
        Word biased[A];
        LTS_UNROLL for (int i = 0; i < A; ++i) biased[i] = y[i] + kSixes;
        const unsigned carry = Chain::template add<A>(biased, t);
        if (!LTS_RARELY(carry != 0 || (y[3] >> 48) != 0)) return 0;
        return ln_step_tried_slowly<Chain, A>(y, t);
    }
}

// Rows First..Last (as in exp_rows): d = y's tens digit steps are taken without a trial, then
// kTries trials; y is multiplied by 10 at the row's end.
template <class Chain, int A, int Q, int First, int Last, int kTries>
LTS_INLINE void ln_rows(Word* y, int* counts) {
    static_assert(First / 16 == Q && Last / 16 == Q && First <= Last);
    for (int k = First; k <= Last; ++k) {
        const unsigned s = static_cast<unsigned>(4 * (k % 16));
        const unsigned d = static_cast<unsigned>(y[3] >> 48);
        unsigned taken = d;
        if (First % 16 == 0 && k == First) {
            for (unsigned j = 0; j < d; ++j) ln_step_taken<Chain, A, Q, true>(y, 0);
            LTS_UNROLL for (int e = 0; e < kTries; ++e) taken += ln_step_tried<Chain, A, Q, true>(y, 0);
        } else {
            for (unsigned j = 0; j < d; ++j) ln_step_taken<Chain, A, Q, false>(y, s);
            LTS_UNROLL for (int e = 0; e < kTries; ++e) taken += ln_step_tried<Chain, A, Q, false>(y, s);
        }
        counts[k] = static_cast<int>(taken);
        y[3] = (y[3] << 4) | (y[2] >> 60);  // y = 10 y
        y[2] = (y[2] << 4) | (y[1] >> 60);
        y[1] = (y[1] << 4) | (y[0] >> 60);
        y[0] <<= 4;
    }
}

// y's digit at position q of its 64 (the tens digit at 3).
LTS_INLINE unsigned y_digit(const Word* y, int q) {
    return static_cast<unsigned>(y[3 - q / 16] >> (60 - 4 * (q % 16))) & 0x0F;
}

// Rows 32..58 from y at the start of row 32: each row's count is y's digit at position
// k - 29 (positions 3..29), as long as no carry from the rows' sums reaches those digits.
//
// Row k's d steps take y's tens digit to 0, and the trial after them is taken only if y's
// digits after the tens digit are 9s down to place k (then y + y x 10^-k reaches 10); y x 10
// makes the units digit the next row's tens digit.  The sums y x 10^-k of row k are below
// 10^(61-k) units of y's last place and the rows multiply y by 10, so counted in y's digits at
// row 32 all the sums of rows 32..58 stay below 10^30: they reach positions 33.. only, and the
// trials' runs of 9s would have to cover positions 30..33.  One of y's digits at positions
// 30..33 below 8 takes a carry of at most 1 and passes none on, and is never a 9: then the
// counts are those digits and false is never returned.  Otherwise (2 inputs in 1,000 or so)
// false: the rows are stepped.
LTS_INLINE bool ln_tail_by_digits(const Word* y, int* counts) {
    if (y_digit(y, 30) >= 8 && y_digit(y, 31) >= 8 && y_digit(y, 32) >= 8 && y_digit(y, 33) >= 8)
        return false;
    for (int k = 32; k < kLnStepRows; ++k) counts[k] = static_cast<int>(y_digit(y, k - 29));
    return true;
}

// FourWordChain does the rows whose steps add all four words (0..14), Chain the others.
template <class FourWordChain, class Chain>
LTS_INLINE void ln_sum(unsigned char* sum, const unsigned char* y_bytes, const LnStepTables& tables) {
    Word y[4];
    LTS_UNROLL for (int i = 0; i < 4; ++i) y[3 - i] = load_word(y_bytes + 8 * i);
    int counts[kLnStepRows];
    // Row 0 takes up to 3 steps (m >= 1.1), row 1 up to 7, a later row d or d + 1.
    ln_rows<FourWordChain, 4, 0, 0, 1, 3>(y, counts);
    ln_rows<FourWordChain, 4, 0, 2, 14, 1>(y, counts);
    ln_rows<Chain, 3, 0, 15, 15, 1>(y, counts);
    ln_rows<Chain, 3, 1, 16, 30, 1>(y, counts);
    ln_rows<Chain, 2, 1, 31, 31, 1>(y, counts);
    if (LTS_RARELY(!ln_tail_by_digits(y, counts))) {
        ln_rows<Chain, 2, 2, 32, 46, 1>(y, counts);
        ln_rows<Chain, 1, 2, 47, 47, 1>(y, counts);
        ln_rows<Chain, 1, 3, 48, 58, 1>(y, counts);
    }

    // S = the sum of count x row over the rows: the multiples up to row 31, then the counts of
    // rows 32.. (each row exactly 10^-k, each count at most 9) as the digits at their places.
    Word s[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k < kLnStepMultipleRows; ++k) {
        Word multiple[5];
        load_fixed(multiple, tables.multiples[k][counts[k]]);
        add_decimal<Chain, 5>(s, multiple, kProductTopSix, kProductTopLow);
    }
    Word digits[5] = {0, 0, 0, 0, 0};
    for (int k = kLnStepMultipleRows; k < kLnStepRows; ++k)
        digits[fraction_word(k)] |= Word(counts[k]) << fraction_shift(k);
    add_decimal<Chain, 5>(s, digits, kProductTopSix, kProductTopLow);
    store_fixed(sum, s);
}

// ---------------------------------------------------------------------------------------------
// The portable chains
// ---------------------------------------------------------------------------------------------

struct PortableChain {
    template <int N>
    LTS_INLINE static unsigned add(Word* s, const Word* t) {
        unsigned carry = 0;
        LTS_UNROLL for (int i = 0; i < N; ++i) {
            const Word a = s[i];
            const Word partial = a + t[i];
            const Word sum = partial + carry;
            carry = static_cast<unsigned>(partial < a) | static_cast<unsigned>(sum < partial);
            s[i] = sum;
        }
        return carry;
    }
    template <int N>
    LTS_INLINE static unsigned sub(Word* s, const Word* t) {
        unsigned borrow = 0;
        LTS_UNROLL for (int i = 0; i < N; ++i) {
            const Word a = s[i];
            const Word partial = a - t[i];
            const Word diff = partial - borrow;
            borrow = static_cast<unsigned>(a < t[i]) | static_cast<unsigned>(partial < borrow);
            s[i] = diff;
        }
        return borrow;
    }
};

// The tail's column sums, four 16-bit columns to a 64-bit word (a column never passes 24 x 81).
struct PortableColumns {
    LTS_INLINE static void accumulate(std::uint16_t* columns, const std::uint16_t* x, const int* c) {
        Word sums[8] = {};
        for (int r = 0; r < kExpTailRows; ++r) {
            const Word count = static_cast<Word>(c[r]);
            LTS_UNROLL for (int w = 0; w < 8; ++w) {
                Word lanes;
                std::memcpy(&lanes, x + kTailXOffset + 4 * w - r, sizeof lanes);
                sums[w] += count * lanes;
            }
        }
        std::memcpy(columns, sums, sizeof sums);
    }
};

}  // namespace ln_table_steps_detail

#endif  // BCDMATH_ENGINE_KERNEL_LN_TABLE_STEPS_WORDS_H
