// two_part.cpp -- values carried in two parts, for the series that replace a cancelling
// formula: one_minus, reciprocal_of, reciprocal_parts, root_parts, add_small_part.
//
// A series result y + y t is cut once, at its last digit, by the final sum; but when y itself
// is a reciprocal or a root (cut by core_div or core_sqrt), y's own cut would add up to a unit
// more.  Carrying the part that the cut left out (found from the rounded product of y with what
// it divides or squares to) beside y, and adding it into the small part of the sum, leaves only
// the final cut.  That sum goes through add_small_part, which keeps the one digit the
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

bool mantissa_is_one(const BcdNumber& x) {
    return x.mantissa[0] == 0x10 && digits_is_zero(x.mantissa + 1, BCD_MANTISSA_BYTES - 1);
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

// reciprocal_parts -- hi = 1/x; p = x hi lies in (1 - 10^-57, 1] and is rounded at the 58th
// digit of a number below 1 (a unit of 10^-58), so 1 - p (exact) is x's part of the cut to
// within 5E-59, and lo = (1 - p) hi.
TwoPart reciprocal_parts(const BcdNumber& x) {
    TwoPart r;
    reciprocal_of(x);
    r.hi = reg_r();
    if (is_zero(r.hi) || (r.hi.flags & (BCD_FLAG_ERROR | BCD_FLAG_OVERFLOW)) != 0) {
        set_zero(r.lo);
        return r;
    }
    one_minus(product(x, r.hi));
    r.lo = product(reg_r(), r.hi);
    return r;
}

// root_parts -- hi = sqrt v (cut); r = (v - hi hi) + v_lo, the square rounded to 58 digits (so r
// is known to about half a unit of v's last digit); lo = r x 0.5 / hi.
TwoPart root_parts(const BcdNumber& v, const BcdNumber& v_lo) {
    const BcdNumber low = v_lo;  // either may be a register
    TwoPart r;
    const BcdNumber radicand = v;
    copy_number(reg_a(), radicand);
    core_sqrt();
    r.hi = reg_r();
    const BcdNumber rest = sum(sum(radicand, negated(product(r.hi, r.hi))), low);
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
