// reference.h -- the reference values of tools/reference_explog.py and exact decimal
// differences, for the accuracy and table tests of the exponential and logarithmic functions.
#ifndef BCDMATH_TESTS_FUNCTIONS_EXPLOG_REFERENCE_H
#define BCDMATH_TESTS_FUNCTIONS_EXPLOG_REFERENCE_H

#include <string>
#include <string_view>
#include <vector>

#include "engine/bcd_number.h"

// A decimal value as text: (-1)^negative x d1.d2d3... x 10^exponent; no digits means zero.
struct DecimalText {
    bool negative = false;
    std::string digits;  // significant digits, d1 != '0'
    int exponent = 0;
    bool is_zero() const { return digits.empty(); }
    // The leading digits as a number in [1, 10) (0 for zero).
    long double leading() const;
};

// Reads "1.25E-3", "-7e2", "5", "0".
DecimalText parse_decimal(std::string_view text);
// All 58 digits of a number (trailing zeros dropped), its sign and exponent.
DecimalText decimal_of(const BcdNumber& x);

// |a - b| in units of 10^unit_exponent, exact to about 1E-8 of a unit; +inf when either value
// reaches 10^300 units.
long double difference_in_units(const DecimalText& a, const DecimalText& b, int unit_exponent);

struct ReferenceCase {
    std::string function;
    std::vector<std::string> arguments;
    DecimalText value;
    int line = 0;
};

// Every case of tests/functions/explog/reference_values.txt, in file order.
const std::vector<ReferenceCase>& reference_cases();

// One line of a zone file of tools/reference_zones.py: an argument of one of the places where
// the hyperbolic and inverse formulas cancel (or of a wider set beside it), with the exact
// offset whose magnitude places it there (x, x - 1, 1 - x or x - 2) and the true value.
struct ZoneCase {
    std::string set;       // "sinh.small", "acosh.near1", "sinh.wide", ...
    std::string function;  // "sinh", "acot", "lgamma", ...
    std::string argument;  // exact, at most 58 significant digits
    DecimalText offset;
    DecimalText value;
    int line = 0;
};

// True when f(x) lies in one of the library's accuracy zones, where a cancelling formula gives way
// to a series: sinh, tanh, atanh for 0 < |x| < 0.1; csch, coth for 0 < |x| < 0.3; asinh for
// 0 < |x| < 0.5; acsch for |x| > 2; acoth for |x| > 10; acot for x > 10; acosh for
// 1 < x < 1.1; asech for 0.7 < x < 1; lgamma for |x - 1| < 0.1 and |x - 2| < 0.1.
bool in_accuracy_zone(const std::string& function, const DecimalText& x);

// The committed zone file, tests/functions/explog/zone_references.txt.
std::string zone_references_path();
// Every case of a zone file, in file order; throws when it cannot be read.
std::vector<ZoneCase> read_zone_cases(const std::string& path);

#endif  // BCDMATH_TESTS_FUNCTIONS_EXPLOG_REFERENCE_H
