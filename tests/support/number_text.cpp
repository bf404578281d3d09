// number_text.cpp -- the tests' own reader and writer of numbers (see number_text.h).
#include "tests/support/number_text.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void bad(std::string_view text, const char* why) {
    throw std::invalid_argument("test literal '" + std::string(text) + "': " + why);
}

}  // namespace

// Works in three steps: collect every written digit and the place of the point, reduce them to
// significant digits and one exponent, then pack two digits per byte. The record is cleared first,
// so bytes not set later stay zero and compare equal bytewise.
BcdNumber num(std::string_view text) {
    BcdNumber x;
    std::memset(&x, 0, sizeof x);
    std::string_view body = text;
    unsigned extra = 0;
    // The suffix is cut off before the number is read, and its bits are only ORed in at the end,
    // so a literal can build records that valid_record rejects, such as "1@01".
    if (auto at = body.find('@'); at != std::string_view::npos) {
        extra = static_cast<unsigned>(std::stoul(std::string(body.substr(at + 1)), nullptr, 16));
        body = body.substr(0, at);
    }
    bool negative = false;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        negative = body[0] == '-';
        body = body.substr(1);
    }
    std::string digits;  // all mantissa digits as written, point removed
    long point = -1;
    long exponent = 0;
    if (body == "MAX") {
        digits = std::string(58, '9');
        point = 1;
        exponent = 9999;
        extra |= BCD_FLAG_OVERFLOW;
    } else {
        std::size_t i = 0;
        for (; i < body.size() && body[i] != 'e' && body[i] != 'E'; ++i) {
            char c = body[i];
            if (c >= '0' && c <= '9') {
                digits += c;
            } else if (c == '.') {
                if (point >= 0) bad(text, "two points");
                // Counts the digits before the point, with runs already expanded: "1.(0*56)1"
                // gives 1.
                point = static_cast<long>(digits.size());
            } else if (c == '(') {  // (d*n): n copies of digit d
                auto close = body.find(')', i);
                // At least one character must stand between '*' and ')': in "(0*)" close is i + 3
                // and is refused.
                if (close == std::string_view::npos || i + 3 >= close || body[i + 2] != '*')
                    bad(text, "bad run");
                char d = body[i + 1];
                int count = std::stoi(std::string(body.substr(i + 3, close - i - 3)));
                digits.append(static_cast<std::size_t>(count), d);
                // The loop's increment then steps past the ')'.
                i = close;
            } else {
                bad(text, "unexpected character");
            }
        }
        if (i < body.size()) exponent = std::stol(std::string(body.substr(i + 1)));
        if (point < 0) point = static_cast<long>(digits.size());
    }
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {  // zero
        // A zero drops its written exponent, so "0e5" has zero exponent bytes; the sign and the
        // suffix bits are kept.
        x.flags = static_cast<unsigned char>((negative ? BCD_FLAG_SIGN : 0) | extra);
        return x;
    }
    std::string sig = digits.substr(first);
    // Exponent of the first nonzero digit, as the mantissa has one digit before its point.
    // "0.0025e1" has digits 00025, point 1, first 3, so e = 1 + 1 - 3 - 1 = -2, that is 2.5e-2.
    long e = exponent + point - static_cast<long>(first) - 1;
    while (sig.size() > 1 && sig.back() == '0') sig.pop_back();
    // Trailing zeros are gone by now, so only digits that would really be lost are refused;
    // nothing is rounded.
    if (sig.size() > 58) bad(text, "more than 58 significant digits");
    if (e > 9999 || e < -9999) bad(text, "exponent out of range");
    sig.resize(58, '0');
    for (int k = 0; k < 29; ++k)
        x.mantissa[k] = static_cast<unsigned char>(((sig[2 * k] - '0') << 4) | (sig[2 * k + 1] - '0'));
    long m = e < 0 ? -e : e;
    // Four decimal digits, high pair first: 1234 becomes the bytes 0x12 and 0x34. The sign of e
    // goes into the flags.
    x.exponent[0] = static_cast<unsigned char>(((m / 1000) << 4) | ((m / 100) % 10));
    x.exponent[1] = static_cast<unsigned char>((((m / 10) % 10) << 4) | (m % 10));
    x.flags = static_cast<unsigned char>((negative ? BCD_FLAG_SIGN : 0) | (e < 0 ? BCD_FLAG_EXPONENT_SIGN : 0) | extra);
    return x;
}

std::string show(const BcdNumber& x) {
    std::string s;
    s += (x.flags & BCD_FLAG_SIGN) ? '-' : '+';
    // Half bytes above 9 print as a to f, so invalid records stay readable.
    auto nib = [](unsigned v) { return static_cast<char>(v < 10 ? '0' + v : 'a' + v - 10); };
    for (int k = 0; k < 58; ++k) {
        unsigned b = x.mantissa[k / 2];
        s += nib(k % 2 ? b & 15 : b >> 4);
        if (k == 0) s += '.';
    }
    s += 'E';
    s += (x.flags & BCD_FLAG_EXPONENT_SIGN) ? '-' : '+';
    for (int k = 0; k < 4; ++k) {
        unsigned b = x.exponent[k / 2];
        s += nib(k % 2 ? b & 15 : b >> 4);
    }
    char flags[16];
    std::snprintf(flags, sizeof flags, " [%02x]", x.flags);
    return s + flags;
}

// Bytewise, not by value: "0" and "-0" differ.
bool same_bytes(const BcdNumber& a, const BcdNumber& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool valid_record(const BcdNumber& x) {
    // 0x1D is 0x01, 0x04, 0x08 and 0x10 together.
    if (x.flags & 0x1D) return false;
    for (unsigned b : x.exponent)
        if ((b >> 4) > 9 || (b & 15) > 9) return false;
    for (unsigned b : x.mantissa)
        if ((b >> 4) > 9 || (b & 15) > 9) return false;
    bool zero = true;
    for (unsigned b : x.mantissa)
        if (b) zero = false;
    if (!zero && (x.mantissa[0] >> 4) == 0) return false;
    // Holds for a zero mantissa too, while a zero with the number's sign bit is accepted.
    if (x.exponent[0] == 0 && x.exponent[1] == 0 && (x.flags & BCD_FLAG_EXPONENT_SIGN)) return false;
    return true;
}

::testing::AssertionResult BytesEqual(const char* expected_expr, const char* actual_expr,
                                      const BcdNumber& expected, const BcdNumber& actual) {
    if (same_bytes(expected, actual)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual_expr << " is " << show(actual) << "\n  expected "
                                         << expected_expr << " = " << show(expected);
}
