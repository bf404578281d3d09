// reference.cpp -- reading the reference values and exact decimal differences (reference.h).
#include "tests/functions/explog/reference.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

long double DecimalText::leading() const {
    long double v = 0;
    long double scale = 1;
    for (std::size_t i = 0; i < digits.size() && i < 20; ++i) {
        v += (digits[i] - '0') * scale;
        scale /= 10;
    }
    return v;
}

DecimalText parse_decimal(std::string_view text) {
    DecimalText d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
    std::string all;
    long point = -1;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = static_cast<long>(all.size());
        } else if (text[i] >= '0' && text[i] <= '9') {
            all += text[i];
        } else {
            throw std::invalid_argument("bad decimal " + std::string(text));
        }
    }
    long e = 0;
    if (i < text.size()) e = std::stol(std::string(text.substr(i + 1)));
    if (point < 0) point = static_cast<long>(all.size());
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return DecimalText{};
    std::string sig = all.substr(first);
    while (sig.size() > 1 && sig.back() == '0') sig.pop_back();
    d.digits = sig;
    d.exponent = static_cast<int>(e + point - static_cast<long>(first) - 1);
    return d;
}

DecimalText decimal_of(const BcdNumber& x) {
    DecimalText d;
    if (x.mantissa[0] == 0) return d;
    for (int k = 0; k < BCD_DIGITS; ++k) {
        const unsigned b = x.mantissa[k / 2];
        d.digits += static_cast<char>('0' + ((k % 2) ? (b & 15) : (b >> 4)));
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const int e = ((x.exponent[0] >> 4) * 1000) + ((x.exponent[0] & 15) * 100) +
                  ((x.exponent[1] >> 4) * 10) + (x.exponent[1] & 15);
    d.exponent = (x.flags & BCD_FLAG_EXPONENT_SIGN) ? -e : e;
    d.negative = (x.flags & BCD_FLAG_SIGN) != 0;
    return d;
}

namespace {

constexpr int kExtraDigits = 8;
constexpr int kMaxPlaces = 320;

// The digits of |d| at powers unit..unit + kMaxPlaces as a little-endian digit vector (index 0
// is 10^unit); false when the value does not fit.
bool digit_vector(const DecimalText& d, int unit, std::vector<int>& out) {
    out.assign(kMaxPlaces, 0);
    for (std::size_t i = 0; i < d.digits.size(); ++i) {
        const long power = static_cast<long>(d.exponent) - static_cast<long>(i);
        const long index = power - unit;
        if (index < 0) break;
        if (index >= kMaxPlaces) return false;
        out[static_cast<std::size_t>(index)] = d.digits[i] - '0';
    }
    return true;
}

}  // namespace

long double difference_in_units(const DecimalText& a, const DecimalText& b, int unit_exponent) {
    const int unit = unit_exponent - kExtraDigits;
    std::vector<int> x, y;
    if (!digit_vector(a, unit, x) || !digit_vector(b, unit, y))
        return std::numeric_limits<long double>::infinity();
    std::vector<int> r(kMaxPlaces + 1, 0);
    const bool same_sign = a.negative == b.negative || a.is_zero() || b.is_zero();
    if (same_sign) {  // |a| - |b| in magnitude
        bool x_larger = true;
        for (int i = kMaxPlaces - 1; i >= 0; --i) {
            if (x[i] != y[i]) {
                x_larger = x[i] > y[i];
                break;
            }
        }
        const std::vector<int>& big = x_larger ? x : y;
        const std::vector<int>& small = x_larger ? y : x;
        int borrow = 0;
        for (int i = 0; i < kMaxPlaces; ++i) {
            int v = big[i] - small[i] - borrow;
            borrow = v < 0;
            r[i] = v + (borrow ? 10 : 0);
        }
    } else {
        int carry = 0;
        for (int i = 0; i < kMaxPlaces; ++i) {
            int v = x[i] + y[i] + carry;
            carry = v >= 10;
            r[i] = v - (carry ? 10 : 0);
        }
        r[kMaxPlaces] = carry;
    }
    long double v = 0;
    for (int i = kMaxPlaces; i >= 0; --i) v = v * 10 + r[i];
    return v / std::pow(10.0L, kExtraDigits);
}

namespace {

// Calls line_of(words, number) for every line of the file that is neither empty nor a comment.
template <typename LineOf>
void for_each_case_line(const std::string& path, LineOf line_of) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        line_of(words, number);
    }
}

// The word after "->" as the true value.
DecimalText value_after_arrow(std::istringstream& words, const std::string& path, int number) {
    std::string arrow, value;
    words >> arrow >> value;
    if (arrow != "->" || value.empty())
        throw std::runtime_error(path + ":" + std::to_string(number) + ": no '-> value'");
    return parse_decimal(value);
}

}  // namespace

const std::vector<ReferenceCase>& reference_cases() {
    static const std::vector<ReferenceCase> cases = [] {
        std::vector<ReferenceCase> all;
        const std::string path = BCDMATH_SOURCE_DIR "/tests/functions/explog/reference_values.txt";
        for_each_case_line(path, [&](std::istringstream& words, int number) {
            ReferenceCase c;
            c.line = number;
            words >> c.function;
            for (std::string w; words >> w && w != "->";) c.arguments.push_back(w);
            std::string value;
            words >> value;
            c.value = parse_decimal(value);
            all.push_back(std::move(c));
        });
        return all;
    }();
    return cases;
}

std::string zone_references_path() {
    return BCDMATH_SOURCE_DIR "/tests/functions/explog/zone_references.txt";
}

std::vector<ZoneCase> read_zone_cases(const std::string& path) {
    std::vector<ZoneCase> all;
    for_each_case_line(path, [&](std::istringstream& words, int number) {
        ZoneCase c;
        c.line = number;
        std::string offset;
        words >> c.set >> c.function >> c.argument >> offset;
        c.offset = parse_decimal(offset);
        c.value = value_after_arrow(words, path, number);
        all.push_back(std::move(c));
    });
    return all;
}
