// hyperbolic.cpp -- the hyperbolic sine, cosine and tangent and their reciprocals, from the
// two exponentials P = e^x and Q = e^-x (one exponential and its reciprocal): core_sinh,
// core_cosh, core_tanh; bcd_sinh, bcd_cosh, bcd_tanh, bcd_coth, bcd_csch, bcd_sech.
//
// sinh x = 0.5 (P - Q), cosh x = (Q + P) 0.5, tanh x = (P - Q) / (Q + P), evaluated as they
// stand, with no reduction.  For small |x| the difference P - Q cancels (the formula keeps
// about 58 + log10|x| digits: 38 at 1E-20, none below 1E-57, and csch and coth overflow
// there), so in the zones below the functions take sinh's series instead, S = x + x t with
// t = x^2/3! + x^4/5! + ... (as many terms as x needs):
//   sinh x = S                                 0 < |x| < 0.1
//   tanh x = x + (x t - S T / (1 + T))         0 < |x| < 0.1
//   csch x = 1/x - t / S                       0 < |x| < 0.3
//   coth x = 1/x + (T - t) / S                 0 < |x| < 0.3
// where T = cosh x - 1 = S^2 / (1 + sqrt(1 + S^2)) and 1/x is carried in two parts
// (reciprocal_parts), so each result is cut once, at its last digit.  The bounds lie where the
// formula's error passes about 10 units of the 58th digit: up to 49 units (sinh) and 55 (tanh)
// in 0.05..0.1, at most 4.8 and 4.7 in 0.1..0.2; up to 15 units (csch, coth) in 0.15..0.3, at
// most 4.6 in 0.3..0.6.  In a zone the formula's result is still kept where it lies within 5
// units of the series' value (keep_formula_if_close), so the results it got right keep their
// bytes.
//
// Accuracy, in units of the 58th digit of the true value (1,000 arguments and more a zone):
//   - in the zones within 6.5 (6.0 measured; the series' values alone within 1.02);
//   - sinh and csch: within about 7 from the zone to 1, 19 up to 10, and from there the
//     exponential's loss of the digits of n (|x| = n ln 10 + r): up to about 2E+4 near
//     |x| = 23000; tanh within 9 beyond its zone; coth within 4.6 from 0.3 to 1 and 1.6
//     beyond.
// sinh(-x) is exactly -sinh(x), and so for tanh, csch and coth: the exponentials only change
// places, and the series and the choice between the two values are odd as well.
//
// Large arguments follow the saturation of core_exp: for |x| >= 10^4 ln 10 one exponential is
// +MAX and the other zero, so sinh and cosh give +-5.00...0E+9999 (0.5 x +-MAX rounded, no
// overflow marker) and csch and sech give zero (a divisor of exponent 9999).  Where the sum
// Q + P reaches the exponent 9999 (|x| >= 9999 ln 10, about 23023.548) the quotient of tanh
// would be zero; tanh and coth are +-1 there with the sign of x, their value to all 58 digits.
// coth 0 and csch 0 are +MAX (flags 0x20) without the error flag; csch and coth of 1E-9999 are
// 1E+9999.  No error flag is set here.
#include "functions/explog/explog_internal.h"
#include "functions/explog/explog_tables.h"

