// wide_text.cpp -- the shortest, record and fixed texts of a result at a precision (see
// wide_text.h).
#include "bcdcalc/wide_text.h"

#include <algorithm>

namespace bcdcalc {

namespace {

// The significant digits of x (nonzero) without leading or trailing zeros.
std::string figures_of(const BigDecimal& x) {
    // Keeping only digits drops the sign and the point, and stopping at E keeps the exponent's
    // digits out: 0.00120 gives 12. For a zero nothing would be left, so callers treat it apart.
    const std::string text = to_string(x);
    std::string figures;
    figures.reserve(text.size());
    for (const char c : text) {
        if (c == 'E') break;
        if (c >= '0' && c <= '9' && (c != '0' || !figures.empty())) figures += c;
    }
    figures.erase(figures.find_last_not_of('0') + 1);
    return figures;
}

std::string record_text(const BigDecimal& x, std::int64_t digits) {
    std::string figures = x.is_zero() ? "0" : figures_of(x);
    // This pads but would also cut without rounding, so x must already have at most digits
    // figures; 0.05 at 3 digits gives 500, then +5.00E-0002.
    figures.resize(static_cast<std::size_t>(digits), '0');
    std::string text = x.is_negative() ? "-" : "+";
    text += figures[0];
    if (digits > 1) {
        text += '.';
        text.append(figures, 1, std::string::npos);
    }
    const std::int64_t e = x.is_zero() ? 0 : x.adjusted_exponent();
    std::string exponent = std::to_string(e < 0 ? -e : e);
    if (exponent.size() < 4) exponent.insert(0, 4 - exponent.size(), '0');
    return text + (e < 0 ? "E-" : "E+") + exponent;
}

// The fixed text of x with decimals, or an empty string when x is outside its range.
std::string fixed_text(const BigDecimal& x, int decimals, std::int64_t precision) {
    if (x.is_zero()) return "+0" + (decimals > 0 ? "." + std::string(static_cast<std::size_t>(decimals), '0') : "");
    const std::int64_t e = x.adjusted_exponent();
    // With 3 decimals, 0.01 (e = -2) is shown as +0.010, but 0.001 (e = -3) is left to the record
    // form.
    if (e <= -decimals || e + decimals > precision) return {};
    // The range test allows e + 1 + decimals digits, up to precision + 1, and rounding may carry
    // into one more: 9.96 becomes 10.0.
    BigContext ctx(std::min(precision + 2, BigContext::max_precision), BigRounding::half_up);
    const BigDecimal rounded = quantize(copy_abs(x), -decimals, ctx);
    return (x.is_negative() ? "-" : "+") + to_fixed_string(rounded);
}

}  // namespace

std::string format_wide_result(const BigDecimal& value, const OutputFormat& format,
                               std::int64_t precision, bool overflowed) {
    const std::int64_t digits =
        format.digits_given ? std::min<std::int64_t>(format.digits, precision) : precision;
    BigDecimal x = value;
    // Rounding to the shown digits can itself overflow, which sets the mark too.
    if (x.digits() > digits) {
        BigContext shown(digits, BigRounding::half_up);
        x = plus(value, shown);
        overflowed = overflowed || shown.test(BigContext::overflow);
    }
    std::string line;
    if (format.fixed >= 0) line = fixed_text(x, format.fixed, precision);
    // An empty fixed text means out of range and falls back to the record form; a fixed setting
    // goes before sci.
    if (line.empty() && (format.fixed >= 0 || format.sci)) line = record_text(x, digits);
    if (line.empty()) line = x.is_zero() ? "0" : shortest_layout(x.is_negative(), figures_of(x), x.adjusted_exponent());
    if (overflowed) line += " (overflow)";
    return line;
}

}  // namespace bcdcalc
