// functions_tables.h -- generated tables read by both families of elementary functions
// (tools/gen_tables.py writes functions_data.cpp).
#ifndef BCDMATH_FUNCTIONS_FUNCTIONS_TABLES_H
#define BCDMATH_FUNCTIONS_FUNCTIONS_TABLES_H

#include "engine/bcd_number.h"

// 1/(2k+1), k = 0..30, rounded to 58 digits; 1/7 and 1/15 truncated.  The arctangent series
// reads rows 0..13, the logarithm's series rows 0..16, the series of atanh (and of acot's
// reciprocal) as many as odd_reciprocal_term_limits asks for, up to row 29.
extern const BcdNumber odd_reciprocals[31];
// Entry n: the largest |z| (z = x^2) for which the first n terms of atanh's series leave out
// less than 5E-60 of x, rounded down (zero for n < 2).
extern const BcdNumber odd_reciprocal_term_limits[31];

#endif  // BCDMATH_FUNCTIONS_FUNCTIONS_TABLES_H
