// compare.cpp -- core_cmp: three-way comparison; bcd_cmp, bcd_max, bcd_min.
//
// The comparison gives what the designed subtraction A - B would show, without subtracting:
// 0 when that difference is zero within the subtraction's window, else the sign of the
// difference.  It therefore sees exactly what the subtraction sees:
//   - operands whose exponents lie 58 or more apart compare by the operand of larger
//     exponent alone (its sign, or the opposite of it for the second operand);
//   - a difference whose first non-zero digit would stand beyond the 58th position of the
//     62-digit window counts as equal, so 1 and 0.99...9 (58 nines) compare equal;
//   - a zero (first mantissa byte zero) compares as zero, whatever its sign bit and its
//     other bytes hold.
// Flags other than the sign take no part: +MAX, -MAX and numbers carrying the error flag
// compare by their values.
//
// Only two magnitudes of the same sign can compare equal without being equal digit for
// digit.  With exponents two or more apart the larger leads by at least nine tenths of its
// first digit's weight.  With equal exponents the difference of the mantissas is exact and
// zero only for equal mantissas.  With exponents one apart, L = d1.d2...d58 x 10^e and
// S = 0.d1d2...d58 x 10^e aligned in the window, L - S lies below 10^(e-57) -- beyond the
// window's 58th position -- exactly when L's mantissa is 1 followed by zeros and S's mantissa
// is 57 nines followed by a digit 1..9.
#include <cstdint>

#include "engine/engine_internal.h"

namespace {

// Signed exponent of a record, -9999..9999.
int signed_exponent(const BcdNumber& x) {
    const int e = exponent_magnitude(x);
    return exponent_negative(x) ? -e : e;
}

bool mantissa_is_one(const BcdNumber& x) {
    return x.mantissa[0] == 0x10 && digits_is_zero(x.mantissa + 1, BCD_MANTISSA_BYTES - 1);
}

// 9.99...9d with 57 nines and a last digit 1..9.
bool mantissa_is_nines_then_digit(const BcdNumber& x) {
    for (std::size_t i = 0; i + 1 < BCD_MANTISSA_BYTES; ++i)
        if (x.mantissa[i] != 0x99) return false;
    const unsigned last = x.mantissa[BCD_MANTISSA_BYTES - 1];
    return (last >> 4) == 9 && (last & 0x0F) >= 1;
}

// 0 when the window of the subtraction makes the two nonzero magnitudes equal although their
// exponent keys differ, else c (the order of the keys: +1 when x's is the larger).  Called only
// when the first mantissa bytes are 10 and 99 (rarely): kept out of line, so that the common
// path of the comparison needs no saved registers.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((noinline, cold))
#endif
int equal_in_window_or(const BcdNumber& x, const BcdNumber& y, int c) {
    const BcdNumber& larger = c > 0 ? x : y;
    const BcdNumber& smaller = c > 0 ? y : x;
    // Equal in the window only for 1.00...0 against 9.99...9d one exponent below it.
    if (larger.mantissa[0] == 0x10 && smaller.mantissa[0] == 0x99 &&
        signed_exponent(larger) == signed_exponent(smaller) + 1 && mantissa_is_one(larger) &&
        mantissa_is_nines_then_digit(smaller))
        return 0;
    return c;
}

// The first four bytes of a record, flags first, as one number: the flags byte in bits 24..31,
// the exponent in bits 8..23, the first mantissa byte in bits 0..7.
BCDMATH_ALWAYS_INLINE std::uint32_t head_of(const BcdNumber& x) {
    return digits_detail::load_be<std::uint32_t>(&x.flags);
}

// The exponent of a head as a key that orders like the signed exponent: packed-BCD digits
// compare as the bytes do, and a negative exponent orders below every non-negative one,
// reversed (0xFFFF - e below 0x10000 + e; a valid zero exponent carries no exponent sign).
BCDMATH_ALWAYS_INLINE std::uint32_t head_exponent_key(std::uint32_t h) {
    const std::uint32_t e = (h >> 8) & 0xFFFFu;
    return e ^ ((h & (std::uint32_t{BCD_FLAG_EXPONENT_SIGN} << 24)) ? 0x0FFFFu : 0x10000u);
}

// -1, 0 or +1 for a number by its sign alone: 0 for a zero.
BCDMATH_ALWAYS_INLINE int sign_of(std::uint32_t h) {
    return (h & 0xFFu) == 0 ? 0 : (h >> 31) ? -1 : 1;
}

BCDMATH_ALWAYS_INLINE int compare_numbers(const BcdNumber& x, const BcdNumber& y) {
    const std::uint32_t hx = head_of(x);
    const std::uint32_t hy = head_of(y);
    // A zero, or different signs: the signs alone decide.
    if ((hx & 0xFFu) == 0 || (hy & 0xFFu) == 0 || ((hx ^ hy) >> 31) != 0) {
        const int sx = sign_of(hx);
        const int sy = sign_of(hy);
        return (sx > sy) - (sx < sy);
    }
    // |x| against |y|, as the window of the subtraction sees them.
    const std::uint32_t kx = head_exponent_key(hx);
    const std::uint32_t ky = head_exponent_key(hy);
    int c;
    if (kx == ky) {
        c = digits_cmp<BCD_MANTISSA_BYTES>(x.mantissa, y.mantissa);
    } else {
        c = kx > ky ? 1 : -1;
        const std::uint32_t first_bytes = ((hx & 0xFFu) << 8) | (hy & 0xFFu);
        if (first_bytes == 0x1099 || first_bytes == 0x9910) c = equal_in_window_or(x, y, c);
    }
    return (hx >> 31) ? -c : c;
}

}  // namespace

// core_cmp -- the sign of A - B as -1, 0 or +1.  Inverts B's sign bit afterwards, as the
// subtraction it stands for does; R and every other register are left as they are.
int core_cmp() {
    const int c = compare_numbers(reg_a(), reg_b());
    reg_b().flags ^= BCD_FLAG_SIGN;
    return c;
}

// bcd_cmp -- the sign of x - y; reads only its operands.
extern "C" int bcd_cmp(const BcdNumber* x, const BcdNumber* y) { return compare_numbers(*x, *y); }

// bcd_max -- out = y when x < y, else x (so x for equal operands).  The chosen operand is
// copied from its own record with all 32 bytes; out may be x or y.
extern "C" void bcd_max(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    const BcdNumber* chosen = compare_numbers(*x, *y) < 0 ? y : x;
    copy_number(*out, *chosen);
}

// bcd_min -- out = x when x < y, else y (so y for equal operands).  Copied as bcd_max does;
// out may be x or y.
extern "C" void bcd_min(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    const BcdNumber* chosen = compare_numbers(*x, *y) < 0 ? x : y;
    copy_number(*out, *chosen);
}
