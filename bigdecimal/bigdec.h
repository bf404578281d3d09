/* bigdec.h -- decimal numbers of any precision from C: opaque BigDec handles, a caller-owned
 * context, and one entry point per operation.  Installed as <bcdmath/bigdec.h>.
 *
 * A BigDec holds a sign, a decimal coefficient of any length and an exponent: the value
 * (-1)^sign * coefficient * 10^exponent, exactly.  Every value is finite: there are no
 * infinities, no not-a-numbers and no negative zero.  Text, integers and BcdNumber records
 * are read exactly; each arithmetic operation computes the exact result and rounds it once to
 * the context's precision (1 to BIGDEC_MAX_PRECISION digits) with the context's rounding.
 * The exponent range of results is BIGDEC_EMIN to BIGDEC_EMAX for the adjusted exponent (the
 * exponent of the first digit); smaller results are subnormal down to the exponent
 * BIGDEC_EMIN - precision + 1, below which they round to zero.
 *
 * Ownership: bigdec_new returns a handle the caller owns and gives back with bigdec_free
 * (which takes NULL too).  Results are written into a handle the caller passes, which may be
 * one of the operands.  The context is plain caller-owned storage; an operation reads its
 * precision and rounding and ORs the status flags it raises into its status, which stays set
 * until the caller clears it.  Handles are independent: separate threads may use separate
 * handles and contexts at the same time.
 *
 * Return values: an operation returns the status flags it raised itself (0 when the result
 * is exact), which it has also ORed into ctx->status; or a negative BIGDEC_ERROR_ code when it
 * could not be carried out (a null pointer, a bad context, bad text, no memory), in which case
 * the result handle and the context are unchanged.
 *
 * Operations without a finite result return a documented value with their flag:
 *   - overflow (the rounded result's adjusted exponent above BIGDEC_EMAX): the largest finite
 *     magnitude of the precision, (10^precision - 1) * 10^(BIGDEC_EMAX - precision + 1), with
 *     the result's sign; BIGDEC_OVERFLOW | BIGDEC_INEXACT | BIGDEC_ROUNDED;
 *   - division of a nonzero number by zero: the largest finite magnitude with the dividend's
 *     sign; BIGDEC_DIVISION_BY_ZERO;
 *   - 0 / 0, the square root of a negative number, a quantize that cannot be done: zero;
 *     BIGDEC_INVALID_OPERATION.
 * BIGDEC_UNDERFLOW is raised with BIGDEC_INEXACT when a subnormal result had to be rounded.
 */
#ifndef BCDMATH_BIGDECIMAL_BIGDEC_H
#define BCDMATH_BIGDECIMAL_BIGDEC_H

#include <stddef.h>
#include <stdint.h>

#include "engine/bcd_number.h"

