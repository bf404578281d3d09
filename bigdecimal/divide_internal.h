// divide_internal.h -- internal: the division algorithms by name, for the square root that
// calls them and for the tests and benchmarks that compare them with each other.
#ifndef BCDMATH_BIGDECIMAL_DIVIDE_INTERNAL_H
#define BCDMATH_BIGDECIMAL_DIVIDE_INTERNAL_H

#include "bigdecimal/bigdecimal.h"

namespace big {

// q = a / b, rem = a mod b by long division (q, rem as for divrem in natural.h).
void divrem_schoolbook(Natural* q, Natural* rem, const Natural& a, const Natural& b);

}  // namespace big

#endif  // BCDMATH_BIGDECIMAL_DIVIDE_INTERNAL_H
