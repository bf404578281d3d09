// sign.cpp -- sign and copy operations: bcd_abs, bcd_nabs, bcd_neg, bcd_copy, bcd_zero.
//
// Each copies 32 bytes from its operand (or the zero constant) to the result and changes at
// most the sign bit; no register, buffer or scratch byte is used.  out may be x.  A number is
// zero when its first mantissa byte is zero, whatever its other bytes hold; such a number
// keeps its sign bit through bcd_nabs and bcd_neg (it is copied unchanged), so a zero they
// return from an unsigned zero stays unsigned.  The overflow marker and the error flag are
// copied with the number: |-MAX| is +MAX with the marker.
#include "tests/engine/reference/reference_internal.h"

namespace reference_engine {

// bcd_abs -- out = x with the sign bit cleared, also for zero.
void bcd_abs(const BcdNumber* x, BcdNumber* out) {
    copy_number(*out, *x);
    out->flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
}

// bcd_nabs -- out = -|x|: x with the sign bit set; a zero is copied unchanged.
void bcd_nabs(const BcdNumber* x, BcdNumber* out) {
    copy_number(*out, *x);
    if (!is_zero(*out)) out->flags |= BCD_FLAG_SIGN;
}

// bcd_neg -- out = -x: x with the sign bit inverted; a zero is copied unchanged.
void bcd_neg(const BcdNumber* x, BcdNumber* out) {
    copy_number(*out, *x);
    if (!is_zero(*out)) out->flags ^= BCD_FLAG_SIGN;
}

// bcd_copy -- out = x, all 32 bytes.
void bcd_copy(const BcdNumber* x, BcdNumber* out) { copy_number(*out, *x); }

// bcd_zero -- out = the zero constant, 32 zero bytes.
void bcd_zero(BcdNumber* out) { copy_number(*out, bcd_constants.zero); }

}  // namespace reference_engine
