// power.cpp -- the common logarithm, the power of ten, the general power and the polynomial
// value: bcd_log10, bcd_pow10, bcd_pow (core_pow), bcd_poly (core_poly).
//
// log10 x = ln x / ln 10; 10^x = e^(x ln 10); x^y = e^(y ln x).  Each is one engine operation
// after another, each with its own rounding, so the powers are not exact even where the true
// value is: pow(2, 10) = 1.024...04E+0003.  They inherit the accuracy of the exponential,
// about 58 - d digits when the integer part of the exponent's argument divided by ln 10 has
// d digits.
#include <cstring>

#include "functions/explog/explog_internal.h"

namespace {

// Digit i (0 = d1) of a mantissa.
unsigned mantissa_digit(const BcdNumber& x, int i) {
    return digits_get(x.mantissa, static_cast<std::size_t>(i));
}

constexpr int kIntegerExponentLimit = 39;  // y with this exponent or more counts as an integer

}  // namespace

// bcd_log10 -- out = ln x / ln 10.  The special results of the logarithm (flags byte with the
// error flag or the overflow marker: -MAX for zero, zero with the error flag for x < 0) are
// returned unchanged.  log10(100) = 2 exactly; log10(1E-0005) = -5.00...02.
extern "C" void bcd_log10(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_ln();
    if ((reg_r().flags & (BCD_FLAG_ERROR | BCD_FLAG_OVERFLOW)) == 0)
        explog::div(reg_r(), bcd_constants.ln10);
    copy_number(*out, reg_r());
}

// bcd_pow10 -- out = 10^x = e^(x ln 10).  x carrying the overflow marker (of either sign) and
// x >= ln 10 x 10^4 (by core_cmp) give +MAX; x >= 10^4 gives +MAX through the exponential as
// well, and a large negative x gives zero.
extern "C" void bcd_pow10(const BcdNumber* x, BcdNumber* out) {
    const BcdNumber arg = *x;
    if ((arg.flags & BCD_FLAG_OVERFLOW) != 0 || explog::cmp(arg, bcd_constants.ln10_e4) >= 0) {
        copy_number(*out, bcd_constants.max_positive);
        return;
    }
    explog::mul(arg, bcd_constants.ln10);
    copy_number(reg_a(), reg_r());
    core_exp();
    copy_number(*out, reg_r());
}

// core_pow -- R = x^y for x = A, y = B.
//   x = 0: y = 0 gives 1, y > 0 gives zero, y < 0 gives +MAX (no error flag);
//   y = 0: 1;
//   x < 0: y must be an integer: an exponent below zero, or a non-zero digit after the units
//          digit when y's exponent is below 39, is a domain error (zero with the error flag);
//          from exponent 39 on y counts as an integer without its digits being looked at.  The
//          result is e^(y ln |x|), negated (its sign bit set, also on zero or +MAX) when the
//          units digit of y is odd; for an exponent of 58 or more the units digit lies beyond
//          the stored digits and counts as even.
// y and the sign are kept in local records across core_ln and core_exp.
void core_pow() {
    const BcdNumber y = reg_b();
    BcdNumber x = reg_a();
    BcdNumber& r = reg_r();
    if (is_zero(x)) {
        if (is_zero(y))
            copy_number(r, bcd_constants.one);
        else if (is_negative(y))
            copy_number(r, bcd_constants.max_positive);
        else
            set_zero(r);
        return;
    }
    if (is_zero(y)) {
        copy_number(r, bcd_constants.one);
        return;
    }
    unsigned char negate = 0;
    if (is_negative(x)) {
        if (exponent_negative(y)) {
            set_domain_error(r);
            return;
        }
        const int e = exponent_magnitude(y);
        if (e < kIntegerExponentLimit) {
            for (int i = e + 1; i < BCD_DIGITS; ++i) {
                if (mantissa_digit(y, i) != 0) {
                    set_domain_error(r);
                    return;
                }
            }
        }
        if (e < BCD_DIGITS && (mantissa_digit(y, e) & 1) != 0) negate = BCD_FLAG_SIGN;
        x.flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
    }
    copy_number(reg_a(), x);
    core_ln();
    explog::mul(reg_r(), y);
    copy_number(reg_a(), reg_r());
    core_exp();
    r.flags |= negate;
}

extern "C" void bcd_pow(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    const BcdNumber exponent = *y;
    copy_number(reg_a(), *x);
    copy_number(reg_b(), exponent);
    core_pow();
    copy_number(*out, reg_r());
}

// core_poly -- R = c0 + c1 x + ... + cn x^n for x = A and the n + 1 records table[0..n], by
// Horner's scheme: R = x cn, then R = (R + ci) x for i = n - 1 down to 1, then R = R + c0;
// each step truncated (sums) or rounded (products) by its engine operation.  The table address
// sits in the coefficient pointer and x in register T while it runs.  n = 0 gives c0 (all 32
// bytes); a negative n gives zero without reading the table.
void core_poly(const BcdNumber* table, std::int32_t n) {
    BcdNumber& r = reg_r();
    if (n < 0) {
        set_zero(r);
        return;
    }
    if (n == 0) {
        copy_number(r, table[0]);
        return;
    }
    engine_state.functions.coefficient_pointer = table;
    copy_number(reg_t(), reg_a());
    horner(engine_state.functions.coefficient_pointer, n, reg_t(), false, HornerOrder::value_first);
    engine_state.functions.coefficient_pointer = nullptr;
}

extern "C" void bcd_poly(const BcdNumber* table, const BcdNumber* x, BcdNumber* out, int32_t n) {
    copy_number(reg_a(), *x);
    core_poly(table, n);
    copy_number(*out, reg_r());
}