namespace {

// The argument and its two exponentials, kept in records of their own across core_exp.
struct ExpPair {
    BcdNumber x;
    BcdNumber p;  // e^x
    BcdNumber q;  // e^-x
};

// From x = A: P = e^x and Q = e^-x, the bytes that core_exp gives for x and for x with its sign
// bit inverted, from one exponential: core_exp of |x| and its reciprocal as core_exp takes it
// for a negative argument (exp_reciprocal).  For x = 0 both are 1, because core_exp tests the
// mantissa first.
ExpPair exponentials() {
    ExpPair e;
    e.x = reg_a();
    if (is_zero(e.x)) {
        e.p = bcd_constants.one;
        e.q = bcd_constants.one;
        return e;
    }
    reg_a().flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
    core_exp();
    const BcdNumber large = reg_r();  // e^|x|
    exp_reciprocal();
    const bool negative = is_negative(e.x);
    e.p = negative ? reg_r() : large;
    e.q = negative ? large : reg_r();
    return e;
}

// R = 0.5 x (P + (-Q)).
void sinh_formula() {
    const ExpPair e = exponentials();
    explog::add(e.p, negated(e.q));
    explog::mul(bcd_constants.half, reg_r());
}

// R = D / S with S = Q + P and D = P + (-Q); when S has the exponent 9999 (where the division
// would give zero) R = +1 or -1 with the sign of x.
void tanh_formula() {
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

// The zones where P - Q cancels: |x| < 0.1 for sinh and tanh, |x| < 0.3 for csch and coth.
constexpr int kZoneTenths = 1;
constexpr int kReciprocalZoneTenths = 3;
// sinh's series x (1 + x^2/3! + ...), cut where the first omitted term is below 5E-60 of x
// (18 terms at |x| = 0.3).
constexpr SeriesTable kSinhSeries{sinh_coefficients, sinh_term_limits, 20};

bool in_zone(const BcdNumber& x, int tenths) {
    return !is_zero(x) && magnitude_below_tenths(x, tenths);
}

// sinh x = S = x + x t by its series, with t = x^2/3! + x^4/5! + ... (the series' part beyond
// its first term, relative to x) kept beside it.
struct SinhSeries {
    BcdNumber s;
    BcdNumber t;
};
SinhSeries sinh_series(const BcdNumber& x) {
    SinhSeries r;
    copy_number(reg_a(), x);
    odd_series_tail(kSinhSeries);
    r.t = reg_r();
    explog::mul(x, r.t);
    add_small_part(x, reg_r());
    r.s = reg_r();
    return r;
}

// cosh x - 1 = S^2 / (1 + sqrt(1 + S^2)) from S = sinh x, without the cancellation of
// cosh x - 1.
BcdNumber cosh_minus_one(const BcdNumber& s) {
    explog::mul(s, s);
    const BcdNumber square = reg_r();
    explog::add(bcd_constants.one, square);
    copy_number(reg_a(), reg_r());
    core_sqrt();
    explog::add(bcd_constants.one, reg_r());
    explog::div(square, reg_r());
    return reg_r();
}

}  // namespace

// core_sinh -- R = 0.5 x (P + (-Q)); for 0 < |x| < 0.1 the series x + x t where that lies more
// than 5 units from it.
void core_sinh() {
    const BcdNumber x = reg_a();
    sinh_formula();
    if (!in_zone(x, kZoneTenths)) return;
    const BcdNumber formula = reg_r();
    const SinhSeries series = sinh_series(x);
    keep_formula_if_close(formula, series.s);
}

// core_cosh -- R = (Q + P) x 0.5.
void core_cosh() {
    const ExpPair e = exponentials();
    explog::add(e.q, e.p);
    explog::mul(reg_r(), bcd_constants.half);
}

// core_tanh -- R = D / S (see tanh_formula); for 0 < |x| < 0.1, tanh x = S - S T / (1 + T) from
// sinh's series S = x + x t and T = cosh x - 1, summed as x + (x t - S T / (1 + T)), where the
// formula lies more than 5 units from it.
void core_tanh() {
    const BcdNumber x = reg_a();
    tanh_formula();
    if (!in_zone(x, kZoneTenths)) return;
    const BcdNumber formula = reg_r();
    const SinhSeries series = sinh_series(x);
    const BcdNumber t = cosh_minus_one(series.s);
    explog::add(bcd_constants.one, t);
    const BcdNumber cosh = reg_r();
    explog::mul(series.s, t);
    explog::div(reg_r(), cosh);
    const BcdNumber drop = reg_r();  // S - tanh x = S T / (1 + T)
    explog::mul(x, series.t);
    explog::add(reg_r(), negated(drop));
    add_small_part(x, reg_r());  // x + (x t - S T / (1 + T))
    keep_formula_if_close(formula, reg_r());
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

namespace {

// out = 1 / f(x) for csch and coth: outside 0 < |x| < 0.3 through reciprocal_entry on f's core_
// routine; in it 1/x + correction(S) from sinh's series S, 1/x in two parts, where 1 / formula(x)
// lies more than 5 units from it.
void reciprocal_function(const BcdNumber* x, BcdNumber* out, void (*core)(), void (*formula)(),
                         BcdNumber (*correction)(const SinhSeries&)) {
    const BcdNumber v = *x;
    if (!in_zone(v, kReciprocalZoneTenths)) {
        reciprocal_entry(&v, out, core);
        return;
    }
    copy_number(reg_a(), v);
    formula();
    invert_result();
    const BcdNumber kept = reg_r();
    const BcdNumber small = correction(sinh_series(v));
    const TwoPart inverse = reciprocal_parts(v);
    explog::add(inverse.lo, small);
    add_small_part(inverse.hi, reg_r());
    keep_formula_if_close(kept, reg_r());
    copy_number(*out, reg_r());
}

// coth x - 1/x = (T - t) / S, T = cosh x - 1.
BcdNumber coth_correction(const SinhSeries& series) {
    const BcdNumber t = cosh_minus_one(series.s);
    explog::add(t, negated(series.t));
    explog::div(reg_r(), series.s);
    return reg_r();
}

// csch x - 1/x = -t / S.
BcdNumber csch_correction(const SinhSeries& series) {
    explog::div(series.t, series.s);
    return negated(reg_r());
}

}  // namespace

// bcd_coth -- out = 1 / tanh x; +MAX (flags 0x20) for x = 0.  For 0 < |x| < 0.3,
// coth x = 1/x + (T - t) / S from sinh's series S = x + x t and T = cosh x - 1, where
// 1 / tanh x lies more than 5 units from it.
extern "C" void bcd_coth(const BcdNumber* x, BcdNumber* out) {
    reciprocal_function(x, out, core_tanh, tanh_formula, coth_correction);
}

// bcd_csch -- out = 1 / sinh x; +MAX (flags 0x20) for x = 0.  For 0 < |x| < 0.3,
// csch x = 1/x - t / S from sinh's series S = x + x t, where 1 / sinh x lies more than
// 5 units from it.
extern "C" void bcd_csch(const BcdNumber* x, BcdNumber* out) {
    reciprocal_function(x, out, core_sinh, sinh_formula, csch_correction);
}

// bcd_sech -- out = 1 / cosh x (cosh 0 = 1, so there is no zero test).
extern "C" void bcd_sech(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_cosh();
    invert_result();
    copy_number(*out, reg_r());
}
