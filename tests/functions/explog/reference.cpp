// reference.cpp -- reading the reference values and exact decimal differences (reference.h).
#include "tests/functions/explog/reference.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

// Reads the digits as d.ddd, leaving out sign and exponent: "271" gives 2 + 0.7 + 0.01 = 2.71.
// Twenty digits are about what a long double can hold, and no digits give 0.
long double DecimalText::leading() const {
    long double v = 0;
    long double scale = 1;
    for (std::size_t i = 0; i < digits.size() && i < 20; ++i) {
        v += (digits[i] - '0') * scale;
        scale /= 10;
    }
    return v;
}

// Brings a literal to one normal form: no leading or trailing zeros, and the exponent of the first
// significant digit. "0.0250e3" collects "00250" with the point after 1 digit and 2 leading zeros,
// so the digits are "25" and the exponent is 3 + 1 - 2 - 1 = 1, that is 2.5e1.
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
            // The shorthand for repeated digits, such as 9.(9*57), is refused here too; literals
            // must be written out.
            throw std::invalid_argument("bad decimal " + std::string(text));
        }
    }
    long e = 0;
    // std::stol takes either sign and throws when no number follows the e.
    if (i < text.size()) e = std::stol(std::string(text.substr(i + 1)));
    if (point < 0) point = static_cast<long>(all.size());
    const std::size_t first = all.find_first_not_of('0');
    // A zero loses its sign and exponent, so -0 and 0e5 become the same value.
    if (first == std::string::npos) return DecimalText{};
    std::string sig = all.substr(first);
    while (sig.size() > 1 && sig.back() == '0') sig.pop_back();
    d.digits = sig;
    d.exponent = static_cast<int>(e + point - static_cast<long>(first) - 1);
    return d;
}

// Gives a record the same normal form as parse_decimal, so the two can be compared digit by digit.
// Only the two sign flags are looked at; a caller that needs a valid record must check that
// itself.
DecimalText decimal_of(const BcdNumber& x) {
    DecimalText d;
    if (x.mantissa[0] == 0) return d;
    for (int k = 0; k < BCD_DIGITS; ++k) {
        const unsigned b = x.mantissa[k / 2];
        // Packed decimal with the high half first: even k takes the upper four bits, odd k the
        // lower.
        d.digits += static_cast<char>('0' + ((k % 2) ? (b & 15) : (b >> 4)));
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    // Four decimal digits in two bytes: 0x12 0x34 reads as 1234.
    const int e = ((x.exponent[0] >> 4) * 1000) + ((x.exponent[0] & 15) * 100) +
                  ((x.exponent[1] >> 4) * 10) + (x.exponent[1] & 15);
    d.exponent = (x.flags & BCD_FLAG_EXPONENT_SIGN) ? -e : e;
    d.negative = (x.flags & BCD_FLAG_SIGN) != 0;
    return d;
}

namespace {

// Places kept below the requested unit, so that a difference shows fractions of a unit down to
// 1e-8.
constexpr int kExtraDigits = 8;
constexpr int kMaxPlaces = 320;

// The digits of |d| at powers unit..unit + kMaxPlaces as a little-endian digit vector (index 0
// is 10^unit); false when the value does not fit.
bool digit_vector(const DecimalText& d, int unit, std::vector<int>& out) {
    out.assign(kMaxPlaces, 0);
    for (std::size_t i = 0; i < d.digits.size(); ++i) {
        const long power = static_cast<long>(d.exponent) - static_cast<long>(i);
        const long index = power - unit;
        // Powers only fall from here on, so the remaining digits lie below the vector too and are
        // dropped.
        if (index < 0) break;
        if (index >= kMaxPlaces) return false;
        out[static_cast<std::size_t>(index)] = d.digits[i] - '0';
    }
    return true;
}

}  // namespace

// Returns |a - b| in units of 10^unit_exponent. The subtraction runs on decimal digits because the
// values agree in far more digits than a long double holds; only the finished difference is
// converted.
long double difference_in_units(const DecimalText& a, const DecimalText& b, int unit_exponent) {
    const int unit = unit_exponent - kExtraDigits;
    std::vector<int> x, y;
    // Infinity exceeds any finite allowance, so a value too large for the vector fails the
    // caller's comparison instead of passing unnoticed.
    if (!digit_vector(a, unit, x) || !digit_vector(b, unit, y))
        return std::numeric_limits<long double>::infinity();
    std::vector<int> r(kMaxPlaces + 1, 0);
    // A zero may take either branch, since adding and subtracting it give the same magnitude.
    const bool same_sign = a.negative == b.negative || a.is_zero() || b.is_zero();
    if (same_sign) {  // |a| - |b| in magnitude
        // The highest differing digit decides which is larger. Equal vectors leave the flag true
        // and subtract to zero.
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
            // With the larger vector on top no borrow is left at the end. The lowest v is 0 - 9 -
            // 1 = -10, which becomes digit 0 with a borrow.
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
        // The sum can be one digit longer than its operands, hence the extra place in r.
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
    // A file that cannot be opened throws, since an empty list would let the loops over the cases
    // pass without testing anything.
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so the number matches the line in the text file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        line_of(words, number);
    }
}

// The word after "->" as the true value.
DecimalText value_after_arrow(std::istringstream& words, const std::string& path, int number) {
    // Call this after the fields before the arrow have been read: it takes the next two words from
    // the stream.
    std::string arrow, value;
    words >> arrow >> value;
    if (arrow != "->" || value.empty())
        throw std::runtime_error(path + ":" + std::to_string(number) + ": no '-> value'");
    return parse_decimal(value);
}

}  // namespace

