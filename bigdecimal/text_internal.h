// text_internal.h -- internal: reading and writing the text of a BigDecimal, for the C++
// constructors, the C entry points and the stream insertion.
#ifndef BCDMATH_BIGDECIMAL_TEXT_INTERNAL_H
#define BCDMATH_BIGDECIMAL_TEXT_INTERNAL_H

#include <cstddef>
#include <string>

#include "bigdecimal/bigdecimal.h"

namespace big {

enum class TextError { none, syntax, range };

// out = the number that text[0, length) is wholly (out unchanged on an error).
TextError read_text(BigDecimal& out, const char* text, std::size_t length);
// The scientific (fixed false) or fixed text of x.
std::string format_text(const BigDecimal& x, bool fixed);
// The decimal digits of c, most significant first ("0" for zero).
std::string coefficient_digits(const Natural& c);

}  // namespace big

#endif  // BCDMATH_BIGDECIMAL_TEXT_INTERNAL_H
