// divide_internal.h -- internal: the division algorithms by name, for the square root that
// calls them and for the tests and benchmarks that compare them with each other.
#ifndef BCDMATH_BIGDECIMAL_DIVIDE_INTERNAL_H
#define BCDMATH_BIGDECIMAL_DIVIDE_INTERNAL_H

#include <cstddef>

#include "bigdecimal/bigdecimal.h"
#include "bigdecimal/limbs.h"

namespace big {

// Divisors (and quotients, half as many) of at least this many limbs are divided through
// Newton's reciprocal; reciprocals of at most reciprocal_base_limbs limbs are long divisions.
inline constexpr std::size_t newton_threshold = 100;
inline constexpr std::size_t reciprocal_base_limbs = 20;

// q = a / b, rem = a mod b by long division (q, rem as for divrem in natural.h).
void divrem_schoolbook(Natural* q, Natural* rem, const Natural& a, const Natural& b);
// q = floor(a / b) for limb vectors (no leading zero limbs, b nonzero), the remainder into rem
// when rem is not null; true when the remainder is zero.  q and rem must not hold a or b.
bool divide_limbs_schoolbook(Natural& q, Natural* rem, const Limb* a, std::size_t na, const Limb* b,
                             std::size_t nb);
// The same through Newton's reciprocal, whose iteration stops at base_limbs limbs.
void divrem_newton(Natural* q, Natural* rem, const Natural& a, const Natural& b,
                   std::size_t base_limbs = reciprocal_base_limbs);
// x close to base^(2k) / d for d of k limbs whose top limb has 19 digits: within a few units.
Natural reciprocal(const Natural& d, std::size_t base_limbs = reciprocal_base_limbs);

}  // namespace big

#endif  // BCDMATH_BIGDECIMAL_DIVIDE_INTERNAL_H
