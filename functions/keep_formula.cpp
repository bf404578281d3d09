// keep_formula.cpp -- keep_formula_if_close: where a function's defining formula cancels, the
// choice between the formula's result and the accurate value that replaces it.
//
// Near the points where their formulas cancel (sinh x = (e^x - e^-x)/2 near 0, acot x =
// pi/2 - atan x for a large x, ...) the functions compute an accurate value as well, from a
// series.  Not every result of the formula is wrong there: towards the edge of each zone many
// are still within a unit or two of the truth, and those keep their bytes.  The accurate value
// is taken only where the formula's result lies more than 5 units of the 58th digit from it.
// The accurate values are within 1.5 units of the truth (1.47 at worst over 1,000 arguments
// per zone and the 300,000 recorded arguments of each function), so a result that changes was
// off by more than 5 - 1.5 units and the new one is closer; a result that stays is within 6.5.
#include <algorithm>

#include "functions/functions_internal.h"

namespace {

constexpr int kKeptUnits = 5;

// |d| <= units x 10^unit_exponent for a d that is not zero (units 1..9).
bool within_units(const BcdNumber& d, int unit_exponent, int units) {
    const int e = exponent_value_of(d);
    if (e != unit_exponent) return e < unit_exponent;
    const int first = d.mantissa[0] >> 4;
    if (first != units) return first < units;
    if ((d.mantissa[0] & 0x0F) != 0) return false;
    return digits_is_zero(d.mantissa + 1, BCD_MANTISSA_BYTES - 1);
}

}  // namespace

// keep_formula_if_close -- R = formula when |formula - accurate| (core_add) is at most 5 units
// of the 58th digit, counted at the larger exponent of the two; otherwise R = accurate.  A
// formula result carrying the error flag or the overflow marker is kept only when it equals the
// accurate one byte for byte, a zero only when the accurate value is zero as well.  Either
// argument may be a register.  Overwrites A, B, R and the scratch of core_add.
void keep_formula_if_close(const BcdNumber& formula, const BcdNumber& accurate) {
    const BcdNumber f = formula;
    const BcdNumber a = accurate;
    bool keep;
    if (std::memcmp(&f, &a, sizeof f) == 0) {
        keep = true;
    } else if ((f.flags & (BCD_FLAG_ERROR | BCD_FLAG_OVERFLOW)) != 0 || is_zero(f) || is_zero(a)) {
        keep = is_zero(f) && is_zero(a);
    } else {
        copy_number(reg_a(), f);
        reg_b() = negated(a);
        core_add();
        const int larger = std::max(exponent_value_of(f), exponent_value_of(a));
        keep = is_zero(reg_r()) || within_units(reg_r(), larger - (BCD_DIGITS - 1), kKeptUnits);
    }
    copy_number(reg_r(), keep ? f : a);
}
