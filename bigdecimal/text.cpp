// text.cpp -- BigDecimal from and to text, exactly: every digit read is kept and every digit
// of the coefficient is written.
#include <stdexcept>
#include <string>

#include "bigdecimal/text_internal.h"
#include "bigdecimal/value_internal.h"

using big::Access;
using big::Limb;
using big::Natural;

namespace big {

namespace {

// Turns text into a sign, coefficient and exponent, and back. read_text scans forward once,
// refuses bad syntax or an exponent out of range, and only then fills the BigDecimal through
// limbs_of_digits; the constructor throws on a refusal where parse returns nullopt. In the other
// direction format_text takes its digits from coefficient_digits and picks the plain or the
// scientific layout. No step rounds, so no context is needed.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The limbs of the decimal digits digits[0, n) (most significant first) into c.
void limbs_of_digits(Natural& c, const char* digits, std::size_t n) {
    const std::size_t limbs = (n + limb_digits - 1) / limb_digits;
    c.resize_for_overwrite(limbs);
    std::size_t end = n;
    for (std::size_t i = 0; i < limbs; ++i) {
        // Limbs are cut from the right end, so c[0] gets the last limb_digits digits and just the
        // top limb may get fewer. The test keeps the unsigned begin from wrapping below 0.
        const std::size_t begin = end >= std::size_t(limb_digits) ? end - limb_digits : 0;
        Limb value = 0;
        for (std::size_t k = begin; k < end; ++k) value = value * 10 + Limb(digits[k] - '0');
        c[i] = value;
        end = begin;
    }
    c.trim();
}

}  // namespace

TextError read_text(BigDecimal& out, const char* text, std::size_t length) {
    std::size_t i = 0;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t integer_begin = i;
    while (i < length && is_digit(text[i])) ++i;
    const std::size_t integer_end = i;
    std::size_t fraction_begin = i, fraction_end = i;
    if (i < length && text[i] == '.') {
        ++i;
        fraction_begin = i;
        while (i < length && is_digit(text[i])) ++i;
        fraction_end = i;
    }
    const std::size_t integer_digits = integer_end - integer_begin;
    const std::size_t fraction_digits = fraction_end - fraction_begin;
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "+" do not.
    if (integer_digits + fraction_digits == 0) return TextError::syntax;
    // The exponent, saturated beyond the limit (anything past it is refused anyway).
    std::int64_t exponent = 0;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        if (i >= length || !is_digit(text[i])) return TextError::syntax;
        while (i < length && is_digit(text[i])) {
            // Past a tenth of the limit one more digit must exceed it, so the value sticks at
            // limit + 1 and a long run of digits cannot overflow.
            exponent = exponent > BIGDEC_EXPONENT_LIMIT / 10 ? BIGDEC_EXPONENT_LIMIT + 1
                                                             : exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponent_negative) exponent = -exponent;
    }
    // Leftover characters, white space included, are a syntax error even when the exponent is also
    // too large.
    if (i != length) return TextError::syntax;
    if (exponent > BIGDEC_EXPONENT_LIMIT || exponent < -BIGDEC_EXPONENT_LIMIT) return TextError::range;
    // Counts the digits after the point: "-012.50e3" becomes 1250 with exponent 3 - 2 = 1, which
    // is -12500. The exponent can only fall here, so just the lower limit is tested again.
    exponent -= static_cast<std::int64_t>(fraction_digits);
    if (exponent < -BIGDEC_EXPONENT_LIMIT) return TextError::range;

    // The coefficient's digits without the point and the leading zeros.
    std::string digits;
    digits.reserve(integer_digits + fraction_digits);
    digits.append(text + integer_begin, integer_digits);
    digits.append(text + fraction_begin, fraction_digits);
    std::size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    // The error returns all come before this first write to out.
    Natural& c = Access::coefficient(out);
    limbs_of_digits(c, digits.data() + first, digits.size() - first);
    Access::exponent(out) = exponent;
    // Needs c filled: "-0.00" loses its sign but keeps the exponent -2.
    Access::negative(out) = negative && !c.is_zero();
    return TextError::none;
}

std::string coefficient_digits(const Natural& c) {
    if (c.is_zero()) return "0";
    // The top limb goes without padding, which relies on c being trimmed; the lower limbs fill a
    // whole block each, so that their leading zeros are kept.
    std::string text = std::to_string(c[c.size() - 1]);
    text.reserve(static_cast<std::size_t>(digit_count(c)));
    char block[limb_digits];
    for (std::size_t i = c.size() - 1; i-- > 0;) {
        Limb value = c[i];
        for (int k = limb_digits - 1; k >= 0; --k) {
            block[k] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        text.append(block, limb_digits);
    }
    return text;
}

std::string format_text(const BigDecimal& x, bool fixed) {
    const std::string digits = coefficient_digits(Access::coefficient(x));
    const std::int64_t length = static_cast<std::int64_t>(digits.size());
    const std::int64_t exponent = x.exponent();
    // The power of ten of the first digit: 12345 with exponent -2 is 123.45, and -2 + 5 - 1 = 2.
    const std::int64_t adjusted = exponent + length - 1;
    std::string text = x.is_negative() ? "-" : "";
    // Unless fixed is set, 1 with exponent -6 gives 0.000001 but with -7 gives 1E-7, and a
    // positive exponent goes to the scientific form.
    if (fixed || (exponent <= 0 && adjusted >= -6)) {
        if (exponent >= 0) {
            text += digits;
            // Without the test, a zero with exponent 3 would read 0000.
            if (!x.is_zero()) text.append(static_cast<std::size_t>(exponent), '0');
        } else if (length + exponent > 0) {
            const std::size_t point = static_cast<std::size_t>(length + exponent);
            text.append(digits, 0, point);
            text += '.';
            text.append(digits, point, std::string::npos);
        } else {
            text += "0.";
            // 5 with exponent -3 needs -(1 - 3) = 2 zeros: 0.005.
            text.append(static_cast<std::size_t>(-(length + exponent)), '0');
            text += digits;
        }
        return text;
    }
    text += digits[0];
    if (length > 1) {
        text += '.';
        text.append(digits, 1, std::string::npos);
    }
    text += adjusted >= 0 ? "E+" : "E-";
    text += std::to_string(adjusted >= 0 ? adjusted : -adjusted);
    return text;
}

}  // namespace big

BigDecimal::BigDecimal(std::string_view text) {
    switch (big::read_text(*this, text.data(), text.size())) {
        case big::TextError::none:
            return;
        case big::TextError::syntax:
            throw std::invalid_argument("BigDecimal: not a number: \"" + std::string(text.substr(0, 40)) + "\"");
        case big::TextError::range:
            throw std::invalid_argument("BigDecimal: exponent out of range: \"" +
                                        std::string(text.substr(0, 40)) + "\"");
    }
}

std::optional<BigDecimal> BigDecimal::parse(std::string_view text) {
    BigDecimal x;
    if (big::read_text(x, text.data(), text.size()) != big::TextError::none) return std::nullopt;
    return x;
}

std::string to_string(const BigDecimal& x) { return big::format_text(x, false); }
std::string to_fixed_string(const BigDecimal& x) { return big::format_text(x, true); }
