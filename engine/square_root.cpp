// square_root.cpp -- core_sqrt: R = sqrt A, the exact root truncated to 58 digits; bcd_sqrt.
//
// Under the root stands the mantissa, or ten times it for an odd exponent: a value A in
// [1, 100).  The kernel's column root (digits_root) gives the first 58 digits of the exact
// root of A, truncated, so the result is less than one unit of the 58th digit below the exact
// root.
//
// core_sqrt reads register A (left unchanged), does not use register B and writes R alone;
// bcd_sqrt computes from its operand straight into its result.  The flags byte of a root holds
// the exponent sign alone: an overflow marker or error flag of A is not carried.  Zero gives
// 32 zero bytes; a negative A gives zero digits and a zero exponent with the flags byte 0x02
// (error flag only).
//
// Exponent: |e| halved with the halving table, plus one when e is negative and odd, so
// 2k -> k, 2k + 1 -> k, -2k -> -k, -(2k + 1) -> -(k + 1).  An odd exponent puts ten times the
// mantissa under the root.
#include "engine/engine_internal.h"
#include "engine/kernel/quotient_root.h"

namespace {

// r = sqrt a; r may be a.
void square_root(const BcdNumber& a, BcdNumber& out) {
    if (is_zero(a)) { set_zero(out); return; }
    if (is_negative(a)) {
        set_zero(out);
        out.flags = BCD_FLAG_ERROR;
        return;
    }
    BcdNumber r;
    const bool odd_exponent = (a.exponent[1] & 0x01) != 0;
    digits_root(r.mantissa, a.mantissa, odd_exponent);

    r.exponent[0] = a.exponent[0];
    r.exponent[1] = a.exponent[1];
    digits_halve<2>(r.exponent, 0);
    r.flags = a.flags & BCD_FLAG_EXPONENT_SIGN;
    if (exponent_negative(a) && odd_exponent) digits_add_1<2>(r.exponent, 0x01);
    if (exponent_is_zero(r)) r.flags = 0;
    copy_number(out, r);
}

}  // namespace

void core_sqrt() { square_root(reg_a(), reg_r()); }

extern "C" void bcd_sqrt(const BcdNumber* x, BcdNumber* out) { square_root(*x, *out); }
