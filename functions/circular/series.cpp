// series.cpp -- Horner's scheme in the square of the argument, shared by the tangent, sine,
// cosine and arctangent series.
#include "functions/circular/circular_internal.h"

// horner_in_square -- R = 1 + c_1 P + c_2 P^2 + ... + c_(n-1) P^(n-1) for P = power, a register
// that core_mul and core_add leave alone (T or U): R = c_(n-1) P, then R = (c_j + R) P for
// j = n-2 down to 1 (the term count counts j down), then R = 1 + R.  With alternating set,
// c_j is taken negative for odd j.  Overwrites A, B and the term count.
void horner_in_square(const BcdNumber* coefficients, bool alternating, int terms,
                      const BcdNumber& power) {
    auto coefficient = [coefficients, alternating](unsigned j) {
        return (alternating && (j & 1)) ? with_sign_set(coefficients[j]) : coefficients[j];
    };
    engine_state.term_count = static_cast<unsigned char>(terms - 1);
    reg_a() = coefficient(engine_state.term_count);
    copy_number(reg_b(), power);
    core_mul();
    while (--engine_state.term_count != 0) {
        reg_a() = coefficient(engine_state.term_count);
        copy_number(reg_b(), reg_r());
        core_add();
        copy_number(reg_a(), reg_r());
        copy_number(reg_b(), power);
        core_mul();
    }
    copy_number(reg_a(), bcd_constants.one);
    copy_number(reg_b(), reg_r());
    core_add();
}

// odd_power_series -- R = y (1 + c_1 y^2 + ... + c_(n-1) y^(2n-2)) for y = register A:
// T = y, U = y^2, Horner's scheme in U, then R = (1 + R) y.  Overwrites A, B, T, U and the
// term count.
void odd_power_series(const BcdNumber* coefficients, bool alternating, int terms) {
    copy_number(reg_t(), reg_a());
    copy_number(reg_b(), reg_a());
    core_mul();
    copy_number(reg_u(), reg_r());  // y^2
    horner_in_square(coefficients, alternating, terms, reg_u());
    copy_number(reg_a(), reg_t());
    copy_number(reg_b(), reg_r());
    core_mul();
}
