// digits.cpp -- the digit-string kernel, eight bytes (sixteen digits) at a time.
//
// Eight bytes of a string are read as one 64-bit word with the first of them most
// significant, so that the word's binary carries run the way the string's decimal carries
// do: from the last byte toward the first.  Decimal addition on a word adds 6 to every digit
// first, so that a digit sum of 10 or more carries out of its half byte exactly where a
// decimal carry belongs, then takes the 6 back from every digit that did not carry; decimal
// subtraction subtracts in binary and takes 6 from every digit that borrowed.  The carry
// bits are recovered from the operands and the binary result (sum ^ a ^ b).
//
// A range is done in words from its last byte toward its first, each word read before it is
// written, so a result may overwrite an operand.  The 1..7 bytes left over at the front are
// done as one short word: in a range of 8 bytes or more it is cut from the first eight bytes
// of each operand, read at the start (reading them after the word behind them has been stored
// would stall on the overlap), and stored together with that word as bytes 0..7.  Ranges of
// 1..3 bytes, and the one-digit shifts of ranges under 8 bytes, go byte by byte.
//
// Results are defined for bytes whose halves are digits 0..9.  Other bytes give arbitrary
// digits and carries of 0 or 1, and never make a routine read or write outside its range.

#include <bit>
#include <cstdint>
#include <cstring>

#include "tests/engine/reference/reference_internal.h"

