// avx2_constants.cpp -- the constants of the AVX2 block arithmetic (avx2.h).  They are defined
// apart from every use, so that the code reads each one from memory as an operand of the
// instruction that uses it; where the compiler sees their values it builds each one from an
// immediate instead, three instructions each time.
#include "engine/kernel/digits.h"

#if defined(BCDMATH_DIGITS_AVX2)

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

#endif
