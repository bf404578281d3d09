// tangent.cpp -- tangent and cotangent: core_tan, tan_reduce, tan_series, cot_series;
// bcd_tan, bcd_cot.
//
// The argument is reduced to y in [0, pi/2] (tan_reduce), then:
//   y < 10^-3             Taylor series of tan y, 2..7 terms by the size of y;
//   pi/2 - y < 10^-3      Laurent series of cot z, z = pi/2 - y, 2..6 terms;
//   otherwise             the pseudo-rotation of rotation.cpp and one division Y / X.
// The series are cut at fixed term counts; the first omitted term, relative to the result,
// at the top of each band is given beside the band tables below.
#include "functions/circular/circular.h"
#include "functions/circular/circular_internal.h"
#include "functions/circular/circular_tables.h"

namespace {

// Terms of the tangent series for y = m x 10^-e, or 0 when y is not small enough (e <= 3).
// First omitted term relative to tan y at the top of each band:
int tan_series_terms(int e) {
    if (e >= 15) return 2;  // 10^-29 <= y < 10^-14: 1.3E-57
    if (e >= 10) return 3;  // 10^-14 <= y < 10^-9:  5.4E-56
    if (e >= 8) return 4;   // 10^-9  <= y < 10^-7:  2.2E-58
    if (e >= 6) return 5;   // 10^-7  <= y < 10^-5:  8.9E-53
    if (e == 5) return 6;   // 10^-5  <= y < 10^-4:  3.6E-51
    if (e == 4) return 7;   // 10^-4  <= y < 10^-3:  1.5E-45
    return 0;
}

// Terms of the cotangent series for |z| = m x 10^-e (e >= 4) or z zero.  First omitted term
// relative to the result: 2.2E-49 for 10^-4 <= z < 10^-3 (6 terms), below 10^-65 otherwise.
int cot_series_terms(const BcdNumber& z) {
    if (is_zero(z)) return 2;
    const int e = exponent_magnitude(z);
    if (e >= 20) return 2;
    if (e >= 15) return 3;
    if (e >= 10) return 4;
    if (e >= 6) return 5;
    return 6;
}

}  // namespace

// tan_reduce -- brings x = register A into [0, pi/2] by tan x = tan(x mod pi) and
// tan(pi - t) = -tan t:
//   q = x / pi; f = fraction of q (zero when |q| >= 10^57); t = pi x f;
//   a negative t gets pi added (not a symmetry), so its absolute accuracy is that of the
//   58-digit pi; t is kept in register T;
//   t < pi/2: y = t, reduction sign 0x00; otherwise y = pi - t, reduction sign 0x80 (so
//   t = pi/2 gives y = pi/2 + 10^-57).
// Leaves y in register A; overwrites B, R, T.
void tan_reduce() {
    copy_number(reg_b(), reg_a());
    copy_number(reg_a(), bcd_constants.pi);
    core_div();  // q = x / pi
    copy_number(reg_a(), reg_r());
    core_frac();  // f
    copy_number(reg_a(), bcd_constants.pi);
    copy_number(reg_b(), reg_r());
    core_mul();  // t = pi x f
    if (is_negative(reg_r())) {
        copy_number(reg_a(), reg_r());
        copy_number(reg_b(), bcd_constants.pi);
        core_add();  // t + pi
        reg_r().flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
    }
    copy_number(reg_t(), reg_r());
    copy_number(reg_a(), reg_t());
    copy_number(reg_b(), bcd_constants.half_pi);
    if (core_cmp() < 0) {  // t - pi/2 negative (core_cmp sees what the subtraction shows)
        engine_state.functions.reduction_sign = 0x00;
    } else {
        engine_state.functions.reduction_sign = BCD_FLAG_SIGN;
        copy_number(reg_a(), bcd_constants.pi);
        reg_b() = with_sign_set(reg_t());
        core_add();  // pi - t
        copy_number(reg_a(), reg_r());
    }
}

// tan_series -- R = y (1 + c_1 y^2 + ... + c_(n-1) y^(2n-2)) for y = register A and n = terms
// (2..7), by Horner's scheme in y^2: T = y, U = y^2, R = c_(n-1) U, then R = (c_j + R) U for
// j = n-2 down to 1, then R = (c_0 + R) y with c_0 = 1.
void tan_series(int terms) { odd_power_series(tan_coefficients, terms); }

// cot_series -- R = 1/z - z (d_0 + d_1 z^2 + ... + d_(n-1) z^(2n-2)) for z = register A and
// n = terms (2..6): T = z, U = z^2, P = d_(n-1) U, P = (d_j + P) U for j = n-2 down to 1,
// P = d_0 + P, U = z P, R = 1 / z - U (the subtrahend given the sign bit).  z zero gives
// +MAX with the error flag from the division, which subtracting the zero product keeps.
void cot_series(int terms) {
    odd_power_series(cot_coefficients, terms);
    copy_number(reg_u(), reg_r());  // U = z P
    copy_number(reg_a(), reg_t());
    copy_number(reg_b(), bcd_constants.one);
    core_div();  // 1 / z
    copy_number(reg_a(), reg_r());
    reg_b() = with_sign_set(reg_u());
    core_add();
}

// core_tan -- R = tan x for x = register A.
//   x zero, or a reduced argument of zero (x a multiple of pi, or |x / pi| >= 10^57): zero.
//   y < 10^-29: R = y (x itself within about one unit of its last digit).
//   A reduced argument of exactly the 58-digit pi/2: +MAX with the error flag and the
//   reduction sign (0x22 or 0xA2).
// The reduction sign is set on every other result.  Overwrites A, B, T, U, W1..W3, the
// reduction sign and the scratch bytes of the core operations.
void core_tan() {
    if (is_zero(reg_a())) {
        set_zero(reg_r());
        return;
    }
    tan_reduce();
    if (is_zero(reg_a())) {
        set_zero(reg_r());
        return;
    }
    const int e = negative_exponent_count(reg_a());
    if (e >= 30) {
        copy_number(reg_r(), reg_a());
        set_reduction_sign(reg_r());
        return;
    }
    if (const int terms = tan_series_terms(e); terms != 0) {
        tan_series(terms);
        set_reduction_sign(reg_r());
        return;
    }
    // Near pi/2: the cotangent of the complement z = pi/2 - y (never below -10^-57).
    if (complement_is_small()) {
        const int terms = cot_series_terms(reg_r());
        copy_number(reg_a(), reg_r());
        cot_series(terms);
        set_reduction_sign(reg_r());
        return;
    }
    // In between: the pseudo-rotation, then tan y = Y / X.
    rotated_tangent();
    set_reduction_sign(reg_r());
}

// bcd_tan -- out = tan x (see core_tan).  out may be x.
extern "C" void bcd_tan(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_tan();
    copy_number(*out, reg_r());
}

// bcd_cot -- out = 1 / tan x.  x zero gives +MAX with flags 0x20 (no error flag); a tangent
// that comes out zero (x a multiple of pi) gives +MAX with the error flag, flags 0x22, from
// the division.  out may be x.
extern "C" void bcd_cot(const BcdNumber* x, BcdNumber* out) { reciprocal_entry(x, out, core_tan); }
