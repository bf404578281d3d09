// root_range.h -- roots that a computation at the ends of the number range spoiled.
//
// The arithmetic saturates: a result beyond 9.99..9E+9999 carries the overflow marker, an
// invalid operation (a division by a number the design treats as zero, 1E-9999 among them)
// the error flag, and a result below 1E-9999 becomes zero without a mark.  A root is judged
// by those marks, never by its size (x + 9.99E+9999 has the correct root -9.99E+9999), and a
// zero root by the polynomial itself: x^k divides it exactly when its k last coefficients
// are zero, so a zero root beyond those came from an underflow.
#ifndef BCDMATH_ROOTFINDER_ROOT_RANGE_H
#define BCDMATH_ROOTFINDER_ROOT_RANGE_H

#include <string>
#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/complex.h"

enum class RangeFault {
    none,
    overflow,       // a root (or a factor) carries the overflow marker
    invalid,        // a root (or a factor) carries the error flag
    underflow,      // more zero roots than the polynomial has
    missing,        // fewer roots counted than the order, the others not zero roots
    normalisation,  // dividing by the leading coefficient took a coefficient out of the range
};

// The polynomial's exact zero roots: how many of its last coefficients (re[k] + i im[k],
// highest power first; im may be empty for a real polynomial) are zero.
int zero_roots_of(const std::vector<Decimal>& re, const std::vector<Decimal>& im = {});

// What is wrong with roots[0..n) of a polynomial with zero_roots exact zero roots; counted
// (when not -1) is how many roots the solver counted.  The first of overflow, invalid,
// missing and underflow that applies, or none.
RangeFault range_fault(const std::vector<ComplexDecimal>& roots, int zero_roots, int counted = -1);

// The fault of one number: overflow or invalid by its marks, else none.
RangeFault marks_of(const Decimal& x);

// True when some part of some root carries the overflow marker or the error flag.
bool any_marked(const std::vector<ComplexDecimal>& roots);

// The words of a batch error line for the fault ("a root lies beyond the range (overflow)").
std::string range_fault_text(RangeFault fault);

#endif  // BCDMATH_ROOTFINDER_ROOT_RANGE_H
