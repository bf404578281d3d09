// portable.h -- the portable path of the digit-string kernel: eight bytes (sixteen digits) at a
// time in 64-bit words.  Included by digits.h; callers use the routines declared there.
// digits_portable names this path for the table of the path (dispatch.cpp), for the tests and
// the benchmarks, and for the portable forms of the kernel's own algorithms.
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
// done as one short word, read and written in pieces of 4, 2 and 1 bytes.  All routines place
// the words of a range the same way, from its end, so that each read of a word or a piece
// finds what it needs in one earlier write of the same bytes: a read that overlaps two earlier
// writes, or part of one, waits until they have reached the cache.  Ranges of 1..7 bytes are
// one short word (the generic forms do 1..3 bytes byte by byte, which is faster when the count
// is a variable); the one-digit shifts and the halving of ranges under 8 bytes go byte by byte.
//
// Every routine is written once, for a byte count n, and inlined: with n a constant (the
// fixed-size forms) the compiler folds the length tests and unrolls the word loops into
// straight-line code; the generic forms (portable.cpp) are the same bodies with n a variable.
//
// Results are defined for bytes whose halves are digits 0..9.  Other bytes give arbitrary
// digits and carries of 0 or 1, and never make a routine read or write outside its range.
#ifndef BCDMATH_ENGINE_KERNEL_PORTABLE_H
#define BCDMATH_ENGINE_KERNEL_PORTABLE_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Optimised builds inline every routine into its caller, so that a fixed length folds into the
// code; unoptimised builds (debugging, the sanitizers) keep them as calls, which compile fast.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__OPTIMIZE__)
#define BCDMATH_ALWAYS_INLINE __attribute__((always_inline)) inline
#define BCDMATH_UNROLL _Pragma("GCC unroll 8")
#elif defined(__GNUC__) || defined(__clang__)
#define BCDMATH_ALWAYS_INLINE inline
#define BCDMATH_UNROLL
#else
#define BCDMATH_ALWAYS_INLINE inline
#define BCDMATH_UNROLL
#endif

extern const unsigned char halving_table[256];  // engine/byte_tables_data.cpp

