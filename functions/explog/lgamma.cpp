// lgamma.cpp -- core_lgamma: ln |Gamma(x)| for register A; bcd_lgamma.
//
// For x >= 30, Stirling's asymptotic series:
//   ln Gamma(x) = (x - 1/2) ln x - x + ln sqrt(2 pi) + c0/x + c1/x^3 + ... + c27/x^55,
// ck = B(2k+2) / ((2k+2)(2k+1)) from the Stirling coefficient table, summed by Horner's scheme
// in z = 1/x^2.  The first omitted term c28/x^57 (c28 about 7.2E+28) is below 1E-55 at
// x = 30, so lgamma(30) is within a few units of its 58th digit; beyond that the error is the
// logarithm's times x - 1/2 (larger where ln x takes its series path with a mantissa between
// 1.05 and 1.1).
//
// For 0 < x < 30 the argument is moved up first: with the smallest k that makes x + k >= 30,
//   ln Gamma(x) = ln Gamma(x + k) - ln(x (x + 1) ... (x + k - 1)),
// the sum x + k and the product formed by core_add and core_mul step by step.  The two terms
// cancel where ln Gamma(x) is small, so the error is absolute: a few units of 1E-56 for most
// x, up to about 3E-48 more when the product's mantissa lies between 1.05 and 1.1, where the
// logarithm's series is cut early.
//
// Near the zeros at 1 and 2, |x - 1| < 0.1 and |x - 2| < 0.1, that absolute error is most of
// the result (about 55 + log10 |x - 1| correct digits), so there the series about the zero is
// taken instead, in t = x - 1 or x - 2 (exact):
//   ln Gamma(1 + t) = -gamma t + zeta(2) t^2 / 2 - zeta(3) t^3 / 3 + ...
//   ln Gamma(2 + t) = (1 - gamma) t + (zeta(2) - 1) t^2 / 2 - (zeta(3) - 1) t^3 / 3 + ...
// with as many terms as t needs (58 and 45 at |t| = 0.1), so lgamma(1) = lgamma(2) = 0 exactly
// (32 zero bytes).  The shifted series' result stays where it lies within 5 units of the series'
// (keep_formula_if_close).  The bounds are not where the shift's error passes 10 units, since it
// exceeds that on all of 0 < x < 8.5 (a few thousand units just beyond 0.9 and 2.1): they are
// where the series about 1 and 2 stay short.  The reflection below takes the shifted series for
// ln Gamma(1 - x) as it stands.
//
// Accuracy, in units of the 58th digit of the true value: within 1.5 for |x - 1| < 0.1 and
// |x - 2| < 0.1 (1,000 arguments and more each); elsewhere below 30 the absolute error above,
// a few thousand units next to those zones, falling to a few units from about x = 8.5 on (far
// more where the logarithm's series is cut early).
//
// For a negative x that is not an integer, the reflection
//   ln |Gamma(x)| = ln(pi / |sin(pi x)|) - ln Gamma(1 - x),
// with |sin(pi x)| taken as sin(pi g), g = min(f, 1 - f) for the fraction f of |x| (exact), so
// the sine keeps its relative accuracy near the poles.
//
// Special inputs: zero (of either sign) and the negative integers, the poles, give +MAX
// (flags 0x20).  No other input is singled out.
#include <initializer_list>

#include "functions/circular/circular_internal.h"
#include "functions/explog/explog_internal.h"
#include "functions/explog/explog_tables.h"

using explog::add;
using explog::mul;

