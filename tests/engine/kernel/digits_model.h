// digits_model.h -- a slow, obvious model of the digit-string kernel for its tests.
//
// Each routine unpacks its bytes into one decimal digit per element, works digit by digit
// (most significant digit first in the vector, arithmetic from the last digit to the first),
// and packs the result back.  It shares no code with the kernel (engine/kernel/), so that a
// fault in the kernel's word arithmetic cannot hide in both.  Meaningful only for bytes whose halves
// are decimal digits 0..9.
#ifndef BCDMATH_TESTS_ENGINE_KERNEL_DIGITS_MODEL_H
#define BCDMATH_TESTS_ENGINE_KERNEL_DIGITS_MODEL_H

#include <cstddef>
#include <string>
#include <vector>

namespace digits_model {

// The digits of n packed bytes, one per element, first digit first (for the tests' own
// schoolbook models), and such digits as text.
std::vector<int> unpacked(const unsigned char* s, std::size_t n);
std::string digit_text(const std::vector<int>& d);

// The digit at position pos (position 0 is the high half of byte 0), and that digit set to d.
unsigned digit(const unsigned char* s, std::size_t pos);
void set_digit(unsigned char* s, std::size_t pos, unsigned d);

// dst = a + b over n bytes; returns the carry out of byte 0.  dst may be a or b.
unsigned add(unsigned char* dst, const unsigned char* a, const unsigned char* b, std::size_t n);
// dst = a - b over n bytes, ten's complement on a borrow; returns the borrow.  dst may be a or b.
unsigned sub(unsigned char* dst, const unsigned char* a, const unsigned char* b, std::size_t n);
// dst = a + T over n bytes, T being the digits 0..s_digits-1 of s placed at digits k,
// k+1, ... of the range, zeros elsewhere, and cut at the range's end; returns the carry out of
// byte 0.  Reads s only at those of its digits that land inside the range.  dst, a and s may
// be the same string.
unsigned add_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                     const unsigned char* s, std::size_t s_digits, std::size_t k);
// dst = a - T over n bytes, T as for add_shifted; returns the borrow out of byte 0.
unsigned sub_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                     const unsigned char* s, std::size_t s_digits, std::size_t k);
// acc = acc + s over offset + m bytes, s (m bytes) standing at bytes offset..offset+m-1;
// returns the carry out of byte 0.
unsigned add_at(unsigned char* acc, std::size_t offset, const unsigned char* s, std::size_t m);
// acc = acc - s, s placed as for add_at; returns the borrow out of byte 0.
unsigned sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s, std::size_t m);
// s = s + v, where v is one packed byte standing at byte n-1; returns the carry out of byte 0
// (0 when n is 0).
unsigned add_1(unsigned char* s, std::size_t n, unsigned v);
// s = s - v, v a packed byte at byte n-1; returns the borrow out of byte 0 (0 when n is 0).
unsigned sub_1(unsigned char* s, std::size_t n, unsigned v);
// n bytes times ten: the first digit is dropped, a 0 enters at the end.
void shift_left(unsigned char* s, std::size_t n);
// n bytes divided by ten: a 0 enters at the front, the last digit is dropped.
void shift_right(unsigned char* s, std::size_t n);
// s = (carry_in * 10^(2n) + s) / 2 in decimal; returns the remainder (0 or 1).
unsigned halve(unsigned char* s, std::size_t n, unsigned carry_in);
// Sign of a - b read as decimal numbers of n bytes: -1, 0 or +1.
int cmp(const unsigned char* a, const unsigned char* b, std::size_t n);
// True when every digit of the n bytes is 0.
bool is_zero(const unsigned char* s, std::size_t n);

}  // namespace digits_model

#endif  // BCDMATH_TESTS_ENGINE_KERNEL_DIGITS_MODEL_H
