// reference_engine.h -- the reference engine: the basic operations as they stood before the
// engine was rewritten for speed, kept in the test build as the oracle of the differential
// tests.  For every valid record the library must give the same 32 bytes as these.
//
// The same entry points and core_ routines as the library, in namespace reference_engine, on
// a working state of their own (one per thread: registers, work buffers, multiples table,
// scratch bytes).  They share only the named constants and the byte tables with the library.
// Not to be changed with the library: this is the behaviour the library is held to.
#ifndef BCDMATH_TESTS_ENGINE_REFERENCE_REFERENCE_ENGINE_H
#define BCDMATH_TESTS_ENGINE_REFERENCE_REFERENCE_ENGINE_H

#include "engine/bcd_number.h"

namespace reference_engine {

// Entry points, with the library's arguments and results.
void bcd_add(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
void bcd_sub(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
void bcd_mul(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
void bcd_div(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
void bcd_sqrt(const BcdNumber* x, BcdNumber* out);
int  bcd_cmp(const BcdNumber* x, const BcdNumber* y);
void bcd_max(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
void bcd_min(const BcdNumber* x, const BcdNumber* y, BcdNumber* out);
void bcd_round(const BcdNumber* x, BcdNumber* out, int n);
void bcd_int(const BcdNumber* x, BcdNumber* out);
void bcd_frac(const BcdNumber* x, BcdNumber* out);
void bcd_abs(const BcdNumber* x, BcdNumber* out);
void bcd_nabs(const BcdNumber* x, BcdNumber* out);
void bcd_neg(const BcdNumber* x, BcdNumber* out);
void bcd_copy(const BcdNumber* x, BcdNumber* out);
void bcd_zero(BcdNumber* out);

// Core routines on the reference's own registers.
void core_add();             // R = A + B
void build_multiples();      // multiples table = 1..9 x A's mantissa
void core_mul();             // R = A x B
void core_div();             // R = B / A
void core_sqrt();            // R = sqrt A
int  core_cmp();             // sign of A - B
void core_round(int n);      // R = A rounded to n significant digits
void core_int();             // R = integer part of A
void core_frac();            // R = fraction part of A

// The moves of a number's exponent by the shift count.
void exp_raise_by_shift(BcdNumber* x);
void exp_lower_by_shift(BcdNumber* x);

// The reference's registers A, B, R and its shift count, for loading operands and reading
// results around the core_ routines.
BcdNumber& register_a();
BcdNumber& register_b();
BcdNumber& register_r();
unsigned char& shift_count();

}  // namespace reference_engine

#endif  // BCDMATH_TESTS_ENGINE_REFERENCE_REFERENCE_ENGINE_H
