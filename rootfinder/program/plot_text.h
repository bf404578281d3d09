// plot_text.h -- the numbers and texts of the root pictures: numbers with their exponents kept
// apart from the mantissa (so 1E+9999 and 1E-9999 stay finite),
// exact tick labels, pixel coordinates with a fixed number of decimals, and text escaped for
// XML.
#ifndef BCDMATH_ROOTFINDER_PLOT_TEXT_H
#define BCDMATH_ROOTFINDER_PLOT_TEXT_H

#include <string>
#include <string_view>

#include "decimal/decimal.h"

// A decimal number as the picture computes with it: mantissa x 10^exponent, with
// 1 <= |mantissa| < 10, or mantissa 0 (and exponent 0) for zero.  The mantissa holds the
// first 17 significant digits of the number, rounded to the nearest double; the exponent is
// exact.
struct PlotNumber {
    double mantissa = 0;
    long long exponent = 0;

    bool is_zero() const { return mantissa == 0; }
};

// The picture's form of x (its digits read from the record, its exponent by ilogb).
PlotNumber plot_number(const Decimal& x);

// log10 |x| for a nonzero x.
double log10_magnitude(const PlotNumber& x);

// x / 10^scale as a double: exact to double rounding while that is a normal double; beyond,
// +-1E+300 (a saturation the caller must only use where it cannot be seen) or 0.
double scaled_to(const PlotNumber& x, long long scale);

// The exact decimal text of integer x 10^exponent, as short as it can be: "0", "250",
// "-0.025", and beyond six digits before or four zeros after the point the scientific form
// "2.5E+12", "-1E-9999".  Trailing zeros of integer are moved into the exponent first.
std::string decimal_label(long long integer, long long exponent);

// A pixel coordinate or length with exactly two decimals ("12.50", "-3.00"), rounded half
// away from zero; the same value always gives the same bytes, whatever the locale.  |v| must
// be below 10^15.
std::string pixel_text(double v);

// text as XML character data or attribute value: & < > " ' as entity references, every byte
// sequence that is not valid UTF-8 and every control character other than tab and line end
// as "?", so any file name or label gives well-formed XML.
std::string xml_text(std::string_view text);

#endif  // BCDMATH_ROOTFINDER_PLOT_TEXT_H
