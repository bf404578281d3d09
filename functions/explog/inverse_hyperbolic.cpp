// inverse_hyperbolic.cpp -- the inverse hyperbolic sine, cosine, tangent, cotangent, secant
// and cosecant as logarithms of algebraic expressions: bcd_asinh, bcd_acosh, bcd_atanh,
// bcd_acoth, bcd_asech, bcd_acsch.
//
//   asinh x = ln(x + sqrt(x x + 1))            acosh x = ln(x + sqrt(x x - 1)),  x >= 1
//   atanh x = 0.5 ln((1 + x) / (1 - x)), |x| < 1   acoth x = 0.5 ln((x + 1) / (x - 1)), |x| > 1
//   asech x = ln(1/x + sqrt((1/x)(1/x) - 1)), 0 < x <= 1
//   acsch x = ln(1/x + sqrt((1/x)(1/x) + 1)), x != 0
//
// Each step is one engine operation with its own rounding (sums and roots truncated, products
// rounded half up), in the order written.  asinh and acsch of a negative x are -f(|x|), so
// they are odd to the last digit and a large negative x loses nothing to the cancellation of
// x + sqrt(x x + 1).  Where an argument makes the expression cancel (acosh and asech near 1,
// atanh and asinh near 0) the result keeps correspondingly fewer digits.
//
// Domain errors give zero with the error flag (flags 0x02 alone): acosh below 1, atanh beyond
// +-1, acoth within [-1, 1], asech at 0, below 0 and above 1.  The comparisons with 1 are
// core_cmp's, on |x| for atanh and acoth and on x itself for acosh and asech.  acosh 1 and
// asech 1 are zero; atanh(+1) and atanh(-1) are +MAX and -MAX (flags 0x20 and 0xA0); acsch 0
// is +MAX without the error flag.  What core_ln returns for a zero or negative intermediate
// value is passed on unchanged.
#include "functions/explog/explog_internal.h"

using explog::add;
using explog::mul;

namespace {

const BcdNumber& one() { return bcd_constants.one; }

// R = ln(v + sqrt(v v + 1)) (plus_one) or ln(v + sqrt(v v - 1)).
void log_of_sum_with_root(const BcdNumber& v, bool plus_one) {
    mul(v, v);
    add(reg_r(), plus_one ? one() : negated(one()));
    copy_number(reg_a(), reg_r());
    core_sqrt();
    add(v, reg_r());
    copy_number(reg_a(), reg_r());
    core_ln();
}

// R = 0.5 x ln(numerator / denominator).
void half_log_of_quotient(const BcdNumber& numerator, const BcdNumber& denominator) {
    explog::div(numerator, denominator);
    copy_number(reg_a(), reg_r());
    core_ln();
    mul(reg_r(), bcd_constants.half);
}

// -R for a negative argument of an odd function (a zero result stays unsigned).
void negate_result_if(bool negative) {
    if (negative && !is_zero(reg_r())) reg_r().flags ^= BCD_FLAG_SIGN;
}

}  // namespace

// bcd_asinh -- x x, + 1, sqrt, x +, ln; on |x| for a negative x, the result negated.
extern "C" void bcd_asinh(const BcdNumber* x, BcdNumber* out) {
    const bool negative = is_negative(*x) && !is_zero(*x);
    const BcdNumber v = magnitude(*x);
    log_of_sum_with_root(negative ? v : *x, true);
    negate_result_if(negative);
    copy_number(*out, reg_r());
}

// bcd_acosh -- compare x with 1; x x, + (-1), sqrt, x +, ln.
extern "C" void bcd_acosh(const BcdNumber* x, BcdNumber* out) {
    const int c = explog::cmp(*x, one());
    if (c < 0) {
        set_domain_error(*out);
        return;
    }
    if (c == 0) {
        set_zero(*out);
        return;
    }
    log_of_sum_with_root(*x, false);
    copy_number(*out, reg_r());
}

// bcd_atanh -- compare |x| with 1; L = x + 1, R = (-x) + 1, L / R, ln, x 0.5.
extern "C" void bcd_atanh(const BcdNumber* x, BcdNumber* out) {
    const int c = explog::cmp(magnitude(*x), one());
    if (c > 0) {
        set_domain_error(*out);
        return;
    }
    if (c == 0) {
        copy_number(*out, is_negative(*x) ? bcd_constants.max_negative : bcd_constants.max_positive);
        return;
    }
    add(*x, one());
    const BcdNumber numerator = reg_r();
    add(negated(*x), one());
    half_log_of_quotient(numerator, reg_r());
    copy_number(*out, reg_r());
}

// bcd_acoth -- compare |x| with 1; L = x + 1, R = x + (-1), L / R, ln, x 0.5.
extern "C" void bcd_acoth(const BcdNumber* x, BcdNumber* out) {
    if (explog::cmp(magnitude(*x), one()) <= 0) {
        set_domain_error(*out);
        return;
    }
    add(*x, one());
    const BcdNumber numerator = reg_r();
    add(*x, negated(one()));
    half_log_of_quotient(numerator, reg_r());
    copy_number(*out, reg_r());
}

// bcd_asech -- zero or negative: error; compare x with 1; L = 1 / x, L L, + (-1), sqrt, L +,
// ln.
extern "C" void bcd_asech(const BcdNumber* x, BcdNumber* out) {
    if (is_zero(*x) || is_negative(*x)) {
        set_domain_error(*out);
        return;
    }
    const int c = explog::cmp(*x, one());
    if (c > 0) {
        set_domain_error(*out);
        return;
    }
    if (c == 0) {
        set_zero(*out);
        return;
    }
    explog::div(one(), *x);
    const BcdNumber reciprocal = reg_r();
    log_of_sum_with_root(reciprocal, false);
    copy_number(*out, reg_r());
}

// bcd_acsch -- zero: +MAX; L = 1 / x, L L, + 1, sqrt, L +, ln; on |x| for a negative x, the
// result negated.
extern "C" void bcd_acsch(const BcdNumber* x, BcdNumber* out) {
    if (is_zero(*x)) {
        copy_number(*out, bcd_constants.max_positive);
        return;
    }
    const bool negative = is_negative(*x);
    explog::div(one(), negative ? magnitude(*x) : *x);
    const BcdNumber reciprocal = reg_r();
    log_of_sum_with_root(reciprocal, true);
    negate_result_if(negative);
    copy_number(*out, reg_r());
}
