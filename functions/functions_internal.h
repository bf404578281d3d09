// functions_internal.h -- the pieces that both families of elementary functions (circular/,
// explog/) share: record helpers, the domain-error value, the pole rule of the reciprocal
// functions and Horner's scheme.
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

// Copies the 58 mantissa digits of x into the digit string s of n bytes with d1 at digit
// position pos; digits that would fall after byte n-1 are dropped.  Bytes pos/2..n-1 of s must
// be zero beforehand.
inline void place_mantissa(unsigned char* s, std::size_t n, const BcdNumber& x, std::size_t pos) {
    const std::size_t first = pos / 2;
    if (first >= n) return;
    const std::size_t room = n - first;
    std::memcpy(s + first, x.mantissa, room < BCD_MANTISSA_BYTES ? room : BCD_MANTISSA_BYTES);
    if (pos & 1) digits_shift_right(s + first, room);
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

// ---------------------------------------------------------------------------------------------
// Reciprocals: the cotangent, cosecant and secant of both families.
// ---------------------------------------------------------------------------------------------
// R = 1 / R (core_div, dividend 1): a zero R gives +MAX with the error flag (flags 0x22).
inline void invert_result() {
    copy_number(reg_a(), reg_r());
    copy_number(reg_b(), bcd_constants.one);
    core_div();
}
// R = +MAX (flags 0x20, no error flag) when `zero`, else R = 1 / R.
inline void invert_result_or_max(bool zero) {
    if (zero)
        copy_number(reg_r(), bcd_constants.max_positive);
    else
        invert_result();
}
// out = 1 / f(x) for the entry point of a reciprocal function: +MAX (flags 0x20) for a zero x,
// which `core` (f's core_ routine) then never sees; otherwise `core` runs on A = x and R = 1 / R,
// so a result of zero gives +MAX with the error flag.  out may be x.
inline void reciprocal_entry(const BcdNumber* x, BcdNumber* out, void (*core)()) {
    copy_number(reg_a(), *x);
    const bool zero = is_zero(reg_a());
    if (!zero) core();
    invert_result_or_max(zero);
    copy_number(*out, reg_r());
}

// ---------------------------------------------------------------------------------------------
// Horner's scheme (horner.cpp): the series of both families and the polynomial value.
// ---------------------------------------------------------------------------------------------
// Which operand goes to register A in the sums c_j + R and in the first product.
enum class HornerOrder {
    coefficient_first,  // c_j + R and c_d x P: the series
    value_first,        // R + c_j and P x c_d: the polynomial value
};
// horner -- R = c_0 + c_1 P + ... + c_d P^d for d = degree >= 1 and P = power (a record that
// core_add and core_mul leave alone): R = c_d P, R = (c_j + R) P for j = d - 1 down to 1,
// R = c_0 + R.  With alternating, c_j is negative for odd j.  Overwrites A, B, R.
void horner(const BcdNumber* coefficients, int degree, const BcdNumber& power,
            bool alternating = false, HornerOrder order = HornerOrder::coefficient_first);
// odd_power_series -- R = y (c_0 + c_1 y^2 + ... + c_(n-1) y^(2n-2)) for y = A and n = terms
// >= 2, by Horner's scheme in y^2.  Overwrites A, B, R, T (= y) and U (= y^2).
void odd_power_series(const BcdNumber* coefficients, int terms, bool alternating = false);

#endif  // BCDMATH_FUNCTIONS_FUNCTIONS_INTERNAL_H
