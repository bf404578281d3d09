// window.h -- a window of 64 packed digits (32 bytes) held in four 64-bit words, for the
// operations that align two mantissas, add or subtract them and normalise the result without
// writing the window to memory between the steps.  The routines belong to the digit-string
// kernel like the others (all carries, borrows and digit shifts of the window are done here).
// They have one path, the portable word code, inlined at the call (the window stays in general
// registers from the operands' bytes to the result's); with no second path there is nothing to
// choose, so the window has no slot in the dispatch table.
//
// Word 0 holds digits 0..15 with digit 0 in its top four bits, word 3 digits 48..63.  The
// window is read from and written to 32 bytes with the first byte most significant, as the
// portable path reads its words, so the decimal carries of an addition run from word 3 toward
// word 0 through the portable path's word additions.  Shifts move whole digits: zeros enter
// and the digits moved past either end are dropped.
//
// Results are defined for windows whose half bytes are digits 0..9; other half bytes give
// arbitrary digits and carries of 0 or 1.  Nothing outside the 32 bytes named is read or
// written.
#ifndef BCDMATH_ENGINE_KERNEL_WINDOW_H
#define BCDMATH_ENGINE_KERNEL_WINDOW_H

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/kernel/portable.h"

struct DigitsWindow {
    std::uint64_t w[4];  // w[0] most significant
};

namespace digits_detail {

// Word j of x moved by the bit count 64q + r toward word 3 (right) or word 0 (left), zeros
// entering; q and r split 4k for a digit count k < 64.
BCDMATH_ALWAYS_INLINE Word window_word_right(const Word* z, unsigned q, unsigned r, unsigned j) {
    // z holds four zero words, then the window: z[4 + i] is word i.
    const Word high = z[4 + j - q];
    const Word low = z[3 + j - q];
    return (high >> r) | ((low << (63 - r)) << 1);  // no shift by 64 when r is 0
}

BCDMATH_ALWAYS_INLINE Word window_word_left(const Word* z, unsigned q, unsigned r, unsigned j) {
    // z holds the window, then four zero words.
    const Word high = z[j + q];
    const Word low = z[j + q + 1];
    return (high << r) | ((low >> (63 - r)) >> 1);
}

}  // namespace digits_detail

// digits_window_load -- the 32 bytes at p as a window (byte 0 holds digits 0 and 1).
BCDMATH_ALWAYS_INLINE DigitsWindow digits_window_load(const unsigned char* p) {
    using namespace digits_detail;
    return DigitsWindow{{load_word(p), load_word(p + 8), load_word(p + 16), load_word(p + 24)}};
}

// digits_window_store -- writes the window as the 32 bytes at p, in four word stores.
BCDMATH_ALWAYS_INLINE void digits_window_store(unsigned char* p, const DigitsWindow& x) {
    using namespace digits_detail;
    store_word(p, x.w[0]);
    store_word(p + 8, x.w[1]);
    store_word(p + 16, x.w[2]);
    store_word(p + 24, x.w[3]);
}

namespace digits_detail {

// The bits of word j (0..3) that hold digits 0..k-1 of the window.
BCDMATH_ALWAYS_INLINE Word window_front_mask(unsigned j, unsigned k) {
    const unsigned in_word = k >= 16 * (j + 1) ? 16 : k > 16 * j ? k - 16 * j : 0;
    return in_word == 0 ? 0 : ~Word{0} << (64 - 4 * in_word);
}

}  // namespace digits_detail

// digits_window_clear_front -- x with digits 0..k-1 set to zero (k = 0..64; more clears all).
BCDMATH_ALWAYS_INLINE DigitsWindow digits_window_clear_front(DigitsWindow x, unsigned k) {
    for (unsigned j = 0; j < 4; ++j) x.w[j] &= ~digits_detail::window_front_mask(j, k);
    return x;
}

// digits_window_keep_front -- x with digits k..63 set to zero (k = 0..64).
BCDMATH_ALWAYS_INLINE DigitsWindow digits_window_keep_front(DigitsWindow x, unsigned k) {
    for (unsigned j = 0; j < 4; ++j) x.w[j] &= digits_detail::window_front_mask(j, k);
    return x;
}

// digits_window_digit -- the window holding the digit d (0..9) at position pos (0..63) and
// zeros elsewhere.
BCDMATH_ALWAYS_INLINE DigitsWindow digits_window_digit(unsigned pos, unsigned d) {
    DigitsWindow x{{0, 0, 0, 0}};
    x.w[(pos / 16) & 3] = digits_detail::Word{d & 0xFu} << (60 - 4 * (pos % 16));
    return x;
}

// digits_window_get -- the digit at position pos (0..63).
BCDMATH_ALWAYS_INLINE unsigned digits_window_get(const DigitsWindow& x, unsigned pos) {
    return static_cast<unsigned>(x.w[(pos / 16) & 3] >> (60 - 4 * (pos % 16))) & 0xFu;
}

