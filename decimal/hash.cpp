// hash.cpp -- Decimal::hash: a hash that agrees with == as bcd_cmp decides it.
//
// bcd_cmp subtracts in a window of 58 digits and 4 guard digits aligned on the operand of
// larger exponent, and calls the operands equal when the difference has no nonzero digit
// within the first 58.  For two nonzero numbers of one sign that happens only when
//   - they have the same exponent and the same 58 digits (flags other than the signs aside:
//     the overflow marker and the error flag take no part), or
//   - one is 10^k exactly and the other, of exponent k - 1, lies within 10^(k-58) below it:
//     9.99...9d x 10^(k-1), 57 nines and a last digit d of 1 to 9.  (Exponents two or more
//     apart, or a larger operand other than 10^k, leave a difference of 10^(k-57) or more;
//     with d = 0 the difference is exactly 10^(k-57), the 58th digit.)
// Numbers of opposite signs never compare equal unless both are zero, and every zero (first
// mantissa byte zero) compares equal to every other.  So the values that compare equal fall
// into classes -- all zeros; 10^k with its nine neighbours below; each other value alone --
// and the hash is taken over one member of the class: zero, or 10^k for a neighbour, or the
// number itself, each by its sign, its exponent value and its 29 mantissa bytes.
#include <cstring>

#include "decimal/decimal.h"
#include "decimal/signed_exponent.h"

namespace {

constexpr int kLargestExponent = 9999;

// True for the mantissa 9.99...9d with d = 1 to 9: the last byte is 0x9d, all others 0x99.
bool is_window_neighbour(const BcdNumber& x) {
    for (int k = 0; k + 1 < BCD_MANTISSA_BYTES; ++k)
        if (x.mantissa[k] != 0x99) return false;
    const unsigned char last = x.mantissa[BCD_MANTISSA_BYTES - 1];
    return (last >> 4) == 9 && (last & 0x0F) >= 1 && (last & 0x0F) <= 9;
}

}  // namespace

std::size_t Decimal::hash() const {
    // The key: a sign byte, the exponent value in two bytes, the 29 mantissa bytes.
    unsigned char key[3 + BCD_MANTISSA_BYTES] = {};
    if (value_.mantissa[0] != 0) {
        int e = signed_exponent(value_);
        const unsigned char* mantissa = value_.mantissa;
        unsigned char one[BCD_MANTISSA_BYTES] = {0x10};
        if (is_window_neighbour(value_) && e < kLargestExponent) {
            ++e;  // hashed as 10^(e + 1), which it compares equal to
            mantissa = one;
        }
        const unsigned biased = static_cast<unsigned>(e + kLargestExponent);
        key[0] = static_cast<unsigned char>(value_.flags & BCD_FLAG_SIGN);
        key[1] = static_cast<unsigned char>(biased >> 8);
        key[2] = static_cast<unsigned char>(biased & 0xFF);
        std::memcpy(key + 3, mantissa, BCD_MANTISSA_BYTES);
    }
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(key), sizeof key));
}