#ifdef __cplusplus
extern "C" {
#endif

#define BIGDEC_MAX_PRECISION INT64_C(999999999)
#define BIGDEC_DEFAULT_PRECISION 58
#define BIGDEC_EMAX INT64_C(999999999)
#define BIGDEC_EMIN INT64_C(-999999999)
/* Operands (text, bigdec_quantize's exponent) may have exponents up to this magnitude. */
#define BIGDEC_EXPONENT_LIMIT INT64_C(999999999999999999)

/* Rounding modes. */
#define BIGDEC_ROUND_HALF_EVEN 0 /* to nearest, a tie to an even last digit (the default) */
#define BIGDEC_ROUND_HALF_UP   1 /* to nearest, a tie away from zero */
#define BIGDEC_ROUND_DOWN      2 /* toward zero */
#define BIGDEC_ROUND_CEILING   3 /* toward +infinity */
#define BIGDEC_ROUND_FLOOR     4 /* toward -infinity */

/* Status flags. */
#define BIGDEC_INEXACT           0x01u /* the result differs from the exact value */
#define BIGDEC_ROUNDED           0x02u /* digits were dropped (perhaps zeros) */
#define BIGDEC_OVERFLOW          0x04u /* the result was too large: saturated */
#define BIGDEC_UNDERFLOW         0x08u /* a subnormal result was rounded */
#define BIGDEC_DIVISION_BY_ZERO  0x10u /* a nonzero number divided by zero */
#define BIGDEC_INVALID_OPERATION 0x20u /* 0/0, sqrt of a negative, an impossible quantize */

/* Error codes (negative return values). */
#define BIGDEC_ERROR_ARGUMENT (-1) /* a null pointer, or a form/size argument out of range */
#define BIGDEC_ERROR_CONTEXT  (-2) /* precision outside 1..BIGDEC_MAX_PRECISION, unknown rounding */
#define BIGDEC_ERROR_SYNTAX   (-3) /* text that is not wholly one number */
#define BIGDEC_ERROR_RANGE    (-4) /* an exponent beyond BIGDEC_EXPONENT_LIMIT, an invalid record */
#define BIGDEC_ERROR_MEMORY   (-5) /* no memory for the result */

/* Text forms of bigdec_to_string. */
#define BIGDEC_FORM_SCIENTIFIC 0 /* "1.23E+7", "0.00123", "-5E-9": plain while the exponent is
                                    at most 0 and the adjusted exponent at least -6 */
#define BIGDEC_FORM_FIXED      1 /* "12300000", "0.00123", "-0.000000005": never an exponent */

typedef struct BigDecContext {
    int64_t precision; /* significant digits of results, 1..BIGDEC_MAX_PRECISION */
    int rounding;      /* a BIGDEC_ROUND_ mode */
    unsigned status;   /* sticky BIGDEC_ flags, ORed in by the operations */
} BigDecContext;

typedef struct BigDec BigDec;

/* Sets ctx to precision and rounding with a clear status; BIGDEC_ERROR_CONTEXT (ctx
 * unchanged) when either is out of range. */
int bigdec_context_init(BigDecContext* ctx, int64_t precision, int rounding);

BigDec* bigdec_new(void);     /* a new handle holding zero; NULL when there is no memory */
void bigdec_free(BigDec* x);  /* NULL is accepted */

/* Exact conversions into out (0 or an error code; they raise no flags). */
int bigdec_copy(BigDec* out, const BigDec* x);
int bigdec_from_int64(BigDec* out, int64_t value);
int bigdec_from_uint64(BigDec* out, uint64_t value);
/* text: a terminated word that is one number: an optional sign, digits with at most one
 * point (at least one digit), optionally 'e' or 'E', an optional sign and digits; nothing else,
 * no white space.  Every digit is kept.  BIGDEC_ERROR_SYNTAX otherwise; BIGDEC_ERROR_RANGE
 * when the exponent's magnitude is beyond BIGDEC_EXPONENT_LIMIT. */
int bigdec_from_string(BigDec* out, const char* text);
/* The same for the length bytes at text (no terminator needed). */
int bigdec_from_chars(BigDec* out, const char* text, size_t length);
/* The value of a BcdNumber's 58 digits, trailing zeros dropped.  BIGDEC_ERROR_RANGE for a
 * record that is not valid (bcd_is_valid); a record with the error flag raises
 * BIGDEC_INVALID_OPERATION and one with the overflow marker BIGDEC_OVERFLOW (the value is
 * still its digits). */
int bigdec_from_bcd(BigDec* out, const BcdNumber* x, BigDecContext* ctx);

/* x rounded to 58 digits with ctx's rounding into *out.  Past 9.99...9E+9999 it is +MAX or
 * -MAX (overflow marker set) with BIGDEC_OVERFLOW; below 1E-9999 in magnitude it is zero or
 * +-1E-9999, whichever the rounding picks, with BIGDEC_UNDERFLOW when not exact. */
int bigdec_to_bcd(BcdNumber* out, const BigDec* x, BigDecContext* ctx);

/* The text of x in the form (BIGDEC_FORM_), all of its digits: writes at most size bytes
 * into buffer (terminated whenever size > 0) and returns the length of the whole text
 * without the terminator, as snprintf does; negative on an error. */
int64_t bigdec_to_string(const BigDec* x, int form, char* buffer, size_t size);

/* Value queries (0 for a null handle). */
int bigdec_is_zero(const BigDec* x);
int bigdec_is_negative(const BigDec* x);
int64_t bigdec_exponent(const BigDec* x);  /* exponent of the coefficient's last digit */
int64_t bigdec_digits(const BigDec* x);    /* digits of the coefficient (1 for zero) */

/* Arithmetic, each rounded once to ctx: out = the operation on the operands. */
int bigdec_add(BigDec* out, const BigDec* x, const BigDec* y, BigDecContext* ctx);
int bigdec_sub(BigDec* out, const BigDec* x, const BigDec* y, BigDecContext* ctx);
int bigdec_mul(BigDec* out, const BigDec* x, const BigDec* y, BigDecContext* ctx);
int bigdec_div(BigDec* out, const BigDec* x, const BigDec* y, BigDecContext* ctx);
int bigdec_fma(BigDec* out, const BigDec* x, const BigDec* y, const BigDec* z, BigDecContext* ctx);
int bigdec_sqrt(BigDec* out, const BigDec* x, BigDecContext* ctx);
int bigdec_pow_int(BigDec* out, const BigDec* x, int64_t n, BigDecContext* ctx);  /* x^n */
int bigdec_neg(BigDec* out, const BigDec* x, BigDecContext* ctx);    /* -x, rounded */
int bigdec_abs(BigDec* out, const BigDec* x, BigDecContext* ctx);    /* |x|, rounded */
int bigdec_round(BigDec* out, const BigDec* x, BigDecContext* ctx);  /* x rounded to ctx */
/* x rounded to an integer with ctx's rounding (not to ctx's precision: every integer digit
 * is kept); BIGDEC_INEXACT and BIGDEC_ROUNDED when digits were dropped. */
int bigdec_round_to_integer(BigDec* out, const BigDec* x, BigDecContext* ctx);
/* x rounded with ctx's rounding to a multiple of 10^exponent, the result's exponent being
 * exactly that; BIGDEC_INVALID_OPERATION (zero) when the exponent is outside
 * BIGDEC_EMIN - precision + 1 .. BIGDEC_EMAX or the result would need more than the
 * precision's digits. */
int bigdec_quantize(BigDec* out, const BigDec* x, int64_t exponent, BigDecContext* ctx);

/* -1, 0 or +1 into *result as x is below, equal to or above y (by value: 1.0 equals 1). */
int bigdec_compare(const BigDec* x, const BigDec* y, int* result);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* BCDMATH_BIGDECIMAL_BIGDEC_H */
