// digits_avx2.cpp -- the generic forms of the AVX2 path (compiled for AVX2 function by
// function; called only when the processor has it).
#include "engine/digits.h"

#if defined(BCDMATH_DIGITS_AVX2)

using namespace digits_detail;

// The add, sub, add_at and sub_at here are the functions whose addresses digits_choice stores, so
// their signatures must match the portable ones exactly.
unsigned digits_avx2::add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                          std::size_t n) {
    return avx2_add_n(dst, a, b, n);
}

unsigned digits_avx2::sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                          std::size_t n) {
    return avx2_sub_n(dst, a, b, n);
}

unsigned digits_avx2::add_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                  const unsigned char* s, std::size_t s_digits, std::size_t k) {
    // s may be dst: blocks run from the end and the shift only moves digits later, so each block
    // reads digits of s not yet overwritten.
    return avx2_add_shifted_n(dst, a, n, s, s_digits, k);
}

unsigned digits_avx2::sub_shifted(unsigned char* dst, const unsigned char* a, std::size_t n,
                                  const unsigned char* s, std::size_t s_digits, std::size_t k) {
    return avx2_sub_shifted_n(dst, a, n, s, s_digits, k);
}

unsigned digits_avx2::add_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                             std::size_t m) {
    // The m-byte sum is done first, in place; its carry then enters acc[offset-1]. Adding 50 at
    // offset 2 of 12 99 60 leaves 10 there, and the carry makes 13 00 10, returning 0.
    return ripple_carry(acc, offset, avx2_add_n(acc + offset, acc + offset, s, m));
}

unsigned digits_avx2::sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                             std::size_t m) {
    // Mirror of add_at: 13 00 10 minus 50 at offset 2 gives 12 99 60.
    return ripple_borrow(acc, offset, avx2_sub_n(acc + offset, acc + offset, s, m));
}

void digits_avx2::shift_left(unsigned char* s, std::size_t n) { avx2_shift_left_n(s, n); }

void digits_avx2::shift_right(unsigned char* s, std::size_t n) { avx2_shift_right_n(s, n); }

int digits_avx2::cmp(const unsigned char* a, const unsigned char* b, std::size_t n) {
    // Bytes compare as unsigned values, which matches decimal order because the high half holds
    // the earlier digit.
    return avx2_cmp_n(a, b, n);
}

bool digits_avx2::is_zero(const unsigned char* s, std::size_t n) { return avx2_is_zero_n(s, n); }

#endif
