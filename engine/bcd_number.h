/* bcd_number.h -- the 58-digit packed-BCD number and the engine's public entry points.
 *
 * A BcdNumber is 32 bytes: a flags byte, a four-digit packed-BCD exponent and 58 packed
 * mantissa digits d1..d58, value (-1)^s * d1.d2...d58 * 10^(+-e).
 *
 * Every entry point takes the addresses of its operands, then the address of its result;
 * the result is written last, so it may be the address of an operand.  The engine works in
 * one set of working registers per thread: separate threads may compute at the same time, with
 * the results a single thread gets, but an operation is not reentrant within its thread.
 */
#ifndef BCDMATH_ENGINE_BCD_NUMBER_H
#define BCDMATH_ENGINE_BCD_NUMBER_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct BcdNumber {
    unsigned char flags;        /* 0x80 sign, 0x40 exponent sign, 0x20 overflow marker, 0x02 error flag */
    unsigned char exponent[2];  /* packed BCD: thousands|hundreds, tens|units */
    unsigned char mantissa[29]; /* d1..d58, two per byte, d1 in the high half of mantissa[0] */
} BcdNumber;

#define BCD_FLAG_SIGN          0x80 /* the number is negative */
#define BCD_FLAG_EXPONENT_SIGN 0x40 /* the exponent is negative */
#define BCD_FLAG_OVERFLOW      0x20 /* overflow marker: the number stands for an overflow */
#define BCD_FLAG_ERROR         0x02 /* error flag: result of an invalid operation */

#define BCD_DIGITS         58 /* significant digits of the mantissa */
#define BCD_MANTISSA_BYTES 29
#define BCD_TEXT_LENGTH    66 /* characters of the canonical text, without the terminator */

/* The named constants, in their table order, each rounded half up to 58 digits unless noted. */
typedef struct BcdConstantTable {
    BcdNumber zero;            /* 32 zero bytes */
    BcdNumber one;
    BcdNumber minus_one;
    BcdNumber two;
    BcdNumber half;            /* 0.5 */
    BcdNumber max_positive;    /* +MAX = 9.99...9E+9999, overflow marker set */
    BcdNumber max_negative;    /* -MAX, sign and overflow marker set */
    BcdNumber nines_e999;      /* 9.99...9E+0999 */
    BcdNumber sqrt2;
    BcdNumber pi;
    BcdNumber two_pi;
    BcdNumber half_pi;
    BcdNumber quarter_pi;
    BcdNumber two_over_pi;
    BcdNumber pi_over_180;
    BcdNumber deg_per_radian;  /* 180 / pi */
    BcdNumber e;
    BcdNumber ln2;
    BcdNumber ln10;
    BcdNumber ln10_e4;         /* ln 10 * 10^4, last digit one unit below the rounded value */
    BcdNumber sqrt_two_pi;
    BcdNumber ln_sqrt_two_pi;
    BcdNumber gamma_limit;     /* x with Gamma(x) = 10^10000: 56 digits, truncated, and two zeros */
} BcdConstantTable;

extern const BcdConstantTable bcd_constants;

/* Basic operations.  x and y are operands, out the result (it may alias an operand). */
void bcd_add(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);  /* x + y, truncated */
void bcd_sub(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);  /* x - y, truncated */
void bcd_mul(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);  /* x * y, half up */
void bcd_div(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);  /* x / y */
void bcd_sqrt(const BcdNumber* x, BcdNumber* out);                     /* sqrt x, truncated */
int  bcd_cmp(const BcdNumber* x, const BcdNumber* y);                  /* -1, 0, +1 for x - y */
void bcd_max(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
void bcd_min(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
void bcd_round(const BcdNumber* x, BcdNumber* out, int n);             /* to n digits, half up */
void bcd_int(const BcdNumber* x, BcdNumber* out);                      /* toward zero */
void bcd_frac(const BcdNumber* x, BcdNumber* out);                     /* x - int(x) */
void bcd_abs(const BcdNumber* x, BcdNumber* out);
void bcd_nabs(const BcdNumber* x, BcdNumber* out);                     /* -|x| */
void bcd_neg(const BcdNumber* x, BcdNumber* out);
void bcd_copy(const BcdNumber* x, BcdNumber* out);
void bcd_zero(BcdNumber* out);

/* Validity.  Nonzero when every half byte of exponent and mantissa is a digit 0..9, the flag
 * bits 0x01, 0x04, 0x08 and 0x10 are clear, a nonzero number (first mantissa byte nonzero)
 * has d1 != 0, and a zero exponent carries no exponent sign; 0 otherwise.  Every result of
 * the engine and of the functions satisfies it, the error and saturated results included. */
int  bcd_is_valid(const BcdNumber* x);

#ifdef __cplusplus
} /* extern "C" */
static_assert(sizeof(BcdNumber) == 32, "a BcdNumber is 32 bytes");
static_assert(sizeof(BcdConstantTable) == 23 * 32, "the constants follow each other without gaps");
#else
_Static_assert(sizeof(BcdNumber) == 32, "a BcdNumber is 32 bytes");
#endif

#endif /* BCDMATH_ENGINE_BCD_NUMBER_H */
