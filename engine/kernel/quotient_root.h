// quotient_root.h -- the exact quotient and the exact root of 58-digit strings by
// digit columns.
//
// digits_quotient(q, x, d): x and d are 29-byte digit strings read as x0.x1x2... and
// d0.d1d2... (d0 != 0); q (30 bytes) receives the first 59 digits of the exact quotient x / d,
// truncated, its units digit first (digit 59, the last half byte, is zero).
//
// digits_root(y, m, odd): m is a 29-byte digit string read as m0.m1m2... (m0 != 0); the root is
// taken of A = m, or of A = 10 m when odd is set; y (29 bytes) receives the first 58 digits of
// the exact root of A, truncated, its units digit first.
//
// Both are long division on a remainder held as digit columns: column p a small signed
// integer (16 bits), standing for its value times a power of ten.  A step subtracts its
// digit's multiple of the divisor (of 2Y + digit, Y the root so far) column by column, with no
// carry at all; the next digit is estimated from a count of the leading columns, kept up to
// date from step to step by one multiplication (the leading count of the multiple), off the
// columns.  An estimate may be one too large or too small: the digit is then -1 or 10, the
// remainder slightly negative or at least one divisor -- still exact, and still small, so the
// next digits correct it.  So the digits are signed (their sum with their places is the exact
// quotient or root of the digits found so far) and the columns never overflow (at most 59
// steps of at most 11 x 22 each).  At the end the last digit is put right by the sign of the
// remainder, read from its leading count, or, when that count is too close to a limit to
// tell, from the columns normalised exactly (a pass of decimal carries from the last column);
// then the signed digits are split into digits and carries (+-1) and those are added by the
// kernel's decimal addition.  No mantissa is ever a binary integer: only the columns, the
// signed digits and the leading counts (eight or nine digits) are.
//
// The root's first four digits come from the root of a count of the first seven or eight
// digits of A (the exact truncated root of A to four digits), then Y^2 is subtracted in
// columns.
//
// There are two paths with the same bytes: the portable one (the columns in memory) and, on
// x86-64 processors with AVX2, the steps written out one by one with the columns in eight
// registers (sixteen per register) from the first step to the last.  digits_quotient and
// digits_root call the ones of the kernel's dispatch table (dispatch.h).
//
// For bytes whose halves are not digits, or a divisor whose first digit is zero, the digits of
// the result are arbitrary, but every read and write stays inside the arguments' bytes.
#ifndef BCDMATH_ENGINE_KERNEL_QUOTIENT_ROOT_H
#define BCDMATH_ENGINE_KERNEL_QUOTIENT_ROOT_H

#include <cstddef>

#include "engine/kernel/dispatch.h"

constexpr std::size_t kQuotientOperandBytes = 29;  // 58 digits per operand
constexpr std::size_t kQuotientDigitBytes = 30;    // 59 quotient digits and a zero
constexpr std::size_t kRootDigitBytes = 29;        // 58 root digits

// The two paths (quotient_root.cpp); call the AVX2 ones only when the processor has AVX2.
void digits_quotient_portable(unsigned char* q, const unsigned char* x, const unsigned char* d);
void digits_root_portable(unsigned char* y, const unsigned char* m, bool odd);
#if defined(BCDMATH_DIGITS_AVX2)
__attribute__((target("avx2"))) void digits_quotient_avx2(unsigned char* q,
                                                           const unsigned char* x,
                                                           const unsigned char* d);
__attribute__((target("avx2"))) void digits_root_avx2(unsigned char* y, const unsigned char* m,
                                                       bool odd);
#endif

inline void digits_quotient(unsigned char* q, const unsigned char* x, const unsigned char* d) {
    digits_kernel().quotient(q, x, d);
}

inline void digits_root(unsigned char* y, const unsigned char* m, bool odd) {
    digits_kernel().root(y, m, odd);
}

#endif  // BCDMATH_ENGINE_KERNEL_QUOTIENT_ROOT_H
