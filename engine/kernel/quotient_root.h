// quotient_root.h -- the exact quotient and the exact root of 58-digit strings by
// digit columns.
//
// digits_quotient(q, x, d): x and d are 29-byte digit strings read as x0.x1x2... and
// d0.d1d2... (d0 != 0); q (30 bytes) receives the first digits of the exact quotient x / d,
// truncated, from its first nonzero one: when the quotient is 1 or more, its 59 digits from the
// units digit (digit 59, the last half byte, zero) and the result is 0; when it is below 1, its
// 58 digits from the first fraction digit, then a zero byte, and the result is 1.  It writes
// q[0..31] (one 32-byte store, which the caller's reads of the digits then find whole),
// q[30..31] zero.
//
// digits_root(y, m, odd): m is a 29-byte digit string read as m0.m1m2... (m0 != 0); the root is
// taken of A = m, or of A = 10 m when odd is set; y (29 bytes) receives the first 58 digits of
// the exact root of A, truncated, its units digit first.
//
// Both are long division on limbs, pairs of digits as binary 0..99 (limbs.h), with the
// remainder held as columns: column p a small signed integer standing for its value times
// 100^-p.  A step subtracts its limb's multiple of the divisor (of 2Y + limb, Y the root so
// far) column by column, with no carry at all; the next limb is estimated from a count of the
// leading columns, kept up to date from step to step by multiplications off the columns.  An
// estimate may be one too large or too small: the limb is then -1 or 100, the remainder
// slightly negative or at least one divisor -- still exact, and still small, so the next limbs
// correct it.  So the limbs are signed (their sum with their places is the exact quotient or
// root of the limbs found so far) and the columns never overflow.  At the end the last limb is
// put right by the sign of the remainder, read from its leading count or, when that count is
// too close to a limit to tell, from the columns after it computed exactly; then the signed
// limbs are normalised and written as digits.  No mantissa is ever a binary integer: only the
// columns, the limbs and the leading counts (eight to ten digits) are.
//
// The root's first four limbs (seven digits) come from the root of a count of its first seven
// limbs (the exact truncated root, found in double precision and corrected with integers).
//
// There are two paths with the same bytes: the portable one and, on x86-64 processors with
// AVX2, one with the quotient's columns in five registers (eight per register) from the first
// step to the last, and the limbs written as digits eight at a time.  digits_quotient and
// digits_root call the ones of the kernel's dispatch table (dispatch.h).
//
// For bytes whose halves are not digits, or a divisor whose first digit is zero, the digits of
// the result are arbitrary (the same on both paths), but every read and write stays inside the
// arguments' bytes.
#ifndef BCDMATH_ENGINE_KERNEL_QUOTIENT_ROOT_H
#define BCDMATH_ENGINE_KERNEL_QUOTIENT_ROOT_H

#include <cstddef>

#include "engine/kernel/dispatch.h"

constexpr std::size_t kQuotientOperandBytes = 29;  // 58 digits per operand
constexpr std::size_t kQuotientDigitBytes = 30;    // 59 quotient digits and a zero
constexpr std::size_t kQuotientWritten = 32;       // the bytes the quotient writes
constexpr std::size_t kRootDigitBytes = 29;        // 58 root digits

// The two paths (quotient_root.cpp); call the AVX2 ones only when the processor has AVX2.
unsigned digits_quotient_portable(unsigned char* q, const unsigned char* x, const unsigned char* d);
void digits_root_portable(unsigned char* y, const unsigned char* m, bool odd);
#if defined(BCDMATH_DIGITS_AVX2)
__attribute__((target("avx2"))) unsigned digits_quotient_avx2(unsigned char* q,
                                                               const unsigned char* x,
                                                               const unsigned char* d);
__attribute__((target("avx2"))) void digits_root_avx2(unsigned char* y, const unsigned char* m,
                                                       bool odd);
#endif

inline unsigned digits_quotient(unsigned char* q, const unsigned char* x, const unsigned char* d) {
    return digits_kernel().quotient(q, x, d);
}

inline void digits_root(unsigned char* y, const unsigned char* m, bool odd) {
    digits_kernel().root(y, m, odd);
}

#endif  // BCDMATH_ENGINE_KERNEL_QUOTIENT_ROOT_H
