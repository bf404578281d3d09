// hypotenuse.cpp -- core_hypot: R = sqrt(x^2 + y^2); bcd_hypot.
//
// The squares are rounded (half up at the 59th digit), their sum and the square root
// truncated; nothing is scaled, so a square beyond the exponent range gives whatever the
// multiplication gives at its limits, carried through the addition and the square root.
#include "functions/circular/circular.h"
#include "functions/circular/circular_internal.h"

// core_hypot -- R = sqrt(A x A + B x B), y = B and x^2 kept in private copies while the
// registers change.  Overwrites A, B, W1, W2 and the scratch of the core operations.
void core_hypot() {
    const BcdNumber y = reg_b();
    copy_number(reg_b(), reg_a());
    core_mul();  // x^2
    const BcdNumber x_squared = reg_r();
    copy_number(reg_a(), y);
    copy_number(reg_b(), y);
    core_mul();  // y^2
    copy_number(reg_a(), x_squared);
    copy_number(reg_b(), reg_r());
    core_add();
    copy_number(reg_a(), reg_r());
    core_sqrt();
}

// bcd_hypot -- out = sqrt(x^2 + y^2), never negative.  out may be x or y.
extern "C" void bcd_hypot(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    copy_number(reg_a(), *x);
    copy_number(reg_b(), *y);
    core_hypot();
    copy_number(*out, reg_r());
}
