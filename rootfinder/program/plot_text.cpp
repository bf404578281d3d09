// plot_text.cpp -- numbers, labels, coordinates and escaped text of the root pictures (see
// plot_text.h).
#include "rootfinder/program/plot_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Turns decimal records, tick values, coordinates and outside text into the doubles and strings a
// picture is built from. plot_number splits a Decimal into mantissa and exponent, and
// log10_magnitude and scaled_to bring that pair down to a plain double without ever forming the
// full value. The text functions build their output from integers and single characters, so no
// locale takes part. Nothing here keeps state, so the order of calls is free.
constexpr int kMantissaDigits = 17;
constexpr long long kScaleLimit = 300;  // beyond 10^+-300: saturate

// The length of the valid UTF-8 sequence of an XML character at text[i], or 0.
std::size_t utf8_character(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected here, before the loop below reads its
    // continuation bytes.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Indexed by sequence length: the smallest code that needs that many bytes. E0 80 80 decodes
    // to 0, below 0x800, and so counts as overlong.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = code < least[length];
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool not_a_character = code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
    return overlong || surrogate || not_a_character ? 0 : length;
}

}  // namespace

PlotNumber plot_number(const Decimal& x) {
    PlotNumber p;
    const BcdNumber& r = x.bcd();
    // Relies on a nonzero number having a nonzero first mantissa byte.
    if (r.mantissa[0] == 0) {
        return p;  // zero, whatever its sign and exponent
    }
    // "d.dddddddddddddddd": the first 17 digits, two to a byte.
    char text[kMantissaDigits + 1];
    for (int j = 0, at = 0; j < kMantissaDigits; ++j) {
        const unsigned char byte = r.mantissa[j / 2];
        text[at++] = static_cast<char>('0' + (j % 2 == 0 ? byte >> 4 : byte & 0x0F));
        if (j == 0) {
            text[at++] = '.';
        }
    }
    double mantissa = 0;
    // The buffer has no terminating zero, as from_chars takes the end pointer; it also ignores the
    // locale, unlike strtod.
    std::from_chars(text, text + sizeof text, mantissa);
    p.exponent = ilogb(x);
    // Restores 1 <= |mantissa| < 10: the rounded 10 becomes 1 and the exponent goes up by one.
    if (mantissa >= 10) {  // 9.99..9 (17 nines) rounds up to 10
        mantissa /= 10;
        ++p.exponent;
    }
    p.mantissa = (r.flags & BCD_FLAG_SIGN) != 0 ? -mantissa : mantissa;
    return p;
}

double log10_magnitude(const PlotNumber& x) {
    return std::log10(std::fabs(x.mantissa)) + static_cast<double>(x.exponent);
}

double scaled_to(const PlotNumber& x, long long scale) {
    if (x.is_zero()) {
        return 0;
    }
    // Subtracting exponents first keeps huge numbers usable: 2.5E+9999 at scale 9998 has shift 1
    // and gives 25, though 10^9999 itself would overflow a double.
    const long long shift = x.exponent - scale;
    if (shift > kScaleLimit) {
        return x.mantissa < 0 ? -1e300 : 1e300;
    }
    if (shift < -kScaleLimit) {
        return 0;
    }
    return x.mantissa * std::pow(10.0, static_cast<double>(shift));
}

std::string decimal_label(long long integer, long long exponent) {
    // Zero must leave here, since the loop that strips trailing zeros would never end on it.
    if (integer == 0) {
        return "0";
    }
    const bool negative = integer < 0;
    // Negating in unsigned arithmetic also covers the most negative long long, whose magnitude has
    // no signed form.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(integer) : static_cast<unsigned long long>(integer);
    while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++exponent;
    }
    const std::string digits = std::to_string(magnitude);
    const long long length = static_cast<long long>(digits.size());
    const long long adjusted = exponent + length - 1;  // the power of ten of the first digit
    std::string out = negative ? "-" : "";
    if (exponent >= 0 && adjusted < 6) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent), '0');
    } else if (exponent < 0 && adjusted >= -4 && adjusted < 6) {
        // The point falls inside the digits: 125 x 10^-1 has adjusted 1 and gives "12.5". A
        // negative exponent leaves at least one digit after the point.
        if (adjusted >= 0) {
            out.append(digits, 0, static_cast<std::size_t>(adjusted + 1));
            out += '.';
            out.append(digits, static_cast<std::size_t>(adjusted + 1), std::string::npos);
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-adjusted - 1), '0');
            out += digits;
        }
    } else {
        out += digits[0];
        if (length > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += adjusted < 0 ? "E-" : "E+";
        out += std::to_string(adjusted < 0 ? -adjusted : adjusted);
    }
    return out;
}

std::string pixel_text(double v) {
    // The sign is taken from the rounded integer, so -0.001 becomes "0.00" and not "-0.00".
    const long long hundredths = std::llround(v * 100);
    const unsigned long long magnitude =
        hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths)
                       : static_cast<unsigned long long>(hundredths);
    std::string out = hundredths < 0 ? "-" : "";
    out += std::to_string(magnitude / 100);
    out += '.';
    out += static_cast<char>('0' + magnitude % 100 / 10);
    out += static_cast<char>('0' + magnitude % 10);
    return out;
}

std::string xml_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = utf8_character(text, i);
            // Only the one bad byte is replaced and scanning resumes right after it, so C3 41
            // gives "?A" and the valid letter survives.
            if (length == 0) {
                out += '?';
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // A carriage return is replaced as well; only tab and line feed pass among the bytes below
        // 0x20.
        default: out += byte < 0x20 && c != '\t' && c != '\n' ? '?' : c; break;
        }
        ++i;
    }
    return out;
}
