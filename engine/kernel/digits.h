// digits.h -- the digit-string kernel: every carry, borrow and digit shift on packed BCD.
//
// A digit string holds two decimal digits per byte, the earlier (more significant) digit in
// the high half, byte 0 first; digit position 0 is the high half of byte 0.  Arithmetic runs
// from the last byte of a range to the first, with a decimal carry between the halves of a
// byte and from byte to byte.  Algorithms call these routines and never handle a carry
// themselves.  The calling function handles a carry or borrow out of the first byte.
//
// Every routine takes its range as the address of its first byte and a count of bytes n.  The
// routines the algorithms call at a length fixed when they are compiled also come in a fixed-
// size form, the count a template argument (digits_add<N>(dst, a, b)): the 2- and 3-byte
// exponents, the 29..35-byte mantissa windows, the 64-byte work buffers.  A fixed-size call
// under kDigitsVectorBytes compiles to straight-line code at the call.
//
// There are two paths, which give the same bytes: the portable path (64-bit words,
// portable.h) and, on x86-64 processors with AVX2, the vector path (32 bytes per register,
// avx2.h).  Additions and subtractions of kDigitsVectorBytes or more (digits_add, digits_sub,
// digits_add_at, digits_sub_at) go through the kernel's dispatch table (dispatch.h), which
// holds the routines of the path chosen for the process; everything else runs on the portable
// path, inlined at the call for the fixed-size forms: on an AVX2 processor the vector forms of
// the shifts, comparisons and shorter additions gained nothing once the call to them was paid
// (bench/README.md).  The 64-digit window (window.h) is portable word code in registers too.
//
// Results are defined for bytes whose halves are digits 0..9.  Other bytes give arbitrary
// digits and carries of 0 or 1, and never make a routine read or write outside the ranges
// named below.  Unless a routine says otherwise, its ranges either coincide or do not overlap.
#ifndef BCDMATH_ENGINE_KERNEL_DIGITS_H
#define BCDMATH_ENGINE_KERNEL_DIGITS_H

#include <cstddef>

#include "engine/kernel/dispatch.h"
#include "engine/kernel/portable.h"
#if defined(BCDMATH_DIGITS_AVX2)
#include "engine/kernel/avx2.h"
#endif

// Additions and subtractions of this many bytes or more go through the dispatch table; the
// fixed-size ones of kDigitsVectorBytes .. kDigitsVectorBytes + 2 bytes (the lengths of the
// functions' loops) through its slots for one length each.
constexpr std::size_t kDigitsVectorBytes = 33;

template <std::size_t N>
constexpr bool kDigitsFixedSlot = N >= kDigitsVectorBytes && N < kDigitsVectorBytes + 3;

// digits_add -- dst = a + b over n bytes.  Returns the carry out of byte 0 (0 or 1).
// dst may be a or b.
inline unsigned digits_add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                           std::size_t n) {
    if (n < kDigitsVectorBytes) return digits_portable::add(dst, a, b, n);
    return digits_kernel().add(dst, a, b, n);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_add(unsigned char* dst, const unsigned char* a,
                                          const unsigned char* b) {
    if constexpr (kDigitsFixedSlot<N>)
        return digits_kernel().add_fixed[N - kDigitsVectorBytes](dst, a, b);
    else if constexpr (N >= kDigitsVectorBytes)
        return digits_kernel().add(dst, a, b, N);
    else
        return digits_portable::add<N>(dst, a, b);
}

// digits_sub -- dst = a - b over n bytes (ten's complement on a borrow).  Returns the borrow
// out of byte 0 (0 or 1).  dst may be a or b.
inline unsigned digits_sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                           std::size_t n) {
    if (n < kDigitsVectorBytes) return digits_portable::sub(dst, a, b, n);
    return digits_kernel().sub(dst, a, b, n);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_sub(unsigned char* dst, const unsigned char* a,
                                          const unsigned char* b) {
    if constexpr (kDigitsFixedSlot<N>)
        return digits_kernel().sub_fixed[N - kDigitsVectorBytes](dst, a, b);
    else if constexpr (N >= kDigitsVectorBytes)
        return digits_kernel().sub(dst, a, b, N);
    else
        return digits_portable::sub<N>(dst, a, b);
}

// digits_add_shifted -- dst = a + T over n bytes, where T is the string s of s_digits digits
// shifted right by k digits (any k, even or odd): digit i of s stands at digit i + k of the
// range; the range's digits 0..k-1 and those after digit k + s_digits - 1 are zeros, and the
// digits of s that move past the end of the range (i + k >= 2n) are dropped.  So T is never
// written anywhere: a truncated, shifted copy of s is added in one pass.  Returns the carry out
// of byte 0.  Reads a[0..n-1] and at most s[0 .. (s_digits + 1) / 2 - 1] (only the bytes of s
// that reach the range); writes dst[0..n-1].  dst may be a; s may be dst (the same first
// byte, whatever k); s may overlap a in any way (both are only read) but must otherwise not
// overlap dst.
//   Examples: y = y + y x 10^-k over 32 bytes:   digits_add_shifted(y, y, 32, y, 64, k);
//   a window of field bytes f..f+31 moved to byte w of x and cut at x's end (33 bytes):
//   digits_sub_shifted(x, x, 33, field + f, 64, 2 * w).
inline unsigned digits_add_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                   const unsigned char* s, std::size_t s_digits, std::size_t k) {
    return digits_portable::add_shifted(dst, a, n, s, s_digits, k);
}

