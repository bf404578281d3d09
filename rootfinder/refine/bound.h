// bound.h -- Bound: a nonnegative real number in a double with an exponent of its own, for the
// rigorous side of the refinement (upper bounds on errors and values, lower bounds on
// distances).
//
// A Bound is m * 2^e with 0.5 <= m < 1 (or m = 0; m = +infinity for "no finite bound"), so it
// reaches far beyond the range of doubles (1E-999999999 and 1E+999999999 alike).  Every
// operation of the _up family returns a number at least as large as its exact result on the
// operands' exact values, every one of the _down family one at most as large.  Each is one
// operation in doubles rounded to nearest and then pushed one unit of the last place outward
// (up(x) = x (1 + 2^-52) is at least the next double above x for a positive normal x, and the
// exact result lies within half a unit of the rounded one), with the exponent kept apart so
// that no intermediate is subnormal or infinite.  The rounding mode must be the default one,
// to nearest, and doubles must be computed as doubles (no excess precision: the library
// builds the root-finding rooms with SSE arithmetic where the processor is a 32-bit x86).
#ifndef BCDMATH_ROOTFINDER_REFINE_BOUND_H
#define BCDMATH_ROOTFINDER_REFINE_BOUND_H

#include <cstdint>
#include <limits>

#include "bigdecimal/bigdecimal.h"

namespace refine {

class Bound {
public:
    constexpr Bound() = default;  // zero
    static Bound infinity() { return Bound(std::numeric_limits<double>::infinity(), 0); }
    // The double x >= 0 exactly.
    static Bound exact(double x);
    // 2^k exactly.
    static Bound power_of_two(std::int64_t k) { return Bound(0.5, k + 1); }
    // 10^k: at least (up) or at most (down) its exact value; within a relative 2^-46 for
    // |k| < 2^30 (a product of at most 30 entries each within 2^-50), looser beyond (there the
    // table's entries are squares of squares, each doubling the relative slack).
    static Bound power_of_ten_up(std::int64_t k);
    static Bound power_of_ten_down(std::int64_t k);
    // |x| from above and from below (x's leading digits, frexp10, widened by 2^-50).
    static Bound abs_up(const BigDecimal& x);
    static Bound abs_down(const BigDecimal& x);

    bool is_zero() const { return m_ == 0; }
    bool is_infinite() const { return m_ == std::numeric_limits<double>::infinity(); }
    double mantissa() const { return m_; }
    std::int64_t exponent() const { return e_; }
    // The value as a double where it fits (0 or infinity beyond), and log2 and log10 of it
    // (approximate; -infinity for zero).
    double to_double() const;
    // A double at least as large: infinity beyond the doubles, 2^-1022 below their normal range.
    double to_double_up() const;
    double log2() const;
    double log10() const;

    friend Bound add_up(Bound a, Bound b);
    friend Bound add_down(Bound a, Bound b);
    friend Bound sub_down(Bound a, Bound b);  // a - b from below, zero when b >= a
    friend Bound mul_up(Bound a, Bound b);
    friend Bound mul_down(Bound a, Bound b);
    friend Bound div_up(Bound a, Bound b);    // b = 0 gives infinity (a > 0) or zero
    friend Bound div_down(Bound a, Bound b);
    friend Bound sqrt_up(Bound a);
    friend Bound sqrt_down(Bound a);
    friend Bound scale(Bound a, std::int64_t k) { return a.is_zero() || a.is_infinite() ? a : Bound(a.m_, a.e_ + k); }
    friend bool operator<(Bound a, Bound b);  // by exact value (infinity above all)
    friend bool operator<=(Bound a, Bound b) { return !(b < a); }

private:
    constexpr Bound(double m, std::int64_t e) : m_(m), e_(e) {}
    static Bound normalised(double m, std::int64_t e);  // m > 0 finite, any range

    double m_ = 0;
    std::int64_t e_ = 0;
};

inline Bound hypot_up(Bound a, Bound b) { return sqrt_up(add_up(mul_up(a, a), mul_up(b, b))); }
inline Bound hypot_down(Bound a, Bound b) { return sqrt_down(add_down(mul_down(a, a), mul_down(b, b))); }
inline Bound max(Bound a, Bound b) { return a < b ? b : a; }
inline Bound min(Bound a, Bound b) { return a < b ? a : b; }

// n (an integer count, for the factors of error bounds) exactly.
inline Bound count(std::int64_t n) { return Bound::exact(static_cast<double>(n)); }

// An upper bound as a BigDecimal of at most `digits` significant digits, rounded up
// (infinity has none: the caller checks is_infinite first).
BigDecimal to_big_up(Bound a, int digits = 3);
// The exact value of a double as a BigDecimal rounded to 17 significant digits (the
// approximations of the iteration take this form; they need not equal the double).
BigDecimal to_big_approx(double mantissa, std::int64_t exponent2);

}  // namespace refine

#endif  // BCDMATH_ROOTFINDER_REFINE_BOUND_H
