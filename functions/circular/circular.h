/* circular.h -- circular functions of a BcdNumber, in radians, to 58 significant digits.
 *
 * Every entry point takes the addresses of its arguments, then the address of its result;
 * the result is written last, so it may be the address of an argument.  The functions run
 * in the engine's working registers, one set per thread: threads may compute at once, but no
 * operation may start inside another on the same thread.
 *
 * No function reports an error other than through its result:
 *   - poles give +MAX: with flags 0x20 where the zero is seen before a division (bcd_cot and
 *     bcd_csc at 0, bcd_sec where the cosine comes out zero), with the error flag added
 *     (flags 0x22, or 0xA2 with a sign) where a division sees it;
 *   - arguments outside the domain of the inverse functions give zero carrying only the error
 *     flag (flags 0x02, every other byte zero).
 */
#ifndef BCDMATH_FUNCTIONS_CIRCULAR_CIRCULAR_H
#define BCDMATH_FUNCTIONS_CIRCULAR_CIRCULAR_H

#include "engine/bcd_number.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Tangent and cotangent. */
void bcd_tan(const BcdNumber* x, BcdNumber* out);     /* tan x */
void bcd_cot(const BcdNumber* x, BcdNumber* out);     /* 1 / tan x; +MAX (0x20) at x = 0 */

/* Sine and cosine and the functions built on them. */
void bcd_sin(const BcdNumber* x, BcdNumber* out);     /* sin x */
void bcd_cos(const BcdNumber* x, BcdNumber* out);     /* cos x = sin(x + pi/2) */
void bcd_csc(const BcdNumber* x, BcdNumber* out);     /* 1 / sin x; +MAX (0x20) at x = 0 */
void bcd_sec(const BcdNumber* x, BcdNumber* out);     /* 1 / cos x; +MAX (0x20) at cos 0 */
void bcd_abs_sin(const BcdNumber* x, BcdNumber* out); /* |sin x| from t = tan x */

/* Arctangent. */
void bcd_atan(const BcdNumber* a, BcdNumber* out);    /* atan a in [-pi/2, pi/2] */
void bcd_acot(const BcdNumber* a, BcdNumber* out);    /* pi/2 - atan a in [0, pi] */
/* The polar angle of the point (x, y) in [0, 2pi): abscissa first, ordinate second. */
void bcd_atan2(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);

/* Inverse sine and cosine; zero with the error flag outside the domain. */
void bcd_asin(const BcdNumber* x, BcdNumber* out);    /* asin x, |x| <= 1 */
void bcd_acos(const BcdNumber* x, BcdNumber* out);    /* pi/2 - asin x, |x| <= 1 */
void bcd_acsc(const BcdNumber* x, BcdNumber* out);    /* asin(1/x), |x| >= 1 */
void bcd_asec(const BcdNumber* x, BcdNumber* out);    /* pi/2 - asin(1/x), |x| >= 1 */

/* sqrt(x^2 + y^2).  Unscaled where x^2, y^2 and their sum lie within the range; where one
 * would leave it, computed from x and y scaled by a power of ten, so that a hypotenuse within
 * the range comes out right (hypot(3e5000, 4e5000) = 5e5000); one past it is +MAX. */
void bcd_hypot(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* BCDMATH_FUNCTIONS_CIRCULAR_CIRCULAR_H */
