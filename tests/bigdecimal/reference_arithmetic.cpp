// reference_arithmetic.cpp -- the digit-string reference arithmetic (reference_arithmetic.h).
#include "tests/bigdecimal/reference_arithmetic.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bigdecimal/text_internal.h"
#include "bigdecimal/value_internal.h"

namespace reference {

namespace {

// Restores the form that compare relies on: "007" becomes "7", while "000" and the empty string
// become "0".
std::string trimmed(std::string s) {
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}

// The longer string is the larger number only because neither has leading zeros; at equal lengths,
// text order is numeric order.
int compare(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Works from the last digit and reads b as 0 beyond its length. For 100 - 1 the digits become 9,
// 9, 0, and "099" is trimmed to "99". With a < b the last borrow would be lost.
std::string subtract(const std::string& a, const std::string& b) {  // a >= b
    std::string r = a;
    int borrow = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::size_t ia = r.size() - 1 - i;
        int d = (r[ia] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        r[ia] = static_cast<char>('0' + (d < 0 ? d + 10 : d));
    }
    return trimmed(r);
}

}  // namespace

std::string multiply(const std::string& a, const std::string& b) {
    std::vector<std::uint64_t> columns(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            // Index 0 is the most significant column, and the + 1 keeps it free for the final
            // carry. "12" times "34" gives columns 0, 3, 10, 8, which carry to "0408" and trim to
            // "408".
            columns[i + j + 1] += std::uint64_t(a[i] - '0') * std::uint64_t(b[j] - '0');
        }
    }
    std::string r(columns.size(), '0');
    std::uint64_t carry = 0;
    for (std::size_t k = columns.size(); k-- > 0;) {
        const std::uint64_t v = columns[k] + carry;
        r[k] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    return trimmed(r);
}

// Before each digit rest is below b, so after appending one it is below 10 b and count stops at
// '9' at most. For 100 / 7 the counts are 0, 1, 4 and the rest is 2. b must not be "0", and q must
// not be the same string as a or b, since it is cleared before they are read.
void divide(const std::string& a, const std::string& b, std::string& q, std::string& r) {
    q.clear();
    std::string rest = "0";
    for (const char digit : a) {
        rest = trimmed(rest + digit);
        char count = '0';
        while (compare(rest, b) >= 0) {
            rest = subtract(rest, b);
            ++count;
        }
        q += count;
    }
    q = trimmed(q);
    r = rest;
}

std::string square_root(const std::string& a) {
    // Pairs are counted from the units digit, so an odd length needs a leading zero: "144" is read
    // as 01, 44.
    const std::string digits = a.size() % 2 ? "0" + a : a;
    std::string root = "0", rest = "0";
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        rest = trimmed(rest + digits.substr(i, 2));
        // The next digit x: the largest with (20 root + x) x <= rest; 20 root ends in 0, so
        // 20 root + x is its digits with the last one replaced by x.
        std::string twenty_root_plus = multiply(root, "20");
        int x = 9;
        std::string product;
        // The loop stops at x = 0 at the latest, since the product is then 0. For 144 the first
        // pair gives 1; then 22 times 2 = 44 uses up the rest, and the root is 12.
        for (; x >= 0; --x) {
            twenty_root_plus.back() = static_cast<char>('0' + x);
            product = multiply(trimmed(twenty_root_plus), std::to_string(x));
            if (compare(product, rest) <= 0) break;
        }
        rest = subtract(rest, product);
        root = trimmed(root + static_cast<char>('0' + x));
    }
    return root;
}

// Kinds 0 to 3 build the special shapes and the other six in ten are plain random digits. The
// length must be at least 1, as s[0] is written.
std::string random_digits(std::mt19937_64& random, std::size_t length) {
    std::uniform_int_distribution<int> digit(0, 9), kind(0, 9);
    std::string s(length, '0');
    switch (kind(random)) {
        case 0:
            std::fill(s.begin(), s.end(), '9');
            break;
        case 1:
            s[0] = '1';
            break;
        case 2:  // a run of 9s or 0s after a head
            for (std::size_t i = 0; i < length; ++i) {
                s[i] = i < length / 4 ? static_cast<char>('0' + digit(random)) : (length % 2 ? '9' : '0');
            }
            break;
        case 3:
            s[0] = '1';
            s[length - 1] = '1';
            break;
        default:
            for (char& c : s) c = static_cast<char>('0' + digit(random));
    }
    // A nonzero first digit gives the result exactly the requested length and keeps it from being
    // zero.
    if (s[0] == '0') s[0] = '1';
    return s;
}

big::Natural natural(const std::string& digits) {
    BigDecimal x(digits);
    return big::Access::coefficient(x);
}

std::string digits(const big::Natural& n) { return big::coefficient_digits(n); }

std::uint64_t seed() {
    const char* text = std::getenv("BCDMATH_TEST_SEED");
    return text ? std::strtoull(text, nullptr, 10) : 20240607u;
}

}  // namespace reference
