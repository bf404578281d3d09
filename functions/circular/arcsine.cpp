// arcsine.cpp -- inverse sine and cosine and their reciprocal forms: core_asin; bcd_asin,
// bcd_acos, bcd_acsc, bcd_asec.
//
// Everything rests on asin x = atan(x / sqrt(1 - x^2)).  1 - x^2 is formed after x^2 has been
// rounded to 58 digits, so for 1 - |x| = 10^-k about k/2 of the 58 digits are lost.  |x| = 1
// is decided by the comparison, which sees no difference within 58 digits for
// |x| = 1 - k x 10^-58 (k = 1..9): those give +-pi/2 exactly.
//
// Outside the domain the result is the error value: zero carrying only the error flag
// (flags 0x02, every other byte zero).
#include "functions/circular/circular.h"
#include "functions/circular/circular_internal.h"

namespace {

// c = the comparison of |x| with 1 (A = |x|, B = 1).  Overwrites A, B, R.
int compare_magnitude_with_one(const BcdNumber& x) {
    copy_number(reg_a(), x);
    reg_a().flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
    copy_number(reg_b(), bcd_constants.one);
    return core_cmp();
}

// R = pi/2 with the sign bit of x.
void signed_half_pi(const BcdNumber& x) {
    copy_number(reg_r(), bcd_constants.half_pi);
    reg_r().flags |= x.flags & BCD_FLAG_SIGN;
}

// R = 1 / x, then R = asin R.
void asin_of_reciprocal(const BcdNumber& x) {
    copy_number(reg_a(), x);
    copy_number(reg_b(), bcd_constants.one);
    core_div();
    copy_number(reg_a(), reg_r());
    core_asin();
}

}  // namespace

// core_asin -- R = asin x for x = register A, in [-pi/2, pi/2]:
//   x zero: zero;  |x| > 1: the error value;  |x| = 1 (as the comparison sees it): the pi/2
//   constant with the sign of x;  otherwise R = atan(x / sqrt(1 - x x)), each operation on
//   the registers, x kept in a private copy meanwhile.
// Overwrites A, B, T, U, W1..W3 and the scratch of core_atan.
void core_asin() {
    if (is_zero(reg_a())) {
        set_zero(reg_r());
        return;
    }
    const BcdNumber x = reg_a();
    const int c = compare_magnitude_with_one(x);
    if (c > 0) {
        set_domain_error(reg_r());
        return;
    }
    if (c == 0) {
        signed_half_pi(x);
        return;
    }
    copy_number(reg_a(), x);
    copy_number(reg_b(), x);
    core_mul();  // x^2, rounded
    copy_number(reg_a(), bcd_constants.one);
    reg_b() = negated(reg_r());
    core_add();  // 1 - x^2, truncated
    copy_number(reg_a(), reg_r());
    core_sqrt();
    copy_number(reg_a(), reg_r());
    copy_number(reg_b(), x);
    core_div();  // x / sqrt(1 - x^2)
    copy_number(reg_a(), reg_r());
    core_atan();
}

// bcd_asin -- out = asin x (see core_asin).  out may be x.
extern "C" void bcd_asin(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_asin();
    copy_number(*out, reg_r());
}

// bcd_acos -- out = pi/2 - asin x, in [0, pi]; the arcsine's error value passes through
// unchanged.  acos 1 = 0, acos -1 = pi/2 + pi/2.  out may be x.
extern "C" void bcd_acos(const BcdNumber* x, BcdNumber* out) {
    copy_number(reg_a(), *x);
    core_asin();
    if ((reg_r().flags & BCD_FLAG_ERROR) == 0) complement_to_half_pi(reg_r());
    copy_number(*out, reg_r());
}

// bcd_acsc -- out = asin(1/x): the error value for |x| < 1 (x = 0 included), the pi/2
// constant with the sign of x for |x| = 1.  out may be x.
extern "C" void bcd_acsc(const BcdNumber* x, BcdNumber* out) {
    const BcdNumber arg = *x;
    const int c = compare_magnitude_with_one(arg);
    copy_number(reg_a(), arg);
    if (c < 0)
        set_domain_error(reg_r());
    else if (c == 0)
        signed_half_pi(arg);
    else
        asin_of_reciprocal(arg);
    copy_number(*out, reg_r());
}

// bcd_asec -- out = pi/2 - asin(1/x): the error value for |x| < 1 (x = 0 included); asec 1 =
// 0, asec -1 = pi/2 + pi/2.  out may be x.
extern "C" void bcd_asec(const BcdNumber* x, BcdNumber* out) {
    const BcdNumber arg = *x;
    const int c = compare_magnitude_with_one(arg);
    copy_number(reg_a(), arg);
    if (c < 0) {
        set_domain_error(reg_r());
    } else {
        asin_of_reciprocal(arg);
        complement_to_half_pi(reg_r());
    }
    copy_number(*out, reg_r());
}
