// two_part.cpp -- values carried in two parts, for the series that replace a cancelling
// formula: one_minus, reciprocal_of, residual, quotient_parts, reciprocal_parts, root_parts,
// add_small_part.
//
// A series result y + y t is cut once, at its last digit, by the final sum; but when y itself
// is a reciprocal or a root (cut by core_div or core_sqrt), y's own cut would add up to a unit
// more.  Carrying the part that the cut left out beside y (from the exact residual n - x y of a
// quotient, v - y y of a root, found with the operands split into halves of 29 digits, whose
// products core_mul forms exactly) and adding it into the small part of the sum leaves only the
// final cut.  That sum goes through add_small_part, which keeps the one digit the
// addition's window would lose when the leading part is a power of ten and the sum falls below
// it.  one_minus forms 1 - p exactly, which 1 + (-p) does not for p just below 1.
#include "functions/functions_internal.h"

namespace {

BcdNumber sum(const BcdNumber& a, const BcdNumber& b) {
    const BcdNumber second = b;
    copy_number(reg_a(), a);
    copy_number(reg_b(), second);
    core_add();
    return reg_r();
}

BcdNumber product(const BcdNumber& a, const BcdNumber& b) {
    const BcdNumber second = b;
    copy_number(reg_a(), a);
    copy_number(reg_b(), second);
    core_mul();
    return reg_r();
}

// x with the exponent e (-9999..9999) in place of its own.
BcdNumber with_exponent(const BcdNumber& x, int e) {
    BcdNumber y = x;
    set_exponent_value(y, e);
    return y;
}

bool mantissa_is_one(const BcdNumber& x) {
    return x.mantissa[0] == 0x10 && digits_is_zero(x.mantissa + 1, BCD_MANTISSA_BYTES - 1);
}

// a = hi + lo: hi = a's first 29 digits (d30..d58 cleared), lo = a - hi, exact: the same
// exponent, and at most 29 digits.
TwoPart halves(const BcdNumber& a) {
    TwoPart h;
    h.hi = a;
    h.hi.mantissa[14] &= 0xF0;  // d29 stays, d30 goes
    std::memset(h.hi.mantissa + 15, 0, BCD_MANTISSA_BYTES - 15);
    h.lo = sum(a, negated(h.hi));
    return h;
}

}  // namespace

// one_minus -- R = 0.5 + (-(p + (-0.5))): both sums exact for 0.5 <= p < 2.
void one_minus(const BcdNumber& p) {
    const BcdNumber half = bcd_constants.half;
    sum(half, negated(sum(p, negated(half))));
}

// reciprocal_of -- core_div with dividend 1; for x of exponent -9999 or +9999 the quotient of
// 1 and 10 x (or 0.1 x) times 10 (or 0.1).
void reciprocal_of(const BcdNumber& x) {
    const int e = exponent_value_of(x);
    const bool at_end = e == -9999 || e == 9999;
    BcdNumber scale;  // 10, or 0.1 for the top of the range
    set_zero(scale);
    scale.mantissa[0] = 0x10;
    scale.exponent[1] = 0x01;
    if (e > 0) scale.flags = BCD_FLAG_EXPONENT_SIGN;
    copy_number(reg_a(), at_end ? product(x, scale) : x);
    copy_number(reg_b(), bcd_constants.one);
    core_div();
    if (at_end) product(reg_r(), scale);
}

// residual -- with a and b in halves of 29 digits the four products are exact; v - a_hi b_hi is
// exact (the two lie within about 10^-28 of each other), and the three differences that follow
// are cut only far below the result, which lies within a few units of v's last digit.
void residual(const BcdNumber& v, const BcdNumber& a, const BcdNumber& b) {
    const TwoPart p = halves(a);
    const TwoPart q = halves(b);
    BcdNumber r = sum(v, negated(product(p.hi, q.hi)));
    r = sum(r, negated(product(p.hi, q.lo)));
    r = sum(r, negated(product(p.lo, q.hi)));
    sum(r, negated(product(p.lo, q.lo)));
}

// quotient_parts -- hi = n / x (core_div); lo = (n - x hi) / x from the exact residual.
TwoPart quotient_parts(const BcdNumber& n, const BcdNumber& x) {
    TwoPart r;
    copy_number(reg_a(), x);
    copy_number(reg_b(), n);
    core_div();
    r.hi = reg_r();
    residual(n, x, r.hi);
    const BcdNumber rest = reg_r();
    copy_number(reg_a(), x);
    copy_number(reg_b(), rest);
    core_div();
    r.lo = reg_r();
    return r;
}

// reciprocal_parts -- hi = reciprocal_of(x); lo = (1 - x hi) hi from the exact residual (zero
// when hi is zero or a limit value).
TwoPart reciprocal_parts(const BcdNumber& x) {
    TwoPart r;
    reciprocal_of(x);
    r.hi = reg_r();
    if (is_zero(r.hi) || (r.hi.flags & (BCD_FLAG_ERROR | BCD_FLAG_OVERFLOW)) != 0) {
        set_zero(r.lo);
        return r;
    }
    // The residual from x and hi moved to exponents near 0 (their product unchanged), so that
    // their halves do not leave the exponent range at either end of it.
    const int e = exponent_value_of(x);
    residual(bcd_constants.one, with_exponent(x, 0), with_exponent(r.hi, exponent_value_of(r.hi) + e));
    r.lo = product(reg_r(), r.hi);
    return r;
}

// root_parts -- hi = sqrt v (cut); r = (v - hi hi) + v_lo, the residual exact; lo = r x 0.5 / hi.
TwoPart root_parts(const BcdNumber& v, const BcdNumber& v_lo) {
    const BcdNumber low = v_lo;  // either may be a register
    const BcdNumber radicand = v;
    TwoPart r;
    copy_number(reg_a(), radicand);
    core_sqrt();
    r.hi = reg_r();
    residual(radicand, r.hi, r.hi);
    const BcdNumber rest = sum(reg_r(), low);
    const BcdNumber half_rest = product(rest, bcd_constants.half);
    copy_number(reg_a(), r.hi);
    copy_number(reg_b(), half_rest);
    core_div();
    r.lo = reg_r();
    return r;
}

// add_small_part -- core_add of leading and small, through 9.99...9 x 10^(k-1) + (10^(k-58) +
// small) when leading is +-10^k and small has the other sign: the sum of the last two is exact,
// and the first has the result's exponent, so the window keeps the result's 58th digit.
void add_small_part(const BcdNumber& leading, const BcdNumber& small) {
    WideExponent e = wide_exponent_of(leading);
    wide_exponent_add(e, wide_exponent_count(58, true));
    if (is_zero(small) || is_zero(leading) || !mantissa_is_one(leading) ||
        is_negative(small) == is_negative(leading) || !wide_exponent_fits(e)) {
        sum(leading, small);
        return;
    }
    BcdNumber unit;  // 10^(k-58) with leading's sign: leading = nines + unit
    set_zero(unit);
    unit.mantissa[0] = 0x10;
    wide_exponent_store(e, unit);
    unit.flags |= static_cast<unsigned char>(leading.flags & BCD_FLAG_SIGN);
    BcdNumber nines = unit;  // 9.99...9 x 10^(k-1)
    std::memset(nines.mantissa, 0x99, BCD_MANTISSA_BYTES);
    WideExponent ne = wide_exponent_of(leading);
    wide_exponent_add(ne, wide_exponent_count(1, true));
    wide_exponent_store(ne, nines);
    sum(nines, sum(unit, small));
}
