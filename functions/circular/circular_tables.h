// circular_tables.h -- generated tables of the circular functions (tools/gen_tables.py).
#ifndef BCDMATH_FUNCTIONS_CIRCULAR_CIRCULAR_TABLES_H
#define BCDMATH_FUNCTIONS_CIRCULAR_CIRCULAR_TABLES_H

#include "engine/bcd_number.h"

// atan(10^-k), k = 0..63: 64 packed digits, units digit first (always 0), then 63 fraction
// digits.  The rows follow each other without gaps, so a row read as 66 digits ends with the
// first two digits of the next row, which are 0.
extern const unsigned char atan_table[64][32];
extern const BcdNumber tan_coefficients[8];   // y^(2k+1) in tan y
extern const BcdNumber cot_coefficients[7];   // cot z = 1/z - (d_0 z + d_1 z^3 + ...)
extern const BcdNumber sin_coefficients[7];   // (-1)^k / (2k+1)!
extern const BcdNumber cos_coefficients[8];   // (-1)^k / (2k)!

// Row k of the arctangent table, read as 66 digits (33 bytes): its 64 digits and the first
// two digits of the next row, always 0.  Rows 0..58 are read.
inline const unsigned char* atan_table_row(unsigned k) {
    return reinterpret_cast<const unsigned char*>(atan_table) + 32 * k;
}

#endif  // BCDMATH_FUNCTIONS_CIRCULAR_CIRCULAR_TABLES_H
