// explog_internal.h -- internal routines of the exponential and logarithmic functions.
//
// Not installed.  Every core_ routine works on the engine's working registers
// (engine_internal.h): its input in register A (and B), its result in register R.  The
// logarithm and the exponential also use registers T, U and V and all four work buffers, so a
// caller that needs a value across one of them keeps it in a 32-byte record of its own.
//
// Fixed-point layouts in the work buffers (digit 0 is the high half of byte 0):
//
//   logarithm (ln_table_sum)                exponential (exp_table_product)
//   W1  sum S: tens digit 0, units digit 1, W1  remainder: tens digit 0 (stays 0), units
//       fraction digit f at digit 1 + f,        digit 1, fraction digit f at digit 1 + f,
//       f = 1..64 (bytes 0..32)                 f = 1..66 (bytes 0..33)
//   W2  complement y: hundreds at digit 2,  W2  product: units digit 0, fraction digit f at
//       tens 3, units 4, fraction digit f       digit f, f = 1..65 (bytes 0..32)
//       at 4 + f, f = 1..59 (bytes 1..31)
//
// The loops themselves are the kernel's digits_ln_sum and digits_exp_product
// (engine/kernel/ln_table_steps.h), which read y or the remainder and write S or the product in
// these layouts and keep everything else in registers.  A row of the ln step table (64
// fraction digits, 32 bytes) lines up with bytes 1..32 of the logarithm sum and of the
// exponential's remainder.
#ifndef BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_INTERNAL_H
#define BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_INTERNAL_H

#include <cstdint>

#include "engine/engine_internal.h"
#include "functions/explog/explog.h"
#include "functions/functions_internal.h"

// ---------------------------------------------------------------------------------------------
// Natural logarithm (logarithm.cpp).
// ---------------------------------------------------------------------------------------------
// core_ln -- R = ln A.  A negative A (sign bit set, also a signed zero) gives zero with the
// error flag; zero gives -MAX; the constant 1 gives zero.  Overwrites A, B, R, T, U, V,
// W1..W4 and the scratch bytes of the core operations.
void core_ln();
// exponent_value -- R = e, the signed exponent of A, as an integer number (zero for an
// exponent of 0000).  Reads A only.
void exponent_value();
// exponent_value_plus_one -- R = e + 1 as an integer number; e = 9999 gives 1E+0004.
void exponent_value_plus_one();
// ln_series -- R = ln u for u = A near 1 (|w| < 0.048 with w = (1 - u)/(1 + u)), by `terms`
// terms of -2 (w + w^3/3 + ...); terms - 1 rows of the odd reciprocals table are read, so
// terms must lie in 2..20.  Overwrites A, B, R, T (= w), U (= w^2).
void ln_series(int terms);
// ln_table_sum -- W1 = ln(10/m) for the mantissa m of A, 1.1 <= m < 9.9, by
// pseudo-multiplication against the ln step table; error about 1E-58.  Overwrites A, B, R
// and W1..W4.
void ln_table_sum();

// ---------------------------------------------------------------------------------------------
// Exponential (exponential.cpp).
// ---------------------------------------------------------------------------------------------
// core_exp -- R = e^A.  +MAX when |A| >= 10^4 ln 10 and A > 0, zero for A <= -9999 ln 10.
// Overwrites A, B, R, T, V, W1..W4, the exponent sign scratch byte and the scratch bytes of the
// core operations; register U is not touched.
void core_exp();
// exp_reciprocal -- R = e^-|x| from R = e^|x|, as core_exp takes it for a negative x: zero for
// an exponent of 9999, else 1 / R.  Overwrites A, B and the division's scratch bytes.
void exp_reciprocal();
// exp_split -- for a = A >= 0: V = n = int(a / ln 10), A = r = frac(a / ln 10) x ln 10.
void exp_split();
// exp_table_product -- W2 = e^r for r = A, 0 <= r < ln 10, by pseudo-division against the ln
// step table; the product is within about 1E-57 of e^r.  Overwrites W1..W4.
void exp_table_product();

// ---------------------------------------------------------------------------------------------
// Powers and polynomial value (power.cpp).
// ---------------------------------------------------------------------------------------------
// core_pow -- R = A^B by exp(B ln A), with the special cases of a zero base or exponent and a
// negative base.  Overwrites what core_ln and core_exp overwrite.
void core_pow();
// core_poly -- R = table[0] + table[1] A + ... + table[n] A^n by Horner's scheme.  Keeps the
// table address in the coefficient pointer while it runs and x in register T.  n = 0 gives
// table[0]; a negative n gives zero and reads no coefficient.
void core_poly(const BcdNumber* table, std::int32_t n);

// ---------------------------------------------------------------------------------------------
// Hyperbolic functions (hyperbolic.cpp).
// ---------------------------------------------------------------------------------------------
// core_sinh, core_cosh, core_tanh -- R = sinh A, cosh A, tanh A from e^A and e^-A.  They
// overwrite what core_exp overwrites.
void core_sinh();
void core_cosh();
void core_tanh();

// ---------------------------------------------------------------------------------------------
// Log-gamma (lgamma.cpp).
// ---------------------------------------------------------------------------------------------
// core_lgamma -- R = ln |Gamma(A)|.  Overwrites every register, the work buffers and the
// scratch bytes.
void core_lgamma();

// ---------------------------------------------------------------------------------------------
// Helpers shared by the files of this folder.
// ---------------------------------------------------------------------------------------------
namespace explog {

// R = a + b (A = a, B = b, core_add).  a and b may be registers.
inline void add(const BcdNumber& a, const BcdNumber& b) {
    const BcdNumber second = b;
    copy_number(reg_a(), a);
    copy_number(reg_b(), second);
    core_add();
}

// R = a x b (A = a, B = b, core_mul).  a and b may be registers.
inline void mul(const BcdNumber& a, const BcdNumber& b) {
    const BcdNumber second = b;
    copy_number(reg_a(), a);
    copy_number(reg_b(), second);
    core_mul();
}

// R = dividend / divisor (B = dividend, A = divisor, core_div).  Either may be a register.
inline void div(const BcdNumber& dividend, const BcdNumber& divisor) {
    const BcdNumber b = dividend;
    copy_number(reg_a(), divisor);
    copy_number(reg_b(), b);
    core_div();
}

// Sign of a - b by core_cmp (A = a, B = b).
inline int cmp(const BcdNumber& a, const BcdNumber& b) {
    const BcdNumber second = b;
    copy_number(reg_a(), a);
    copy_number(reg_b(), second);
    return core_cmp();
}

// The integer 0 <= value <= 99 as a number.
inline BcdNumber small_integer(int value) {
    BcdNumber n;
    set_zero(n);
    const unsigned char packed = binary_to_bcd_table[value & 0xFF];
    if (packed >= 0x10) {
        n.mantissa[0] = packed;
        n.exponent[1] = 0x01;
    } else {
        n.mantissa[0] = static_cast<unsigned char>(packed << 4);
    }
    return n;
}

}  // namespace explog

#endif  // BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_INTERNAL_H
