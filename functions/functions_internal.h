// functions_internal.h -- the pieces that both families of elementary functions (circular/,
// explog/) share: record helpers, the domain-error value, the pole rule of the reciprocal
// functions, values in two parts, Horner's scheme and the series cut to their argument, and the
// choice between a cancelling formula and the accurate value that replaces it.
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

// True when |x| < d / 10 (d = 1..10) for a non-zero x: its exponent is -2 or below, or -1 with a
// first digit below d.
inline bool magnitude_below_tenths(const BcdNumber& x, int d) {
    const int e = exponent_value_of(x);
    return e <= -2 || (e == -1 && (x.mantissa[0] >> 4) < d);
}
// True when |x| > d x 10^e (d = 1..9): a larger exponent, or the exponent e with a mantissa
// above d.000...0.
inline bool magnitude_above(const BcdNumber& x, int d, int e) {
    const int ex = exponent_value_of(x);
    if (ex != e) return ex > e;
    const int first = x.mantissa[0] >> 4;
    if (first != d) return first > d;
    return (x.mantissa[0] & 0x0F) != 0 || !digits_is_zero(x.mantissa + 1, BCD_MANTISSA_BYTES - 1);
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
// Values carried in two parts (two_part.cpp): the number an operation gives and, beside it, a
// small one for what its cut or rounding left out, so that a result built on it keeps its last
// digit.
// ---------------------------------------------------------------------------------------------
struct TwoPart {
    BcdNumber hi;  // the number an engine operation gives
    BcdNumber lo;  // what it left out, roughly: the value is hi + lo
};
// one_minus -- R = 1 - p, exactly, for 0.5 <= p < 2: formed as 0.5 - (p - 0.5), since 1 + (-p)
// cuts p's last digit for p < 1 (and gives zero for p = 1 - k x 10^-58).  Overwrites A, B, R.
void one_minus(const BcdNumber& p);
// reciprocal_of -- R = 1 / x for a non-zero x, also at the ends of the exponent range, where
// core_div gives its limits (+-MAX for a divisor of exponent -9999, zero for +9999): there as
// 10 / (10 x) and 0.1 / (0.1 x), the products exact, so that 1/x keeps its digits (or
// underflows to zero).  Overwrites A, B, R.
void reciprocal_of(const BcdNumber& x);
// residual -- R = v - a b for a b within a few units of v's last digit, to far below R's own
// last digit: a and b split into halves of 29 digits, whose products are exact.  Overwrites A,
// B, R.
void residual(const BcdNumber& v, const BcdNumber& a, const BcdNumber& b);
// quotient_parts -- n / x = hi + lo: hi = core_div's quotient (rounded or cut), lo = (n - x hi)
// / x.  Overwrites A, B, R.
TwoPart quotient_parts(const BcdNumber& n, const BcdNumber& x);
// reciprocal_parts -- 1/x = hi + lo: hi = reciprocal_of(x) (cut, up to a unit short),
// lo = (1 - x hi) hi.  Overwrites A, B, R.
TwoPart reciprocal_parts(const BcdNumber& x);
// root_parts -- sqrt(v + v_lo) = hi + lo for v > 0 and |v_lo| below v's last digits:
// hi = core_sqrt(v) (cut), lo = (v - hi hi + v_lo) / (2 hi).  Overwrites A, B, R.
TwoPart root_parts(const BcdNumber& v, const BcdNumber& v_lo);
// add_small_part -- R = leading + small for |small| below a unit or so of leading's 58th digit:
// core_add, except that a leading +-10^k with a small part of the other sign is taken as
// 9.99...9 x 10^(k-1) + 10^(k-58), so that the difference keeps the 58th digit that the
// addition's window would cut.  Overwrites A, B, R.
void add_small_part(const BcdNumber& leading, const BcdNumber& small);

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

// A series with as many terms as its argument needs: the coefficients c_0, c_1, ... and the
// term limits of tools/gen_tables.py, limits[n] the largest |p| for which the first n terms
// leave out less than 5E-60 of the first; `rows` entries of the limits are read.
struct SeriesTable {
    const BcdNumber* coefficients;
    const BcdNumber* limits;
    int rows;
};
// series_terms -- the smallest n in 3..rows-1 with |p| <= limits[n] (rows - 1 beyond the
// last), by core_cmp.  Overwrites A, B.
int series_terms(const SeriesTable& series, const BcdNumber& p);
// series_tail -- R = c_1 z + c_2 z^2 + ... + c_(n-1) z^(n-1) with n = series_terms(z), for z a
// record that core_add and core_mul leave alone (register T, U, V or the caller's).
// Overwrites A, B, R.
void series_tail(const SeriesTable& series, const BcdNumber& z);
// odd_series_tail -- R = series_tail in z = y^2 for y = A (z = -y^2 with alternating: the
// alternating series from the same coefficients, to the same digits): what the series
// y (1 + c_1 z + ...) adds to y, relative to y.  T = y, U = z.  Overwrites A, B, R, T, U.
void odd_series_tail(const SeriesTable& series, bool alternating = false);
// odd_series_sum -- R = y + y R' with R' from odd_series_tail: the series y (1 + c_1 z + ...)
// summed with its leading term y last (add_small_part), so that its one cut falls at the
// result's last digit; y = A, or y = y.hi + y.lo with the tail in y.hi^2 and
// R = y.hi + (y.lo + y.hi R').  Overwrites A, B, R, T (= y.hi), U (= z).
void odd_series_sum(const SeriesTable& series, bool alternating = false);
void odd_series_sum(const TwoPart& y, const SeriesTable& series, bool alternating = false);

// ---------------------------------------------------------------------------------------------
// Where a defining formula cancels (keep_formula.cpp).
// ---------------------------------------------------------------------------------------------
// keep_formula_if_close -- R = formula when it lies within 5 units of the 58th digit of
// accurate (counted at the larger exponent of the two), else R = accurate: the results the
// formula already gets right keep their bytes, the others take the accurate value.  A formula
// result carrying the error flag or the overflow marker is kept only when both are equal byte
// for byte, a zero only when both are zero.  Overwrites A, B, R.
void keep_formula_if_close(const BcdNumber& formula, const BcdNumber& accurate);

#endif  // BCDMATH_FUNCTIONS_FUNCTIONS_INTERNAL_H
