// square_root.cpp -- core_sqrt: R = sqrt A, the exact root truncated to 58 digits; bcd_sqrt.
//
// Digit-by-digit root by the removal of successive odd numbers, on the radicand halved once
// (so that every trial term is a digit string ending in 5) and without restoring.  With Y the
// root found so far, a subtract phase takes (20Y + 2j + 1) / 2, j = 0, 1, ..., from the
// non-negative remainder until it goes negative; the trial digit at that point is the root
// digit.  The following add phase adds (20Y' + 2j + 1) / 2, j = 9, 8, ..., to the negative
// remainder (held as its ten's complement) until it is non-negative again; the trial digit at
// that point is the next root digit.  The phases alternate, each followed by a one-digit shift
// of the remainder.  59 root digits are found, all exact; the first 58 are kept and the 59th
// is dropped, so the result is less than one unit of the 58th digit below the exact root.
//
// Layout: the remainder x in bytes 0..32 (units digit of the halved radicand in the high half
// of byte 2); root digit k (1..59) in y byte 2 + (k - 1) / 2, high half for odd k, low half for
// even k.  The trial term is y bytes 1..p, where p is the byte of the subtract phase's trial
// digit; the bytes of y after p and byte 32 of x are zero, so every subtraction and addition
// runs over bytes 1..32 (a fixed 32 bytes) with the results it would have over bytes 1..p.  A
// trial digit moves by adding or subtracting a unit at its place, so that the next trial term
// is ready while the remainder is still being reduced by the last one.  x and y are local to
// the root, which runs on the kernel path chosen for the process, chosen once per root.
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
#include "engine/engine_internal.h"

#include <array>

namespace {

constexpr unsigned kLastPhaseByte = 31;
constexpr std::size_t kTermBytes = 32;  // bytes 1..32

// A 32-byte unit read from units + 32 - k has its one nonzero byte at index k: 0x10 (a unit of
// the high digit) in the first half of the table, 0x01 in the second.
constexpr std::array<unsigned char, 128> make_units() {
    std::array<unsigned char, 128> t{};
    t[32] = 0x10;
    t[96] = 0x01;
    return t;
}
alignas(32) constexpr std::array<unsigned char, 128> kUnits = make_units();
inline const unsigned char* high_unit_at(std::size_t k) { return kUnits.data() + 32 - k; }
inline const unsigned char* low_unit_at(std::size_t k) { return kUnits.data() + 96 - k; }

// The 59 root digits of the mantissa (ten times the mantissa for an odd exponent); the first
// 58 go to root (29 bytes).
template <class Path>
BCDMATH_ALWAYS_INLINE void root_digits(const unsigned char* mantissa, bool odd_exponent,
                                       unsigned char* root) {
    alignas(32) unsigned char x[33] = {};
    alignas(32) unsigned char y[33] = {};
    std::memcpy(x + 2, mantissa, BCD_MANTISSA_BYTES);
    digits_halve<30>(x + 2, 0);  // bytes 2..31: an odd last digit leaves a 5 in byte 31
    if (odd_exponent) Path::template shift_left<33>(x);

    for (unsigned p = 2;;) {
        // Subtract phase at byte p: trial digits 0, 1, ... (high half of byte p) followed by 5,
        // until the remainder borrows; for a valid radicand at a trial digit of 9 at the latest.
        y[p] = 0x05;
        for (unsigned trial = 0;; ++trial) {
            if (Path::template sub<kTermBytes>(x + 1, x + 1, y + 1) != 0) break;  // now negative
            if (trial == 9) break;  // unreachable for valid digits; keeps the trial digit a digit
            Path::template add<kTermBytes>(y + 1, y + 1, high_unit_at(p - 1));
        }
        Path::template shift_left<33>(x);
        ++p;
        if (p > kLastPhaseByte) break;  // 59 digits found
        // Add phase at byte p: trial digits 9, 8, ... (low half of byte p - 1) followed by 5 and
        // 0, until the addition carries out of byte 1; for a valid radicand at a trial digit of
        // 0 at the latest.
        digits_set(y, 2 * static_cast<std::size_t>(p) - 1, 9);
        y[p] = 0x50;
        for (unsigned trial = 9;; --trial) {
            if (Path::template add<kTermBytes>(x + 1, x + 1, y + 1) != 0) break;  // non-negative
            if (trial == 0) break;  // unreachable for valid digits
            Path::template sub<kTermBytes>(y + 1, y + 1, low_unit_at(p - 2));
        }
        Path::template shift_left<33>(x);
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
