// product.h -- the exact product of two 58-digit strings by digit columns.
//
// digits_product(dst, a, b): a and b are 29-byte digit strings (58-digit integers), dst
// receives their exact product, 116 digits in 58 bytes (digit 0, the first, is zero when the
// product has 115 digits).  dst must not overlap a or b.
//
// The product is formed as the school method sums it, column by column: column p (0..115)
// holds the sum of the digit products a_i x b_j with i + j + 1 = p, a small integer (at most
// 58 x 81 for digits) kept in a 16-bit lane.  The columns are then normalised to decimal
// digits in three parallel passes, each splitting every column into its last digit and its
// tens, the tens moving to the column in front: after two passes a column is at most 56, and
// the third leaves a string of last digits and a string of carries of at most 5, both digit
// strings, which the kernel's decimal addition adds into the product.  So no mantissa is ever
// a binary integer: only the columns are.
//
// There are two paths with the same bytes, as for the rest of the kernel (digits.h): the
// portable one (plain loops over the 16-bit columns) and, on x86-64 processors with AVX2, the
// vector one (sixteen columns per register, two multiplier digits per multiply-add of byte
// pairs).  digits_product calls the one of the kernel's dispatch table (dispatch.h).
//
// For bytes whose halves are not digits the digits of the result are arbitrary, but every read
// and write stays inside a[0..28], b[0..28] and dst[0..57].
#ifndef BCDMATH_ENGINE_KERNEL_PRODUCT_H
#define BCDMATH_ENGINE_KERNEL_PRODUCT_H

#include <cstddef>

#include "engine/kernel/dispatch.h"

constexpr std::size_t kProductFactorBytes = 29;  // 58 digits per factor
constexpr std::size_t kProductBytes = 58;        // 116 digits of the product

// The two paths (product.cpp); call the AVX2 one only when the processor has AVX2.
void digits_product_portable(unsigned char* dst, const unsigned char* a, const unsigned char* b);
#if defined(BCDMATH_DIGITS_AVX2)
__attribute__((target("avx2"))) void digits_product_avx2(unsigned char* dst,
                                                          const unsigned char* a,
                                                          const unsigned char* b);
#endif

inline void digits_product(unsigned char* dst, const unsigned char* a, const unsigned char* b) {
    digits_kernel().product(dst, a, b);
}

#endif  // BCDMATH_ENGINE_KERNEL_PRODUCT_H
