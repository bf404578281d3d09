// digits.h -- the reference engine's digit-string kernel: every carry, borrow and digit shift
// on packed BCD, as the library's kernel stood when the reference was frozen.
//
// A digit string holds two decimal digits per byte, the earlier (more significant) digit in
// the high half, byte 0 first.  Arithmetic runs from the last byte of a range to the first,
// with a decimal carry between the halves of a byte and from byte to byte.  Algorithms call
// these routines and never handle a carry themselves.  The calling function handles a carry
// or borrow out of the first byte.
//
// Every routine takes its range as the address of its first byte and a count of bytes n.
#ifndef BCDMATH_TESTS_ENGINE_REFERENCE_DIGITS_H
#define BCDMATH_TESTS_ENGINE_REFERENCE_DIGITS_H

#include <cstddef>

namespace reference_engine {

// digits_add -- dst = a + b over n bytes.  Returns the carry out of byte 0 (0 or 1).
// dst may be a or b.
unsigned digits_add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                    std::size_t n);

// digits_sub -- dst = a - b over n bytes (ten's complement on a borrow).  Returns the borrow
// out of byte 0 (0 or 1).  dst may be a or b.
unsigned digits_sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                    std::size_t n);

// digits_add_1 -- adds the packed byte v (for example 0x50 or 0x01) to s[n-1] and ripples the
// carry toward s[0].  Returns the carry out of byte 0.
unsigned digits_add_1(unsigned char* s, std::size_t n, unsigned v);

// digits_sub_1 -- subtracts the packed byte v from s[n-1] and ripples the borrow toward s[0].
// Returns the borrow out of byte 0.
unsigned digits_sub_1(unsigned char* s, std::size_t n, unsigned v);

// digits_shift_left -- shifts n bytes one digit toward byte 0 (times ten); a 0 enters the low
// half of byte n-1, the high digit of byte 0 is dropped.
void digits_shift_left(unsigned char* s, std::size_t n);

// digits_shift_right -- shifts n bytes one digit toward byte n-1 (divides by ten); a 0 enters
// the high half of byte 0, the low digit of byte n-1 is dropped.
void digits_shift_right(unsigned char* s, std::size_t n);

// digits_shift_right_by -- shifts n bytes k digits toward byte n-1: zeros enter at the front,
// digits moved past byte n-1 are dropped (k >= 2n clears the range).
void digits_shift_right_by(unsigned char* s, std::size_t n, std::size_t k);

// digits_halve -- halves n bytes exactly with the halving table, first byte first; carry_in
// (0 or 1) enters as bit 7 of the first byte.  Returns the lowest bit of the last byte, which
// belongs in bit 7 of the next byte of the string.
unsigned digits_halve(unsigned char* s, std::size_t n, unsigned carry_in);

// digits_cmp -- compares two digit strings of n bytes as decimal numbers: -1, 0 or +1.
int digits_cmp(const unsigned char* a, const unsigned char* b, std::size_t n);

// digits_is_zero -- true when all n bytes are zero.
bool digits_is_zero(const unsigned char* s, std::size_t n);

// digits_get, digits_set -- the digit at a position (position 0 is the high half of byte 0).
inline unsigned digits_get(const unsigned char* s, std::size_t pos) {
    return (pos & 1) ? (s[pos >> 1] & 0x0F) : (s[pos >> 1] >> 4);
}
inline void digits_set(unsigned char* s, std::size_t pos, unsigned d) {
    unsigned char& b = s[pos >> 1];
    b = (pos & 1) ? static_cast<unsigned char>((b & 0xF0) | (d & 0x0F))
                  : static_cast<unsigned char>((b & 0x0F) | ((d & 0x0F) << 4));
}

}  // namespace reference_engine

#endif  // BCDMATH_TESTS_ENGINE_REFERENCE_DIGITS_H
