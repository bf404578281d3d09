// precision.h -- the calculator's arithmetic: the library's 58-digit engine (the default) or
// BigDecimal with a chosen number of digits and rounding.
//
// Without a precision (--precision, precision(N)) every operation is the engine's, exactly as
// the library computes it: addition truncates, multiplication rounds half up at the 59th
// digit.  With one, number literals are read exactly and + - * /, unary minus, whole powers
// and a few exact functions (sqrt, abs, int, frac, round, max, min, exponent) are BigDecimal
// operations correctly rounded to N digits with the chosen rounding (precision(58) too: its
// last digits may differ from the default's).  The other functions and the constants stay
// 58-digit values.
#ifndef BCDCALC_PRECISION_H
#define BCDCALC_PRECISION_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bigdecimal/bigdecimal.h"

namespace bcdcalc {

// The precisions the calculator takes: from 1 digit to a million (a product, a quotient or a
// square root of a million digits takes a fraction of a second, and a result prints its
// million digits).
constexpr std::int64_t kPrecisionMax = 1000000;

// The digits of the functions and the constants, and of the default arithmetic.
constexpr std::int64_t kEngineDigits = BCD_DIGITS;

struct Precision {
    std::int64_t digits = 0;  // 0: the default 58-digit arithmetic; else 1..kPrecisionMax
    BigRounding rounding = BigRounding::half_even;  // used when digits > 0
};

// "half-even", "half-up", "down", "ceiling", "floor".
std::string_view rounding_name(BigRounding rounding);

// The rounding called name, or nullopt.
std::optional<BigRounding> rounding_from_name(std::string_view name);

// The names of the roundings for messages: "half-even, half-up, down, ceiling or floor".
std::string_view rounding_choices();

// The digit count written in text: a whole number from 1 to kPrecisionMax, digits only.
std::optional<std::int64_t> precision_from_text(std::string_view text);

// The setting as statements write it: "precision(default)" or "precision(100),
// rounding(half-even)".
std::string describe_precision(const Precision& precision);

}  // namespace bcdcalc

#endif  // BCDCALC_PRECISION_H
