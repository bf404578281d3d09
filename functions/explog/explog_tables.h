// explog_tables.h -- generated tables of the exponential and logarithmic functions
// (tools/gen_tables.py).
#ifndef BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_TABLES_H
#define BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_TABLES_H

#include "engine/bcd_number.h"
#include "engine/kernel/ln_table_steps.h"

// ln(1 + 10^-k), k = 0..64: a 64-digit fraction, the point before the first digit.
extern const unsigned char ln_step_table[65][32];
// d x row k of ln_step_table (k = 0..31, d = 0..10), exactly: the units digit in byte 0 (its
// tens digit 0), the 64 fraction digits in bytes 1..32.  (No row fits 10 times: the tenth
// multiple only bounds the ninth.)
extern const unsigned char ln_step_multiples[32][11][33];
// The two, as the kernel's loops on the ln step table read them.
inline constexpr LnStepTables ln_step_tables = {ln_step_table, ln_step_multiples};
// B(2k+2) / ((2k+2)(2k+1)), k = 0..38.
extern const BcdNumber stirling_coefficients[39];
// 1/(2k+1)!, k = 0..19: sinh x = x (1 + x^2/3! + x^4/5! + ...).
extern const BcdNumber sinh_coefficients[20];
// (-1)^k (2k-1)!! / ((2k)!! (2k+1)), k = 0..99: asinh x = x (1 - x^2/6 + 3x^4/40 - ...).
extern const BcdNumber asinh_coefficients[100];
// The coefficients of t, t^2, ..., t^60 in ln Gamma(1 + t) and in 2 ln Gamma(2 + t):
// -gamma and (-1)^k zeta(k) / k; 2 (1 - gamma) and 2 (-1)^k (zeta(k) - 1) / k.
extern const BcdNumber lgamma_one_coefficients[60];
extern const BcdNumber lgamma_two_coefficients[60];
// Entry n: the largest |z| (z = x^2) for which the first n terms of the series leave out less
// than 5E-60 of x, rounded down (zero for n < 2); for ln Gamma the largest |t| for which
// t^1 .. t^n leave out less than 5E-60 of the first term.
extern const BcdNumber sinh_term_limits[20];
extern const BcdNumber asinh_term_limits[100];
extern const BcdNumber lgamma_one_term_limits[59];
extern const BcdNumber lgamma_two_term_limits[59];

#endif  // BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_TABLES_H
