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
// x + sqrt(x x + 1).
//
// Where the expression cancels (the logarithm of 1 + small: asinh and atanh near 0, acsch and
// acoth of a large |x|, acosh and asech near 1) the formula keeps correspondingly fewer digits,
// none at all for the smallest offsets; there the functions take series instead:
//   asinh x = x - x^3/6 + 3x^5/40 - ...         0 < |x| < 0.5
//   atanh x = x + x^3/3 + x^5/5 + ...           0 < |x| < 0.1
//   acsch x = asinh(1/x), acoth x = atanh(1/x)  |x| > 2, |x| > 10
//   acosh(1 + d) = 2 asinh(sqrt(d / 2))         0 < d = x - 1 < 0.1
//   asech x = acosh(1 + e), e = (1 - x) / x     0.7 < x < 1
// each summed as s + s t from its leading term s, so that it is cut once, at its last digit:
// 1/x and e are carried in two parts (reciprocal_parts, quotient_parts), d = x - 1 and 1 - x
// are exact, and the root sqrt(2d) (or sqrt(2e)) is carried in two parts (root_parts).  The series take as many terms
// as the argument needs (92 at 0.5 for asinh, 29 at 0.1 for atanh).  The bounds lie where the
// formula's error passes about 10 units of the 58th digit, measured on 1,000 arguments a zone:
//   asinh   up to 13 units in 0.25..0.5, at most 9.4 in 0.5..1
//   atanh   up to 93 in 0.05..0.1, at most 8.4 in 0.1..0.2
//   acsch   up to 21 in 2..4, at most 12 in 1..2
//   acoth   up to 57 in 10..20, at most 5.9 in 5..10
//   acosh   up to 12 for d in 0.05..0.1, at most 8.9 in 0.1..0.2
//   asech   up to 18 for 1 - x in 0.15..0.3, at most 12 in 0.3..0.6
// In a zone the formula's result is still kept where it lies within 5 units of the series'
// value (keep_formula_if_close), so the results it got right keep their bytes.  For asech the
// zone takes in the x = 1 - k 10^-58 (k = 1..9) that the comparison does not tell from 1: their
// 1 - x is exact, and asech gives its value there (sqrt(2k) 10^-29 and a little less) rather
// than asech 1 = 0.
//
// Accuracy, in units of the 58th digit of the true value: in the zones within 6.5 (6.0
// measured; the series' values alone within 1.01); beyond them within about 12 next to the bounds and a few units
// further out, except where the logarithm's argument has a mantissa between 1.05 and 1.1, where
// its series is cut early and the result keeps about 47 digits (asinh and acosh near
// 5.3 x 10^k, acsch and asech near 1.85 x 10^-k, acoth near 1.02 and 1.2), and for atanh and
// acoth very near +-1, where the quotient's logarithm inherits the same cut.
//
// Domain errors give zero with the error flag (flags 0x02 alone): acosh below 1, atanh beyond
// +-1, acoth within [-1, 1], asech at 0, below 0 and above 1.  The comparisons with 1 are
// core_cmp's, on |x| for atanh and acoth and on x itself for acosh and asech.  acosh 1 and
// asech 1 are zero; atanh(+1) and atanh(-1) are +MAX and -MAX (flags 0x20 and 0xA0), and so is
// atanh of the x that compare equal to +-1; acsch 0 is +MAX without the error flag; acsch and
// acoth of an x whose reciprocal falls below 1E-9999 are zero.  What core_ln returns for a zero
// or negative intermediate value is passed on unchanged.
#include "functions/explog/explog_internal.h"
#include "functions/explog/explog_tables.h"
#include "functions/functions_tables.h"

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

// The series of asinh (|y| < 0.5) and atanh (|y| < 0.1), cut where the first omitted term is
// below 5E-60 of y.
constexpr SeriesTable kAsinhSeries{asinh_coefficients, asinh_term_limits, 100};
constexpr SeriesTable kAtanhSeries{odd_reciprocals, odd_reciprocal_term_limits, 31};

