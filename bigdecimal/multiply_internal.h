// multiply_internal.h -- internal: the product algorithms by name, with their crossovers, for
// the division and square root that call them and for the tests and benchmarks that compare
// them with each other.
#ifndef BCDMATH_BIGDECIMAL_MULTIPLY_INTERNAL_H
#define BCDMATH_BIGDECIMAL_MULTIPLY_INTERNAL_H

#include <cstddef>

#include "bigdecimal/limbs.h"

namespace big {

// Operands of at least this many limbs (both) are multiplied by Karatsuba's method.
inline constexpr std::size_t karatsuba_threshold = 48;
// The number-theoretic transform is used from transform_threshold limbs on the shorter operand
// when the product fills at least transform_fill percent of the transform's power-of-two length,
// and always from transform_always limbs (transform_pays).
inline constexpr std::size_t transform_threshold = 420;
inline constexpr std::size_t transform_always = 1200;
inline constexpr std::size_t transform_fill = 72;
bool transform_pays(std::size_t na, std::size_t nb);  // na >= nb

// The columns from first_column up of the product by columns, carried among themselves but
// without the carry from the columns below: r[0, na + nb - first_column) holds
// floor(a * b / base^first_column) less less than (first_column + 1) * base.
void mul_high_basecase(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb,
                       std::size_t first_column);
// Shorter operands of at most this many limbs are rounded from their high columns alone
// (multiply.cpp); longer ones from the whole product.
inline constexpr std::size_t short_product_limit = 200;

// Limbs of scratch mul_karatsuba needs for n-limb operands.
std::size_t karatsuba_scratch(std::size_t n, std::size_t threshold);
// r[0, 2n) = a * b (n limbs each) by Karatsuba's method down to threshold limbs.
void mul_karatsuba(Limb* r, const Limb* a, const Limb* b, std::size_t n, Limb* scratch,
                   std::size_t threshold);
// r[0, na + nb) = a * b (na >= nb >= 1) with the given Karatsuba crossover.
void mul_limbs_with(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb,
                    std::size_t threshold);

// The transform's length for a product of that many limbs: a power of two.
std::size_t transform_size(std::size_t product_limbs);
// r[0, na + nb) = a * b by the number-theoretic transform modulo three primes (any lengths of
// at least one limb; a square when a and b are the same vector).
void mul_transform(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb);

}  // namespace big

#endif  // BCDMATH_BIGDECIMAL_MULTIPLY_INTERNAL_H
