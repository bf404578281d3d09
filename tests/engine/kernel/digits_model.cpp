// digits_model.cpp -- the nibble-at-a-time model of the digit-string kernel.
#include "tests/engine/kernel/digits_model.h"

#include <vector>

namespace digits_model {
namespace {

using Digits = std::vector<unsigned>;  // one decimal digit per element, first digit first

Digits unpack(const unsigned char* s, std::size_t n) {
    Digits d;
    for (std::size_t i = 0; i < n; ++i) {
        d.push_back(s[i] / 16);
        d.push_back(s[i] % 16);
    }
    return d;
}

void pack(const Digits& d, unsigned char* s) {
    for (std::size_t i = 0; i < d.size() / 2; ++i)
        s[i] = static_cast<unsigned char>(d[2 * i] * 16 + d[2 * i + 1]);
}

}  // namespace

unsigned digit(const unsigned char* s, std::size_t pos) {
    return pos % 2 == 0 ? s[pos / 2] / 16 : s[pos / 2] % 16;
}

void set_digit(unsigned char* s, std::size_t pos, unsigned d) {
    unsigned char& b = s[pos / 2];
    b = static_cast<unsigned char>(pos % 2 == 0 ? d * 16 + b % 16 : b / 16 * 16 + d);
}

std::vector<int> unpacked(const unsigned char* s, std::size_t n) {
    std::vector<int> d;
    for (unsigned x : unpack(s, n)) d.push_back(static_cast<int>(x));
    return d;
}

std::string digit_text(const std::vector<int>& d) {
    std::string s;
    for (int x : d) s += static_cast<char>('0' + x);
    return s;
}

namespace {

// x = x + y digit by digit from the last digit; returns the carry out of the first.
unsigned add_digits(Digits& x, const Digits& y) {
    unsigned carry = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        unsigned sum = x[i] + y[i] + carry;
        carry = sum >= 10 ? 1 : 0;
        x[i] = sum - 10 * carry;
    }
    return carry;
}

// x = x - y digit by digit from the last digit; returns the borrow out of the first.
unsigned sub_digits(Digits& x, const Digits& y) {
    unsigned borrow = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        int diff = static_cast<int>(x[i]) - static_cast<int>(y[i]) - static_cast<int>(borrow);
        borrow = diff < 0 ? 1 : 0;
        x[i] = static_cast<unsigned>(diff + 10 * static_cast<int>(borrow));
    }
    return borrow;
}

// The digits of a string of n bytes that is zero except for the packed byte v at byte n-1.
Digits last_byte_only(std::size_t n, unsigned v) {
    Digits d(2 * n, 0);
    d[2 * n - 2] = (v / 16) % 16;
    d[2 * n - 1] = v % 16;
    return d;
}

// The digits of the range of n bytes holding digits 0..s_digits-1 of s from digit k on.
Digits shifted_digits(std::size_t n, const unsigned char* s, std::size_t s_digits, std::size_t k) {
    Digits t(2 * n, 0);
    for (std::size_t i = 0; i < s_digits && i + k < 2 * n; ++i)
        t[i + k] = (i % 2 == 0) ? s[i / 2] / 16 : s[i / 2] % 16;
    return t;
}

// The digits of s (m bytes) at the end of a range of offset + m bytes.
Digits placed_digits(std::size_t offset, const unsigned char* s, std::size_t m) {
    Digits t(2 * offset, 0);
    const Digits d = unpack(s, m);
    t.insert(t.end(), d.begin(), d.end());
    return t;
}

}  // namespace

unsigned add_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                     const unsigned char* s, std::size_t s_digits, std::size_t k) {
    Digits x = unpack(a, n);
    unsigned carry = add_digits(x, shifted_digits(n, s, s_digits, k));
    pack(x, dst);
    return carry;
}

unsigned sub_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                     const unsigned char* s, std::size_t s_digits, std::size_t k) {
    Digits x = unpack(a, n);
    unsigned borrow = sub_digits(x, shifted_digits(n, s, s_digits, k));
    pack(x, dst);
    return borrow;
}

unsigned add_at(unsigned char* acc, std::size_t offset, const unsigned char* s, std::size_t m) {
    Digits x = unpack(acc, offset + m);
    unsigned carry = add_digits(x, placed_digits(offset, s, m));
    pack(x, acc);
    return carry;
}

unsigned sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s, std::size_t m) {
    Digits x = unpack(acc, offset + m);
    unsigned borrow = sub_digits(x, placed_digits(offset, s, m));
    pack(x, acc);
    return borrow;
}

unsigned add(unsigned char* dst, const unsigned char* a, const unsigned char* b, std::size_t n) {
    Digits x = unpack(a, n);
    unsigned carry = add_digits(x, unpack(b, n));
    pack(x, dst);
    return carry;
}

unsigned sub(unsigned char* dst, const unsigned char* a, const unsigned char* b, std::size_t n) {
    Digits x = unpack(a, n);
    unsigned borrow = sub_digits(x, unpack(b, n));
    pack(x, dst);
    return borrow;
}

unsigned add_1(unsigned char* s, std::size_t n, unsigned v) {
    if (n == 0) return 0;
    Digits x = unpack(s, n);
    unsigned carry = add_digits(x, last_byte_only(n, v));
    pack(x, s);
    return carry;
}

unsigned sub_1(unsigned char* s, std::size_t n, unsigned v) {
    if (n == 0) return 0;
    Digits x = unpack(s, n);
    unsigned borrow = sub_digits(x, last_byte_only(n, v));
    pack(x, s);
    return borrow;
}

void shift_left(unsigned char* s, std::size_t n) {
    Digits x = unpack(s, n);
    x.erase(x.begin());
    x.push_back(0);
    pack(x, s);
}

void shift_right(unsigned char* s, std::size_t n) {
    Digits x = unpack(s, n);
    x.pop_back();
    x.insert(x.begin(), 0);
    pack(x, s);
}

unsigned halve(unsigned char* s, std::size_t n, unsigned carry_in) {
    Digits x = unpack(s, n);
    unsigned remainder = carry_in;
    for (unsigned& d : x) {  // long division by 2, first digit first
        unsigned value = 10 * remainder + d;
        d = value / 2;
        remainder = value % 2;
    }
    pack(x, s);
    return remainder;
}

int cmp(const unsigned char* a, const unsigned char* b, std::size_t n) {
    Digits x = unpack(a, n);
    Digits y = unpack(b, n);
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

bool is_zero(const unsigned char* s, std::size_t n) {
    for (unsigned d : unpack(s, n))
        if (d != 0) return false;
    return true;
}

}  // namespace digits_model
