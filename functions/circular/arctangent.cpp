// arctangent.cpp -- arctangent: core_atan, atan_series, load_atan_operand, angle_of_vector;
// bcd_atan, bcd_acot, bcd_atan2.
//
// The argument is folded into [0, 10) by its sign (atan(-a) = -atan a, exactly) and by the
// reciprocal (atan a = pi/2 - atan(1/a) for a >= 10), then:
//   a < 10^-57            atan a = a;
//   a < 10^-2             Taylor series with 14 terms (first omitted term below 3.5E-58 of
//                         the result);
//   10^-2 <= a < 10       the vectoring loop: the vector (1, a) is turned toward the axis by
//                         steps of atan(10^-k), k = 0..58, with digit shifts, additions and
//                         subtractions only, and the steps are summed from the arctangent
//                         table.  The angle left when the loop ends (Y / X < 10^-58) is
//                         discarded, so the sum falls short of atan a by less than 10^-58;
//                         it is truncated to 58 digits.
//
// acot a = pi/2 - atan a cancels for a large positive a (it keeps about 58 - log10 a digits:
// acot(1E+70) would be zero), so for a > 10 it is atan(1/a) by the series 1/a - 1/(3a^3) +
// 1/(5a^5) - ... from the odd reciprocals, with 1/a in two parts (reciprocal_parts) and as many
// terms as 1/a needs (about 30 just above 10), cut once at its last digit; 1/a itself below 10^-57.
// The bound lies where pi/2 - atan a passes about 10 units of the 58th digit (up to 90 units in
// 10..20, at most 5.5 in 5..10); pi/2 - atan a is still kept where it lies within 5 units of the
// series' value (keep_formula_if_close), so the results it got right keep their bytes.  acot is
// then within 6.5 units for a > 10 (5.9 measured; the series alone within 1.0), within 6 on
// 0.1 < a <= 10 and 2 below.
//
// Buffers (see circular_internal.h): W1 the angle sum (units digit at digit 0, 65 fraction
// digits); W2 the 128-digit field holding Y x 10^k with Y's units digit at field digit 4 at the
// start; W3 X (hundreds, tens, units at digits 2, 3, 4; 65 fraction digits, digits 2..69).
#include <cstring>

#include "functions/circular/circular.h"
#include "functions/circular/circular_internal.h"
#include "functions/circular/circular_tables.h"
#include "functions/functions_tables.h"

namespace {

constexpr unsigned char kNegativeArgument = 0x80;
constexpr unsigned char kReciprocalTaken = 0x01;
constexpr int kSeriesTerms = 14;
constexpr std::size_t kAngleBytes = 33;
constexpr std::size_t kFieldBytes = 34;   // Y x 10^k: field bytes 0..33 (digits 0..67)
constexpr std::size_t kXBytes = 35;       // X: bytes 0..34 (digits 0..69)
// acot a = atan(1/a) for a > 10: the series 1/a - 1/(3a^3) + ... from the odd reciprocals, cut
// where the first omitted term is below 5E-60 of 1/a.
constexpr SeriesTable kAcotSeries{odd_reciprocals, odd_reciprocal_term_limits, 31};

// R = the angle buffer as a number: its digits are shifted toward the top (at most 59 times,
// counted in the shift count c) until the units digit is not zero, the 58 digits from the units
// place on are kept (truncation) and the exponent is -c.  Overwrites W1 and the shift count.
void angle_to_number() {
    unsigned char* angle = work_w1();
    engine_state.shift_count = 0;
    while ((angle[0] >> 4) == 0 && engine_state.shift_count < 59) {
        digits_shift_left<kAngleBytes + 1>(angle);  // the first 34 bytes
        ++engine_state.shift_count;
    }
    BcdNumber& r = reg_r();
    r.flags = 0;
    r.exponent[0] = 0;
    r.exponent[1] = 0;
    std::memcpy(r.mantissa, angle, BCD_MANTISSA_BYTES);
    if (engine_state.shift_count != 0) {
        r.flags = BCD_FLAG_EXPONENT_SIGN;
        r.exponent[1] = binary_to_bcd_table[engine_state.shift_count];
    }
}

}  // namespace

// atan_series -- R = a (1 - a^2/3 + a^4/5 - ... + (-1)^(n-1) a^(2n-2)/(2n-1)) for a = register A
// and n = terms (14), by Horner's scheme in a^2 with the odd reciprocals r_j taken negative
// for odd j: T = a, U = a^2, R = (-1)^(n-1) r_(n-1) U, R = ((-1)^j r_j + R) U for j = n-2
// down to 1, R = (r_0 + R) a with r_0 = 1.
void atan_series(int terms) { odd_power_series(odd_reciprocals, terms, true); }

// load_atan_operand -- clears what the vectoring reads before writing it (bytes 0..33 of the
// angle buffer and of Y's field, X's bytes 0..34); puts a = register A (exponent 0, -1 or -2)
// into Y's field with its units digit at field digit 4 and sets X = 1.  Reads register A.
void load_atan_operand() {
    std::memset(work_w1(), 0, kAngleBytes + 1);  // and the byte its conversion shifts in
    std::memset(work_w2(), 0, kFieldBytes);
    std::memset(work_w3(), 0, kXBytes);
    const BcdNumber& a = reg_a();
    const std::size_t e = exponent_negative(a) ? bcd_to_binary_table[a.exponent[1]] : 0;
    place_mantissa(work_w2(), kFieldBytes, a, 4 + e);  // units place digit 4
    work_w3()[2] = 0x10;  // X = 1: the units digit is digit 4
}

