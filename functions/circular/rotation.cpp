// rotation.cpp -- the decimal pseudo-rotation shared by the tangent and the sine:
// load_angle_fixed, rotate_by_angle, and the conversion of the rotated vector (X, Y) to
// numbers.
//
// An angle y in [10^-3, pi/2] is decomposed digit by digit into multiples of atan(10^-k),
// k = 0..58, taken from the arctangent table.  Each multiple turns the vector (X, Y), which
// starts at (1, 0), by the step
//     (X, Y) -> (X - Y x 10^-k, Y + X x 10^-k),
// made from the values before the step: a rotation by atan(10^-k) that also lengthens the
// vector by sqrt(1 + 10^-2k).  The lengthening cancels in Y / X, which ends as
// tan(y - residue), the residue being the angle below atan(10^-58) left in the buffer and
// discarded (below 1.0E-58; the table rows add at most 5E-64 each).  Only digit shifts,
// additions and subtractions of the digit-string kernel are used: no multiplication or
// division.
//
// Buffers (see circular_internal.h): W1 the angle (units digit at digit 0, 65 fraction digits,
// bytes 0..32); W2 the 128-digit field holding Y x 10^k with its units digit at field digit 63,
// so that X is always added at the same place and every addition is exact; W3 X with three
// integer places and its units digit at digit 3 (62 fraction digits, bytes 0..32).
#include <cstring>

#include "functions/circular/circular_internal.h"
#include "functions/circular/circular_tables.h"

namespace {

constexpr std::size_t kAngleBytes = 33;      // units digit and 65 fraction digits
constexpr std::size_t kXBytes = 33;          // X: 3 integer places, units, 62 fraction digits
constexpr std::size_t kFieldBytes = 64;      // Y's field: all 64 bytes of W2

// out = 58 significant digits of the fixed-point string s (bytes bytes), whose units digit is
// at digit units_pos, truncated; exponent 0 when the units digit is not zero, else minus the
// count of zero digits between the point and the first significant digit.  A value without a
// significant digit within 60 places gives zero.
void fixed_to_number(const unsigned char* s, std::size_t bytes, std::size_t units_pos,
                     BcdNumber& out) {
    std::size_t pos = units_pos;
    const std::size_t end = 2 * bytes;
    while (pos < end && pos - units_pos <= 60 && digits_get(s, pos) == 0) ++pos;
    if (pos >= end || pos - units_pos > 60) {
        set_zero(out);
        return;
    }
    unsigned char digits[BCD_MANTISSA_BYTES + 1] = {};
    const std::size_t first = pos / 2;
    const std::size_t count = first + sizeof digits <= bytes ? sizeof digits : bytes - first;
    std::memcpy(digits, s + first, count);
    if (pos & 1) digits_shift_left(digits, BCD_MANTISSA_BYTES + 1);  // bytes 0..29
    std::memcpy(out.mantissa, digits, BCD_MANTISSA_BYTES);
    const std::size_t zeros = pos - units_pos;
    out.flags = zeros ? BCD_FLAG_EXPONENT_SIGN : 0;
    out.exponent[0] = 0;
    out.exponent[1] = binary_to_bcd_table[zeros];
}

}  // namespace

// load_angle_fixed -- clears what the rotation reads before writing it (the angle buffer's 33
// bytes, the field's 64, X's 33); places the 58 digits of y = register A in the angle buffer
// (exponent 0: first digit at the units place; exponent -e, e = 1..3: at the e-th fraction
// place), sets X = 1 and leaves Y = 0.  Reads register A.
void load_angle_fixed() {
    std::memset(work_w1(), 0, kAngleBytes);
    std::memset(work_w2(), 0, kFieldBytes);
    std::memset(work_w3(), 0, kXBytes);
    const BcdNumber& y = reg_a();
    const std::size_t e = exponent_negative(y) ? bcd_to_binary_table[y.exponent[1]] : 0;
    place_mantissa(work_w1(), kAngleBytes, y, e);  // the units place is digit 0
    work_w3()[1] = 0x01;  // X = 1: the units digit is digit 3
}

// rotate_by_angle -- for k = 0..58: while row k does not exceed the angle, subtract it and
// rotate (X, Y) by atan(10^-k); then shift Y's field one digit toward its top and go on with
// the next row.  The window Y x 10^-k of a rotation is cut at X's 62nd fraction digit (error
// below 10^-62 per rotation).  The loop runs in the kernel (engine/kernel/circular_loops.h),
// with the state in registers from the first row to the last; it leaves the angle's residue in
// W1, Y's field in W2 and X in W3.  W4 is not used.
void rotate_by_angle() {
    digits_kernel().circular_rotate(work_w1(), work_w2(), work_w3(), circular_loop_table());
}

// circular_loop_table -- the arctangent table's rows 0..20 and their multiples, as the
// kernel's loops read them; prepared on the first call.
const CircularLoopTable& circular_loop_table() {
    static const CircularLoopTable table = [] {
        CircularLoopTable t;
        prepare_circular_loop_table(atan_table_row(0), t);
        return t;
    }();
    return table;
}

// rotated_y_to_number -- out = Y, whose units digit stands at field digit 4 after the 59
// rows: 58 significant digits truncated (Y < 2; Y >= 10^-3 for the angles loaded here).
void rotated_y_to_number(BcdNumber& out) { fixed_to_number(work_w2(), kWorkBytes, 4, out); }

// rotated_x_to_number -- out = X (units digit at W3 digit 3): 1 exactly after a single
// rotation, otherwise between 10^-3 and 1 with a negative exponent; truncated.
void rotated_x_to_number(BcdNumber& out) { fixed_to_number(work_w3(), kXBytes, 3, out); }

// complement_is_small -- R = z = pi/2 - y for y = register A, with y kept in register T; true
// when z is zero or |z| < 10^-3 (the complement series applies).  A y below 1.569 (below 1, or
// 1.5 to 1.568...) leaves z above 1.7 x 10^-3: false, read from y's exponent and first four
// digits, and R is not computed.  Overwrites A, B, R, W1, W2.
bool complement_is_small() {
    copy_number(reg_t(), reg_a());
    const BcdNumber& y = reg_t();
    const unsigned first = y.mantissa[0];
    if (exponent_negative(y) ||
        (exponent_is_zero(y) && (first < 0x15 || (first == 0x15 && y.mantissa[1] < 0x69))))
        return false;
    complement_to_half_pi(reg_t());  // y > 0 here
    return is_zero(reg_r()) || negative_exponent_count(reg_r()) >= 4;
}

// rotated_tangent -- R = Y / X after the pseudo-rotation of y = register T: load_angle_fixed,
// rotate_by_angle, Y and X to numbers (58 digits, truncated), core_div.  Overwrites A, B, R,
// W1..W3 and the scratch bytes of the division.
void rotated_tangent() {
    copy_number(reg_a(), reg_t());
    load_angle_fixed();
    rotate_by_angle();
    rotated_y_to_number(reg_b());
    rotated_x_to_number(reg_a());
    core_div();
}
