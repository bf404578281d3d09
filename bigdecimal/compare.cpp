// compare.cpp -- comparison by value (1.0 == 1, 1E+2 == 100): signs, then adjusted exponents,
// then the coefficients with their first digits aligned.
#include "bigdecimal/value_internal.h"

using big::Access;
using big::Natural;

namespace {

// Zero is tested first, so a zero's negative flag has no influence.
int sign_of(const BigDecimal& x) { return x.is_zero() ? 0 : (x.is_negative() ? -1 : 1); }

// Needs nonzero values; compare settles zeros and differing signs first.
int compare_magnitudes(const BigDecimal& x, const BigDecimal& y) {
    const std::int64_t ax = x.adjusted_exponent(), ay = y.adjusted_exponent();
    if (ax != ay) return ax < ay ? -1 : 1;
    const std::int64_t dx = x.digits(), dy = y.digits();
    if (dx == dy) return big::compare(Access::coefficient(x), Access::coefficient(y));
    // With equal adjusted exponents, the coefficient with fewer digits is padded with zeros on a
    // copy: 1.5 against 1.50 turns 15 into 150, which matches.
    if (dx < dy) {
        Natural shifted = Access::coefficient(x);
        big::shift_left_digits(shifted, dy - dx);
        return big::compare(shifted, Access::coefficient(y));
    }
    Natural shifted = Access::coefficient(y);
    big::shift_left_digits(shifted, dx - dy);
    return big::compare(Access::coefficient(x), shifted);
}

}  // namespace

int compare(const BigDecimal& x, const BigDecimal& y) {
    const int sx = sign_of(x), sy = sign_of(y);
    if (sx != sy) return sx < sy ? -1 : 1;
    if (sx == 0) return 0;
    const int magnitude = compare_magnitudes(x, y);
    // Between negatives the larger magnitude is the smaller value: for -3 and -2 the magnitudes
    // give 1, returned as -1.
    return sx < 0 ? -magnitude : magnitude;
}

bool operator==(const BigDecimal& left, const BigDecimal& right) { return compare(left, right) == 0; }

// Weak, because equivalent values can still differ in digits and exponent, as 1.0 and 1 do.
std::weak_ordering operator<=>(const BigDecimal& left, const BigDecimal& right) {
    const int order = compare(left, right);
    return order < 0 ? std::weak_ordering::less
                     : (order > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
}
