// interval_bounds.h -- upper and lower bounds of nonnegative quantities computed in Decimal,
// operation by operation: the interval arithmetic of the inclusion radii (inclusion.cpp).
//
// Error model of the Decimal operations (58 significant digits, u = 1e-57; a nonzero result
// with first digit at 10^e has its last digit at 10^(e-57), so one unit there is at most
// u times the result):
//   x * y       rounded half up: relative error at most u / 2;
//   x / y       rounded or truncated: relative error at most u;
//   sqrt(x)     truncated: relative error at most u;
//   x + y, x - y  truncated, with the smaller operand cut at the 62nd position of the
//               larger's window: absolute error at most 2u (|x| + |y|); exact when an operand
//               is zero.
// Results beyond the exponent range: a product or quotient below 1E-9999 becomes zero, a
// difference below it becomes 1E-9999 (absolute error below 1E-9998 either way); above
// 9.99..9E+9999 results saturate.  Every error term below therefore carries an absolute
// TINY = 1E-9990 as well, and every upper bound above HUGE = 1E+9000 stops the certification.
//
// Bounds on nonnegative quantities are formed operation by operation: an upper bound is the
// computed result times 1 + 1e-50, a lower bound the computed result times 1 - 1e-50.  The
// factor exceeds every relative error above (with the error of the scaling product itself)
// by seven orders of magnitude, so each step is a true bound of the exact operation on its
// (bounded) operands; operations on upper bounds are increasing in their operands, divisions
// take an upper bound over a lower bound.  Differences of bounds are taken only as
// lower(a) - upper(b) with a > 2b, where the subtraction's error is at most 6u of the result.
#ifndef BCDMATH_ROOTFINDER_INCLUSION_INTERVAL_BOUNDS_H
#define BCDMATH_ROOTFINDER_INCLUSION_INTERVAL_BOUNDS_H

#include "decimal/decimal.h"
#include "rootfinder/polynomial/complex.h"

// The constants of the bounds (2u, 3u, 1 + 1e-50, 1 - 1e-50, TINY, HUGE), made once.
struct BoundConstants {
    Decimal two_u;
    Decimal three_u;
    Decimal up;
    Decimal down;
    Decimal tiny;
    Decimal huge;
};
const BoundConstants& bound_constants();

// The operation-wise bounds.  overflow becomes true once an upper bound passes HUGE (or a
// division by a zero lower bound is asked for): the results are then not certified.
class Bounds {
public:
    Bounds()
        : two_u_(bound_constants().two_u), three_u_(bound_constants().three_u),
          up_(bound_constants().up), down_(bound_constants().down),
          tiny_(bound_constants().tiny), huge_(bound_constants().huge) {}

    bool overflow = false;

    const Decimal& tiny() const { return tiny_; }

    // x computed with a relative error of at most a few u, times 1 + 1e-50.
    Decimal up(const Decimal& x) {
        const Decimal r = x * up_;
        if (r > huge_) {
            overflow = true;
        }
        return r;
    }
    Decimal down(const Decimal& x) { return x * down_; }

    Decimal add_up(const Decimal& a, const Decimal& b) { return up(a + b); }
    Decimal add_down(const Decimal& a, const Decimal& b) { return down(a + b); }

    // A product that comes out zero from nonzero operands fell below 1E-9999: TINY bounds it.
    Decimal mul_up(const Decimal& a, const Decimal& b) {
        if (a == 0.0 || b == 0.0) {
            return Decimal();
        }
        const Decimal r = a * b;
        return up(r == 0.0 ? tiny_ : r);
    }
    Decimal mul_down(const Decimal& a, const Decimal& b) { return down(a * b); }

    // a (upper) / b (lower, > 0).
    Decimal div_up(const Decimal& a, const Decimal& b) {
        if (a == 0.0) {
            return Decimal();
        }
        if (!(b > 0.0)) {
            overflow = true;
            return huge_;
        }
        const Decimal r = a / b;
        return up(r == 0.0 ? tiny_ : r);
    }
    // a (lower) / b (upper, > 0).
    Decimal div_down(const Decimal& a, const Decimal& b) { return down(a / b); }

    Decimal sqrt_up(const Decimal& a) { return up(sqrt(a)); }
    Decimal sqrt_down(const Decimal& a) { return down(sqrt(a)); }

    // a (lower) - b (upper), or zero when a is not more than 2b.
    Decimal sub_down(const Decimal& a, const Decimal& b) {
        if (!(a > 2.0 * b)) {
            return Decimal();
        }
        return down(a - b);
    }

    // |re| + |im| of an exact z, from above.
    Decimal norm1_up(const ComplexDecimal& z) {
        if (z.re == 0.0) {
            return abs(z.im);
        }
        if (z.im == 0.0) {
            return abs(z.re);
        }
        return add_up(abs(z.re), abs(z.im));
    }

    // |z| = m sqrt(1 + (s/m)^2) of an exact z, m and s the larger and the smaller of |re| and
    // |im| (the form cannot overflow; a square of s/m below 1E-9999 is lost to 1 + 1e-50).
    Decimal modulus_up(const ComplexDecimal& z) {
        Decimal m, s;
        larger_smaller(z, m, s);
        if (s == 0.0) {
            return m;
        }
        const Decimal t = div_up(s, m);
        return mul_up(m, sqrt_up(add_up(Decimal(1.0), mul_up(t, t))));
    }
    Decimal modulus_down(const ComplexDecimal& z) {
        Decimal m, s;
        larger_smaller(z, m, s);
        if (s == 0.0) {
            return m;
        }
        const Decimal t = div_down(s, m);
        return mul_down(m, sqrt_down(add_down(Decimal(1.0), mul_down(t, t))));
    }

    // The error of a computed difference a - b of exact points (part by part at most
    // 2u (|a.part| + |b.part|) + TINY), as a bound on the modulus of the error.
    Decimal difference_error(const ComplexDecimal& a, const ComplexDecimal& b) {
        const Decimal size = add_up(norm1_up(a), norm1_up(b));
        return add_up(mul_up(two_u_, size), 2.0 * tiny_);
    }

    const Decimal& two_u() const { return two_u_; }
    const Decimal& three_u() const { return three_u_; }

private:
    static void larger_smaller(const ComplexDecimal& z, Decimal& m, Decimal& s) {
        const Decimal x = abs(z.re);
        const Decimal y = abs(z.im);
        if (y > x) {
            m = y;
            s = x;
        } else {
            m = x;
            s = y;
        }
    }

    const Decimal& two_u_;
    const Decimal& three_u_;
    const Decimal& up_;
    const Decimal& down_;
    const Decimal& tiny_;
    const Decimal& huge_;
};

#endif  // BCDMATH_ROOTFINDER_INCLUSION_INTERVAL_BOUNDS_H
