// digits.h -- the digit-string kernel: every carry, borrow and digit shift on packed BCD.
//
// A digit string holds two decimal digits per byte, the earlier (more significant) digit in
// the high half, byte 0 first; digit position 0 is the high half of byte 0.  Arithmetic runs
// from the last byte of a range to the first, with a decimal carry between the halves of a
// byte and from byte to byte.  Algorithms call these routines and never handle a carry
// themselves.  The calling function handles a carry or borrow out of the first byte.
//
// Every routine takes its range as the address of its first byte and a count of bytes n, and
// comes in two forms with the same results:
//   - generic:    digits_add(dst, a, b, n) -- any n, the count a variable;
//   - fixed-size: digits_add<N>(dst, a, b) -- N a constant, for the lengths the algorithms use
//     (the 2- and 3-byte exponents, the 29..35-byte mantissa windows, the 64-byte work buffers,
//     or any other); a call compiles to straight-line code.
// There are two paths, which give the same bytes: the portable path (64-bit words,
// digits_portable.h) and, on x86-64 processors with AVX2, the vector path (32 bytes per
// register, digits_avx2.h).  Additions and subtractions of 33 bytes or more (digits_add,
// digits_sub, digits_add_at, digits_sub_at) run on the vector path when the processor has AVX2:
// the path is chosen once, on the first such call, and each of these routines then calls the
// chosen path's function through a pointer resolved at that call.  The environment variable
// BCDMATH_KERNEL=portable forces the portable path (read once, at that first call), and so
// does building with the CMake option BCDMATH_PORTABLE_KERNEL=ON (no vector code is compiled
// then).  Everything else -- shorter additions and subtractions, the shifts, comparisons,
// increments, the halving and the shifted forms -- runs on the portable path, inlined at the
// call for the fixed-size forms: measured on an AVX2 processor, the vector forms of these
// gain nothing once the call to them is paid (bench/README.md).  digits_portable and
// digits_avx2 name the paths for the tests and the benchmarks, and for code compiled for AVX2
// as a whole, which can call digits_avx2's routines directly and have them inlined.
//
// Results are defined for bytes whose halves are digits 0..9.  Other bytes give unspecified
// digits and carries of 0 or 1, and never make a routine read or write outside the ranges
// named below.  Unless a routine says otherwise, its ranges either coincide or do not overlap.
#ifndef BCDMATH_ENGINE_DIGITS_H
#define BCDMATH_ENGINE_DIGITS_H

#include <atomic>
#include <cstddef>

#include "engine/digits_portable.h"

#if !defined(BCDMATH_PORTABLE_KERNEL) && defined(__x86_64__) && \
    (defined(__GNUC__) || defined(__clang__))
#define BCDMATH_DIGITS_AVX2 1
#include "engine/digits_avx2.h"
#endif

// ---------------------------------------------------------------------------------------------
// The routines.  Each generic form is followed by its fixed-size form.
// ---------------------------------------------------------------------------------------------

// digits_add -- dst = a + b over n bytes.  Returns the carry out of byte 0 (0 or 1).
// dst may be a or b.
inline unsigned digits_add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                           std::size_t n);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_add(unsigned char* dst, const unsigned char* a,
                                          const unsigned char* b);

// digits_sub -- dst = a - b over n bytes (ten's complement on a borrow).  Returns the borrow
// out of byte 0 (0 or 1).  dst may be a or b.
inline unsigned digits_sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                           std::size_t n);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_sub(unsigned char* dst, const unsigned char* a,
                                          const unsigned char* b);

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
                                   const unsigned char* s, std::size_t s_digits, std::size_t k);
template <std::size_t N, std::size_t S>  // N = n, S = s_digits
BCDMATH_ALWAYS_INLINE unsigned digits_add_shifted(unsigned char* dst, const unsigned char* a,
                                                  const unsigned char* s, std::size_t k);

// digits_sub_shifted -- dst = a - T over n bytes, T as for digits_add_shifted (ten's complement
// on a borrow).  Returns the borrow out of byte 0.  Reads, writes and overlaps as there.
inline unsigned digits_sub_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                   const unsigned char* s, std::size_t s_digits, std::size_t k);
template <std::size_t N, std::size_t S>
BCDMATH_ALWAYS_INLINE unsigned digits_sub_shifted(unsigned char* dst, const unsigned char* a,
                                                  const unsigned char* s, std::size_t k);

