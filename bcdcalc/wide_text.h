// wide_text.h -- the text of a result computed at a precision (precision.h): the forms of
// result_text.h with the precision's digits in place of 58.
//
// The digits shown are the precision's, or fewer where --digits asks for fewer; a value with
// more digits than that is first rounded half up to them, as the 58-digit forms round.
//   - the shortest text: the value's digits without trailing zeros, in the layout of
//     shortest_layout: 0.3333333333 for 1/3 at 10 digits, 2, 1e-30; it reads back exactly
//     (BigDecimal::parse) to the value shown;
//   - the record form (--sci, format sci): the sign, every digit (zeros added), E, the
//     exponent's sign and at least four digits: +3.333333333E-0001, +1.0E+12345678 at 2;
//   - the fixed form (--fixed A, format fixed A): the value rounded half up to A decimals,
//     +0.333 for 1/3 with A = 3, where its decimal exponent e lies above -A and e + A is at
//     most the precision; any other value in the record form.
// The overflow mark is the 58-digit forms' " (overflow)".
#ifndef BCDCALC_WIDE_TEXT_H
#define BCDCALC_WIDE_TEXT_H

#include <cstdint>
#include <string>

#include "bcdcalc/result_text.h"
#include "bigdecimal/bigdecimal.h"

namespace bcdcalc {

// The line printed for a result at precision digits (without the line end).
std::string format_wide_result(const BigDecimal& value, const OutputFormat& format,
                               std::int64_t precision, bool overflowed);

}  // namespace bcdcalc

#endif  // BCDCALC_WIDE_TEXT_H
