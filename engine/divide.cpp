// divide.cpp -- core_div: R = B / A (B the dividend, A the divisor); bcd_div.
//
// Exact decimal long division of the mantissas: 59 quotient digits.  Each digit is estimated
// from the eight leading digits of the remainder and the six of the divisor (as small counts:
// a product with a rounded-up reciprocal, which never falls short of the true digit), that
// multiple is subtracted, and the divisor is added back while the subtraction has left the
// remainder negative -- the estimate is at most one too large, rarely two.  The
// remainder stays exact, so the 59 digits are the exact leading digits of the mantissa
// quotient.  When that quotient is 1 or more it is rounded half up on its 59th digit (within
// half a unit of the 58th digit); when it is below 1 only 58 significant digits exist and they
// are the quotient truncated (less than one unit of the 58th digit short).
//
// The remainder, the multiples and the quotient digits are local to the division, which runs
// on the kernel path chosen for the process (the portable one or AVX2), chosen once per
// division.  core_div reads registers A and B (left unchanged) and writes R alone; bcd_div
// computes from its operands straight into its result.  The flags byte of an ordinary
// quotient is fresh: sign and exponent sign only.
//
// Special inputs, tested in this order:
//   divisor zero                  -> +MAX with the error flag (flags 0x22), whatever B is;
//   dividend zero                 -> 32 zero bytes;
//   divisor exponent +9999        -> 32 zero bytes;
//   divisor exponent -9999        -> +MAX with the error flag for equal signs of A and B,
//                                    -MAX (flags 0xA0) for different signs.
// Out of range otherwise: a quotient whose exponent would pass +9999 gives +MAX or -MAX
// (overflow marker set) with the sign of the quotient; one whose exponent would pass -9999
// gives 32 zero bytes.
#include <cstdint>

#include "engine/engine_internal.h"

namespace {

constexpr int kQuotientDigits = 59;
constexpr std::size_t kQuotientBytes = 30;  // digit i (1..59) at digit position i - 1

void set_max_with_error(BcdNumber& r) {
    copy_number(r, bcd_constants.max_positive);
    r.flags |= BCD_FLAG_ERROR;
}

// The digits of bytes first..first+count-1 as a count (count 3 or 4), the bytes converted
// side by side.
template <int first, int count>
BCDMATH_ALWAYS_INLINE std::uint64_t leading_digits(const unsigned char* s) {
    const std::uint64_t high = bcd_to_binary_table[s[first]] * 100u + bcd_to_binary_table[s[first + 1]];
    if constexpr (count == 3) return high * 100u + bcd_to_binary_table[s[first + 2]];
    else return high * 10000u + (bcd_to_binary_table[s[first + 2]] * 100u + bcd_to_binary_table[s[first + 3]]);
}

// The 59 quotient digits of dividend / divisor (29-byte mantissas) into q, on one path of the
// kernel.  The remainder x and the multiples are 32-byte strings with the units digit in the
// high half of byte 2 (bytes 0 and 1 for the digits above it) and byte 31 zero.
template <class Path>
BCDMATH_ALWAYS_INLINE void long_division(const unsigned char* dividend,
                                         const unsigned char* divisor, unsigned char* q) {
    alignas(32) unsigned char m[10][32];
    std::memset(m[1], 0, 32);
    std::memcpy(m[1] + 2, divisor, BCD_MANTISSA_BYTES);
    for (int k = 2; k <= 9; ++k) Path::template add<32>(m[k], m[k - 1], m[1]);
    alignas(32) unsigned char x[32] = {};
    std::memcpy(x + 2, dividend, BCD_MANTISSA_BYTES);
    std::memset(q, 0, kQuotientBytes);

    // The leading counts: X, the eight digits of x from the hundreds (bytes 1..4; x is below
    // 100), and M, the six digits of m1 from the units (bytes 2..4, at least 10^5).  Since
    // x / m1 < (X + 1) / M, the estimate (X + 1) x ceil(2^40 / M) / 2^40 is never short; it
    // exceeds x / m1 by less than 11 / M + 10^8 / 2^40, so by one at most, except when x / m1
    // lies that close below an integer, and then by two.
    std::uint64_t divisor_count = leading_digits<2, 3>(m[1]);
    if (divisor_count == 0) divisor_count = 1;  // only for a divisor whose first bytes are no digits
    const std::uint64_t reciprocal = ((std::uint64_t{1} << 40) + divisor_count - 1) / divisor_count;
    for (int i = 0; i < kQuotientDigits; ++i) {
        const std::uint64_t estimate = ((leading_digits<1, 4>(x) + 1) * reciprocal) >> 40;
        unsigned d = estimate >= 9 ? 9 : static_cast<unsigned>(estimate);
        if (d != 0 && Path::template sub<32>(x, x, m[d]) != 0) {
            unsigned carry = 0;
            while (carry == 0 && d != 0) {  // at most twice for digits
                --d;
                carry = Path::template add<32>(x, x, m[1]);
            }
        }
        q[i >> 1] = static_cast<unsigned char>(q[i >> 1] | ((i & 1) ? d : d << 4));
        Path::template shift_left<32>(x);  // byte 31 stays zero: x is below m1
    }
}

void long_division_portable(const unsigned char* dividend, const unsigned char* divisor,
                            unsigned char* q) {
    long_division<digits_portable>(dividend, divisor, q);
}

#if defined(BCDMATH_DIGITS_AVX2)
BCDMATH_AVX2 void long_division_avx2(const unsigned char* dividend, const unsigned char* divisor,
                                     unsigned char* q) {
    long_division<digits_avx2>(dividend, divisor, q);
}
#endif

// r = b / a; r may be a or b.
void divide(const BcdNumber& b, const BcdNumber& a, BcdNumber& r) {
    if (is_zero(a)) { set_max_with_error(r); return; }
    if (is_zero(b)) { set_zero(r); return; }
    if (a.exponent[0] == 0x99 && a.exponent[1] == 0x99) {
        if (!exponent_negative(a))
            set_zero(r);
        else if (is_negative(a) == is_negative(b))
            set_max_with_error(r);
        else
            copy_number(r, bcd_constants.max_negative);
        return;
    }

    unsigned char q[kQuotientBytes];
#if defined(BCDMATH_DIGITS_AVX2)
    if (digits_avx2_chosen())
        long_division_avx2(b.mantissa, a.mantissa, q);
    else
#endif
        long_division_portable(b.mantissa, a.mantissa, q);

    // Exponent eB - eA, one less when the quotient of the mantissas is below 1.
    int e = exponent_value_of(b) - exponent_value_of(a);
    if ((q[0] >> 4) == 0) {
        digits_shift_left<kQuotientBytes>(q);
        --e;
    }
    // Half up at the 59th digit; after the shift above that position holds 0 and nothing
    // changes.  A carry out of byte 0 cannot arise from two 58-digit mantissas.
    digits_add_1<kQuotientBytes>(q, 0x50);
    const bool negative = is_negative(a) != is_negative(b);
    std::memcpy(r.mantissa, q, BCD_MANTISSA_BYTES);
    store_fresh_exponent_value(e, negative, r);
}

}  // namespace

void core_div() { divide(reg_b(), reg_a(), reg_r()); }

extern "C" void bcd_div(const BcdNumber* x, const BcdNumber* y, BcdNumber* out) {
    divide(*x, *y, *out);
}
