// functions_tables.h -- generated tables read by both families of elementary functions
// (tools/gen_tables.py writes functions_data.cpp).
#ifndef BCDMATH_FUNCTIONS_FUNCTIONS_TABLES_H
#define BCDMATH_FUNCTIONS_FUNCTIONS_TABLES_H

#include "engine/bcd_number.h"

// 1/(2k+1), k = 0..19, rounded to 58 digits; 1/7 and 1/15 truncated.  The arctangent series
// reads rows 0..13, the logarithm's series rows 0..16.
extern const BcdNumber odd_reciprocals[20];

#endif  // BCDMATH_FUNCTIONS_FUNCTIONS_TABLES_H