// digits_add_at -- adds the m bytes of s into acc[offset .. offset+m-1], the carry rippling on
// through acc[offset-1], acc[offset-2], ... toward acc[0] (it stops at the first byte that is
// not 99).  Returns the carry out of acc[0] (for offset 0, out of the m bytes).  Reads and
// writes acc[0 .. offset+m-1], reads s[0..m-1]; s must not overlap acc.  (A multiple added at
// a byte of a product: digits_add_at<32>(product, 3 + k, multiple).)
inline unsigned digits_add_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                              std::size_t m);
template <std::size_t M>
BCDMATH_ALWAYS_INLINE unsigned digits_add_at(unsigned char* acc, std::size_t offset,
                                             const unsigned char* s);

// digits_sub_at -- subtracts the m bytes of s from acc[offset .. offset+m-1], the borrow
// rippling on toward acc[0] (it stops at the first byte that is not 00).  Returns the borrow
// out of acc[0].  Reads, writes and overlaps as digits_add_at.
inline unsigned digits_sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                              std::size_t m);
template <std::size_t M>
BCDMATH_ALWAYS_INLINE unsigned digits_sub_at(unsigned char* acc, std::size_t offset,
                                             const unsigned char* s);

// digits_add_1 -- adds the packed byte v (for example 0x50 or 0x01) to s[n-1] and ripples the
// carry toward s[0].  Returns the carry out of byte 0 (0 when n is 0).
inline unsigned digits_add_1(unsigned char* s, std::size_t n, unsigned v);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_add_1(unsigned char* s, unsigned v);

// digits_sub_1 -- subtracts the packed byte v from s[n-1] and ripples the borrow toward s[0].
// Returns the borrow out of byte 0 (0 when n is 0).
inline unsigned digits_sub_1(unsigned char* s, std::size_t n, unsigned v);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_sub_1(unsigned char* s, unsigned v);

// digits_shift_left -- shifts n bytes one digit toward byte 0 (times ten); a 0 enters the low
// half of byte n-1, the high digit of byte 0 is dropped.
inline void digits_shift_left(unsigned char* s, std::size_t n);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE void digits_shift_left(unsigned char* s);

// digits_shift_right -- shifts n bytes one digit toward byte n-1 (divides by ten); a 0 enters
// the high half of byte 0, the low digit of byte n-1 is dropped.
inline void digits_shift_right(unsigned char* s, std::size_t n);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE void digits_shift_right(unsigned char* s);

// digits_shift_right_by -- shifts n bytes k digits toward byte n-1: zeros enter at the front,
// digits moved past byte n-1 are dropped (k >= 2n clears the range).
inline void digits_shift_right_by(unsigned char* s, std::size_t n, std::size_t k);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE void digits_shift_right_by(unsigned char* s, std::size_t k);

// digits_halve -- halves n bytes exactly, first byte first; carry_in (0 or 1) enters as bit 7
// of the first byte.  Returns the lowest bit of the last byte, which belongs in bit 7 of the
// next byte of the string.
inline unsigned digits_halve(unsigned char* s, std::size_t n, unsigned carry_in);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_halve(unsigned char* s, unsigned carry_in);

// digits_cmp -- compares two digit strings of n bytes as decimal numbers: -1, 0 or +1.  a and
// b may overlap.
inline int digits_cmp(const unsigned char* a, const unsigned char* b, std::size_t n);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE int digits_cmp(const unsigned char* a, const unsigned char* b);

// digits_is_zero -- true when all n bytes are zero.
inline bool digits_is_zero(const unsigned char* s, std::size_t n);
template <std::size_t N>
BCDMATH_ALWAYS_INLINE bool digits_is_zero(const unsigned char* s);

