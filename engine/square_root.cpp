// square_root.cpp -- core_sqrt: R = sqrt A, the exact root truncated to 58 digits; bcd_sqrt.
//
// Digit-by-digit root with estimated digits.  Under the root stands the mantissa, or ten times
// it for an odd exponent: a value A in [1, 100).  With Y the root found so far (i digits, its
// first digit the units digit) and the exact remainder held as W = (A - Y^2) x 10^i, the next
// digit d is the largest with d x 2Y + d^2 x 10^-i <= W.
//
// The term is taken in two parts.  Every six digits the root so far becomes the checkpoint C,
// and a table of 2C, 4C, ..., 18C is built; the digits found since then form a count D (at most
// six digits), so that Y = C + D x 10^-(i-1) and the term is d x 2C plus the count
// 20 d D + d^2 placed with its last digit at 10^-i: one subtraction of a table entry and one
// short subtraction of a few bytes.  d is estimated from the eight leading digits of W and the
// six leading digits of 2Y (as small counts: a product with a rounded-up reciprocal, which is
// never short); while the subtraction leaves W negative, the term is added back and d lowered.
// Then W is multiplied by ten.  The first digit is the largest whose square does not exceed the
// integer part of A.  59 root digits are found, all exact; the first 58 are kept and the 59th is
// dropped, so the result is less than one unit of the 58th digit below the exact root.
//
// W, the root and the table entries are 32-byte strings with the units digit in the high half
// of byte 2 (W has four zero bytes in front, which take the borrow of a negative result); they
// are local to the root, which runs on the kernel path chosen for the process, chosen once per
// root.
//
// core_sqrt reads register A (left unchanged), does not use register B and writes R alone;
// bcd_sqrt computes from its operand straight into its result.  The flags byte of a root holds
// the exponent sign alone: an overflow marker or error flag of A is not carried.  Zero gives
// 32 zero bytes; a negative A gives zero digits and a zero exponent with the flags byte 0x02
// (error flag only).
//
// Exponent: |e| halved with the halving table, plus one when e is negative and odd, so
// 2k -> k, 2k + 1 -> k, -2k -> -k, -(2k + 1) -> -(k + 1).  An odd exponent puts ten times the
// mantissa under the root.
#include <cstdint>

#include "engine/engine_internal.h"

