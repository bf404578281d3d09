// result_text.h -- the text of a result: the shortest text, the full record, fixed point.
//
// By default a result prints as the shortest text that reads back to the same 58-digit
// value: its significant digits without trailing zeros, no '+', in plain notation when its
// decimal exponent lies from kPlainExponentLowest to kPlainExponentHighest (a size from
// 0.000001 up to below 10^21: 2, 0.1, 0.25, -1.5, 18446744073709551616) and in scientific
// notation outside that range (1e-7, 1.5e21, 1e-30, -2.5e9999).  Zero prints as 0, also a
// record that carries the sign bit.  With --digits N the value is first rounded half up to
// N significant digits (pi prints as 3.1416 with 5).  Reading the text back with the strict
// reader (Decimal::scan) gives the value's sign, exponent and digits exactly.
//
// The record form (--sci, "format sci") is the scientific text with N digits that
// format_scientific writes, +1.000...0E+0000 with 58; the fixed form (--fixed A, "format
// fixed A") is format_fixed's text with A decimals, which falls back to the full record for
// a number too small or too large for it.
//
// A value carrying the overflow marker, or one computed from a value that carried it, prints
// its digits followed by " (overflow)": 9.999...9e9999 (overflow).
#ifndef BCDCALC_RESULT_TEXT_H
#define BCDCALC_RESULT_TEXT_H

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/bcd_number.h"

namespace bcdcalc {

// Decimal exponents printed in plain notation by the shortest text.
constexpr int kPlainExponentLowest = -6;
constexpr int kPlainExponentHighest = 20;

struct OutputFormat {
    int digits = BCD_DIGITS;  // significant digits of the shortest and the record form, 2..58
    int fixed = -1;           // decimals of the fixed-point form, 0..58; -1: not fixed
    bool sci = false;         // the record form instead of the shortest text (when not fixed)
    bool digits_given = false;  // digits was asked for (--digits): it limits a precision's too
};

// The shortest text of value rounded to digits (2 to 58) significant digits.
std::string shortest_text(const BcdNumber& value, int digits = BCD_DIGITS);

// The shortest text of the nonzero number d1.d2d3... x 10^e whose significant digits, without
// trailing zeros, are figures (at least one): plain or scientific as above.
std::string shortest_layout(bool negative, std::string_view figures, std::int64_t e);

// The line printed for a result without the error flag (without the line end), marked
// " (overflow)" when value carries the overflow marker or overflowed says that a value on
// the way to it did.
std::string format_result(const BcdNumber& value, const OutputFormat& format, bool overflowed);

}  // namespace bcdcalc

#endif  // BCDCALC_RESULT_TEXT_H
