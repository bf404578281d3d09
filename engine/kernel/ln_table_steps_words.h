// ln_table_steps_words.h -- the ln step table's loops (ln_table_steps.h) in 64-bit words,
// written once for both forms.  A form supplies Chain, the binary carry and borrow chains over
// a few words (word 0 least significant):
//     template <int N> static unsigned Chain::add(Word* s, const Word* t);  // s += t; carry out
//     template <int N> static unsigned Chain::sub(Word* s, const Word* t);  // s -= t; borrow out
// and Tail, the product's last rows (see exp_product below).  Everything else -- the decimal
// corrections, the shifted copies, the step counts -- is here.  Included only by the forms'
// .cpp files.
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

#include "engine/digits_portable.h"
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

// Row k's count: the remainder's digit d at place k (the units digit for row 0) times the row
// is subtracted, and the row once more if it still fits.  W words of the remainder (from word
// 0) may be non-zero: those above are zero in the remainder and in d x row k.
template <class Chain, int W>
LTS_INLINE int exp_row_count(Word* r, int k, unsigned d, const LnStepTables& tables) {
    Word multiple[5];
    load_fixed(multiple, tables.multiples[k][d]);
    sub_decimal<Chain, W>(r, multiple);  // d x row k <= the remainder: no borrow
    Word trial[5];
    Word row[5];
    row[4] = 0;
    LTS_UNROLL for (int i = 0; i < 4; ++i) row[3 - i] = load_word(tables.rows[k] + 8 * i);
    LTS_UNROLL for (int i = 0; i < W; ++i) trial[i] = r[i];
    const unsigned borrow = sub_decimal<Chain, W>(trial, row);
    select_words<W>(r, trial, Word{borrow} - 1);
    return static_cast<int>(d + (borrow ^ 1u));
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
    for (int k = 1; k <= 16; ++k) counts[k] = exp_row_count<Chain, 4>(r, k, fraction_digit(r, k), tables);
    for (int k = 17; k < kLnStepMultipleRows; ++k)
        counts[k] = exp_row_count<Chain, 3>(r, k, fraction_digit(r, k), tables);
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

// The rows of the product from kExpTailRow on (A = 2 and 1): step by step, as in exp_rows.
template <class Chain>
LTS_INLINE void exp_tail_by_steps(Word* p, const int* counts) {
    exp_rows<Chain, 2, 2, 36, 47>(p, counts);
    exp_rows<Chain, 2, 3, 48, 51>(p, counts);
    exp_rows<Chain, 1, 3, 52, 58>(p, counts);
}

template <class Chain, class Tail>
LTS_INLINE void exp_product(unsigned char* product, const unsigned char* remainder,
                            const LnStepTables& tables) {
    int counts[kLnStepRows];
    exp_counts<Chain>(counts, remainder, tables);
    Word p[5] = {0, 0, 0, 0, 0x10};  // P = 1
    exp_rows<Chain, 5, 0, 0, 3>(p, counts);
    exp_rows<Chain, 4, 0, 4, 15>(p, counts);
    exp_rows<Chain, 4, 1, 16, 19>(p, counts);
    exp_rows<Chain, 3, 1, 20, 31>(p, counts);
    exp_rows<Chain, 3, 2, 32, 35>(p, counts);
    Tail::template run<Chain>(p, counts);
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

template <class Chain>
LTS_INLINE void ln_sum(unsigned char* sum, const unsigned char* y_bytes, const LnStepTables& tables) {
    Word y[4];
    LTS_UNROLL for (int i = 0; i < 4; ++i) y[3 - i] = load_word(y_bytes + 8 * i);
    int counts[kLnStepRows];
    // Row 0 takes up to 3 steps (m >= 1.1), row 1 up to 7, a later row d or d + 1.
    ln_rows<Chain, 4, 0, 0, 1, 3>(y, counts);
    ln_rows<Chain, 4, 0, 2, 14, 1>(y, counts);
    ln_rows<Chain, 3, 0, 15, 15, 1>(y, counts);
    ln_rows<Chain, 3, 1, 16, 30, 1>(y, counts);
    ln_rows<Chain, 2, 1, 31, 31, 1>(y, counts);
    ln_rows<Chain, 2, 2, 32, 46, 1>(y, counts);
    ln_rows<Chain, 1, 2, 47, 47, 1>(y, counts);
    ln_rows<Chain, 1, 3, 48, 58, 1>(y, counts);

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

// The product's last rows step by step.
struct TailBySteps {
    template <class Chain>
    LTS_INLINE static void run(Word* p, const int* counts) {
        exp_tail_by_steps<Chain>(p, counts);
    }
};

}  // namespace ln_table_steps_detail

#endif  // BCDMATH_ENGINE_KERNEL_LN_TABLE_STEPS_WORDS_H