// digits_get, digits_set -- the digit at a position (position 0 is the high half of byte 0).
inline unsigned digits_get(const unsigned char* s, std::size_t pos) {
    return (pos & 1) ? (s[pos >> 1] & 0x0F) : (s[pos >> 1] >> 4);
}
inline void digits_set(unsigned char* s, std::size_t pos, unsigned d) {
    unsigned char& b = s[pos >> 1];
    b = (pos & 1) ? static_cast<unsigned char>((b & 0xF0) | (d & 0x0F))
                  : static_cast<unsigned char>((b & 0x0F) | ((d & 0x0F) << 4));
}

// ---------------------------------------------------------------------------------------------
// The path.
// ---------------------------------------------------------------------------------------------

// "avx2" or "portable": the path the additions and subtractions of 33 bytes or more run on
// (chosen on the first call of this function or of such a routine).
const char* digits_kernel_path();

#if defined(BCDMATH_DIGITS_AVX2)
// The processor and the operating system offer AVX2 (digits_avx2 may be called).
bool digits_avx2_supported();
// The vector path is chosen: AVX2 is supported and BCDMATH_KERNEL is not "portable".  The
// answer is found once and kept.
bool digits_avx2_chosen();

// The dispatch of one routine: a pointer, resolved by its first call, to the portable or the
// vector function.  (An atomic pointer read without ordering: one plain load.)
template <auto Portable, auto Vector>
struct digits_choice;

template <class R, class... A, R (*Portable)(A...), R (*Vector)(A...)>
struct digits_choice<Portable, Vector> {
    static R first_call(A... args) {
        R (*const chosen)(A...) = digits_avx2_chosen() ? Vector : Portable;
        fn.store(chosen, std::memory_order_relaxed);
        return chosen(args...);
    }
    __attribute__((visibility("hidden"))) static inline constinit std::atomic<R (*)(A...)> fn{
        &first_call};
    BCDMATH_ALWAYS_INLINE static R call(A... args) {
        return fn.load(std::memory_order_relaxed)(args...);
    }
};
#endif

// Additions and subtractions of this many bytes or more take the vector path when it is chosen.
constexpr std::size_t kDigitsVectorBytes = 33;

// The generic forms test the length before they dispatch: a call of a known short length
// compiles to a direct call of the portable routine.
#if defined(BCDMATH_DIGITS_AVX2)
#define BCDMATH_DIGITS_GENERIC(length, type, name, args)                                      \
    if ((length) < kDigitsVectorBytes) return digits_portable::name args;                    \
    return digits_choice<static_cast<type>(&digits_portable::name),                           \
                         static_cast<type>(&digits_avx2::name)>::call args
#define BCDMATH_DIGITS_FIXED(vector, args, ...)                                               \
    if constexpr (vector)                                                                     \
        return digits_choice<&digits_portable::__VA_ARGS__, &digits_avx2::__VA_ARGS__>::call args; \
    else                                                                                      \
        return digits_portable::__VA_ARGS__ args
#else
#define BCDMATH_DIGITS_GENERIC(length, type, name, args) return digits_portable::name args
#define BCDMATH_DIGITS_FIXED(vector, args, ...) return digits_portable::__VA_ARGS__ args
#endif

using digits_binary_fn = unsigned (*)(unsigned char*, const unsigned char*, const unsigned char*,
                                      std::size_t);
using digits_at_fn = unsigned (*)(unsigned char*, std::size_t, const unsigned char*, std::size_t);

inline unsigned digits_add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                           std::size_t n) {
    BCDMATH_DIGITS_GENERIC(n, digits_binary_fn, add, (dst, a, b, n));
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_add(unsigned char* dst, const unsigned char* a,
                                          const unsigned char* b) {
    BCDMATH_DIGITS_FIXED(N >= kDigitsVectorBytes, (dst, a, b), add<N>);
}

inline unsigned digits_sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                           std::size_t n) {
    BCDMATH_DIGITS_GENERIC(n, digits_binary_fn, sub, (dst, a, b, n));
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_sub(unsigned char* dst, const unsigned char* a,
                                          const unsigned char* b) {
    BCDMATH_DIGITS_FIXED(N >= kDigitsVectorBytes, (dst, a, b), sub<N>);
}

inline unsigned digits_add_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                   const unsigned char* s, std::size_t s_digits, std::size_t k) {
    return digits_portable::add_shifted(dst, a, n, s, s_digits, k);
}
template <std::size_t N, std::size_t S>
BCDMATH_ALWAYS_INLINE unsigned digits_add_shifted(unsigned char* dst, const unsigned char* a,
                                                  const unsigned char* s, std::size_t k) {
    return digits_portable::add_shifted<N, S>(dst, a, s, k);
}

