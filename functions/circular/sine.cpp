// sine.cpp -- sine and cosine and the functions built on them: core_sin, core_cos,
// sin_reduce, sin_series, cos_series; bcd_sin, bcd_cos, bcd_csc, bcd_sec, bcd_abs_sin.
//
// The argument is reduced to y in [0, pi/2] with a sign (sin_reduce), then:
//   y < 10^-3             Taylor series of sin y, 2..6 terms by the size of y;
//   pi/2 - y < 10^-3      Taylor series of cos z, z = pi/2 - y, 2..6 terms;
//   otherwise             the pseudo-rotation of rotation.cpp gives t = tan y = Y / X and
//                         sin y = t / sqrt(1 + t^2).
// The cosine is the sine of x + pi/2.
#include "functions/circular/circular.h"
#include "functions/circular/circular_internal.h"
#include "functions/circular/circular_tables.h"

namespace {

// Terms of the sine series for y = m x 10^-e (4 <= e <= 99), or 0 when e <= 3.  First omitted
// term relative to sin y: 1.6E-46 for 10^-6 <= y < 10^-3 (6 terms), below 10^-67 below that.
int sin_series_terms(int e) {
    if (e >= 20) return 2;
    if (e >= 16) return 3;
    if (e >= 10) return 4;
    if (e >= 7) return 5;
    if (e >= 4) return 6;
    return 0;
}

// Terms of the cosine series for |z| = m x 10^-e (e >= 4) or z zero.  First omitted term
// relative to the result at the top of each band:
int cos_series_terms(const BcdNumber& z) {
    if (is_zero(z)) return 2;
    const int e = exponent_magnitude(z);
    if (e >= 15) return 2;  // z < 10^-14:          4.2E-58
    if (e >= 10) return 3;  // 10^-14 <= z < 10^-9: 1.4E-57
    if (e >= 8) return 4;   // 10^-9 <= z < 10^-7:  2.5E-61
    if (e >= 6) return 5;   // 10^-7 <= z < 10^-5:  2.8E-57
    return 6;               // 10^-5 <= z < 10^-3:  2.1E-45
}


}  // namespace

// sin_reduce -- brings x = register A into [0, pi/2] with sin(-u) = -sin u,
// sin(u - pi) = -sin u and sin(pi - a) = sin a:
//   q = x / 2pi; f = fraction of q (zero when |q| >= 10^57); u = 2pi x f (|u| < 2pi);
//   reduction sign = the sign of u, u = |u| (kept in T);
//   u >= pi: toggle the reduction sign, a = u - pi; else a = u (kept in T);
//   a >= pi/2: y = pi - a (a = pi/2 gives pi/2 + 10^-57); else y = a.
// The two tests are comparisons, which decide as the sign of the subtraction would.
// Negative arguments keep their relative precision.  Leaves y in register A; overwrites B,
// R, T.
void sin_reduce() {
    copy_number(reg_b(), reg_a());
    copy_number(reg_a(), bcd_constants.two_pi);
    core_div();  // q = x / 2pi
    copy_number(reg_a(), reg_r());
    core_frac();  // f
    copy_number(reg_a(), bcd_constants.two_pi);
    copy_number(reg_b(), reg_r());
    core_mul();  // u = 2pi x f
    engine_state.functions.reduction_sign = reg_r().flags & BCD_FLAG_SIGN;
    reg_r().flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
    copy_number(reg_t(), reg_r());
    copy_number(reg_a(), reg_t());
    copy_number(reg_b(), bcd_constants.pi);
    if (core_cmp() >= 0) {  // u - pi not negative (core_cmp sees what the subtraction shows)
        reg_b() = with_sign_set(bcd_constants.pi);
        core_add();  // a = u - pi
        engine_state.functions.reduction_sign ^= BCD_FLAG_SIGN;
        copy_number(reg_t(), reg_r());
        copy_number(reg_a(), reg_t());
    }  // else a = u
    copy_number(reg_b(), bcd_constants.half_pi);
    if (core_cmp() >= 0) {  // a - pi/2 not negative
        copy_number(reg_a(), bcd_constants.pi);
        reg_b() = with_sign_set(reg_t());
        core_add();  // pi - a
        copy_number(reg_a(), reg_r());
    }
}

// sin_series -- R = y (1 + s_1 y^2 + ... + s_(n-1) y^(2n-2)) for y = register A (signed) and
// n = terms (2..6): T = y, U = y^2, Horner's scheme in U as in tan_series, R = (s_0 + R) y
// with s_0 = 1.
void sin_series(int terms) { odd_power_series(sin_coefficients, terms); }

