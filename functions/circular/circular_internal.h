// circular_internal.h -- internal routines of the circular functions (register interface).
//
// Not installed.  Every routine works on the engine's working registers (engine_internal.h):
// its input in register A (and B), its result in register R.  The term counts of the series
// are passed as arguments; the series run on Horner's scheme of functions_internal.h.
//
// The pseudo-rotation of the tangent and sine and the vectoring loop of the arctangent keep
// their state in the work buffers, as fixed-point digit strings (digit 0 is the high half of
// byte 0); the loops themselves run in the kernel (engine/kernel/circular_loops.h), which reads
// the state into registers, runs all 59 rows and writes it back:
//
//   rotation (tangent, sine)             vectoring (arctangent)
//   W1  angle buffer: units digit at     W1  angle buffer, the same layout: the sum of the
//       digit 0, 65 fraction digits          table rows of the steps taken
//       (bytes 0..32)
//   W2  Y x 10^k, 128 digits; Y x 10^k   W2  Y x 10^k, 128 digits; Y's units digit at digit
//       has its units digit at digit 63,     4 at the start, shifted one digit toward the top
//       so Y's own units digit is at         after each row
//       63 - k during row k and at 4 at
//       the end
//   W3  X: three integer places, units   W3  X: hundreds, tens and units at digits 2, 3, 4,
//       digit at digit 3, 62 fraction        65 fraction digits (digits 2..69, bytes 1..34)
//       digits (bytes 0..32)
#ifndef BCDMATH_FUNCTIONS_CIRCULAR_CIRCULAR_INTERNAL_H
#define BCDMATH_FUNCTIONS_CIRCULAR_CIRCULAR_INTERNAL_H

#include "engine/engine_internal.h"
#include "engine/kernel/circular_loops.h"
#include "functions/functions_internal.h"

// ---------------------------------------------------------------------------------------------
// Tangent and cotangent (tangent.cpp).
// ---------------------------------------------------------------------------------------------
// core_tan -- R = tan A.  Overwrites A, B, T, U, W1..W3, the reduction sign and the scratch
// bytes of the core operations.
void core_tan();
// tan_reduce -- A = y in [0, pi/2] (plus at most 10^-57) with tan y = +-tan x, and the
// reduction sign 0x00 or 0x80.  Overwrites B, R, T.
void tan_reduce();
// tan_series -- R = tan y for y = A by `terms` (2..7) terms of its Taylor series.  Overwrites
// B, T (= y), U (= y^2).
void tan_series(int terms);
// cot_series -- R = cot z for z = A by `terms` (2..6) terms of its Laurent series.
// Overwrites B, T (= z), U.
void cot_series(int terms);

// ---------------------------------------------------------------------------------------------
// Pseudo-rotation (rotation.cpp).
// ---------------------------------------------------------------------------------------------
// load_angle_fixed -- clears the bytes the rotation reads; angle buffer = A
// (10^-3 <= A <= pi/2 + 10^-57), X = 1, Y = 0.  Reads register A.
void load_angle_fixed();
// rotate_by_angle -- decomposes the angle into multiples of atan(10^-k), k = 0..58, and turns
// (X, Y) by each; afterwards Y / X = tan(angle - residue).  Overwrites W1..W3.
void rotate_by_angle();
// circular_loop_table -- the arctangent table's rows 0..20 and their multiples, as the kernel's
// loops read them (prepared on the first call).
const CircularLoopTable& circular_loop_table();
// rotated_y_to_number, rotated_x_to_number -- out = the first 58 significant digits of Y or
// X, truncated, with exponent 0 for a value of 1 or more, else minus the count of leading
// zero digits after the point.  Read W2 or W3 only.
void rotated_y_to_number(BcdNumber& out);
void rotated_x_to_number(BcdNumber& out);
// complement_is_small -- R = pi/2 - y for y = A, y kept in T; true when R is zero or below
// 10^-3 in magnitude.  Below 1.569 y gives false at once (R is then not computed).
// Overwrites A, B, R, W1, W2.
bool complement_is_small();
// rotated_tangent -- R = Y / X after the pseudo-rotation of y = T.  Overwrites A, B, R,
// W1..W3 and the scratch bytes of the division.
void rotated_tangent();

// ---------------------------------------------------------------------------------------------
// Sine and cosine (sine.cpp).
// ---------------------------------------------------------------------------------------------
// core_sin -- R = sin A.  Overwrites A, B, T, U, W1..W3, the reduction sign and the scratch
// bytes of the core operations.
void core_sin();
// core_cos -- R = cos A = sin(A + pi/2).  Overwrites what core_sin overwrites.
void core_cos();
// sin_reduce -- A = y in [0, pi/2] (plus at most 10^-57) with sin x = +-sin y, and the
// reduction sign.  Overwrites B, R, T.
void sin_reduce();
// sin_series -- R = sin y for y = A (signed) by `terms` (2..6) Taylor terms.  Overwrites B,
// T (= y), U (= y^2).
void sin_series(int terms);
// cos_series -- R = cos z for z = A by `terms` (2..6) Taylor terms.  Overwrites B, T (= z^2).
void cos_series(int terms);

// ---------------------------------------------------------------------------------------------
// Arctangent (arctangent.cpp).
// ---------------------------------------------------------------------------------------------
// core_atan -- R = atan A in [-pi/2, pi/2].  Overwrites A, B, T, U, W1..W3, the arctangent
// flags, the shift count and the scratch bytes of the core operations.
void core_atan();
// atan_series -- R = atan a for 0 < a = A < 10^-2 by `terms` (14) Taylor terms.  Overwrites
// B, T (= a), U (= a^2).
void atan_series(int terms);
// load_atan_operand -- clears the bytes the vectoring reads; Y = A (10^-2 <= A < 10), X = 1,
// angle buffer 0.
void load_atan_operand();
// angle_of_vector -- turns (X, Y) toward the axis by steps of atan(10^-k), k = 0..58, adding
// each step's table row to the angle buffer, which ends holding atan(Y / X).  Overwrites
// W1..W3.
void angle_of_vector();

// ---------------------------------------------------------------------------------------------
// Inverse sine and the hypotenuse (arcsine.cpp, hypotenuse.cpp).
// ---------------------------------------------------------------------------------------------
// core_asin -- R = asin A, or zero with the error flag for |A| > 1.  Overwrites A, B, T, U,
// W1..W3 and the scratch of core_atan.
void core_asin();
// core_hypot -- R = sqrt(A^2 + B^2).  Overwrites A, B, W1, W2 and the multiplication scratch.
void core_hypot();

// ---------------------------------------------------------------------------------------------
// Small helpers shared by the files of this folder.
// ---------------------------------------------------------------------------------------------
// R = pi/2 - x: core_add of x with its sign bit inverted and pi/2.  x may be a register.
inline void complement_to_half_pi(const BcdNumber& x) {
    reg_a() = negated(x);
    copy_number(reg_b(), bcd_constants.half_pi);
    core_add();
}
// ORs the reduction sign into a number's flags byte (a negative number stays negative).
inline void set_reduction_sign(BcdNumber& x) { x.flags |= engine_state.functions.reduction_sign; }
// The count e of y = m x 10^-e (1 <= m < 10) for a number below 1, or 0 when the exponent is
// not negative.
inline int negative_exponent_count(const BcdNumber& y) {
    return exponent_negative(y) ? exponent_magnitude(y) : 0;
}

#endif  // BCDMATH_FUNCTIONS_CIRCULAR_CIRCULAR_INTERNAL_H