namespace {

constexpr int kLastStirlingTerm = 27;  // c0..c27 are summed; c28..c38 are not read
constexpr int kShiftTarget = 30;       // the series is used from this argument on

// R = ln Gamma(x) by Stirling's series, for x >= 30.  Keeps x, the main part, z and the
// series value in local records, because core_ln overwrites the registers.
void stirling_series(const BcdNumber& x) {
    add(x, negated(bcd_constants.half));         // L = x - 0.5
    BcdNumber main_part = reg_r();
    copy_number(reg_a(), x);
    core_ln();
    mul(reg_r(), main_part);                     // (x - 0.5) ln x
    add(reg_r(), negated(x));                    // - x
    add(reg_r(), bcd_constants.ln_sqrt_two_pi);  // M
    main_part = reg_r();

    mul(x, x);
    explog::div(bcd_constants.one, reg_r());
    const BcdNumber z = reg_r();

    horner(stirling_coefficients, kLastStirlingTerm, z);  // c0 + c1 z + ... + c27 z^27
    const BcdNumber series = reg_r();

    explog::div(series, x);
    add(reg_r(), main_part);
}

// R = ln Gamma(x) for x > 0: the series directly from 30 on, else after moving the argument
// up to x + k >= 30 and subtracting ln(x (x + 1) ... (x + k - 1)).
void lgamma_positive(const BcdNumber& x) {
    const BcdNumber thirty = explog::small_integer(kShiftTarget);
    if (explog::cmp(x, thirty) >= 0) {
        stirling_series(x);
        return;
    }
    BcdNumber shifted = x;
    BcdNumber product = x;
    for (;;) {
        add(shifted, bcd_constants.one);
        shifted = reg_r();
        if (explog::cmp(shifted, thirty) >= 0) break;
        mul(product, shifted);
        product = reg_r();
    }
    stirling_series(shifted);
    const BcdNumber shifted_value = reg_r();
    copy_number(reg_a(), product);
    core_ln();
    add(shifted_value, negated(reg_r()));
}

// R = ln |Gamma(x)| for a negative x that is not an integer, by the reflection formula.
void lgamma_reflected(const BcdNumber& x) {
    copy_number(reg_a(), magnitude(x));
    core_frac();
    BcdNumber g = reg_r();  // f, 0 < f < 1
    if (explog::cmp(g, bcd_constants.half) > 0) {
        add(bcd_constants.one, negated(g));  // 1 - f, exact
        g = reg_r();
    }
    mul(bcd_constants.pi, g);
    copy_number(reg_a(), reg_r());
    core_sin();                                // |sin(pi x)| = sin(pi g), g in (0, 1/2]
    explog::div(bcd_constants.pi, reg_r());
    copy_number(reg_a(), reg_r());
    core_ln();
    const BcdNumber log_part = reg_r();        // ln(pi / |sin(pi x)|)

    add(bcd_constants.one, negated(x));  // 1 - x > 1
    const BcdNumber reflected = reg_r();
    lgamma_positive(reflected);
    add(log_part, negated(reg_r()));
}

// The zones about the zeros at 1 and 2: |x - 1| < 0.1 and |x - 2| < 0.1.
// The series about 1 and 2 in t, cut where the first omitted term is below 5E-60 of the first
// (58 and 45 terms at |t| = 0.1).
constexpr SeriesTable kOneSeries{lgamma_one_coefficients, lgamma_one_term_limits, 59};
constexpr SeriesTable kTwoSeries{lgamma_two_coefficients, lgamma_two_term_limits, 59};

// t = x - centre when |t| < 0.1, exactly (x - 1 for x < 1 as -(1 - x) by one_minus, since
// adding -1 would cut x's last digit); false elsewhere.
bool offset_from_zero(const BcdNumber& x, int centre, BcdNumber& t) {
    if (exponent_negative(x)) {
        if (centre != 1) return false;
        one_minus(x);
        t = negated(reg_r());
    } else {
        add(x, negated(centre == 1 ? bcd_constants.one : bcd_constants.two));
        t = reg_r();
    }
    return is_zero(t) || magnitude_below_tenths(t, 1);
}

// R = ln Gamma(centre + t) by Horner's scheme in t: t (c_1 + c_2 t + ...) about 1, and
// (t / 2)(2 c_1 + 2 c_2 t + ...) about 2, where the doubled sum lies near 0.85 and so keeps a
// digit that the sum near 0.42 would lose (t / 2 is exact: |t| < 0.1 has at most 56
// significant digits).  Exactly zero at t = 0.
void series_about_zero(const BcdNumber& t, int centre) {
    if (is_zero(t)) {
        set_zero(reg_r());
        return;
    }
    const SeriesTable& series = centre == 1 ? kOneSeries : kTwoSeries;
    horner(series.coefficients, series_terms(series, t) - 1, t);
    if (centre == 1) {
        mul(reg_r(), t);
        return;
    }
    const BcdNumber doubled = reg_r();
    mul(t, bcd_constants.half);
    mul(reg_r(), doubled);
}

}  // namespace

// core_lgamma -- R = ln |Gamma(A)| (see the top of this file).  Overwrites every register, the
// work buffers and the scratch bytes.
void core_lgamma() {
    const BcdNumber x = reg_a();
    if (is_zero(x)) {
        copy_number(reg_r(), bcd_constants.max_positive);
        return;
    }
    if (is_negative(x)) {
        core_frac();  // A = x
        if (is_zero(reg_r())) {  // a negative integer: a pole
            copy_number(reg_r(), bcd_constants.max_positive);
            return;
        }
        lgamma_reflected(x);
        return;
    }
    lgamma_positive(x);
    const BcdNumber formula = reg_r();
    for (int centre : {1, 2}) {
        BcdNumber t;
        if (!offset_from_zero(x, centre, t)) continue;
        series_about_zero(t, centre);
        keep_formula_if_close(formula, reg_r());
        return;
    }
    copy_number(reg_r(), formula);
}

extern "C" void bcd_lgamma(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_lgamma();
    copy_number(*out, reg_r());
}
