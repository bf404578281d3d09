// horner.cpp -- Horner's scheme, the one loop of every series of the elementary functions and
// of the polynomial value: horner, odd_power_series.
#include "functions/functions_internal.h"

namespace {

// R = c + R (coefficient first in register A) or R + c (the value so far first).
void add_coefficient(const BcdNumber& c, HornerOrder order) {
    if (order == HornerOrder::coefficient_first) {
        copy_number(reg_a(), c);
        copy_number(reg_b(), reg_r());
    } else {
        copy_number(reg_a(), reg_r());
        copy_number(reg_b(), c);
    }
    core_add();
}

}  // namespace

// horner -- R = c_0 + c_1 P + ... + c_d P^d for P = power and d = degree >= 1:
//   R = c_d P;  R = (c_j + R) P for j = d - 1 down to 1;  R = c_0 + R,
// each step one core_mul or core_add with its own rounding.  With alternating, c_j is taken
// with its sign bit set for odd j.  The order says which operand goes to register A in the
// sums and in the first product (the coefficient, or the value so far and P); the products of
// the loop take R in A and P in B.  power must be a record that core_add and core_mul leave
// alone (register T, U or V, or a record of the caller's).  Overwrites A, B, R and the scratch
// of the core operations.
void horner(const BcdNumber* coefficients, int degree, const BcdNumber& power, bool alternating,
            HornerOrder order) {
    auto coefficient = [coefficients, alternating](int j) {
        return (alternating && (j & 1)) ? with_sign_set(coefficients[j]) : coefficients[j];
    };
    if (order == HornerOrder::coefficient_first) {
        reg_a() = coefficient(degree);
        copy_number(reg_b(), power);
    } else {
        copy_number(reg_a(), power);
        reg_b() = coefficient(degree);
    }
    core_mul();
    for (int j = degree - 1; j >= 1; --j) {
        add_coefficient(coefficient(j), order);
        copy_number(reg_a(), reg_r());
        copy_number(reg_b(), power);
        core_mul();
    }
    add_coefficient(coefficient(0), order);
}

// odd_power_series -- R = y (c_0 + c_1 y^2 + ... + c_(n-1) y^(2n-2)) for y = register A and
// n = terms >= 2: T = y, U = y^2 (core_mul), Horner's scheme in U, R = T x R.  Overwrites A, B,
// R, T (= y), U (= y^2) and the scratch of the core operations.
void odd_power_series(const BcdNumber* coefficients, int terms, bool alternating) {
    copy_number(reg_t(), reg_a());
    copy_number(reg_b(), reg_a());
    core_mul();
    copy_number(reg_u(), reg_r());  // y^2
    horner(coefficients, terms - 1, reg_u(), alternating);
    copy_number(reg_a(), reg_t());
    copy_number(reg_b(), reg_r());
    core_mul();
}
