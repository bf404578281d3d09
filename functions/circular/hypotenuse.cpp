// hypotenuse.cpp -- core_hypot: R = sqrt(x^2 + y^2); bcd_hypot.
//
// The squares are rounded (half up at the 59th digit), their sum and the square root
// truncated.  Where x^2, y^2 and their sum all lie within the exponent range this is the
// whole computation, unscaled.  Where one of them would leave it -- a square past 1E+9999
// (saturated to +MAX) or below 1E-9999 (underflowed to zero), or a sum past 1E+9999 -- the
// hypotenuse is computed again from x and y scaled by 10^-E, E the larger of their exponents,
// and its exponent raised by E at the end.  Scaling by a power of ten changes exponents only,
// so the digits are those the unscaled computation would give without the range's limits:
// hypot(3e5000, 4e5000) = 5e5000, hypot(3e-5000, 4e-5000) = 5e-5000, hypot(1e9999, 0) =
// 1e9999.  A hypotenuse past the range itself (hypot(9e9999, 9e9999)) saturates to +MAX with
// the overflow marker.  A scaled operand more than 9999 decades below the other becomes zero,
// which changes nothing: its square lies wholly beyond the 58 digits of the other's.
#include "functions/circular/circular.h"
#include "functions/circular/circular_internal.h"

namespace {

// Whether the square sq of x left the range: +MAX for an overflow, zero for an underflow.
bool square_left_range(const BcdNumber& x, const BcdNumber& sq) {
    return !is_zero(x) && (is_zero(sq) || (sq.flags & BCD_FLAG_OVERFLOW) != 0);
}

// R = sqrt(A x A + B x B) with no care for the range; keeps y and x^2 in private copies
// while the registers change.  x2 and y2 receive the squares, sum their sum.
void unscaled_hypot(BcdNumber& x2, BcdNumber& y2, BcdNumber& sum) {
    const BcdNumber y = reg_b();
    copy_number(reg_b(), reg_a());
    core_mul();  // x^2
    copy_number(x2, reg_r());
    copy_number(reg_a(), y);
    copy_number(reg_b(), y);
    core_mul();  // y^2
    copy_number(y2, reg_r());
    copy_number(reg_a(), x2);
    copy_number(reg_b(), reg_r());
    core_add();
    copy_number(sum, reg_r());
    copy_number(reg_a(), reg_r());
    core_sqrt();
}

// x x 10^-shift with a fresh flags byte (the sign dropped, as squaring drops it): zero when
// that falls below the range.
BcdNumber scaled_down(const BcdNumber& x, int shift) {
    BcdNumber s = x;
    if (is_zero(x)) {
        set_zero(s);
        return s;
    }
    store_fresh_exponent_value(exponent_value_of(x) - shift, false, s);
    return s;
}

}  // namespace

// core_hypot -- R = sqrt(A x A + B x B), scaled where a square or the sum would leave the
// range (see above).  Overwrites A, B, W1, W2 and the scratch of the core operations.
void core_hypot() {
    const BcdNumber x = reg_a();
    const BcdNumber y = reg_b();
    BcdNumber x2, y2, sum;
    unscaled_hypot(x2, y2, sum);
    const bool sum_overflowed = (sum.flags & BCD_FLAG_OVERFLOW) != 0;  // squares in range
    if (!square_left_range(x, x2) && !square_left_range(y, y2) && !sum_overflowed) return;

    // Both nonzero operands scaled so that the larger has exponent 0.
    int top = is_zero(x) ? exponent_value_of(y) : exponent_value_of(x);
    if (!is_zero(y) && exponent_value_of(y) > top) top = exponent_value_of(y);
    copy_number(reg_a(), scaled_down(x, top));
    copy_number(reg_b(), scaled_down(y, top));
    unscaled_hypot(x2, y2, sum);  // R = the scaled hypotenuse, 1 <= R < 15
    store_fresh_exponent_value(exponent_value_of(reg_r()) + top, false, reg_r());
}

// bcd_hypot -- out = sqrt(x^2 + y^2), never negative.  out may be x or y.
extern "C" void bcd_hypot(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    copy_number(reg_a(), *x);
    copy_number(reg_b(), *y);
    core_hypot();
    copy_number(*out, reg_r());
}
