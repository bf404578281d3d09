// compare.cpp -- core_cmp: three-way comparison as a subtraction; bcd_cmp, bcd_max, bcd_min.
//
// The comparison inverts the sign bit of register B (also when B is zero) and lets core_add
// form R = A - B; the answer is 0 when R is zero (its first mantissa byte is zero), -1 when
// R's sign bit is set and +1 otherwise.  It therefore sees exactly what the subtraction sees:
//   - operands whose exponents lie 58 or more apart compare by the operand of larger
//     exponent alone (its sign, or the opposite of it for the second operand);
//   - a difference whose first non-zero digit would stand beyond the 58th position of the
//     62-digit window counts as equal, so 1 and 0.99...9 (58 nines) compare equal;
//   - a zero with a sign bit compares as zero.
// Flags other than the sign take no part: +MAX, -MAX and numbers carrying the error flag
// compare by their values.
#include "tests/engine/reference/reference_internal.h"

namespace reference_engine {

// core_cmp -- the sign of A - B as -1, 0 or +1.  Inverts B's sign bit, overwrites R, W1, W2,
// the exponent scratch and the shift count; core_add may exchange A and B.
int core_cmp() {
    reg_b().flags ^= BCD_FLAG_SIGN;
    core_add();
    const BcdNumber& r = reg_r();
    if (is_zero(r)) return 0;
    return is_negative(r) ? -1 : 1;
}

int bcd_cmp(const BcdNumber* x, const BcdNumber* y) {
    copy_number(reg_a(), *x);
    copy_number(reg_b(), *y);
    return core_cmp();
}

// bcd_max -- out = y when x < y, else x (so x for equal operands).  The chosen operand is
// copied from its own record with all 32 bytes, never from a register (core_add may have
// exchanged A and B); out may be x or y.
void bcd_max(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    const BcdNumber* chosen = reference_engine::bcd_cmp(x, y) < 0 ? y : x;
    copy_number(*out, *chosen);
}

// bcd_min -- out = x when x < y, else y (so y for equal operands).  Copied as bcd_max does;
// out may be x or y.
void bcd_min(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    const BcdNumber* chosen = reference_engine::bcd_cmp(x, y) < 0 ? x : y;
    copy_number(*out, *chosen);
}

}  // namespace reference_engine
