// printed.cpp -- the printed centre and the digits its disc guarantees (printed.h).
#include "rootfinder/refine/printed.h"

#include <algorithm>
#include <cmath>

namespace refine {

Verdict printed_verdict(const BigComplex& point, Bound radius, int digits) {
    Verdict v;
    BigContext half_up(digits + 2, BigRounding::half_up);
    v.centre = round_relative(point, digits, half_up);
    if (radius.is_infinite()) {
        v.radius = radius;
        return v;
    }
    v.radius = add_up(radius, abs_up(subtract(v.centre, point, exact_context())));
    if (is_zero(v.centre)) {
        // Only an exact zero point rounds to zero; it is the root when the radius is zero.
        v.digits = v.radius.is_zero() ? digits : 0;
        return v;
    }
    if (v.radius.is_zero()) {
        v.digits = digits;
        return v;
    }
    // Digits of the printed centre's own scale: 10^e <= |centre| < 10^(e + 1).
    const std::int64_t reached = modulus_exponent(v.centre);
    // The largest d <= digits with radius <= 10^(reached - d + 1).
    const double estimate = std::floor(static_cast<double>(reached) + 1 - v.radius.log10());
    int d = static_cast<int>(std::clamp(estimate, 0.0, static_cast<double>(digits)));
    while (d > 0 && !(v.radius <= Bound::power_of_ten_down(reached - d + 1))) --d;
    while (d < digits && v.radius <= Bound::power_of_ten_down(reached - d)) ++d;
    v.digits = d;
    return v;
}

}  // namespace refine