namespace digits_detail {

using Word = std::uint64_t;

constexpr Word kSixes = 0x6666666666666666ull;         // 6 in every digit
constexpr Word kDigitLowBits = 0x1111111111111111ull;  // bit 0 of every digit

static_assert(std::endian::native == std::endian::little ||
                  std::endian::native == std::endian::big,
              "words are read in either byte order, not a mixed one");

// Byte order reversal (one instruction where the compiler offers it).
template <class T>
BCDMATH_ALWAYS_INLINE T reverse_bytes(T w) {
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
BCDMATH_ALWAYS_INLINE T load_be(const unsigned char* p) {
    T w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = reverse_bytes(w);
    return w;
}

template <class T>
BCDMATH_ALWAYS_INLINE void store_be(unsigned char* p, T w) {
    if constexpr (std::endian::native == std::endian::little) w = reverse_bytes(w);
    std::memcpy(p, &w, sizeof w);
}

BCDMATH_ALWAYS_INLINE Word load_word(const unsigned char* p) { return load_be<std::uint64_t>(p); }
BCDMATH_ALWAYS_INLINE void store_word(unsigned char* p, Word w) { store_be<std::uint64_t>(p, w); }
BCDMATH_ALWAYS_INLINE Word load_4(const unsigned char* p) { return load_be<std::uint32_t>(p); }
BCDMATH_ALWAYS_INLINE void store_4(unsigned char* p, Word w) {
    store_be(p, static_cast<std::uint32_t>(w));
}
BCDMATH_ALWAYS_INLINE Word load_2(const unsigned char* p) { return load_be<std::uint16_t>(p); }
BCDMATH_ALWAYS_INLINE void store_2(unsigned char* p, Word w) {
    store_be(p, static_cast<std::uint16_t>(w));
}

// Bytes p[0..k-1] (k = 1..7) as the low 8k bits of a word, p[0] most significant: pieces of
// four, two and one bytes from the front, as many as k has bits.  Every routine reads and
// writes the bytes in front of a range's whole words with these same pieces, so that a read
// finds the bytes it wants in one earlier write (a read that needs two writes, or part of one,
// waits until they have reached the cache).
BCDMATH_ALWAYS_INLINE Word load_short(const unsigned char* p, std::size_t k) {
    Word w = 0;
    if (k & 4) {
        w = load_4(p);
        p += 4;
    }
    if (k & 2) {
        w = (w << 16) | load_2(p);
        p += 2;
    }
    if (k & 1) w = (w << 8) | p[0];
    return w;
}

// Stores the low 8k bits of w as bytes p[0..k-1] (k = 1..7), in the same pieces.
BCDMATH_ALWAYS_INLINE void store_short(unsigned char* p, std::size_t k, Word w) {
    if (k & 4) {
        store_4(p, w >> (8 * (k - 4)));
        p += 4;
    }
    if (k & 2) {
        store_2(p, w >> (8 * (k & 1)));
        p += 2;
    }
    if (k & 1) p[0] = static_cast<unsigned char>(w);
}

// a + b + carry on sixteen packed digits; carry (0 or 1) becomes the carry out of the word.
BCDMATH_ALWAYS_INLINE Word add_word(Word a, Word b, unsigned& carry) {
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
BCDMATH_ALWAYS_INLINE Word sub_word(Word a, Word b, unsigned& borrow) {
    const Word partial = a - b;
    const Word diff = partial - borrow;
    borrow = static_cast<unsigned>(a < b) | static_cast<unsigned>(partial < borrow);
    // Bit 4k of diff ^ a ^ b is the borrow of digit k-1 from digit k; a digit that borrowed
    // holds its difference plus 16 and takes 6 off.
    Word borrowed = ((diff ^ a ^ b) >> 4) & (kDigitLowBits >> 4);
    borrowed |= Word{borrow} << 60;
    return diff - 6 * borrowed;
}

// The same on 2k packed digits (k = 1..7) in the low 8k bits of a word; a and b have no bits
// above those.  Bits above the result may be set; callers drop them.
BCDMATH_ALWAYS_INLINE Word add_short(Word a, Word b, unsigned& carry, std::size_t k) {
    const unsigned bits = static_cast<unsigned>(8 * k);
    const Word biased = a + (kSixes >> (64 - bits));
    const Word sum = biased + b + carry;
    carry = static_cast<unsigned>(sum >> bits) & 1u;
    Word kept_six = (~(sum ^ biased ^ b) >> 4) & (kDigitLowBits >> (68 - bits));
    kept_six |= Word{carry ^ 1u} << (bits - 4);
    return sum - 6 * kept_six;
}

BCDMATH_ALWAYS_INLINE Word sub_short(Word a, Word b, unsigned& borrow, std::size_t k) {
    const unsigned bits = static_cast<unsigned>(8 * k);
    const Word diff = a - b - borrow;  // wraps below zero: bit 8k is then set
    borrow = static_cast<unsigned>(diff >> bits) & 1u;
    Word borrowed = ((diff ^ a ^ b) >> 4) & (kDigitLowBits >> (68 - bits));
    borrowed |= Word{borrow} << (bits - 4);
    return diff - 6 * borrowed;
}

// One packed byte of a + b + carry and a - b - borrow (the ripple of add_1 and sub_1).
BCDMATH_ALWAYS_INLINE unsigned char add_byte(unsigned a, unsigned b, unsigned& carry) {
    return static_cast<unsigned char>(add_short(a & 0xFF, b & 0xFF, carry, 1));
}

BCDMATH_ALWAYS_INLINE unsigned char sub_byte(unsigned a, unsigned b, unsigned& borrow) {
    return static_cast<unsigned char>(sub_short(a & 0xFF, b & 0xFF, borrow, 1));
}

using WordOp = Word (*)(Word, Word, unsigned&);
using ShortOp = Word (*)(Word, Word, unsigned&, std::size_t);

// The second operand of an addition or subtraction, read by words at byte offsets of the
// range: part(i, w) is bytes i..i+w-1 (w = 1..8) as the low 8w bits of a word.
struct PlainOperand {
    const unsigned char* b;
    BCDMATH_ALWAYS_INLINE Word part(std::ptrdiff_t i, std::size_t w) const {
        return w == 8 ? load_word(b + i) : load_short(b + i, w);
    }
};

// Bytes off..off+w-1 (w = 1..8) of the string s of m bytes extended by zero bytes on both
// sides: only bytes 0..m-1 of s are read.
BCDMATH_ALWAYS_INLINE Word read_clipped(const unsigned char* s, std::ptrdiff_t m,
                                        std::ptrdiff_t off, std::size_t w) {
    const auto width = static_cast<std::ptrdiff_t>(w);
    if (off >= 0 && off + width <= m) return w == 8 ? load_word(s + off) : load_short(s + off, w);
    const std::ptrdiff_t lo = off > 0 ? off : 0;
    const std::ptrdiff_t hi = off + width < m ? off + width : m;
    if (hi <= lo) return 0;
    // 1..7 bytes are inside: bytes after them read as zeros, bytes before them are zero bits
    return load_short(s + lo, static_cast<std::size_t>(hi - lo)) << (8 * (off + width - hi));
}

// The string s of s_digits digits shifted right by k digits, as the second operand over a
// range: digit i of s stands at digit i + k of the range; the range's digits 0..k-1 and those
// after the last digit of s are zeros.  Reads only s[0 .. (s_digits + 1) / 2 - 1].  A word of
// the range at bytes i..i+7 reads bytes of s up to i + 7 at the most, so the result may be
// written over s when s is the range itself (its words are done from the end).
struct ShiftedOperand {
    const unsigned char* s;
    std::ptrdiff_t s_bytes;  // (s_digits + 1) / 2
    std::ptrdiff_t k;
    std::ptrdiff_t end;  // k + s_digits: the first digit of the range after the copy of s

    ShiftedOperand(const unsigned char* s_, std::size_t s_digits, std::size_t k_)
        : s(s_), s_bytes(static_cast<std::ptrdiff_t>((s_digits + 1) / 2)),
          k(static_cast<std::ptrdiff_t>(k_)),
          end(static_cast<std::ptrdiff_t>(k_ + s_digits)) {}

    // The 2w digits of s from digit `first` on (w = 1..8), first + 2w > 0, as the low 8w bits
    // of a word; digits before digit 0 and after the last byte of s are zeros.
    static Word digits_from(const unsigned char* s, std::ptrdiff_t s_bytes, std::ptrdiff_t first,
                            std::size_t w) {
        const std::ptrdiff_t byte = first >> 1;  // rounds toward minus infinity
        Word v = read_clipped(s, s_bytes, byte, w);
        if (first & 1) {  // s's digit `first` is the low half of its byte
            const Word next = read_clipped(s, s_bytes, byte + static_cast<std::ptrdiff_t>(w), 1);
            v = (v << 4) | (next >> 4);
            if (w < 8) v &= (Word{1} << (8 * w)) - 1;
        }
        return v;
    }
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((noinline, cold))
#endif
    static Word digits_at_edge(const unsigned char* s, std::ptrdiff_t s_bytes,
                               std::ptrdiff_t first, std::size_t w) {
        return digits_from(s, s_bytes, first, w);
    }

    // Bytes i..i+w-1 of the range (w = 1..8; i may be negative: bytes before the range are
    // zeros).  Inside s, one read (two for an odd shift); at its edges, a call that clips.
    BCDMATH_ALWAYS_INLINE Word part(std::ptrdiff_t i, std::size_t w) const {
        const auto digits = static_cast<std::ptrdiff_t>(2 * w);
        const std::ptrdiff_t keep = end - 2 * i;  // leading digits of the part that s reaches
        const std::ptrdiff_t first = 2 * i - k;   // the digit of s at the part's first digit
        if (keep <= 0 || first + digits <= 0) return 0;
        const std::ptrdiff_t byte = first >> 1;
        const std::ptrdiff_t last = byte + static_cast<std::ptrdiff_t>(w) + (first & 1);
        Word v;
        if (byte >= 0 && last <= s_bytes)
            v = digits_from(s, s_bytes, first, w);  // no clipping: folds to plain reads
        else
            v = digits_at_edge(s, s_bytes, first, w);
        if (keep < digits) v &= ~Word{0} << (4 * (digits - keep));
        return v;
    }
};

// a op b over n bytes with a carry (borrow) coming in at byte n-1; returns the carry out of
// byte 0.  The order of the reads and writes is the one described at the top of this file.
template <WordOp word_op, ShortOp short_op, class Operand>
BCDMATH_ALWAYS_INLINE unsigned run_words(unsigned char* dst, const unsigned char* a,
                                         const Operand& b, std::size_t n, unsigned carry) {
    if (n == 0) return carry;
    if (n < 8) {
        store_short(dst, n, short_op(load_short(a, n), b.part(0, n), carry, n));
        return carry;
    }
    const std::size_t front = n % 8;  // bytes 0..front-1 are left for one short word
    for (std::size_t j = n; j > front; j -= 8) {  // the word of bytes j-8..j-1
        const std::size_t i = j - 8;
        const Word w = word_op(load_word(a + i), b.part(static_cast<std::ptrdiff_t>(i), 8), carry);
        store_word(dst + i, w);
    }
    if (front != 0)
        store_short(dst, front, short_op(load_short(a, front), b.part(0, front), carry, front));
    return carry;
}

BCDMATH_ALWAYS_INLINE unsigned add_n(unsigned char* dst, const unsigned char* a,
                                     const unsigned char* b, std::size_t n) {
    return run_words<add_word, add_short>(dst, a, PlainOperand{b}, n, 0);
}

BCDMATH_ALWAYS_INLINE unsigned sub_n(unsigned char* dst, const unsigned char* a,
                                     const unsigned char* b, std::size_t n) {
    return run_words<sub_word, sub_short>(dst, a, PlainOperand{b}, n, 0);
}

// 1..3 bytes byte by byte (the generic forms, where the count is a variable).
template <ShortOp short_op>
BCDMATH_ALWAYS_INLINE unsigned run_bytes(unsigned char* dst, const unsigned char* a,
                                         const unsigned char* b, std::size_t n) {
    unsigned carry = 0;
    for (std::size_t i = n; i-- > 0;)
        dst[i] = static_cast<unsigned char>(short_op(a[i], b[i], carry, 1));
    return carry;
}

BCDMATH_ALWAYS_INLINE unsigned add_shifted_n(unsigned char* dst, const unsigned char* a,
                                             std::size_t n, const unsigned char* s,
                                             std::size_t s_digits, std::size_t k) {
    return run_words<add_word, add_short>(dst, a, ShiftedOperand(s, s_digits, k), n, 0);
}

BCDMATH_ALWAYS_INLINE unsigned sub_shifted_n(unsigned char* dst, const unsigned char* a,
                                             std::size_t n, const unsigned char* s,
                                             std::size_t s_digits, std::size_t k) {
    return run_words<sub_word, sub_short>(dst, a, ShiftedOperand(s, s_digits, k), n, 0);
}

BCDMATH_ALWAYS_INLINE unsigned add_1_n(unsigned char* s, std::size_t n, unsigned v) {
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

BCDMATH_ALWAYS_INLINE unsigned sub_1_n(unsigned char* s, std::size_t n, unsigned v) {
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

// A carry out of a run of bytes ripples on toward byte 0 of acc: the ripple of add_at.
BCDMATH_ALWAYS_INLINE unsigned ripple_carry(unsigned char* acc, std::size_t offset,
                                            unsigned carry) {
    return carry != 0 && offset != 0 ? add_1_n(acc, offset, 0x01) : carry;
}

BCDMATH_ALWAYS_INLINE unsigned ripple_borrow(unsigned char* acc, std::size_t offset,
                                             unsigned borrow) {
    return borrow != 0 && offset != 0 ? sub_1_n(acc, offset, 0x01) : borrow;
}

// The digit `in` (0..9) enters the low half of byte n-1 (0 for a plain shift).  The bytes in
// front of the whole words (n % 8 of them) are read first; then each word, from the front,
// takes the first digit of the byte after it, read before that byte's word is written.
BCDMATH_ALWAYS_INLINE void shift_left_n(unsigned char* s, std::size_t n, unsigned in = 0) {
    if (n == 0) return;
    if (n < 8) {  // byte by byte
        const std::size_t last = n - 1;
        BCDMATH_UNROLL
        for (std::size_t i = 0; i < last; ++i)
            s[i] = static_cast<unsigned char>((s[i] << 4) | (s[i + 1] >> 4));
        s[last] = static_cast<unsigned char>((s[last] << 4) | in);
        return;
    }
    const std::size_t front = n % 8;
    if (front != 0) {
        const Word head = (load_short(s, front) << 4) | (s[front] >> 4);
        store_short(s, front, head);
    }
    BCDMATH_UNROLL
    for (std::size_t i = front; i + 8 < n; i += 8)
        store_word(s + i, (load_word(s + i) << 4) | (s[i + 8] >> 4));
    store_word(s + n - 8, (load_word(s + n - 8) << 4) | in);
}

// Mirror image of shift_left_n: words from the back, each taking the last digit of the byte
// before it; the bytes in front of the whole words last.
BCDMATH_ALWAYS_INLINE void shift_right_n(unsigned char* s, std::size_t n) {
    if (n == 0) return;
    if (n < 8) {  // byte by byte
        BCDMATH_UNROLL
        for (std::size_t i = n - 1; i > 0; --i)
            s[i] = static_cast<unsigned char>((s[i] >> 4) | (s[i - 1] << 4));
        s[0] = static_cast<unsigned char>(s[0] >> 4);
        return;
    }
    const std::size_t front = n % 8;
    BCDMATH_UNROLL
    for (std::size_t j = n; j > front + 8; j -= 8)
        store_word(s + j - 8, (load_word(s + j - 8) >> 4) | (Word{s[j - 9]} << 60));
    const Word first = load_word(s + front) >> 4;
    if (front == 0) {
        store_word(s, first);
        return;
    }
    store_word(s + front, first | (Word{s[front - 1]} << 60));
    store_short(s, front, load_short(s, front) >> 4);
}

// Whole bytes by a move, then at most one one-digit shift.
BCDMATH_ALWAYS_INLINE void shift_right_by_n(unsigned char* s, std::size_t n, std::size_t k) {
    const std::size_t bytes = k / 2;
    if (bytes >= n) {
        std::memset(s, 0, n);
        return;
    }
    if (bytes) {
        std::memmove(s + bytes, s, n - bytes);
        std::memset(s, 0, bytes);
    }
    if (k & 1) shift_right_n(s, n);
}

// Halving: shift the string right by one bit, the lowest bit of each byte entering the next
// byte as bit 7, then lower every half byte of 8 or more by 3 (a bit carried across the
// half-byte boundary is worth 8 in binary but 5 in decimal).  The same on a word; ranges
// under 8 bytes byte by byte with the halving table.
BCDMATH_ALWAYS_INLINE unsigned halve_n(unsigned char* s, std::size_t n, unsigned carry_in) {
    unsigned bit = carry_in & 1u;
    std::size_t i = 0;
    BCDMATH_UNROLL
    for (; i + 8 <= n; i += 8) {
        const Word w = load_word(s + i);
        const Word shifted = (w >> 1) | (Word{bit} << 63);
        bit = static_cast<unsigned>(w & 1);
        store_word(s + i, shifted - 3 * ((shifted >> 3) & kDigitLowBits));
    }
    if (n < 8) {
        BCDMATH_UNROLL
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
// words from the front, then the 1..7 bytes left as one short word.
BCDMATH_ALWAYS_INLINE int cmp_n(const unsigned char* a, const unsigned char* b, std::size_t n) {
    std::size_t i = 0;
    BCDMATH_UNROLL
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

BCDMATH_ALWAYS_INLINE bool is_zero_n(const unsigned char* s, std::size_t n) {
    if (n < 8) return n == 0 || load_short(s, n) == 0;
    Word any = 0;
    std::size_t i = 0;
    BCDMATH_UNROLL
    for (; i + 8 <= n; i += 8) {
        Word w;
        std::memcpy(&w, s + i, sizeof w);
        any |= w;
    }
    if (i < n) {  // the last eight bytes, overlapping words already read
        Word w;
        std::memcpy(&w, s + n - 8, sizeof w);
        any |= w;
    }
    return any == 0;
}

}  // namespace digits_detail

// The portable path: the routines of the kernel (see digits.h for the contracts), in a fixed-
// size form (template argument N, the byte count) where the algorithms call one, and in a
// generic form (byte count n).
struct digits_portable {
    template <std::size_t N>
    BCDMATH_ALWAYS_INLINE static unsigned add(unsigned char* dst, const unsigned char* a,
                                              const unsigned char* b) {
        return digits_detail::add_n(dst, a, b, N);
    }
    template <std::size_t N>
    BCDMATH_ALWAYS_INLINE static unsigned sub(unsigned char* dst, const unsigned char* a,
                                              const unsigned char* b) {
        return digits_detail::sub_n(dst, a, b, N);
    }
    template <std::size_t N>
    BCDMATH_ALWAYS_INLINE static unsigned add_1(unsigned char* s, unsigned v) {
        return digits_detail::add_1_n(s, N, v);
    }
    template <std::size_t N>
    BCDMATH_ALWAYS_INLINE static unsigned sub_1(unsigned char* s, unsigned v) {
        return digits_detail::sub_1_n(s, N, v);
    }
    template <std::size_t N>
    BCDMATH_ALWAYS_INLINE static void shift_left(unsigned char* s) {
        digits_detail::shift_left_n(s, N);
    }
    template <std::size_t N>
    BCDMATH_ALWAYS_INLINE static void shift_right(unsigned char* s) {
        digits_detail::shift_right_n(s, N);
    }
    template <std::size_t N>
    BCDMATH_ALWAYS_INLINE static unsigned halve(unsigned char* s, unsigned carry_in) {
        return digits_detail::halve_n(s, N, carry_in);
    }
    template <std::size_t N>
    BCDMATH_ALWAYS_INLINE static int cmp(const unsigned char* a, const unsigned char* b) {
        return digits_detail::cmp_n(a, b, N);
    }
    template <std::size_t N>
    BCDMATH_ALWAYS_INLINE static bool is_zero(const unsigned char* s) {
        return digits_detail::is_zero_n(s, N);
    }

    // Generic forms (portable.cpp).
    static unsigned add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                        std::size_t n);
    static unsigned sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                        std::size_t n);
    static unsigned add_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                const unsigned char* s, std::size_t s_digits, std::size_t k);
    static unsigned sub_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                const unsigned char* s, std::size_t s_digits, std::size_t k);
    static unsigned add_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                           std::size_t m);
    static unsigned sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                           std::size_t m);
    static unsigned add_1(unsigned char* s, std::size_t n, unsigned v);
    static unsigned sub_1(unsigned char* s, std::size_t n, unsigned v);
    static void shift_left(unsigned char* s, std::size_t n);
    static void shift_right(unsigned char* s, std::size_t n);
    static void shift_right_by(unsigned char* s, std::size_t n, std::size_t k);
    static bool is_zero(const unsigned char* s, std::size_t n);
};

#endif  // BCDMATH_ENGINE_KERNEL_PORTABLE_H