namespace reference_engine {

namespace {

using Word = std::uint64_t;

constexpr Word kSixes = 0x6666666666666666ull;  // 6 in every digit
constexpr Word kDigitLowBits = 0x1111111111111111ull;  // bit 0 of every digit

static_assert(std::endian::native == std::endian::little ||
                  std::endian::native == std::endian::big,
              "words are read in either byte order, not a mixed one");

// Byte order reversal (one instruction where the compiler offers it).
template <class T>
inline T reverse_bytes(T w) {
#if defined(__GNUC__) || defined(__clang__)
    if constexpr (sizeof(T) == 8) {
        return __builtin_bswap64(w);
    } else if constexpr (sizeof(T) == 4) {
        return __builtin_bswap32(w);
    } else {
        static_assert(sizeof(T) == 2);
        return __builtin_bswap16(w);
    }
#else
    T r = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        r = static_cast<T>((r << 8) | (w & 0xFF));
        w = static_cast<T>(w >> 8);
    }
    return r;
#endif
}

// sizeof(T) bytes at p as a number, p[0] most significant (an unaligned load and, on a
// little-endian machine, a byte swap); and the reverse.
template <class T>
inline T load_be(const unsigned char* p) {
    T w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = reverse_bytes(w);
    return w;
}

template <class T>
inline void store_be(unsigned char* p, T w) {
    if constexpr (std::endian::native == std::endian::little) w = reverse_bytes(w);
    std::memcpy(p, &w, sizeof w);
}

inline Word load_word(const unsigned char* p) { return load_be<std::uint64_t>(p); }
inline void store_word(unsigned char* p, Word w) { store_be<std::uint64_t>(p, w); }
inline Word load_4(const unsigned char* p) { return load_be<std::uint32_t>(p); }
inline void store_4(unsigned char* p, Word w) { store_be(p, static_cast<std::uint32_t>(w)); }
inline Word load_2(const unsigned char* p) { return load_be<std::uint16_t>(p); }
inline void store_2(unsigned char* p, Word w) { store_be(p, static_cast<std::uint16_t>(w)); }

// Bytes p[0..k-1] (k = 1..7) as the low 8k bits of a word, p[0] most significant: two reads
// of four (or two) bytes that overlap in the middle, where they agree.
inline Word load_short(const unsigned char* p, std::size_t k) {
    if (k >= 4) return (load_4(p) << (8 * (k - 4))) | load_4(p + k - 4);
    if (k >= 2) return (load_2(p) << (8 * (k - 2))) | load_2(p + k - 2);
    return p[0];
}

// Stores the low 8k bits of w as bytes p[0..k-1] (k = 1..7), the same way.
inline void store_short(unsigned char* p, std::size_t k, Word w) {
    if (k >= 4) {
        store_4(p, w >> (8 * (k - 4)));
        store_4(p + k - 4, w);
    } else if (k >= 2) {
        store_2(p, w >> (8 * (k - 2)));
        store_2(p + k - 2, w);
    } else {
        p[0] = static_cast<unsigned char>(w);
    }
}

// a + b + carry on sixteen packed digits; carry (0 or 1) becomes the carry out of the word.
inline Word add_word(Word a, Word b, unsigned& carry) {
    const Word biased = a + kSixes;
    const Word partial = biased + b;
    const Word sum = partial + carry;
    carry = static_cast<unsigned>(partial < biased) | static_cast<unsigned>(sum < partial);
    // Bit 4k of sum ^ biased ^ b is the carry from digit k-1 into digit k; a digit that did
    // not carry gets its 6 taken back (the first digit: when nothing left the word).
    Word kept_six = (~(sum ^ biased ^ b) >> 4) & (kDigitLowBits >> 4);
    kept_six |= Word{carry ^ 1u} << 60;
    return sum - 6 * kept_six;
}

// a - b - borrow on sixteen packed digits; borrow (0 or 1) becomes the borrow out of the word.
inline Word sub_word(Word a, Word b, unsigned& borrow) {
    const Word partial = a - b;
    const Word diff = partial - borrow;
    borrow = static_cast<unsigned>(a < b) | static_cast<unsigned>(partial < borrow);
    // Bit 4k of diff ^ a ^ b is the borrow of digit k-1 from digit k; a digit that borrowed
    // holds its difference plus 16 and takes 6 off.
    Word borrowed = ((diff ^ a ^ b) >> 4) & (kDigitLowBits >> 4);
    borrowed |= Word{borrow} << 60;
    return diff - 6 * borrowed;
}

// The same on 2k packed digits (k = 1..7) in the low 8k bits of a word.  Bits above the
// result may be set; callers drop them.
inline Word add_short(Word a, Word b, unsigned& carry, std::size_t k) {
    const unsigned bits = static_cast<unsigned>(8 * k);
    const Word biased = a + (kSixes >> (64 - bits));
    const Word sum = biased + b + carry;
    carry = static_cast<unsigned>(sum >> bits) & 1u;
    Word kept_six = (~(sum ^ biased ^ b) >> 4) & (kDigitLowBits >> (68 - bits));
    kept_six |= Word{carry ^ 1u} << (bits - 4);
    return sum - 6 * kept_six;
}

inline Word sub_short(Word a, Word b, unsigned& borrow, std::size_t k) {
    const unsigned bits = static_cast<unsigned>(8 * k);
    const Word diff = a - b - borrow;  // wraps below zero: bit 8k is then set
    borrow = static_cast<unsigned>(diff >> bits) & 1u;
    Word borrowed = ((diff ^ a ^ b) >> 4) & (kDigitLowBits >> (68 - bits));
    borrowed |= Word{borrow} << (bits - 4);
    return diff - 6 * borrowed;
}

// One packed byte of a + b + carry and a - b - borrow (the ripple of digits_add_1 and digits_sub_1).
inline unsigned char add_byte(unsigned a, unsigned b, unsigned& carry) {
    return static_cast<unsigned char>(add_short(a & 0xFF, b & 0xFF, carry, 1));
}

inline unsigned char sub_byte(unsigned a, unsigned b, unsigned& borrow) {
    return static_cast<unsigned char>(sub_short(a & 0xFF, b & 0xFF, borrow, 1));
}

// The word operation of digits_add / digits_sub over a whole range.
using WordOp = Word (*)(Word, Word, unsigned&);
using ShortOp = Word (*)(Word, Word, unsigned&, std::size_t);

#if defined(__GNUC__) || defined(__clang__)
#define BCDMATH_ALWAYS_INLINE __attribute__((always_inline))
#else
#define BCDMATH_ALWAYS_INLINE
#endif

template <WordOp word_op, ShortOp short_op>
BCDMATH_ALWAYS_INLINE inline unsigned run_words(unsigned char* dst, const unsigned char* a,
                                                const unsigned char* b, std::size_t n) {
    unsigned carry = 0;
    if (n < 4) {  // byte by byte
        for (std::size_t i = n; i-- > 0;)
            dst[i] = static_cast<unsigned char>(short_op(a[i], b[i], carry, 1));
        return carry;
    }
    if (n < 8) {
        store_short(dst, n, short_op(load_short(a, n), load_short(b, n), carry, n));
        return carry;
    }
    const std::size_t front = n % 8;  // bytes 0..front-1 are left for one short word
    const Word front_a = load_word(a);
    const Word front_b = load_word(b);
    std::size_t i = n - 8;
    for (; i > front; i -= 8)
        store_word(dst + i, word_op(load_word(a + i), load_word(b + i), carry));
    // i == front: the last whole word, bytes front..front+7.
    const Word last = word_op(load_word(a + i), load_word(b + i), carry);
    store_word(dst + i, last);
    if (front != 0) {
        const unsigned cut = static_cast<unsigned>(64 - 8 * front);
        const Word head = short_op(front_a >> cut, front_b >> cut, carry, front);
        store_word(dst, (head << cut) | (last >> (8 * front)));  // bytes 0..7
    }
    return carry;
}

// run_words with the range lengths that the hot loops use given as constants, so that each
// of them gets its own copy of the loop, unrolled, with the front word's shifts fixed: 31 and
// 32 bytes (addition, multiplication, division, the logarithm's table walk), 33 and 34 (the
// pseudo-rotation, the vectoring loop, the exponential's remainder).  The same steps as for
// any other length, so the same bytes.
template <WordOp word_op, ShortOp short_op>
inline unsigned run_range(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                          std::size_t n) {
    if (n < 31 || n > 34) return run_words<word_op, short_op>(dst, a, b, n);
    switch (n) {
    case 31: return run_words<word_op, short_op>(dst, a, b, 31);
    case 32: return run_words<word_op, short_op>(dst, a, b, 32);
    case 33: return run_words<word_op, short_op>(dst, a, b, 33);
    default: return run_words<word_op, short_op>(dst, a, b, 34);
    }
}

}  // namespace

