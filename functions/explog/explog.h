/* explog.h -- exponential and logarithmic functions of a BcdNumber, to 58 significant digits.
 *
 * Every entry point takes the addresses of its arguments, then the address of its result;
 * the result is written last, so it may be the address of an argument.  The functions run
 * in the engine's working registers, one set per thread: threads may compute at once, but no
 * operation may start inside another on the same thread.
 *
 * No function reports an error other than through its result:
 *   - arguments outside a function's domain give zero carrying only the error flag (flags
 *     0x02, every other byte zero): the logarithm of a negative number, a negative base with
 *     an exponent that is not an integer, the inverse hyperbolic functions outside their
 *     domains;
 *   - the logarithm of zero is -MAX (flags 0xA0);
 *   - results too large for the exponent range saturate to +MAX or -MAX, results too small
 *     become zero; poles give +MAX (0x20) or, for atanh(-1), -MAX.
 */
#ifndef BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_H
#define BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_H

#include <stdint.h>

#include "engine/bcd_number.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Logarithms and the exponent. */
void bcd_ln(const BcdNumber* x, BcdNumber* out);       /* ln x; -MAX at 0, error below 0 */
void bcd_exponent(const BcdNumber* x, BcdNumber* out); /* the signed decimal exponent of x */
void bcd_log10(const BcdNumber* x, BcdNumber* out);    /* ln x / ln 10 */

/* Exponential and powers. */
void bcd_exp(const BcdNumber* x, BcdNumber* out);      /* e^x; +MAX or zero out of range */
void bcd_pow10(const BcdNumber* x, BcdNumber* out);    /* 10^x */
/* x^y by exp(y ln x); a negative x needs an integer y (any y of exponent 39 or more counts
 * as one), and the result is negative for an odd y. */
void bcd_pow(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
/* c0 + c1 x + ... + cn x^n for the n + 1 records table[0..n]; n = 0 gives c0, a negative n
 * gives zero without reading the table. */
void bcd_poly(const BcdNumber* table, const BcdNumber* x, BcdNumber* out, int32_t n);

/* Hyperbolic functions and their reciprocals. */
void bcd_sinh(const BcdNumber* x, BcdNumber* out);
void bcd_cosh(const BcdNumber* x, BcdNumber* out);
void bcd_tanh(const BcdNumber* x, BcdNumber* out);
void bcd_coth(const BcdNumber* x, BcdNumber* out);     /* +MAX (0x20) at 0 */
void bcd_csch(const BcdNumber* x, BcdNumber* out);     /* +MAX (0x20) at 0 */
void bcd_sech(const BcdNumber* x, BcdNumber* out);

/* Inverse hyperbolic functions. */
void bcd_asinh(const BcdNumber* x, BcdNumber* out);
void bcd_acosh(const BcdNumber* x, BcdNumber* out);    /* x >= 1 */
void bcd_atanh(const BcdNumber* x, BcdNumber* out);    /* |x| < 1; +MAX, -MAX at +1, -1 */
void bcd_acoth(const BcdNumber* x, BcdNumber* out);    /* |x| > 1 */
void bcd_asech(const BcdNumber* x, BcdNumber* out);    /* 0 < x <= 1 */
void bcd_acsch(const BcdNumber* x, BcdNumber* out);    /* +MAX (0x20) at 0 */

/* ln |Gamma(x)|; +MAX at 0 and the negative integers. */
void bcd_lgamma(const BcdNumber* x, BcdNumber* out);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_H */
