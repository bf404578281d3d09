// result_text.cpp -- the shortest text, the record and the fixed form of a result (see
// result_text.h).
#include "bcdcalc/result_text.h"

#include <algorithm>

#include "bcdcalc/number_parts.h"
#include "decimal/conversion.h"

namespace bcdcalc {

std::string shortest_text(const BcdNumber& value, int digits) {
    BcdNumber x = value;
    if (digits < BCD_DIGITS) bcd_round(&value, &x, digits);  // leaves a saturated value alone
    if (mantissa_digit(x, 1) == 0) return "0";
    // A saturated value keeps its 58 nines through the rounding: show the first digits only.
    const int n = std::min(significant_digits(x), digits);
    std::string figures;
    for (int j = 1; j <= n; ++j) figures += static_cast<char>('0' + mantissa_digit(x, j));
    return shortest_layout((x.flags & BCD_FLAG_SIGN) != 0, figures, decimal_exponent(x));
}

std::string shortest_layout(bool negative, std::string_view figures, std::int64_t e) {
    const std::size_t size = figures.size();
    std::string text = negative ? "-" : "";
    if (e < kPlainExponentLowest || e > kPlainExponentHighest) {
        text += figures[0];
        if (size > 1) {
            text += '.';
            text += figures.substr(1);
        }
        return text + 'e' + std::to_string(e);
    }
    if (e < 0) {
        text += "0." + std::string(static_cast<std::size_t>(-e - 1), '0');
        return text += figures;
    }
    const auto whole = static_cast<std::size_t>(e) + 1;  // digits before the point
    if (size <= whole) {
        text += figures;
        return text + std::string(whole - size, '0');
    }
    text += figures.substr(0, whole);
    text += '.';
    return text += figures.substr(whole);
}

std::string format_result(const BcdNumber& value, const OutputFormat& format, bool overflowed) {
    std::string line;
    if (format.fixed >= 0 || format.sci) {
        char text[BCD_OUTPUT_BUFFER];
        if (format.fixed >= 0)
            format_fixed(&value, format.fixed, text);
        else
            format_scientific(&value, format.digits, text);
        line = text;
    } else {
        line = shortest_text(value, format.digits);
    }
    if (overflowed || (value.flags & BCD_FLAG_OVERFLOW)) line += " (overflow)";
    return line;
}

}  // namespace bcdcalc