namespace {

constexpr int kRootDigits = 59;
constexpr std::size_t kFrameBytes = 32;
constexpr std::size_t kUnitsPosition = 4;  // digit position of the units digit
constexpr std::size_t kGuardBytes = 4;     // zero bytes in front of W
constexpr int kCheckpointDigits = 6;       // digits of the count D at the most

// A count v below 10^9 as the five bytes that, subtracted at byte offset (which may be as low
// as -2) of a frame, subtract v with its last digit at digit position q of the frame.
struct PlacedCount {
    std::ptrdiff_t offset;
    unsigned char bytes[5];
};

BCDMATH_ALWAYS_INLINE PlacedCount place_count(std::uint64_t v, std::size_t q) {
    if ((q & 1) == 0) {  // last digit in a high half: ten times v, ending one place later
        v *= 10;
        ++q;
    }
    // The five pairs of digits side by side (each a division by a constant), not one after
    // the other: the count is on the path from one digit to the next.
    return {static_cast<std::ptrdiff_t>(q / 2) - 4,
            {binary_to_bcd_table[v / 100000000 % 100], binary_to_bcd_table[v / 1000000 % 100],
             binary_to_bcd_table[v / 10000 % 100], binary_to_bcd_table[v / 100 % 100],
             binary_to_bcd_table[v % 100]}};
}

// The digits of bytes 1..4 as a count: a frame value times 10^5, truncated.
BCDMATH_ALWAYS_INLINE std::uint64_t leading_count(const unsigned char* s) {
    const std::uint64_t high = bcd_to_binary_table[s[1]] * 100u + bcd_to_binary_table[s[2]];
    return high * 10000u + (bcd_to_binary_table[s[3]] * 100u + bcd_to_binary_table[s[4]]);
}

// ceil(2^40 / m) for a leading count m of 2Y (at least 2 x 10^5 for digits).
BCDMATH_ALWAYS_INLINE std::uint64_t reciprocal_of(std::uint64_t m) {
    if (m == 0) m = 1;  // only for a radicand whose first bytes are no digits
    return ((std::uint64_t{1} << 40) + m - 1) / m;
}

// The 59 root digits of the mantissa (ten times the mantissa for an odd exponent); the first
// 58 go to root (29 bytes).
template <class Path>
BCDMATH_ALWAYS_INLINE void root_digits(const unsigned char* mantissa, bool odd_exponent,
                                       unsigned char* root) {
    alignas(32) unsigned char buffer[kGuardBytes + kFrameBytes] = {};
    unsigned char* const w = buffer + kGuardBytes;
    std::memcpy(w + 2, mantissa, BCD_MANTISSA_BYTES);
    if (odd_exponent) Path::template shift_left<kFrameBytes>(w);
    alignas(32) unsigned char y[kFrameBytes] = {};  // the root, digit k at position 3 + k

    // The first digit: the largest whose square does not exceed the integer part of A.
    const unsigned integer_part = 10u * (w[1] & 0x0F) + (w[2] >> 4);
    unsigned d = 9;
    while (d > 1 && d * d > integer_part) --d;
    const PlacedCount first = place_count(d * d, kUnitsPosition);
    Path::template sub_at<5>(buffer, static_cast<std::size_t>(first.offset + kGuardBytes), first.bytes);
    Path::template shift_left<kFrameBytes>(w);
    y[2] = static_cast<unsigned char>(d << 4);

    alignas(32) unsigned char m[10][kFrameBytes];  // entry k: 2k x C
    std::uint64_t count = 0;                       // D
    int checkpoint = 0;                            // the digit of C's last digit, 0 for none yet
    std::uint64_t reciprocal = 0;
    for (int i = 1; i < kRootDigits; ++i) {
        const std::size_t q = kUnitsPosition + static_cast<std::size_t>(i);  // the new digit's place
        if (i - checkpoint >= kCheckpointDigits || checkpoint == 0) {
            Path::template add<kFrameBytes>(m[1], y, y);
            for (int k = 2; k <= 9; ++k) Path::template add<kFrameBytes>(m[k], m[k - 1], m[1]);
            checkpoint = i;
            count = 0;
        }
        // 2 x (the leading count of Y) is at most the leading count of 2Y, and (X + 1) / M
        // exceeds W / 2Y for the leading count X of W, so the estimate is never short of d.
        // After eight digits the leading digits of Y have all but settled: M is kept.
        if (i <= 8) reciprocal = reciprocal_of(2 * leading_count(y));
        const std::uint64_t estimate = ((leading_count(w) + 1) * reciprocal) >> 40;
        d = estimate >= 9 ? 9 : static_cast<unsigned>(estimate);
        while (d != 0) {
            const PlacedCount tail = place_count(20 * d * count + d * d, q);
            const std::size_t at = static_cast<std::size_t>(tail.offset + kGuardBytes);
            // Both parts on the whole buffer, so that a borrow lands in the zero bytes in front
            // and adding the parts back restores every byte.
            unsigned negative = Path::template sub_at<kFrameBytes>(buffer, kGuardBytes, m[d]);
            negative |= Path::template sub_at<5>(buffer, at, tail.bytes);
            if (negative == 0) break;
            Path::template add_at<kFrameBytes>(buffer, kGuardBytes, m[d]);  // too large: back
            Path::template add_at<5>(buffer, at, tail.bytes);
            --d;
        }
        digits_set(y, q, d);
        count = 10 * count + d;
        Path::template shift_left<kFrameBytes>(w);
    }
    std::memcpy(root, y + 2, BCD_MANTISSA_BYTES);  // digits 1..58; the 59th is dropped
}

void root_digits_portable(const unsigned char* mantissa, bool odd_exponent, unsigned char* root) {
    root_digits<digits_portable>(mantissa, odd_exponent, root);
}

#if defined(BCDMATH_DIGITS_AVX2)
BCDMATH_AVX2 void root_digits_avx2(const unsigned char* mantissa, bool odd_exponent,
                                   unsigned char* root) {
    root_digits<digits_avx2>(mantissa, odd_exponent, root);
}
#endif

// r = sqrt a; r may be a.
void square_root(const BcdNumber& a, BcdNumber& out) {
    if (is_zero(a)) { set_zero(out); return; }
    if (is_negative(a)) {
        set_zero(out);
        out.flags = BCD_FLAG_ERROR;
        return;
    }
    BcdNumber r;
    const bool odd_exponent = (a.exponent[1] & 0x01) != 0;
#if defined(BCDMATH_DIGITS_AVX2)
    if (digits_avx2_chosen())
        root_digits_avx2(a.mantissa, odd_exponent, r.mantissa);
    else
#endif
        root_digits_portable(a.mantissa, odd_exponent, r.mantissa);

    r.exponent[0] = a.exponent[0];
    r.exponent[1] = a.exponent[1];
    digits_halve<2>(r.exponent, 0);
    r.flags = a.flags & BCD_FLAG_EXPONENT_SIGN;
    if (exponent_negative(a) && odd_exponent) digits_add_1<2>(r.exponent, 0x01);
    if (exponent_is_zero(r)) r.flags = 0;
    copy_number(out, r);
}

}  // namespace

void core_sqrt() { square_root(reg_a(), reg_r()); }

extern "C" void bcd_sqrt(const BcdNumber* x, BcdNumber* out) { square_root(*x, *out); }