// The file is read once, on the first call, and the returned reference stays valid for later
// callers. If reading throws, the next call tries again.
const std::vector<ReferenceCase>& reference_cases() {
    static const std::vector<ReferenceCase> cases = [] {
        std::vector<ReferenceCase> all;
        const std::string path = BCDMATH_SOURCE_DIR "/tests/functions/explog/reference_values.txt";
        for_each_case_line(path, [&](std::istringstream& words, int number) {
            ReferenceCase c;
            c.line = number;
            words >> c.function;
            // The arrow ends the argument list, so one loop serves functions of one argument and
            // pow with two. The arguments stay text, to be parsed exactly where needed.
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

namespace {

// |x| < d x 10^e for a non-zero x, d a single digit: from x's exponent and first digit.
bool magnitude_below(const DecimalText& x, char d, int e) {
    // Relies on the normal form: with equal exponents a first digit equal to d already means |x|
    // >= d x 10^e. For 5e-1, 0.4999 is below and 0.5 is not.
    return x.exponent < e || (x.exponent == e && x.digits[0] < d);
}
// |x| > d x 10^e: a larger exponent, or the exponent e with a mantissa above d.0.
bool magnitude_above(const DecimalText& x, char d, int e) {
    // Trailing zeros are gone, so a second digit means that something non-zero follows: for d = 2,
    // "201" is above and "2" is not.
    return x.exponent > e || (x.exponent == e && (x.digits[0] > d || (x.digits[0] == d && x.digits.size() > 1)));
}
// x in [d.d2, d.d2 + 0.1) x 10^e: the exponent e and the two first digits d, d2.
bool leading(const DecimalText& x, int e, char d, char d2) {
    // A missing second digit counts as 0, so "1" matches 1.0; callers that want the end point left
    // out must exclude it.
    return x.exponent == e && x.digits[0] == d && (x.digits.size() > 1 ? x.digits[1] : '0') == d2;
}

}  // namespace

bool in_accuracy_zone(const std::string& f, const DecimalText& x) {
    // A zero has no digits, and the helpers read digits[0].
    if (x.is_zero()) return false;
    // No first digit is below '1', so this comes down to an exponent under -1, |x| < 0.1.
    if (f == "sinh" || f == "tanh" || f == "atanh") return magnitude_below(x, '1', -1);
    if (f == "csch" || f == "coth") return magnitude_below(x, '3', -1);
    if (f == "asinh") return magnitude_below(x, '5', -1);
    if (f == "acsch") return magnitude_above(x, '2', 0);
    if (f == "acoth") return magnitude_above(x, '1', 1);
    // The functions above are tested by magnitude for both signs; the zones below lie on the
    // positive side only.
    if (x.negative) return false;
    if (f == "acot") return magnitude_above(x, '1', 1);
    if (f == "acosh") return leading(x, 0, '1', '0') && x.digits != "1";              // 1 < x < 1.1
    if (f == "asech") return x.exponent == -1 && x.digits[0] >= '7' && x.digits != "7";  // 0.7 < x < 1
    // Together the four parts make the open intervals (0.9, 1.1) and (1.9, 2.1); "9" and "19" are
    // the excluded lower ends.
    if (f == "lgamma")
        return (x.exponent == -1 && x.digits[0] == '9' && x.digits != "9") || leading(x, 0, '1', '0') ||
               (leading(x, 0, '1', '9') && x.digits != "19") || leading(x, 0, '2', '0');
    return false;
}

std::string zone_references_path() {
    return BCDMATH_SOURCE_DIR "/tests/functions/explog/zone_references.txt";
}

// Unlike reference_cases, this reads the file on every call and keeps nothing.
std::vector<ZoneCase> read_zone_cases(const std::string& path) {
    std::vector<ZoneCase> all;
    for_each_case_line(path, [&](std::istringstream& words, int number) {
        ZoneCase c;
        c.line = number;
        std::string offset;
        // The order follows the columns of the file. If a column is missing the arrow lands in
        // offset, and parse_decimal throws on its '>'.
        words >> c.set >> c.function >> c.argument >> offset;
        c.offset = parse_decimal(offset);
        c.value = value_after_arrow(words, path, number);
        all.push_back(std::move(c));
    });
    return all;
}
