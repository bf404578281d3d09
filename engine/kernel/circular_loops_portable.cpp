// circular_loops_portable.cpp -- the circular loops on 64-bit words (the portable path).
//
// The state stays in words for all 59 rows, each row's code instantiated with its sizes and
// shifts as constants, so that the words live in registers.  During row k of the rotation
// G = Y x 10^(k+62) < 2 x 10^(62+k) fills ceil((63 + k) / 16) words and W = floor(G / 10^2k)
// < 2 x 10^(62-k) fills ceil((63 - k) / 16); W is G shifted right by k bytes.  G is held biased
// (every digit plus 6), so that G += X' needs no bias of its own.  A carry out of G's first four
// words, or a borrow out of X's words below W's end, is rare: it ripples on in a branch that is
// seldom taken, inlined so that the words stay in registers (a call taking their address would
// put them in memory).  The vectoring holds F and Xs in five words each, the fifth holding two
// digits (and subtracted as two digits), and X's last two digits in a byte.
#include <utility>

#include "engine/kernel/circular_loop_words.h"

using namespace circular_loop_detail;

namespace {

using digits_detail::kSixes;
using digits_detail::load_word;
using digits_detail::store_word;

// ---------------------------------------------------------------------------------------------
// The rotation.
// ---------------------------------------------------------------------------------------------

// n rotations at row K on G (biased) and X' (plain), then G moves one digit up (G = Y x 10^(K+63)
// for the next row).  G's words from kG on are biased zeros (all sixes) during the row.
template <int K>
BCDMATH_ALWAYS_INLINE void rotation_row(Word (&g)[8], Word (&x)[4], unsigned n) {
    constexpr int kG = (63 + K + 15) / 16;      // G's words during the row
    constexpr int kNext = (64 + K + 15) / 16;   // and after its shift
    constexpr int kW = (63 - K + 15) / 16;      // W's words
    constexpr int kQ = K / 8;                   // W = G >> 8K bits: whole words,
    constexpr int kS = 8 * (K % 8);             // then bits
    for (; n != 0; --n) {
        Word w[kW];
        for (int i = 0; i < kW; ++i) {
            const Word low = kQ + i < kG ? g[kQ + i] : kSixes;
            if constexpr (kS == 0) {
                w[i] = low - kSixes;
            } else {
                const Word high = kQ + i + 1 < kG ? g[kQ + i + 1] : kSixes;
                w[i] = ((low >> kS) | (high << (64 - kS))) - kSixes;
            }
        }
        if (add_to_biased<4>(g, x) != 0) carry_into_biased<4, kG>(g);  // G += X'
        if (sub_words<kW>(x, w) != 0) borrow_from<kW, 4>(x);             // X' -= W
    }
    for (int i = kNext - 1; i > 0; --i) g[i] = (g[i] << 4) | (g[i - 1] >> 60);
    g[0] = (g[0] << 4) | 6;
    if constexpr (kNext == 8)  // the field's 126 digits: G's top two digits stay zeros
        g[7] = (g[7] & 0x00FFFFFFFFFFFFFFull) | 0x6600000000000000ull;
}

template <int... K>
BCDMATH_ALWAYS_INLINE void rotation_rows(Word (&g)[8], Word (&x)[4], const unsigned (&n)[kRows],
                                         std::integer_sequence<int, K...>) {
    (rotation_row<K>(g, x, n[K]), ...);
}

}  // namespace

unsigned circular_rotate_portable(unsigned char* angle, unsigned char* field,
                                  unsigned char* x_bytes, const CircularLoopTable& table) {
    Word r[4];
    load_4_words(angle, r);
    unsigned n[kRows];
    rotation_counts(r, table, n);
    store_4_words(angle, r);
    Word g[8];  // biased
    load_field(field, g);
    for (Word& w : g) w += kSixes;
    Word x[4];  // X's digits 2..65
    load_4_words(x_bytes + 1, x);
    rotation_rows(g, x, n, std::make_integer_sequence<int, kRows>{});
    for (Word& w : g) w -= kSixes;
    store_field(field, g);
    store_4_words(x_bytes + 1, x);
    return total_steps(n);
}