// R = asinh y (|y| < 0.5) or atanh y (|y| < 0.1) by its series y + y (-y^2/6 + 3 y^4/40 - ...)
// or y + y (y^2/3 + y^4/5 + ...).
void series_of(const BcdNumber& y, const SeriesTable& series) {
    copy_number(reg_a(), y);
    odd_series_sum(series);
}

// R = f(1/x) for acsch (f = asinh) and acoth (f = atanh) of a large |x|: the series with 1/x in
// two parts, or zero where 1/x falls below 1E-9999; the formula's result (in R) is kept where it
// lies within 5 units of it.
void series_of_reciprocal(const BcdNumber& x, const SeriesTable& series) {
    const BcdNumber formula = reg_r();
    const TwoPart y = reciprocal_parts(x);
    if (is_zero(y.hi))
        set_zero(reg_r());
    else
        odd_series_sum(y, series);
    keep_formula_if_close(formula, reg_r());
}

// R = acosh(1 + e) for 0 < e < 0.43, e = e.hi + e.lo (e.lo zero where e is exact):
// 2 asinh(w) with w = sqrt(e / 2), summed as s + s t from s = 2w = sqrt(2e) (in two parts) and
// asinh's tail t = -w^2/6 + 3w^4/40 - ... in w^2 = e / 2, so that only the last sum is cut at
// the result's last digit.
void acosh_of_offset(const TwoPart& e) {
    mul(e.hi, bcd_constants.half);
    const BcdNumber z = reg_r();  // w^2 = e / 2
    add(e.hi, e.hi);
    const BcdNumber v = reg_r();  // 2e, cut when it takes a 59th digit
    add(v, negated(e.hi));
    add(e.hi, negated(reg_r()));
    const BcdNumber cut = reg_r();  // 2 e.hi - v, exact
    add(e.lo, e.lo);
    add(cut, reg_r());
    const BcdNumber v_lo = reg_r();
    const TwoPart s = root_parts(v, v_lo);
    series_tail(kAsinhSeries, z);
    mul(s.hi, reg_r());
    add(s.lo, reg_r());
    add_small_part(s.hi, reg_r());
}

}  // namespace

// bcd_asinh -- x x, + 1, sqrt, x +, ln; on |x| for a negative x, the result negated.  For
// 0 < |x| < 0.5 the series where the logarithm lies more than 5 units from it.
extern "C" void bcd_asinh(const BcdNumber* x, BcdNumber* out) {
    const bool negative = is_negative(*x) && !is_zero(*x);
    const BcdNumber v = magnitude(*x);
    log_of_sum_with_root(negative ? v : *x, true);
    if (!is_zero(v) && magnitude_below_tenths(v, 5)) {
        const BcdNumber formula = reg_r();
        series_of(v, kAsinhSeries);
        keep_formula_if_close(formula, reg_r());
    }
    negate_result_if(negative);
    copy_number(*out, reg_r());
}

// bcd_acosh -- compare x with 1; x x, + (-1), sqrt, x +, ln.  For 1 < x < 1.1,
// 2 asinh(sqrt(d / 2)) from d = x - 1 (exact) where the logarithm lies more than 5 units from
// it.
extern "C" void bcd_acosh(const BcdNumber* x, BcdNumber* out) {
    const BcdNumber v = *x;
    const int c = explog::cmp(v, one());
    if (c < 0) {
        set_domain_error(*out);
        return;
    }
    if (c == 0) {
        set_zero(*out);
        return;
    }
    log_of_sum_with_root(v, false);
    const BcdNumber formula = reg_r();
    add(v, negated(one()));
    const BcdNumber d = reg_r();
    if (!is_zero(d) && magnitude_below_tenths(d, 1)) {
        TwoPart e;
        e.hi = d;  // exact
        set_zero(e.lo);
        acosh_of_offset(e);
        keep_formula_if_close(formula, reg_r());
    } else {
        copy_number(reg_r(), formula);
    }
    copy_number(*out, reg_r());
}

