// hyperbolic.cpp -- the hyperbolic sine, cosine and tangent and their reciprocals, from the
// two exponentials P = e^x and Q = e^-x: core_sinh, core_cosh, core_tanh; bcd_sinh,
// bcd_cosh, bcd_tanh, bcd_coth, bcd_csch, bcd_sech.
//
// sinh x = 0.5 (P - Q), cosh x = (Q + P) 0.5, tanh x = (P - Q) / (Q + P), evaluated as they
// stand, with no reduction and no separate method for small arguments: for small |x| the
// difference P - Q cancels, so sinh(1E-0020) keeps about 38 correct digits and tanh(0.001)
// about 54; elsewhere the results carry the accuracy of the exponential.  sinh(-x) is exactly
// -sinh(x), since P and Q only change places.
//
// Large arguments follow the saturation of core_exp: for |x| >= 10^4 ln 10 one exponential is
// +MAX and the other zero, so sinh and cosh give +-5.00...0E+9999 (0.5 x +-MAX rounded, no
// overflow marker) and csch and sech give zero (a divisor of exponent 9999).  Where the sum
// Q + P reaches the exponent 9999 (|x| >= 9999 ln 10, about 23023.548) the quotient of tanh
// would be zero; tanh and coth are +-1 there with the sign of x, their value to all 58 digits.
// coth 0 and csch 0 are +MAX (flags 0x20) without the error flag.  No error flag is set here.
#include "functions/explog/explog_internal.h"

namespace {

// The argument and its two exponentials, kept in records of their own across core_exp.
struct ExpPair {
    BcdNumber x;
    BcdNumber p;  // e^x
    BcdNumber q;  // e^-x
};

// From x = A: P = core_exp(x), Q = core_exp(x with its sign bit inverted); for x = 0 both are
// 1, because core_exp tests the mantissa first.
ExpPair exponentials() {
    ExpPair e;
    e.x = reg_a();
    core_exp();
    e.p = reg_r();
    copy_number(reg_a(), negated(e.x));
    core_exp();
    e.q = reg_r();
    return e;
}

}  // namespace

// core_sinh -- R = 0.5 x (P + (-Q)).
void core_sinh() {
    const ExpPair e = exponentials();
    explog::add(e.p, negated(e.q));
    explog::mul(bcd_constants.half, reg_r());
}

// core_cosh -- R = (Q + P) x 0.5.
void core_cosh() {
    const ExpPair e = exponentials();
    explog::add(e.q, e.p);
    explog::mul(reg_r(), bcd_constants.half);
}

// core_tanh -- R = D / S with S = Q + P and D = P + (-Q); when S has the exponent 9999 (where
// the division would give zero) R = +1 or -1 with the sign of x.
void core_tanh() {
    const ExpPair e = exponentials();
    explog::add(e.q, e.p);
    const BcdNumber sum = reg_r();
    if (exponent_is_max(sum)) {
        copy_number(reg_r(), bcd_constants.one);
        reg_r().flags = static_cast<unsigned char>(e.x.flags & BCD_FLAG_SIGN);
        return;
    }
    explog::add(e.p, negated(e.q));
    explog::div(reg_r(), sum);
}

extern "C" void bcd_sinh(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_sinh();
    copy_number(*out, reg_r());
}

extern "C" void bcd_cosh(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_cosh();
    copy_number(*out, reg_r());
}

extern "C" void bcd_tanh(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_tanh();
    copy_number(*out, reg_r());
}

// bcd_coth -- out = 1 / tanh x; +MAX (flags 0x20) for x = 0.
extern "C" void bcd_coth(const BcdNumber* x, BcdNumber* out) { reciprocal_entry(x, out, core_tanh); }

// bcd_csch -- out = 1 / sinh x; +MAX (flags 0x20) for x = 0.
extern "C" void bcd_csch(const BcdNumber* x, BcdNumber* out) { reciprocal_entry(x, out, core_sinh); }

// bcd_sech -- out = 1 / cosh x (cosh 0 = 1, so there is no zero test).
extern "C" void bcd_sech(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_cosh();
    invert_result();
    copy_number(*out, reg_r());
}
