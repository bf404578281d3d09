// avx2.cpp -- the generic forms of the AVX2 path (compiled for AVX2 function by function;
// called only when the processor has it).
#include "engine/kernel/digits.h"

#if defined(BCDMATH_DIGITS_AVX2)

using namespace digits_detail;

namespace {

// One length's own copy of the block code, the bytes in front fixed.  Each is a function of its
// own, so that choosing the length below is a test and a jump, and no registers are saved for
// the code of the other lengths.
template <bool kSubtract, std::size_t N>
__attribute__((noinline)) BCDMATH_AVX2 unsigned run_length(unsigned char* dst,
                                                           const unsigned char* a,
                                                           const unsigned char* b) {
    return run_blocks<kSubtract>(dst, a, b, N);
}

template <bool kSubtract>
__attribute__((noinline)) BCDMATH_AVX2 unsigned run_any_length(unsigned char* dst,
                                                               const unsigned char* a,
                                                               const unsigned char* b,
                                                               std::size_t n) {
    return run_blocks<kSubtract>(dst, a, b, n);
}

// The generic addition and subtraction: under kDigitsVectorBytes the portable generic forms,
// which are faster there; the lengths of the functions' loops (33..35 bytes, whole work
// buffers) each with its own copy of the block code.
template <bool kSubtract>
BCDMATH_AVX2 unsigned run_generic(unsigned char* dst, const unsigned char* a,
                                  const unsigned char* b, std::size_t n) {
    switch (n) {
    case 33: return run_length<kSubtract, 33>(dst, a, b);
    case 34: return run_length<kSubtract, 34>(dst, a, b);
    case 35: return run_length<kSubtract, 35>(dst, a, b);
    case 64: return run_length<kSubtract, 64>(dst, a, b);
    default:
        if (n < kDigitsVectorBytes)
            return kSubtract ? digits_portable::sub(dst, a, b, n) : digits_portable::add(dst, a, b, n);
        return run_any_length<kSubtract>(dst, a, b, n);
    }
}

}  // namespace

unsigned digits_avx2::add(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                          std::size_t n) {
    return run_generic<false>(dst, a, b, n);
}

unsigned digits_avx2::sub(unsigned char* dst, const unsigned char* a, const unsigned char* b,
                          std::size_t n) {
    return run_generic<true>(dst, a, b, n);
}

unsigned digits_avx2::add_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                             std::size_t m) {
    return ripple_carry(acc, offset, digits_avx2::add(acc + offset, acc + offset, s, m));
}

unsigned digits_avx2::sub_at(unsigned char* acc, std::size_t offset, const unsigned char* s,
                             std::size_t m) {
    return ripple_borrow(acc, offset, digits_avx2::sub(acc + offset, acc + offset, s, m));
}

#endif
