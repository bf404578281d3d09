// portable.cpp -- the generic forms of the portable path.
#include "engine/kernel/portable.h"

using namespace digits_detail;

namespace {

// The generic addition and subtraction: 1..3 bytes byte by byte, and the lengths of the hot
// loops (31..34 bytes, and whole work buffers) each with its own copy of the word loop,
// unrolled, with the front word's shifts fixed; the same steps as for any other length.
template <WordOp word_op, ShortOp short_op>
unsigned run_generic(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                     std::size_t n) {
    // Wrapping b lets run_words, which asks its second operand for parts by byte offset, serve
    // plain and shifted operands alike.
    const PlainOperand operand{b};
    switch (n) {
    case 31: return run_words<word_op, short_op>(dst, a, operand, 31, 0);
    case 32: return run_words<word_op, short_op>(dst, a, operand, 32, 0);
    case 33: return run_words<word_op, short_op>(dst, a, operand, 33, 0);
    case 34: return run_words<word_op, short_op>(dst, a, operand, 34, 0);
    case 64: return run_words<word_op, short_op>(dst, a, operand, 64, 0);
    default:
        // n = 0 also lands here: the byte loop does not run, and the carry returned is 0.
        if (n < 4) return run_bytes<short_op>(dst, a, b, n);
        // For n = 20 this does bytes 12..19, then 4..11, then bytes 0..3 as a short word.
        return run_words<word_op, short_op>(dst, a, operand, n, 0);
    }
}

}  // namespace

unsigned digits_portable::add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                              std::size_t n) {
    return run_generic<add_word, add_short>(dst, a, b, n);
}

// When a < b, dst holds the ten's complement and 1 is returned: 03 - 05 gives 98, borrow 1.
unsigned digits_portable::sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                              std::size_t n) {
    return run_generic<sub_word, sub_short>(dst, a, b, n);
}

// k counts digits, not bytes: 12 34 plus s = 56 (two digits) at k = 1 adds 05 60, giving 17 94.
// Digits of s shifted past byte n-1 are dropped without rounding.
unsigned digits_portable::add_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                      const unsigned char* s, std::size_t s_digits,
                                      std::size_t k) {
    return add_shifted_n(dst, a, n, s, s_digits, k);
}

unsigned digits_portable::sub_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                      const unsigned char* s, std::size_t s_digits,
                                      std::size_t k) {
    return sub_shifted_n(dst, a, n, s, s_digits, k);
}

// The carry out of the m added bytes runs on through acc[offset-1] down to acc[0], and only a
// carry out of acc[0] is returned. With acc = 09 99 50, offset 2 and s = 60, acc becomes 10 00 10
// and the result is 0.
unsigned digits_portable::add_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                                 std::size_t m) {
    return ripple_carry(acc, offset, add_n(acc + offset, acc + offset, s, m));
}

unsigned digits_portable::sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                                 std::size_t m) {
    return ripple_borrow(acc, offset, sub_n(acc + offset, acc + offset, s, m));
}

// v is a packed byte, so 0x10 adds ten.
unsigned digits_portable::add_1(unsigned char* s, std::size_t n, unsigned v) {
    return add_1_n(s, n, v);
}

unsigned digits_portable::sub_1(unsigned char* s, std::size_t n, unsigned v) {
    return sub_1_n(s, n, v);
}

void digits_portable::shift_left(unsigned char* s, std::size_t n) { shift_left_n(s, n); }

void digits_portable::shift_right(unsigned char* s, std::size_t n) { shift_right_n(s, n); }

// An odd k ends with a one-digit shift: 12 34 56 by 3 becomes 00 01 23.
void digits_portable::shift_right_by(unsigned char* s, std::size_t n, std::size_t k) {
    shift_right_by_n(s, n, k);
}

// An empty string counts as zero.
bool digits_portable::is_zero(const unsigned char* s, std::size_t n) { return is_zero_n(s, n); }
