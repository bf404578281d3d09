// digits.cpp -- the digit-string kernel, one byte (two digits) at a time.
#include "engine/digits.h"

#include <cstring>

#include "engine/engine_internal.h"

namespace {

// One packed byte of a + b + carry; returns the byte and updates the carry.
inline unsigned char add_byte(unsigned a, unsigned b, unsigned& carry) {
    unsigned lo = (a & 0x0F) + (b & 0x0F) + carry;
    unsigned lo_carry = 0;
    // A digit sum reaches at most 19, so subtracting ten once is enough: 7 + 8 + carry 1 = 16
    // leaves 6 and carries 1.
    if (lo > 9) { lo -= 10; lo_carry = 1; }
    unsigned hi = (a >> 4) + (b >> 4) + lo_carry;
    carry = 0;
    if (hi > 9) { hi -= 10; carry = 1; }
    return static_cast<unsigned char>((hi << 4) | (lo & 0x0F));
}

// One packed byte of a - b - borrow; returns the byte and updates the borrow.
inline unsigned char sub_byte(unsigned a, unsigned b, unsigned& borrow) {
    int lo = static_cast<int>(a & 0x0F) - static_cast<int>(b & 0x0F) - static_cast<int>(borrow);
    int lo_borrow = 0;
    if (lo < 0) { lo += 10; lo_borrow = 1; }
    int hi = static_cast<int>(a >> 4) - static_cast<int>(b >> 4) - lo_borrow;
    borrow = 0;
    if (hi < 0) { hi += 10; borrow = 1; }
    return static_cast<unsigned char>(((hi & 0x0F) << 4) | (lo & 0x0F));
}

}  // namespace

// Runs from the last byte, the least significant, to the first. Each byte is read before it is
// written, so dst may be a or b itself.
unsigned digits_add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                    std::size_t n) {
    unsigned carry = 0;
    for (std::size_t i = n; i-- > 0;) dst[i] = add_byte(a[i], b[i], carry);
    return carry;
}

// When a is below b the result wraps to its ten's complement and 1 is returned: 00 - 01 gives 99
// with a borrow.
unsigned digits_sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                    std::size_t n) {
    unsigned borrow = 0;
    for (std::size_t i = n; i-- > 0;) dst[i] = sub_byte(a[i], b[i], borrow);
    return borrow;
}

// v is one packed byte added at the last byte; only the carry travels further, so 01 99 plus 01
// becomes 02 00 and returns 0.
unsigned digits_add_1(unsigned char* s, std::size_t n, unsigned v) {
    unsigned carry = 0;
    std::size_t i = n;
    while (i-- > 0) {
        s[i] = add_byte(s[i], v, carry);
        if (!carry) return 0;
        v = 0;
    }
    return carry;
}

unsigned digits_sub_1(unsigned char* s, std::size_t n, unsigned v) {
    unsigned borrow = 0;
    std::size_t i = n;
    while (i-- > 0) {
        s[i] = sub_byte(s[i], v, borrow);
        if (!borrow) return 0;
        v = 0;
    }
    return borrow;
}

// last is the index of the final byte, not a count. Going upward reads s[i + 1] before it is
// shifted.
void shift_left_digit(unsigned char* s, std::size_t last) {
    for (std::size_t i = 0; i < last; ++i)
        s[i] = static_cast<unsigned char>((s[i] << 4) | (s[i + 1] >> 4));
    s[last] = static_cast<unsigned char>(s[last] << 4);
}

// Goes downward so that s[i - 1] is still unshifted when its low digit is taken.
void shift_right_digit(unsigned char* s, std::size_t last) {
    for (std::size_t i = last; i > 0; --i)
        s[i] = static_cast<unsigned char>((s[i] >> 4) | (s[i - 1] << 4));
    s[0] = static_cast<unsigned char>(s[0] >> 4);
}

unsigned digits_halve(unsigned char* s, std::size_t n, unsigned carry_in) {
    unsigned bit = carry_in & 1;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned next = s[i] & 1;
        // The index is the byte shifted in binary, where a bit passed down from an odd digit
        // weighs 8 in the next digit although half of ten is 5: 30 gives index 0x18, for a half of
        // 15.
        s[i] = halving_table[((s[i] >> 1) | (bit << 7)) & 0xFF];
        bit = next;
    }
    return bit;
}

int digits_cmp(const unsigned char* a, const unsigned char* b, std::size_t n) {
    // Packed digits order as their bytes do, first byte most significant.
    int c = std::memcmp(a, b, n);
    return (c > 0) - (c < 0);
}

bool digits_is_zero(const unsigned char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (s[i]) return false;
    return true;
}
