// circular_loops.h -- the two digit loops of the circular functions, run in registers: the
// pseudo-rotation (an angle decomposed into multiples of atan(10^-k) turns the vector (X, Y))
// and the vectoring (the vector (X, Y) turned toward the axis, its angle summed).
//
// Both loops read their state from the work buffers in the layouts the circular functions use
// (functions/circular/circular_internal.h), keep it in 64-bit words (or vector registers) for
// all 59 table rows and write it back: the buffers end exactly as the byte loops that step
// through the rows one rotation at a time would leave them (those loops are the reference in
// the tests), so every result is the same bytes.  Every truncation in the loops is a floor of an
// exact decimal integer: with G = Y x 10^(k+62) (the rotation's field without its last two
// digits), a rotation at row k is  W = floor(G / 10^2k), G += X', X' -= W  for X' = X x 10^62,
// and a shift of the whole field by two digits is a shift by one byte.
//
// The rotation:
//   angle  33 bytes: units digit at digit 0, 65 fraction digits; digits 64, 65 are zero.  On
//          return it holds the residue (below atan(10^-58)).
//   field  64 bytes: Y x 10^k with X's units digit added onto digit 63 (Y's units digit at
//          digit 63 - k during row k, at digit 4 on return); digits 126, 127 are zero.
//   x      33 bytes: X, three integer places, units digit at digit 3, 62 fraction digits;
//          digits 0, 1 are zero.
//   Domain: the angle below twice row 0 (at most one rotation at k = 0) and a start from which
//   X stays in [0, 1] and Y below 2 through the rows, as from the states the tangent and the
//   sine load (X = 1, Y = 0, 10^-3 <= angle <= pi/2 - 10^-3; Y ends below the product of the
//   steps' lengthenings sqrt(1 + 10^-2k), under 1.47).
// The vectoring:
//   angle  33 bytes: the sum of the rows of the steps taken is added to it.
//   field  bytes 0..33 (digits 0..67): Y x 10^k, Y's units digit at digit 4 at the start;
//          digits 0, 1 are zero; the bytes from 34 on are neither read nor written.
//   x      bytes 0..34: X, hundreds, tens and units at digits 2, 3, 4, 65 fraction digits;
//          digits 0, 1 are zero.
//   Domain: X >= 1, Y < 10 X and X^2 + Y^2 <= 101 at the start, as the arctangent loads
//   (X = 1, Y = a < 10): X then stays below 15 (at most sqrt(101) times the lengthenings) and
//   Y x 10^k below 10 X after row k - 1.
// Outside the domains the loops read and write only the bytes named above and return; their
// results then need not agree with the byte loops.
//
// Rows 0..20 of the arctangent table are read through a prepared table of their multiples; rows
// 21..58 must be exactly 10^-k (a row whose correction falls below half a unit of the last
// digit), so that the rotation's count at those rows is a digit of the angle and the
// vectoring's steps there add their count as a digit.
#ifndef BCDMATH_ENGINE_KERNEL_CIRCULAR_LOOPS_H
#define BCDMATH_ENGINE_KERNEL_CIRCULAR_LOOPS_H

#include <cstdint>

#include "engine/kernel/dispatch.h"

// Rows 0..20 of the arctangent table and their multiples, as 64-digit numbers in four 64-bit
// words, word 0 the lowest (digits 48..63 of the row).
struct CircularLoopTable {
    static constexpr unsigned kRows = 21;  // rows 0..20; from row 21 on a row is 10^-k
    std::uint64_t multiples[kRows][11][4];  // d x row k, d = 0..10
};

// Fills `table` from the arctangent table `rows` (row k at rows + 32 k, 64 digits).
void prepare_circular_loop_table(const unsigned char* rows, CircularLoopTable& table);

// The loops of each path, reached through the kernel's dispatch table (dispatch.h: the slots
// circular_rotate and circular_vector of digits_kernel(); the tests and the benchmarks reach
// each path's through digits_kernel_portable() and digits_kernel_avx2()).
//   rotate: decomposes the angle greedily into multiples of row k, k = 0..58, and turns (X, Y)
//   by each, (X, Y) -> (X - Y x 10^-k truncated, Y + X x 10^-k).
//   vector: for k = 0..58, while Y x 10^k >= X (the field against X's first 66 digits) makes
//   the step (X, Y) -> (X + Y x 10^-k truncated, Y - X x 10^-k) and adds row k to the angle;
//   the field moves one digit toward its top after each row.
// Both return the number of steps (rotations) made.  The AVX2 forms may be called only when
// the processor has AVX2.
using CircularLoopFn = unsigned (*)(unsigned char* angle, unsigned char* field, unsigned char* x,
                                    const CircularLoopTable& table);
unsigned circular_rotate_portable(unsigned char* angle, unsigned char* field, unsigned char* x,
                                  const CircularLoopTable& table);
unsigned circular_vector_portable(unsigned char* angle, unsigned char* field, unsigned char* x,
                                  const CircularLoopTable& table);
#if defined(BCDMATH_DIGITS_AVX2)
unsigned circular_rotate_avx2(unsigned char* angle, unsigned char* field, unsigned char* x,
                              const CircularLoopTable& table);
unsigned circular_vector_avx2(unsigned char* angle, unsigned char* field, unsigned char* x,
                              const CircularLoopTable& table);
#endif

#endif  // BCDMATH_ENGINE_KERNEL_CIRCULAR_LOOPS_H
