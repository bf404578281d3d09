// root_number_text.cpp -- a number of a root in the program's printed form (see exact_roots.h):
// +d.ddd...E+dddd with a given count of significant digits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rootfinder/roots/exact_roots.h"

std::string root_number_text(const BigDecimal& x, int digits) {
    if (digits < 1) digits = 1;
    BigDecimal value = x;
    if (value.digits() > digits) {
        BigContext ctx(digits, BigRounding::half_up);
        value = plus(value, ctx);
    }
    std::string text(1, value.is_negative() && !value.is_zero() ? '-' : '+');
    std::string coefficient;  // the coefficient's digits, "0" for zero
    std::int64_t exponent = 0;
    if (value.is_zero()) {
        coefficient = "0";
    } else {
        BigContext exact(BigContext::max_precision);
        coefficient = to_fixed_string(copy_abs(scaleb(value, -value.exponent(), exact)));
        exponent = value.adjusted_exponent();
    }
    coefficient.resize(static_cast<std::size_t>(digits), '0');
    text += coefficient[0];
    if (digits > 1) text += "." + coefficient.substr(1);
    std::string e = std::to_string(std::llabs(exponent));
    if (e.size() < 4) e.insert(0, 4 - e.size(), '0');
    return text + "E" + (exponent < 0 ? "-" : "+") + e;
}