// bcd_atanh -- compare |x| with 1; L = x + 1, R = (-x) + 1, L / R, ln, x 0.5.  For
// 0 < |x| < 0.1 the series where the logarithm lies more than 5 units from it.
extern "C" void bcd_atanh(const BcdNumber* x, BcdNumber* out) {
    const BcdNumber v = *x;
    const int c = explog::cmp(magnitude(v), one());
    if (c > 0) {
        set_domain_error(*out);
        return;
    }
    if (c == 0) {
        copy_number(*out, is_negative(v) ? bcd_constants.max_negative : bcd_constants.max_positive);
        return;
    }
    add(v, one());
    const BcdNumber numerator = reg_r();
    add(negated(v), one());
    half_log_of_quotient(numerator, reg_r());
    if (!is_zero(v) && magnitude_below_tenths(v, 1)) {
        const BcdNumber formula = reg_r();
        series_of(v, kAtanhSeries);
        keep_formula_if_close(formula, reg_r());
    }
    copy_number(*out, reg_r());
}

// bcd_acoth -- compare |x| with 1; L = x + 1, R = x + (-1), L / R, ln, x 0.5.  For |x| > 10,
// atanh(1/x) by its series where the logarithm lies more than 5 units from it.
extern "C" void bcd_acoth(const BcdNumber* x, BcdNumber* out) {
    const BcdNumber v = *x;
    if (explog::cmp(magnitude(v), one()) <= 0) {
        set_domain_error(*out);
        return;
    }
    add(v, one());
    const BcdNumber numerator = reg_r();
    add(v, negated(one()));
    half_log_of_quotient(numerator, reg_r());
    if (magnitude_above(v, 1, 1)) series_of_reciprocal(v, kAtanhSeries);
    copy_number(*out, reg_r());
}

// bcd_asech -- zero or negative: error; compare x with 1; L = 1 / x, L L, + (-1), sqrt, L +,
// ln.  For 0.7 < x < 1, acosh(1 + e) with e = d / x (in two parts) from d = 1 - x (exact, by
// one_minus), where the logarithm lies more than 5 units from it; this includes the
// x = 1 - k 10^-58 that the comparison does not tell from 1 (asech 1 itself is zero).
extern "C" void bcd_asech(const BcdNumber* x, BcdNumber* out) {
    const BcdNumber v = *x;
    if (is_zero(v) || is_negative(v)) {
        set_domain_error(*out);
        return;
    }
    const int c = explog::cmp(v, one());
    if (c > 0) {
        set_domain_error(*out);
        return;
    }
    const bool below_one = exponent_negative(v);  // x < 1, also where x compares equal to 1
    if (c == 0 && !below_one) {
        set_zero(*out);
        return;
    }
    if (c == 0) {
        set_zero(reg_r());
    } else {
        explog::div(one(), v);
        const BcdNumber reciprocal = reg_r();
        log_of_sum_with_root(reciprocal, false);
    }
    if (below_one && magnitude_above(v, 7, -1)) {
        const BcdNumber formula = reg_r();
        one_minus(v);
        const BcdNumber d = reg_r();  // 1 - x, exact
        acosh_of_offset(quotient_parts(d, v));  // 1/x - 1 = d / x
        keep_formula_if_close(formula, reg_r());
    }
    copy_number(*out, reg_r());
}

// bcd_acsch -- zero: +MAX; L = 1 / x, L L, + 1, sqrt, L +, ln; on |x| for a negative x, the
// result negated.  For |x| > 2, asinh(L) by its series where the logarithm lies more than
// 5 units from it.
extern "C" void bcd_acsch(const BcdNumber* x, BcdNumber* out) {
    if (is_zero(*x)) {
        copy_number(*out, bcd_constants.max_positive);
        return;
    }
    const bool negative = is_negative(*x);
    const BcdNumber v = magnitude(*x);
    explog::div(one(), negative ? v : *x);
    const BcdNumber reciprocal = reg_r();
    log_of_sum_with_root(reciprocal, true);
    if (magnitude_above(v, 2, 0)) series_of_reciprocal(v, kAsinhSeries);
    negate_result_if(negative);
    copy_number(*out, reg_r());
}