// angle_of_vector -- for k = 0..58: while X x 10^-k does not exceed Y, make the step
// (X, Y) -> (X + Y x 10^-k, Y - X x 10^-k) from the values before it and add row k of the
// arctangent table to the angle buffer; then shift Y's field one digit toward its top.  The
// steps turn the vector by -atan(10^-k) and lengthen it by sqrt(1 + 10^-2k), which leaves its
// direction unaffected.
//
// The comparison and the subtraction use field digits 2..67 against X's digits 2..67; the
// window Y x 10^-k is field digits 2..65 placed 2k digits lower and cut at X's last digit (69).
// The loop runs in the kernel (engine/kernel/circular_loops.h), with the state in registers
// from the first row to the last; it leaves the angle in W1, Y's field in W2 (bytes 0..33) and
// X in W3 (bytes 0..34).  W4 is not used.
void angle_of_vector() {
    digits_kernel().circular_vector(work_w1(), work_w2(), work_w3(), circular_loop_table());
}

// core_atan -- R = atan a for a = register A, in [-pi/2, pi/2].
//   a zero: zero.  a >= 10^58 in magnitude: +-pi/2 (the reciprocal is below 10^-57); +-MAX:
//   +-pi/2 (the reciprocal comes out zero, no table step is taken, and the complement gives
//   pi/2).
// Overwrites A, B, T, U, W1..W3, the arctangent flags, the shift count and the scratch bytes of
// the core operations.
void core_atan() {
    if (is_zero(reg_a())) {
        set_zero(reg_r());
        return;
    }
    engine_state.functions.atan_flags = 0;
    if (is_negative(reg_a())) {
        engine_state.functions.atan_flags |= kNegativeArgument;
        reg_a().flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
    }
    if (!exponent_negative(reg_a()) && !exponent_is_zero(reg_a())) {  // a >= 10
        engine_state.functions.atan_flags |= kReciprocalTaken;
        copy_number(reg_b(), bcd_constants.one);
        core_div();
        copy_number(reg_a(), reg_r());
    }
    const int e = negative_exponent_count(reg_a());
    if (e >= 58) {  // a < 10^-57: atan a = a
        copy_number(reg_r(), (engine_state.functions.atan_flags & kReciprocalTaken)
                                 ? bcd_constants.half_pi
                                 : reg_a());
        if (engine_state.functions.atan_flags & kNegativeArgument) reg_r().flags |= BCD_FLAG_SIGN;
        return;
    }
    if (e >= 3) {
        atan_series(kSeriesTerms);
    } else {
        load_atan_operand();
        angle_of_vector();
        angle_to_number();
    }
    if (engine_state.functions.atan_flags & kReciprocalTaken) complement_to_half_pi(reg_r());
    if (engine_state.functions.atan_flags & kNegativeArgument) reg_r().flags |= BCD_FLAG_SIGN;
}

// bcd_atan -- out = atan a (see core_atan).  out may be a.
extern "C" void bcd_atan(const BcdNumber* a, BcdNumber* out) {
    copy_number(reg_a(), *a);
    core_atan();
    copy_number(*out, reg_r());
}

// bcd_acot -- out = pi/2 - atan a, in [0, pi]; acot 0 = pi/2.  For a > 10 (where the difference
// cancels) atan(1/a) by its series instead, where pi/2 - atan a lies more than 5 units from it.
// out may be a.
extern "C" void bcd_acot(const BcdNumber* a, BcdNumber* out) {
    const BcdNumber x = *a;
    copy_number(reg_a(), x);
    core_atan();
    complement_to_half_pi(reg_r());
    if (!is_negative(x) && magnitude_above(x, 1, 1)) {
        const BcdNumber formula = reg_r();
        const TwoPart y = reciprocal_parts(x);
        if (!is_zero(y.hi) && negative_exponent_count(y.hi) < 58)
            odd_series_sum(y, kAcotSeries, true);
        else
            copy_number(reg_r(), y.hi);  // below 10^-57: atan(1/a) = 1/a
        keep_formula_if_close(formula, reg_r());
    }
    copy_number(*out, reg_r());
}

// bcd_atan2 -- out = the angle of the point (x, y) in [0, 2pi): abscissa first.
//   x zero: pi/2 for y zero or positive, 3pi/2 (as 2pi - pi/2) for y negative; the origin
//   gives pi/2.
//   Otherwise atan(y / x), plus pi for a negative x, else plus 2pi for a negative y.
// A zero with a sign bit counts as zero, not as negative.  A quotient beyond the exponent
// range is whatever the division gives at its limits.  out may be x or y.
extern "C" void bcd_atan2(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    const BcdNumber abscissa = *x;
    const BcdNumber ordinate = *y;
    const bool y_negative = !is_zero(ordinate) && is_negative(ordinate);
    if (is_zero(abscissa)) {
        if (y_negative) {
            copy_number(reg_a(), bcd_constants.two_pi);
            reg_b() = with_sign_set(bcd_constants.half_pi);
            core_add();
        } else {
            copy_number(reg_r(), bcd_constants.half_pi);
        }
    } else {
        copy_number(reg_a(), abscissa);
        copy_number(reg_b(), ordinate);
        core_div();  // y / x
        copy_number(reg_a(), reg_r());
        core_atan();
        if (is_negative(abscissa) || y_negative) {
            copy_number(reg_a(), reg_r());
            copy_number(reg_b(), is_negative(abscissa) ? bcd_constants.pi : bcd_constants.two_pi);
            core_add();
        }
    }
    copy_number(*out, reg_r());
}
