// avx2.cpp -- the generic forms of the AVX2 path (compiled for AVX2 function by function;
// called only when the processor has it).
#include "engine/kernel/digits.h"

#if defined(BCDMATH_DIGITS_AVX2)

using namespace digits_detail;

namespace digits_detail {

namespace {
constexpr std::uint64_t kSign = 0x8000000000000000ull;
}  // namespace

const BlockConstants kBlock = {
    {kSixes, kSixes, kSixes, kSixes},
    {kSixes ^ kSign, kSixes ^ kSign, kSixes ^ kSign, kSixes ^ kSign},
    {kSign, kSign, kSign, kSign},
    {kDigitLowBits >> 4, kDigitLowBits >> 4, kDigitLowBits >> 4, kDigitLowBits >> 4}};

}  // namespace digits_detail

namespace {

// The generic addition and subtraction: under kDigitsVectorBytes the portable generic forms,
// which are faster there; the lengths of the functions' loops (33..35 bytes, whole work
// buffers) each with its own copy of the block code, with the bytes in front fixed.
template <bool kSubtract>
BCDMATH_AVX2 unsigned run_generic(unsigned char* dst, const unsigned char* a,
                                  const unsigned char* b, std::size_t n) {
    switch (n) {
    case 33: return run_blocks<kSubtract>(dst, a, b, 33);
    case 34: return run_blocks<kSubtract>(dst, a, b, 34);
    case 35: return run_blocks<kSubtract>(dst, a, b, 35);
    case 64: return run_blocks<kSubtract>(dst, a, b, 64);
    default:
        if (n < kDigitsVectorBytes)
            return kSubtract ? digits_portable::sub(dst, a, b, n) : digits_portable::add(dst, a, b, n);
        return run_blocks<kSubtract>(dst, a, b, n);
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