// cos_series -- R = 1 + k_1 z^2 + ... + k_(n-1) z^(2n-2) for z = register A and n = terms
// (2..6): T = z^2, Horner's scheme in T (k_0 = 1).  z zero gives 1.
void cos_series(int terms) {
    copy_number(reg_b(), reg_a());
    core_mul();
    copy_number(reg_t(), reg_r());  // z^2
    horner(cos_coefficients, terms - 1, reg_t());
}

// core_sin -- R = sin x for x = register A.
//   x zero, or a reduced argument of zero (x a multiple of pi, or |x / 2pi| >= 10^57): zero.
//   y < 10^-99: R = y with the reduction sign.
// Overwrites A, B, T, U, W1..W3, the reduction sign and the scratch bytes of the core
// operations.
void core_sin() {
    if (is_zero(reg_a())) {
        set_zero(reg_r());
        return;
    }
    sin_reduce();
    if (is_zero(reg_a())) {
        set_zero(reg_r());
        return;
    }
    const int e = negative_exponent_count(reg_a());
    if (e >= 100) {
        copy_number(reg_r(), reg_a());
        set_reduction_sign(reg_r());
        return;
    }
    if (const int terms = sin_series_terms(e); terms != 0) {
        set_reduction_sign(reg_a());  // the odd series returns the signed sine
        sin_series(terms);
        return;
    }
    // Near pi/2: the cosine of the complement z = pi/2 - y.
    if (complement_is_small()) {
        const int terms = cos_series_terms(reg_r());
        copy_number(reg_a(), reg_r());
        cos_series(terms);
        set_reduction_sign(reg_r());
        return;
    }
    // In between: t = tan y by the pseudo-rotation, sin y = t / sqrt(1 + t^2).
    rotated_tangent();  // t = Y / X
    copy_number(reg_t(), reg_r());
    copy_number(reg_a(), reg_t());
    copy_number(reg_b(), reg_t());
    core_mul();  // t^2
    copy_number(reg_a(), bcd_constants.one);
    copy_number(reg_b(), reg_r());
    core_add();  // 1 + t^2
    copy_number(reg_a(), reg_r());
    core_sqrt();
    copy_number(reg_a(), reg_r());
    copy_number(reg_b(), reg_t());
    core_div();  // t / sqrt(1 + t^2)
    set_reduction_sign(reg_r());
}

// core_cos -- R = cos x = sin(x + pi/2) for x = register A (x + pi/2 truncated to 58 digits
// first).  Overwrites what core_sin overwrites.
void core_cos() {
    copy_number(reg_b(), bcd_constants.half_pi);
    core_add();
    copy_number(reg_a(), reg_r());
    core_sin();
}

// bcd_sin -- out = sin x (see core_sin).  out may be x.
extern "C" void bcd_sin(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_sin();
    copy_number(*out, reg_r());
}

// bcd_cos -- out = cos x (see core_cos).  out may be x.
extern "C" void bcd_cos(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_cos();
    copy_number(*out, reg_r());
}

// bcd_csc -- out = 1 / sin x.  x zero gives +MAX with flags 0x20; a sine that comes out zero
// (x a non-zero multiple of pi) gives +MAX with the error flag (0x22) from the division.
// out may be x.
extern "C" void bcd_csc(const BcdNumber* x, BcdNumber* out) { reciprocal_entry(x, out, core_sin); }

// bcd_sec -- out = 1 / cos x.  A cosine that comes out zero gives +MAX with flags 0x20 (no
// error flag: the zero is seen before the division).  out may be x.
extern "C" void bcd_sec(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_cos();
    invert_result_or_max(is_zero(reg_r()));
    copy_number(*out, reg_r());
}

// bcd_abs_sin -- out = |sin x| = sqrt(t / (t + 1/t)) with t = tan x, never negative; t is
// never squared, so a large tangent does not overflow.  A tangent carrying the overflow
// marker or with exponent +9999 (a reduced argument of exactly pi/2) gives 1, since there
// 1/t is zero and t / t would divide by a number of exponent 9999.  A zero tangent gives 0.
// out may be x.
extern "C" void bcd_abs_sin(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_tan();
    const BcdNumber& t = reg_r();
    const bool saturated = (t.flags & BCD_FLAG_OVERFLOW) != 0 || exponent_is_max(t);
    if (saturated) {
        copy_number(reg_r(), bcd_constants.one);
    } else {
        copy_number(reg_t(), reg_r());
        copy_number(reg_a(), reg_t());
        copy_number(reg_b(), bcd_constants.one);
        core_div();  // 1 / t
        copy_number(reg_a(), reg_r());
        copy_number(reg_b(), reg_t());
        core_add();  // t + 1/t
        copy_number(reg_a(), reg_r());
        copy_number(reg_b(), reg_t());
        core_div();  // t / (t + 1/t)
        copy_number(reg_a(), reg_r());
        core_sqrt();
    }
    copy_number(*out, reg_r());
}