namespace {

// ---------------------------------------------------------------------------------------------
// The vectoring.
// ---------------------------------------------------------------------------------------------
// F = the field's digits 2..67 (66 digits, F's digit 67 lowest) and X's digits 2..67 as Xs, in
// five words each (word 4 holds two digits); X's digits 68, 69 as the byte xl.  A step adds the
// window Y x 10^-k (on X's grid, W) as W / 100 to Xs and W mod 100 to xl, the carry of xl going
// into Xs: W is F / 100 x 10^4 at k = 0 (the window is cut at the field's digit 65), F / 100 x 100
// at k = 1 and floor(F / 10^(2k-2)) from k = 2 on, whose last byte is F's byte k - 1 from the end.

// a - b - borrow for two packed digits (a word below 0x100), a - b - borrow >= 0.
BCDMATH_ALWAYS_INLINE Word sub_two_digits(Word a, Word b, unsigned char borrow) {
    const Word diff = a - b - borrow;
    return diff - 6 * (((diff ^ a ^ b) >> 4) & 1);
}

// Steps at row K while F >= Xs; then F moves one digit up.  Returns the count.
template <int K>
BCDMATH_ALWAYS_INLINE unsigned vectoring_row(Word (&f)[5], Word (&xs)[5], Word& xl) {
    // F < 1.5 x 10^65: W / 100 = floor(F / 10^2K) fills ceil((66 - 2K) / 16) words from K = 2.
    constexpr int kW = K < 2 ? 5 : (K >= 33 ? 0 : (66 - 2 * K + 15) / 16);
    constexpr int kQ = K / 8;
    constexpr int kS = 8 * (K % 8);
    unsigned steps = 0;
    while (!less_words<5>(f, xs)) {
        Word w[kW > 0 ? kW : 1];
        Word low_byte = 0;
        if constexpr (K == 0) {
            for (int i = 0; i < 5; ++i) w[i] = f[i];
            w[0] &= ~Word{0xFF};
        } else if constexpr (K == 1) {
            for (int i = 0; i < 4; ++i) w[i] = (f[i] >> 8) | (f[i + 1] << 56);
            w[4] = f[4] >> 8;
        } else {
            for (int i = 0; i < kW; ++i) {
                const Word low = kQ + i < 5 ? f[kQ + i] : 0;
                if constexpr (kS == 0) {
                    w[i] = low;
                } else {
                    const Word high = kQ + i + 1 < 5 ? f[kQ + i + 1] : 0;
                    w[i] = (low >> kS) | (high << (64 - kS));
                }
            }
            if constexpr (K <= 33) low_byte = (f[(K - 1) / 8] >> (8 * ((K - 1) % 8))) & 0xFF;
        }
        // F -= Xs (no borrow out: F >= Xs); the top words hold two digits
        f[4] = sub_two_digits(f[4], xs[4], sub_words<4>(f, xs));
        if constexpr (K >= 2 && K <= 33) {
            unsigned byte_carry = 0;
            xl = digits_detail::add_short(xl, low_byte, byte_carry, 1) & 0xFF;
            const auto carry = static_cast<unsigned char>(byte_carry);
            if constexpr (kW > 0) {
                if (add_words<kW>(xs, w, carry) != 0) carry_into_plain<kW, 5>(xs);
            } else if (carry != 0) {
                carry_into_plain<0, 5>(xs);
            }
        } else if constexpr (K < 2) {
            add_words<5>(xs, w);
        }
        ++steps;
    }
    for (int i = 4; i > 0; --i) f[i] = (f[i] << 4) | (f[i - 1] >> 60);
    f[0] <<= 4;
    f[4] &= 0xFF;  // the field's digit 2 moves out of F
    return steps;
}

template <int... K>
BCDMATH_ALWAYS_INLINE void vectoring_rows(Word (&f)[5], Word (&xs)[5], Word& xl,
                                          unsigned (&n)[kRows], std::integer_sequence<int, K...>) {
    ((n[K] = vectoring_row<K>(f, xs, xl)), ...);
}

}  // namespace

unsigned circular_vector_portable(unsigned char* angle, unsigned char* field,
                                  unsigned char* x_bytes, const CircularLoopTable& table) {
    VectoringWords v = load_vectoring(field, x_bytes);
    unsigned n[kRows];
    vectoring_rows(v.f, v.xs, v.xl, n, std::make_integer_sequence<int, kRows>{});
    store_vectoring(v, field, x_bytes);
    add_row_multiples(angle, n, table);
    return total_steps(n);
}

void circular_loop_detail::vectoring_first_rows(VectoringWords& v, unsigned (&n)[kRows]) {
    vectoring_rows(v.f, v.xs, v.xl, n, std::integer_sequence<int, 0, 1>{});
}

