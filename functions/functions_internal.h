// functions_internal.h -- the pieces that both families of elementary functions (circular/,
// explog/) share: record helpers and the domain-error value.
//
// Not installed.  Like the engine's own helpers (engine_internal.h), they work on 32-byte
// records and the working registers.
#ifndef BCDMATH_FUNCTIONS_FUNCTIONS_INTERNAL_H
#define BCDMATH_FUNCTIONS_FUNCTIONS_INTERNAL_H

#include "engine/engine_internal.h"

// ---------------------------------------------------------------------------------------------
// Records.
// ---------------------------------------------------------------------------------------------
// x with its sign bit inverted (also on zero, as the formulas "add -x" do), set, or cleared.
inline BcdNumber negated(const BcdNumber& x) {
    BcdNumber n = x;
    n.flags ^= BCD_FLAG_SIGN;
    return n;
}
inline BcdNumber with_sign_set(const BcdNumber& x) {
    BcdNumber n = x;
    n.flags |= BCD_FLAG_SIGN;
    return n;
}
inline BcdNumber magnitude(const BcdNumber& x) {
    BcdNumber n = x;
    n.flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
    return n;
}

// The result of an argument outside a function's domain: zero digits and exponent, the flags
// byte holding the error flag alone (0x02).
inline void set_domain_error(BcdNumber& x) {
    set_zero(x);
    x.flags = BCD_FLAG_ERROR;
}

// True when x's exponent is +9999, the top of the range: +-MAX and every number of its decade.
inline bool exponent_is_max(const BcdNumber& x) {
    return !exponent_negative(x) && x.exponent[0] == 0x99 && x.exponent[1] == 0x99;
}

#endif  // BCDMATH_FUNCTIONS_FUNCTIONS_INTERNAL_H