inline unsigned digits_sub_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                   const unsigned char* s, std::size_t s_digits, std::size_t k) {
    return digits_portable::sub_shifted(dst, a, n, s, s_digits, k);
}
template <std::size_t N, std::size_t S>
BCDMATH_ALWAYS_INLINE unsigned digits_sub_shifted(unsigned char* dst, const unsigned char* a,
                                                  const unsigned char* s, std::size_t k) {
    return digits_portable::sub_shifted<N, S>(dst, a, s, k);
}

inline unsigned digits_add_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                              std::size_t m) {
    BCDMATH_DIGITS_GENERIC(m, digits_at_fn, add_at, (acc, offset, s, m));
}
template <std::size_t M>
BCDMATH_ALWAYS_INLINE unsigned digits_add_at(unsigned char* acc, std::size_t offset,
                                             const unsigned char* s) {
    BCDMATH_DIGITS_FIXED(M >= kDigitsVectorBytes, (acc, offset, s), add_at<M>);
}

inline unsigned digits_sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                              std::size_t m) {
    BCDMATH_DIGITS_GENERIC(m, digits_at_fn, sub_at, (acc, offset, s, m));
}
template <std::size_t M>
BCDMATH_ALWAYS_INLINE unsigned digits_sub_at(unsigned char* acc, std::size_t offset,
                                             const unsigned char* s) {
    BCDMATH_DIGITS_FIXED(M >= kDigitsVectorBytes, (acc, offset, s), sub_at<M>);
}