unsigned digits_add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                    std::size_t n) {
    return run_range<add_word, add_short>(dst, a, b, n);
}

unsigned digits_sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                    std::size_t n) {
    return run_range<sub_word, sub_short>(dst, a, b, n);
}

unsigned digits_add_1(unsigned char* s, std::size_t n, unsigned v) {
    if (n == 0) return 0;
    std::size_t i = n - 1;
    const unsigned x = s[i];
    if ((x & 0x0F) + (v & 0x0F) <= 9 && x + v <= 0x99) {  // neither digit carries
        s[i] = static_cast<unsigned char>(x + v);
        return 0;
    }
    unsigned carry = 0;
    s[i] = add_byte(x, v, carry);
    while (carry != 0 && i > 0) {  // only a byte 99 passes the carry on
        --i;
        s[i] = add_byte(s[i], 0, carry);
    }
    return carry;
}

unsigned digits_sub_1(unsigned char* s, std::size_t n, unsigned v) {
    if (n == 0) return 0;
    std::size_t i = n - 1;
    const unsigned x = s[i];
    if ((x & 0x0F) >= (v & 0x0F) && x >= v) {  // neither digit borrows
        s[i] = static_cast<unsigned char>(x - v);
        return 0;
    }
    unsigned borrow = 0;
    s[i] = sub_byte(x, v, borrow);
    while (borrow != 0 && i > 0) {  // only a byte 00 passes the borrow on
        --i;
        s[i] = sub_byte(s[i], 0, borrow);
    }
    return borrow;
}

