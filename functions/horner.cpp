// horner.cpp -- Horner's scheme, the one loop of every series of the elementary functions and
// of the polynomial value: horner, odd_power_series, series_tail, odd_series_tail,
// odd_series_sum.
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

// series_terms -- binary search for the smallest n (3..rows-1) whose limit |p| does not exceed.
int series_terms(const SeriesTable& series, const BcdNumber& p) {
    const BcdNumber size = magnitude(p);
    int low = 3, high = series.rows - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        copy_number(reg_a(), size);
        copy_number(reg_b(), series.limits[mid]);
        if (core_cmp() <= 0)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// series_tail -- n = series_terms(z); Horner's c_1 + c_2 z + ... + c_(n-1) z^(n-2) in z, then
// R = z x R.  c_0 is not read.  Overwrites A, B, R and the scratch of the core operations.
void series_tail(const SeriesTable& series, const BcdNumber& z) {
    const int terms = series_terms(series, z);
    horner(series.coefficients + 1, terms - 2, z);
    copy_number(reg_a(), reg_r());
    copy_number(reg_b(), z);
    core_mul();
}

// odd_series_tail -- T = y = register A, U = z = y^2 (core_mul; negated with alternating),
// R = series_tail in U.  Overwrites A, B, R, T, U and the scratch of the core operations.
void odd_series_tail(const SeriesTable& series, bool alternating) {
    copy_number(reg_t(), reg_a());
    copy_number(reg_b(), reg_a());
    core_mul();
    copy_number(reg_u(), alternating ? negated(reg_r()) : reg_r());
    series_tail(series, reg_u());
}

// odd_series_sum -- R = y.hi + (y.lo + y.hi x tail): core_mul, core_add, then add_small_part
// with y.hi leading (the sum of y.lo left out when it is zero).  Overwrites A, B, R, T (= y.hi),
// U (= z) and the scratch of the core operations.
void odd_series_sum(const TwoPart& y, const SeriesTable& series, bool alternating) {
    copy_number(reg_a(), y.hi);
    odd_series_tail(series, alternating);
    copy_number(reg_a(), reg_t());
    copy_number(reg_b(), reg_r());
    core_mul();
    if (!is_zero(y.lo)) {
        copy_number(reg_a(), y.lo);
        copy_number(reg_b(), reg_r());
        core_add();
    }
    add_small_part(reg_t(), reg_r());
}

// odd_series_sum -- the same for y = register A in one part.
void odd_series_sum(const SeriesTable& series, bool alternating) {
    TwoPart y;
    y.hi = reg_a();
    set_zero(y.lo);
    odd_series_sum(y, series, alternating);
}
