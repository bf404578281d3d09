// validity.cpp -- bcd_is_valid: whether a record is a well-formed number.
//
// A record is valid when
//   - every half byte of the exponent and of the mantissa holds a digit 0..9,
//   - the flag bits 0x01, 0x04, 0x08 and 0x10 are clear (0x80, 0x40, 0x20 and 0x02 may be set),
//   - a nonzero number, one whose first mantissa byte is nonzero, has d1 != 0,
//   - an exponent of 0000 has its sign bit clear.
// A zero (first mantissa byte zero) is not required to have zero digits elsewhere, nor to be
// unsigned: every operation ignores those bytes of a zero.  So the canonical zero, the domain
// error (only the error flag set), +MAX (0x20), -MAX (0xA0) and +MAX with the error flag
// (0x22, 0xA2) are all valid.  Reads only x; no register is used.
#include "engine/engine_internal.h"

namespace {

constexpr unsigned char kUnusedFlags = 0x01 | 0x04 | 0x08 | 0x10;

bool digits_are_decimal(const unsigned char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if ((bytes[i] >> 4) > 9 || (bytes[i] & 0x0F) > 9) return false;
    }
    return true;
}

}  // namespace

extern "C" int bcd_is_valid(const BcdNumber* x) {
    if (x->flags & kUnusedFlags) return 0;
    if (!digits_are_decimal(x->exponent, sizeof x->exponent)) return 0;
    if (!digits_are_decimal(x->mantissa, sizeof x->mantissa)) return 0;
    if (!is_zero(*x) && (x->mantissa[0] >> 4) == 0) return 0;
    if (exponent_is_zero(*x) && exponent_negative(*x)) return 0;
    return 1;
}
