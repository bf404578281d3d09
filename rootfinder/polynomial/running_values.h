// running_values.h -- the running values of Horner's rule kept within the range: the values
// divided by one power of ten where a step could take them past 1E+9000 (polynomial.cpp).
// Shared by the evaluations of polynomial.cpp and fast_evaluation.cpp.
#ifndef BCDMATH_ROOTFINDER_POLYNOMIAL_RUNNING_VALUES_H
#define BCDMATH_ROOTFINDER_POLYNOMIAL_RUNNING_VALUES_H

#include <initializer_list>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/decimal_parts.h"

inline const Decimal& lost_to_range() {
    static const Decimal value = decimal_from_text("1e-9990");
    return value;
}

constexpr long kRescaleAbove = 9000;  // the exponent that a product may not pass

// The running values of Horner's rule, with the power of ten they have been divided by.
struct Running {
    long shift = 0;  // the values are the true ones times 10^-shift

    // Whether mu times a number of exponent `factor` could leave the range.  mu bounds |c|
    // (it adds |c_k|_1 at every step), and the slope stays within n mu / min(1, |z|) of it,
    // far inside the thousand decades the limit leaves.
    static bool due(long factor, const Decimal& mu) {
        return !is_zero(mu) && ilogb(mu) + factor + 1 > kRescaleAbove;
    }

    // Divides the values by the power of ten that brings mu below 1.
    void rescale(const Decimal& mu, std::initializer_list<Decimal*> values) {
        const long top = ilogb(mu);
        if (top < 0) {
            return;
        }
        for (Decimal* x : values) {
            *x = scalbn(*x, -(top + 1));
        }
        shift += top + 1;
    }

    // A coefficient on the values' scale.
    Decimal scaled(const Decimal& a) const {
        return shift == 0 ? a : scalbn(a, -shift);
    }
};

#endif  // BCDMATH_ROOTFINDER_POLYNOMIAL_RUNNING_VALUES_H
