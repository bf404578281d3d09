// explog_tables.h -- generated tables of the exponential and logarithmic functions
// (tools/gen_tables.py).
#ifndef BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_TABLES_H
#define BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_TABLES_H

#include "engine/bcd_number.h"

// ln(1 + 10^-k), k = 0..64: a 64-digit fraction, the point before the first digit.
extern const unsigned char ln_step_table[65][32];
// B(2k+2) / ((2k+2)(2k+1)), k = 0..38.
extern const BcdNumber stirling_coefficients[39];

#endif  // BCDMATH_FUNCTIONS_EXPLOG_EXPLOG_TABLES_H