// Each word takes the first digit of the word after it into its last digit.  Going from the
// front, that digit is read before its word is written.  The last eight bytes are done from a
// copy read at the start: they overlap the words before them, which write the same values.
void digits_shift_left(unsigned char* s, std::size_t n) {
    if (n == 0) return;
    const std::size_t last = n - 1;
    if (n < 8) {  // byte by byte
        for (std::size_t i = 0; i < last; ++i)
            s[i] = static_cast<unsigned char>((s[i] << 4) | (s[i + 1] >> 4));
        s[last] = static_cast<unsigned char>(s[last] << 4);
        return;
    }
    const Word tail = load_word(s + n - 8);
    for (std::size_t i = 0; i + 8 < n; i += 8)
        store_word(s + i, (load_word(s + i) << 4) | (s[i + 8] >> 4));
    store_word(s + n - 8, tail << 4);
}

// Mirror image of digits_shift_left: words from the back, the first eight bytes from a copy.
void digits_shift_right(unsigned char* s, std::size_t n) {
    if (n == 0) return;
    const std::size_t last = n - 1;
    if (n < 8) {  // byte by byte
        for (std::size_t i = last; i > 0; --i)
            s[i] = static_cast<unsigned char>((s[i] >> 4) | (s[i - 1] << 4));
        s[0] = static_cast<unsigned char>(s[0] >> 4);
        return;
    }
    const Word head = load_word(s);
    for (std::size_t j = n; j > 8; j -= 8)
        store_word(s + j - 8, (load_word(s + j - 8) >> 4) | (Word{s[j - 9]} << 60));
    store_word(s, head >> 4);
}

// Whole bytes by a move, then at most one one-digit shift.
void digits_shift_right_by(unsigned char* s, std::size_t n, std::size_t k) {
    const std::size_t bytes = k / 2;
    if (bytes >= n) {
        std::memset(s, 0, n);
        return;
    }
    if (bytes) {
        std::memmove(s + bytes, s, n - bytes);
        std::memset(s, 0, bytes);
    }
    if (k & 1) digits_shift_right(s, n);
}

// Halving: shift the string right by one bit, the lowest bit of each byte entering the next
// byte as bit 7, then lower every half byte of 8 or more by 3 (a bit carried across the
// half-byte boundary is worth 8 in binary but 5 in decimal).  The same on a word.
unsigned digits_halve(unsigned char* s, std::size_t n, unsigned carry_in) {
    unsigned bit = carry_in & 1u;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const Word w = load_word(s + i);
        const Word shifted = (w >> 1) | (Word{bit} << 63);
        bit = static_cast<unsigned>(w & 1);
        store_word(s + i, shifted - 3 * ((shifted >> 3) & kDigitLowBits));
    }
    if (n < 8) {  // byte by byte, with the halving table
        for (; i < n; ++i) {
            const unsigned next = s[i] & 1u;
            s[i] = halving_table[((s[i] >> 1) | (bit << 7)) & 0xFF];
            bit = next;
        }
    } else if (i < n) {  // 1..7 bytes after the last whole word: one short word
        const std::size_t k = n - i;
        const Word w = load_short(s + i, k);
        const Word shifted = (w >> 1) | (Word{bit} << (8 * k - 1));
        bit = static_cast<unsigned>(w & 1);
        store_short(s + i, k, shifted - 3 * ((shifted >> 3) & kDigitLowBits));
    }
    return bit;
}

// Packed digits compare as decimal numbers exactly as the bytes compare as unsigned values,
// and eight bytes read as a word with the first most significant compare as the bytes do:
// words from the front, then the 1..7 bytes left as one short word.  (The division compares
// four bytes per trial digit, so no library call is made for so few.)
int digits_cmp(const unsigned char* a, const unsigned char* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const Word x = load_word(a + i);
        const Word y = load_word(b + i);
        if (x != y) return x < y ? -1 : 1;
    }
    if (i == n) return 0;
    const Word x = load_short(a + i, n - i);
    const Word y = load_short(b + i, n - i);
    return (x > y) - (x < y);
}

bool digits_is_zero(const unsigned char* s, std::size_t n) {
    Word any = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Word w;
        std::memcpy(&w, s + i, sizeof w);
        any |= w;
    }
    for (; i < n; ++i) any |= s[i];
    return any == 0;
}

}  // namespace reference_engine