inline unsigned digits_add_1(unsigned char* s, std::size_t n, unsigned v) {
    return digits_portable::add_1(s, n, v);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_add_1(unsigned char* s, unsigned v) {
    return digits_portable::add_1<N>(s, v);
}

inline unsigned digits_sub_1(unsigned char* s, std::size_t n, unsigned v) {
    return digits_portable::sub_1(s, n, v);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_sub_1(unsigned char* s, unsigned v) {
    return digits_portable::sub_1<N>(s, v);
}

inline void digits_shift_left(unsigned char* s, std::size_t n) {
    digits_portable::shift_left(s, n);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE void digits_shift_left(unsigned char* s) {
    digits_portable::shift_left<N>(s);
}

inline void digits_shift_right(unsigned char* s, std::size_t n) {
    digits_portable::shift_right(s, n);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE void digits_shift_right(unsigned char* s) {
    digits_portable::shift_right<N>(s);
}

inline void digits_shift_right_by(unsigned char* s, std::size_t n, std::size_t k) {
    digits_portable::shift_right_by(s, n, k);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE void digits_shift_right_by(unsigned char* s, std::size_t k) {
    digits_portable::shift_right_by<N>(s, k);
}

inline unsigned digits_halve(unsigned char* s, std::size_t n, unsigned carry_in) {
    return digits_portable::halve(s, n, carry_in);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE unsigned digits_halve(unsigned char* s, unsigned carry_in) {
    return digits_portable::halve<N>(s, carry_in);
}

inline int digits_cmp(const unsigned char* a, const unsigned char* b, std::size_t n) {
    return digits_portable::cmp(a, b, n);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE int digits_cmp(const unsigned char* a, const unsigned char* b) {
    return digits_portable::cmp<N>(a, b);
}

inline bool digits_is_zero(const unsigned char* s, std::size_t n) {
    return digits_portable::is_zero(s, n);
}
template <std::size_t N>
BCDMATH_ALWAYS_INLINE bool digits_is_zero(const unsigned char* s) {
    return digits_portable::is_zero<N>(s);
}

#undef BCDMATH_DIGITS_GENERIC
#undef BCDMATH_DIGITS_FIXED

// The routines above gathered as a path, like digits_portable and digits_avx2, for code written
// for any path (the tests and the benchmarks run every path through the same code).
struct digits_dispatched {
    template <std::size_t N>
    static unsigned add(unsigned char* dst, const unsigned char* a, const unsigned char* b) {
        return digits_add<N>(dst, a, b);
    }
    template <std::size_t N>
    static unsigned sub(unsigned char* dst, const unsigned char* a, const unsigned char* b) {
        return digits_sub<N>(dst, a, b);
    }
    template <std::size_t N, std::size_t S>
    static unsigned add_shifted(unsigned char* dst, const unsigned char* a, const unsigned char* s,
                                std::size_t k) {
        return digits_add_shifted<N, S>(dst, a, s, k);
    }
    template <std::size_t N, std::size_t S>
    static unsigned sub_shifted(unsigned char* dst, const unsigned char* a, const unsigned char* s,
                                std::size_t k) {
        return digits_sub_shifted<N, S>(dst, a, s, k);
    }
    template <std::size_t M>
    static unsigned add_at(unsigned char* acc, std::size_t offset, const unsigned char* s) {
        return digits_add_at<M>(acc, offset, s);
    }
    template <std::size_t M>
    static unsigned sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s) {
        return digits_sub_at<M>(acc, offset, s);
    }
    template <std::size_t N>
    static unsigned add_1(unsigned char* s, unsigned v) { return digits_add_1<N>(s, v); }
    template <std::size_t N>
    static unsigned sub_1(unsigned char* s, unsigned v) { return digits_sub_1<N>(s, v); }
    template <std::size_t N>
    static void shift_left(unsigned char* s) { digits_shift_left<N>(s); }
    template <std::size_t N>
    static void shift_right(unsigned char* s) { digits_shift_right<N>(s); }
    template <std::size_t N>
    static void shift_right_by(unsigned char* s, std::size_t k) { digits_shift_right_by<N>(s, k); }
    template <std::size_t N>
    static unsigned halve(unsigned char* s, unsigned carry_in) {
        return digits_halve<N>(s, carry_in);
    }
    template <std::size_t N>
    static int cmp(const unsigned char* a, const unsigned char* b) { return digits_cmp<N>(a, b); }
    template <std::size_t N>
    static bool is_zero(const unsigned char* s) { return digits_is_zero<N>(s); }

    static unsigned add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                        std::size_t n) {
        return digits_add(dst, a, b, n);
    }
    static unsigned sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                        std::size_t n) {
        return digits_sub(dst, a, b, n);
    }
    static unsigned add_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                const unsigned char* s, std::size_t s_digits, std::size_t k) {
        return digits_add_shifted(dst, a, n, s, s_digits, k);
    }
    static unsigned sub_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                const unsigned char* s, std::size_t s_digits, std::size_t k) {
        return digits_sub_shifted(dst, a, n, s, s_digits, k);
    }
    static unsigned add_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                           std::size_t m) {
        return digits_add_at(acc, offset, s, m);
    }
    static unsigned sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                           std::size_t m) {
        return digits_sub_at(acc, offset, s, m);
    }
    static unsigned add_1(unsigned char* s, std::size_t n, unsigned v) {
        return digits_add_1(s, n, v);
    }
    static unsigned sub_1(unsigned char* s, std::size_t n, unsigned v) {
        return digits_sub_1(s, n, v);
    }
    static void shift_left(unsigned char* s, std::size_t n) { digits_shift_left(s, n); }
    static void shift_right(unsigned char* s, std::size_t n) { digits_shift_right(s, n); }
    static void shift_right_by(unsigned char* s, std::size_t n, std::size_t k) {
        digits_shift_right_by(s, n, k);
    }
    static unsigned halve(unsigned char* s, std::size_t n, unsigned carry_in) {
        return digits_halve(s, n, carry_in);
    }
    static int cmp(const unsigned char* a, const unsigned char* b, std::size_t n) {
        return digits_cmp(a, b, n);
    }
    static bool is_zero(const unsigned char* s, std::size_t n) { return digits_is_zero(s, n); }
};

#endif  // BCDMATH_ENGINE_DIGITS_H
