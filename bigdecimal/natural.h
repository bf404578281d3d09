// natural.h -- internal: arithmetic on big::Natural, the coefficient type (a natural number in
// base-10^19 limbs, bigdecimal.h), and the digit-level helpers that rounding needs.  Every
// result is trimmed (no leading zero limb).  Unless a function says otherwise its result may
// be one of its operands.
#ifndef BCDMATH_BIGDECIMAL_NATURAL_H
#define BCDMATH_BIGDECIMAL_NATURAL_H

#include <cstddef>
#include <cstdint>

#include "bigdecimal/bigdecimal.h"
#include "bigdecimal/limbs.h"

namespace big {

// Where the digits a rounding drops lie, in units of the last digit kept.
enum class Fraction { zero, below_half, half, above_half };

void set_value(Natural& a, std::uint64_t value);
// Decimal digits of a; 0 for zero.
inline std::int64_t digit_count(const Natural& a) {
    if (a.is_zero()) return 0;
    return std::int64_t(a.size() - 1) * limb_digits + limb_digit_count(a[a.size() - 1]);
}
// The digit of a at position k (0 = units); 0 beyond its digits.
int digit_at(const Natural& a, std::int64_t k);
// Number of trailing zero digits of a nonzero a.
std::int64_t trailing_zero_digits(const Natural& a);
int compare(const Natural& a, const Natural& b);

void add(Natural& r, const Natural& a, const Natural& b);
void sub(Natural& r, const Natural& a, const Natural& b);  // a >= b
void add_small(Natural& a, Limb value);                    // a += value (value < base)
void sub_small(Natural& a, Limb value);                    // a -= value (a >= value)
void mul_small(Natural& a, Limb m);                        // a *= m (m < base)
Limb divrem_small(Natural& a, Limb d);                     // a /= d, returns a mod d

// a *= 10^k (k >= 0).
void shift_left_digits(Natural& a, std::int64_t k);
// a = a / 10^k (k >= 0); the dropped digits, with sticky standing for something nonzero below
// all of them (only with k >= 1), classified against one unit of the new last digit.  The
// _from form reads a and writes out (which may be a), copying only the digits kept.
Fraction drop_digits_from(Natural& out, const Natural& a, std::int64_t k, bool sticky = false);
inline Fraction drop_digits(Natural& a, std::int64_t k, bool sticky = false) {
    return drop_digits_from(a, a, k, sticky);
}
// a = a * base^k (k limbs of zeros below) and a = a / base^k.
void shift_left_limbs(Natural& a, std::size_t k);
void shift_right_limbs(Natural& a, std::size_t k);
// The limbs of a from limb `from` up (a / base^from) into r, and those below `count` (a mod
// base^count) into r.  r must not be a.
void high_limbs(Natural& r, const Natural& a, std::size_t from);
void low_limbs(Natural& r, const Natural& a, std::size_t count);

// r = a * b.  r must not be a or b.
void mul(Natural& r, const Natural& a, const Natural& b);
// q = a / b, rem = a mod b for b nonzero; q and rem distinct from each other and from a, b.
// Either may be null when not wanted (rem is computed anyway).
void divrem(Natural* q, Natural* rem, const Natural& a, const Natural& b);
// q = floor(a / b) for limb vectors (no leading zero limbs, b nonzero); true when b divides a.
// q must not hold a or b.
bool divide_limbs(Natural& q, const Limb* a, std::size_t na, const Limb* b, std::size_t nb);
// out = c * 10^shift (out has room for c.size() + shift / 19 + 1 limbs); returns its limbs.
std::size_t shifted_copy(Limb* out, const Natural& c, std::int64_t shift);
// s = floor(sqrt(a)); true when a = s^2.  s must not be a.
bool sqrt_floor(Natural& s, const Natural& a);
// s = floor(sqrt(a)), rem = a - s^2; s, rem distinct from a and from each other.
void sqrtrem(Natural& s, Natural& rem, const Natural& a);

// The limb-vector products the algorithms share: r[0 .. na+nb) = a * b with na >= nb >= 1;
// r must not overlap a or b.
void mul_limbs(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb);
void mul_basecase(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb);

}  // namespace big

#endif  // BCDMATH_BIGDECIMAL_NATURAL_H