// digits_window_shift_right -- x moved k digits toward digit 63 (divided by 10^k): digit i goes
// to digit i + k, zeros enter at the front, digits past digit 63 are dropped; k >= 64 gives a
// zero window.
BCDMATH_ALWAYS_INLINE DigitsWindow digits_window_shift_right(const DigitsWindow& x, unsigned k) {
    using namespace digits_detail;
    if (k >= 64) return DigitsWindow{{0, 0, 0, 0}};
    const unsigned q = (4 * k) >> 6;
    const unsigned r = (4 * k) & 63;
    const Word z[8] = {0, 0, 0, 0, x.w[0], x.w[1], x.w[2], x.w[3]};
    if (q == 0)  // within the words: no indexing by a count
        return DigitsWindow{{window_word_right(z, 0, r, 0), window_word_right(z, 0, r, 1),
                             window_word_right(z, 0, r, 2), window_word_right(z, 0, r, 3)}};
    return DigitsWindow{{window_word_right(z, q, r, 0), window_word_right(z, q, r, 1),
                         window_word_right(z, q, r, 2), window_word_right(z, q, r, 3)}};
}

// digits_window_shift_left -- x moved k digits toward digit 0 (times 10^k): digit i goes to
// digit i - k, zeros enter at the end, digits before digit 0 are dropped; k >= 64 gives a zero
// window.
BCDMATH_ALWAYS_INLINE DigitsWindow digits_window_shift_left(const DigitsWindow& x, unsigned k) {
    using namespace digits_detail;
    if (k >= 64) return DigitsWindow{{0, 0, 0, 0}};
    const unsigned q = (4 * k) >> 6;
    const unsigned r = (4 * k) & 63;
    const Word z[8] = {x.w[0], x.w[1], x.w[2], x.w[3], 0, 0, 0, 0};
    if (q == 0)
        return DigitsWindow{{window_word_left(z, 0, r, 0), window_word_left(z, 0, r, 1),
                             window_word_left(z, 0, r, 2), window_word_left(z, 0, r, 3)}};
    return DigitsWindow{{window_word_left(z, q, r, 0), window_word_left(z, q, r, 1),
                         window_word_left(z, q, r, 2), window_word_left(z, q, r, 3)}};
}

namespace digits_detail {

// dst = a op b word by word from word 3, the carry (borrow) passed on; returns the one out of
// word 0.
template <WordOp word_op>
BCDMATH_ALWAYS_INLINE unsigned window_run(DigitsWindow& dst, const DigitsWindow& a,
                                          const DigitsWindow& b) {
    unsigned carry = 0;
    Word w[4];
    for (int j = 3; j >= 0; --j) w[j] = word_op(a.w[j], b.w[j], carry);
    dst = DigitsWindow{{w[0], w[1], w[2], w[3]}};
    return carry;
}

}  // namespace digits_detail

// digits_window_add -- dst = a + b.  Returns the carry out of digit 0 (0 or 1).
BCDMATH_ALWAYS_INLINE unsigned digits_window_add(DigitsWindow& dst, const DigitsWindow& a,
                                                 const DigitsWindow& b) {
    return digits_detail::window_run<digits_detail::add_word>(dst, a, b);
}

// digits_window_sub -- dst = a - b (ten's complement on a borrow).  Returns the borrow out of
// digit 0 (0 or 1).
BCDMATH_ALWAYS_INLINE unsigned digits_window_sub(DigitsWindow& dst, const DigitsWindow& a,
                                                 const DigitsWindow& b) {
    return digits_detail::window_run<digits_detail::sub_word>(dst, a, b);
}

// digits_window_cmp -- a against b as 64-digit numbers: -1, 0 or +1.
BCDMATH_ALWAYS_INLINE int digits_window_cmp(const DigitsWindow& a, const DigitsWindow& b) {
    for (int j = 0; j < 4; ++j)
        if (a.w[j] != b.w[j]) return a.w[j] < b.w[j] ? -1 : 1;
    return 0;
}

// digits_window_leading_zeros -- the number of zero digits before the first non-zero digit,
// 0..64 (64 for a zero window).
BCDMATH_ALWAYS_INLINE unsigned digits_window_leading_zeros(const DigitsWindow& x) {
    for (unsigned j = 0; j < 4; ++j)
        if (x.w[j] != 0) return 16 * j + static_cast<unsigned>(std::countl_zero(x.w[j])) / 4;
    return 64;
}

// digits_window_byte -- byte i (0..31) of the window, digits 2i and 2i + 1.
BCDMATH_ALWAYS_INLINE unsigned digits_window_byte(const DigitsWindow& x, unsigned i) {
    return static_cast<unsigned>(x.w[i / 8] >> (56 - 8 * (i % 8))) & 0xFFu;
}

#endif  // BCDMATH_ENGINE_KERNEL_WINDOW_H