// digits_sub_shifted -- dst = a - T over n bytes, T as for digits_add_shifted (ten's complement
// on a borrow).  Returns the borrow out of byte 0.  Reads, writes and overlaps as there.
inline unsigned digits_sub_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                   const unsigned char* s, std::size_t s_digits, std::size_t k) {
    return digits_portable::sub_shifted(dst, a, n, s, s_digits, k);
}

// digits_add_at -- adds the m bytes of s into acc[offset .. offset+m-1], the carry rippling on
// through acc[offset-1], acc[offset-2], ... toward acc[0] (it stops at the first byte that is
// not 99).  Returns the carry out of acc[0] (for offset 0, out of the m bytes).  Reads and
// writes acc[0 .. offset+m-1], reads s[0..m-1]; s must not overlap acc.  (A multiple added at
// a byte of a product: digits_add_at(product, 3 + k, multiple, 32).)
inline unsigned digits_add_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                              std::size_t m) {
    if (m < kDigitsVectorBytes) return digits_portable::add_at(acc, offset, s, m);
    return digits_kernel().add_at(acc, offset, s, m);
}

// digits_sub_at -- subtracts the m bytes of s from acc[offset .. offset+m-1], the borrow
// rippling on toward acc[0] (it stops at the first byte that is not 00).  Returns the borrow
// out of acc[0].  Reads, writes and overlaps as digits_add_at.
inline unsigned digits_sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                              std::size_t m) {
    if (m < kDigitsVectorBytes) return digits_portable::sub_at(acc, offset, s, m);
    return digits_kernel().sub_at(acc, offset, s, m);
}

// digits_add_1 -- adds the packed byte v (for example 0x50 or 0x01) to s[n-1] and ripples the
// carry toward s[0].  Returns the carry out of byte 0 (0 when n is 0).
inline unsigned digits_add_1(unsigned char* s, std::size_t n, unsigned v) {
    return digits_portable::add_1(s, n, v);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_add_1(unsigned char* s, unsigned v) {
    return digits_portable::add_1<N>(s, v);
}

// digits_sub_1 -- subtracts the packed byte v from s[n-1] and ripples the borrow toward s[0].
// Returns the borrow out of byte 0 (0 when n is 0).
inline unsigned digits_sub_1(unsigned char* s, std::size_t n, unsigned v) {
    return digits_portable::sub_1(s, n, v);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_sub_1(unsigned char* s, unsigned v) {
    return digits_portable::sub_1<N>(s, v);
}

// digits_shift_left -- shifts n bytes one digit toward byte 0 (times ten); a 0 enters the low
// half of byte n-1, the high digit of byte 0 is dropped.
inline void digits_shift_left(unsigned char* s, std::size_t n) {
    digits_portable::shift_left(s, n);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE void digits_shift_left(unsigned char* s) {
    digits_portable::shift_left<N>(s);
}

// digits_shift_right -- shifts n bytes one digit toward byte n-1 (divides by ten); a 0 enters
// the high half of byte 0, the low digit of byte n-1 is dropped.
inline void digits_shift_right(unsigned char* s, std::size_t n) {
    digits_portable::shift_right(s, n);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE void digits_shift_right(unsigned char* s) {
    digits_portable::shift_right<N>(s);
}

// digits_shift_right_by -- shifts n bytes k digits toward byte n-1: zeros enter at the front,
// digits moved past byte n-1 are dropped (k >= 2n clears the range).
inline void digits_shift_right_by(unsigned char* s, std::size_t n, std::size_t k) {
    digits_portable::shift_right_by(s, n, k);
}

// digits_halve -- halves N bytes exactly, first byte first; carry_in (0 or 1) enters as bit 7
// of the first byte.  Returns the lowest bit of the last byte, which belongs in bit 7 of the
// next byte of the string.
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_halve(unsigned char* s, unsigned carry_in) {
    return digits_portable::halve<N>(s, carry_in);
}

// digits_cmp -- compares two digit strings of N bytes as decimal numbers: -1, 0 or +1.  a and
// b may overlap.
template <std::size_t N>
BCDMATH_ALWAYS_INLINE int digits_cmp(const unsigned char* a, const unsigned char* b) {
    return digits_portable::cmp<N>(a, b);
}

// digits_is_zero -- true when all n bytes are zero.
inline bool digits_is_zero(const unsigned char* s, std::size_t n) {
    return digits_portable::is_zero(s, n);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE bool digits_is_zero(const unsigned char* s) {
    return digits_portable::is_zero<N>(s);
}

// digits_get -- the digit at a position (position 0 is the high half of byte 0).
inline unsigned digits_get(const unsigned char* s, std::size_t pos) {
    return (pos & 1) ? (s[pos >> 1] & 0x0F) : (s[pos >> 1] >> 4);
}

#endif  // BCDMATH_ENGINE_KERNEL_DIGITS_H
