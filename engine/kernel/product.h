// product.h -- the exact product of two 58-digit strings by digit columns.
//
// digits_product(dst, a, b): a and b are 29-byte digit strings (58-digit integers), dst
// receives their exact product, 116 digits in 58 bytes (digit 0, the first, is zero when the
// product has 115 digits).  dst must not overlap a or b.
//
// digits_product_high(dst, a, b): the same product's first 60 digits (30 bytes), all a
// rounding to 58 digits reads, in dst[0..29]; it writes dst[0..31] (one 32-byte store, which the
// caller's reads of the digits then find whole), the last two bytes arbitrary.  It forms only the columns of the first 40 limbs: the columns
// after them add less than 2872 units of limb 39, which changes the first 30 limbs only
// through eight limbs 99 after them; then (about once in 10^16 random products) the whole
// product is formed.
//
// The product is formed as the school method sums it, but on limbs, pairs of digits as binary
// 0..99 (limbs.h): column m holds the sum of the limb products a_i x b_j with i + j = m, at most
// 29 x 99^2, kept in a 32-bit lane.  The columns are then normalised to limbs 0..99 (each
// column keeping its last two digits and passing its hundreds to the column in front), and the
// limbs are the product's digits two by two.  So no mantissa is ever a binary integer: only the
// columns are.
//
// There are two paths with the same bytes, as for the rest of the kernel (digits.h): the
// portable one (plain loops over the columns, one pass of carries) and, on x86-64 processors
// with AVX2, the vector one (eight columns per register, two limb products per multiply-add
// of 16-bit pairs, three parallel passes of carries and, when a carry meets a limb 99, the
// kernel's decimal addition).  digits_product calls the one of the kernel's dispatch table
// (dispatch.h).
//
// For bytes whose halves are not digits the digits of the result are arbitrary (the same on
// both paths), but every read and write stays inside a[0..28], b[0..28] and dst[0..57]
// (dst[0..31] for the high product).
#ifndef BCDMATH_ENGINE_KERNEL_PRODUCT_H
#define BCDMATH_ENGINE_KERNEL_PRODUCT_H

#include <cstddef>

#include "engine/kernel/dispatch.h"

constexpr std::size_t kProductFactorBytes = 29;  // 58 digits per factor
constexpr std::size_t kProductBytes = 58;        // 116 digits of the product
constexpr std::size_t kProductHighBytes = 30;    // its first 60 digits
constexpr std::size_t kProductHighWritten = 32;  // the bytes the high product writes

// The two paths (product.cpp); call the AVX2 one only when the processor has AVX2.
void digits_product_portable(unsigned char* dst, const unsigned char* a, const unsigned char* b);
void digits_product_high_portable(unsigned char* dst, const unsigned char* a,
                                  const unsigned char* b);
#if defined(BCDMATH_DIGITS_AVX2)
__attribute__((target("avx2"))) void digits_product_avx2(unsigned char* dst,
                                                          const unsigned char* a,
                                                          const unsigned char* b);
__attribute__((target("avx2"))) void digits_product_high_avx2(unsigned char* dst,
                                                               const unsigned char* a,
                                                               const unsigned char* b);
#endif

inline void digits_product(unsigned char* dst, const unsigned char* a, const unsigned char* b) {
    digits_kernel().product(dst, a, b);
}

inline void digits_product_high(unsigned char* dst, const unsigned char* a,
                                const unsigned char* b) {
    digits_kernel().product_high(dst, a, b);
}

#endif  // BCDMATH_ENGINE_KERNEL_PRODUCT_H
