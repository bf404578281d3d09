// convert.cpp -- BigDecimal from and to integers, the 58-digit Decimal and BcdNumber records.
//
// A record d1.d2...d58 x 10^e is read as the 58-digit coefficient d1d2...d58 with exponent
// e - 57, trailing zeros dropped.  Writing a record rounds to 58 digits with the context's
// rounding; the record's range is 1E-9999 to 9.99...9E+9999 in magnitude with no subnormal
// numbers, so a magnitude below 1E-9999 is rounded to a multiple of 1E-9999 (zero or 1E-9999).
#include <stdexcept>

#include "bigdecimal/value_internal.h"

using big::Access;
using big::Limb;
using big::Natural;

void BigDecimal::set_int64(std::int64_t value) {
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                              : static_cast<std::uint64_t>(value);
    big::set_value(coefficient_, magnitude);
    exponent_ = 0;
    negative_ = value < 0;
}

void BigDecimal::set_uint64(std::uint64_t value) {
    big::set_value(coefficient_, value);
    exponent_ = 0;
    negative_ = false;
}

std::optional<std::int64_t> BigDecimal::to_int64() const {
    if (is_zero()) return 0;
    Natural c = coefficient_;
    if (exponent_ < 0) {
        if (big::drop_digits(c, -exponent_) != big::Fraction::zero) return std::nullopt;
    } else {
        if (big::digit_count(c) + exponent_ > 19) return std::nullopt;
        big::shift_left_digits(c, exponent_);
    }
    if (c.size() > 2) return std::nullopt;
    const big::u128 magnitude = big::u128(c.size() > 1 ? c[1] : 0) * big::base + c[0];
    const big::u128 limit = negative_ ? big::u128(1) << 63 : (big::u128(1) << 63) - 1;
    if (magnitude > limit) return std::nullopt;
    return negative_ ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude))
                     : static_cast<std::int64_t>(magnitude);
}

namespace {

int nibble(const BcdNumber& x, int k) {  // mantissa digit k (0 = d1)
    const unsigned char byte = x.mantissa[k / 2];
    return k % 2 == 0 ? byte >> 4 : byte & 0x0f;
}

// The value of a valid record's digits.
void read_record(BigDecimal& r, const BcdNumber& x) {
    if (x.mantissa[0] == 0) {  // a record whose first mantissa byte is zero is zero
        big::set_zero(r, 0);
        return;
    }
    // d1..d58 as an integer: limbs of 19 digits taken from d58 upward.
    Natural& c = Access::coefficient(r);
    c.resize_for_overwrite((BCD_DIGITS + big::limb_digits - 1) / big::limb_digits);
    int end = BCD_DIGITS;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const int begin = end >= big::limb_digits ? end - big::limb_digits : 0;
        Limb value = 0;
        for (int k = begin; k < end; ++k) value = value * 10 + Limb(nibble(x, k));
        c[i] = value;
        end = begin;
    }
    c.trim();
    const int exponent_digits = (x.exponent[0] >> 4) * 1000 + (x.exponent[0] & 0x0f) * 100 +
                                (x.exponent[1] >> 4) * 10 + (x.exponent[1] & 0x0f);
    const std::int64_t e = (x.flags & BCD_FLAG_EXPONENT_SIGN) ? -exponent_digits : exponent_digits;
    std::int64_t exponent = e - (BCD_DIGITS - 1);
    const std::int64_t zeros = big::trailing_zero_digits(c);
    big::drop_digits(c, zeros);
    exponent += zeros;
    Access::exponent(r) = exponent;
    Access::negative(r) = (x.flags & BCD_FLAG_SIGN) != 0;
}

// The record of sign, a 58-digit coefficient c (first digit nonzero) and adjusted exponent.
BcdNumber make_record(bool negative, const Natural& c, std::int64_t adjusted) {
    BcdNumber record{};
    record.flags = static_cast<unsigned char>((negative ? BCD_FLAG_SIGN : 0) |
                                              (adjusted < 0 ? BCD_FLAG_EXPONENT_SIGN : 0));
    const int e = static_cast<int>(adjusted < 0 ? -adjusted : adjusted);
    record.exponent[0] = static_cast<unsigned char>(((e / 1000) << 4) | ((e / 100) % 10));
    record.exponent[1] = static_cast<unsigned char>((((e / 10) % 10) << 4) | (e % 10));
    Natural digits = c;
    for (int k = BCD_DIGITS - 1; k >= 0; --k) {
        const int d = static_cast<int>(big::divrem_small(digits, 10));
        unsigned char& byte = record.mantissa[k / 2];
        byte = static_cast<unsigned char>(k % 2 == 0 ? (byte | (d << 4)) : (byte | d));
    }
    return record;
}

}  // namespace

BigDecimal::BigDecimal(const Decimal& x) {
    read_record(*this, x.bcd());
}

BigDecimal BigDecimal::from_bcd(const BcdNumber& x, BigContext& ctx) {
    if (!bcd_is_valid(&x)) throw std::invalid_argument("BigDecimal: not a valid BcdNumber record");
    BigDecimal r;
    read_record(r, x);
    if (x.flags & BCD_FLAG_ERROR) ctx.raise(BigContext::invalid_operation);
    if (x.flags & BCD_FLAG_OVERFLOW) ctx.raise(BigContext::overflow);
    return r;
}

BcdNumber BigDecimal::to_bcd(BigContext& ctx) const {
    constexpr std::int64_t record_emax = 9999, record_emin = -9999;
    if (is_zero()) return BcdNumber{};
    if (adjusted_exponent() < record_emin) {
        // Below the smallest record: a multiple of 1E-9999, which is zero or one.
        Natural c = coefficient_;
        big::round_digits(c, negative_, record_emin - exponent_, ctx.rounding());
        ctx.raise(BigContext::underflow | BigContext::inexact | BigContext::rounded);
        if (c.is_zero()) return BcdNumber{};
        Natural one;
        big::set_value(one, 1);
        big::shift_left_digits(one, BCD_DIGITS - 1);
        return make_record(negative_, one, record_emin);
    }
    Natural c = coefficient_;
    std::int64_t exponent = exponent_;
    const std::int64_t digits = big::digit_count(c);
    if (digits > BCD_DIGITS) {
        const big::Fraction dropped = big::round_digits(c, negative_, digits - BCD_DIGITS, ctx.rounding());
        exponent += digits - BCD_DIGITS;
        ctx.raise(BigContext::rounded | (dropped != big::Fraction::zero ? BigContext::inexact : 0u));
        if (big::digit_count(c) > BCD_DIGITS) {
            big::drop_digits(c, 1);
            ++exponent;
        }
    } else {
        big::shift_left_digits(c, BCD_DIGITS - digits);
        exponent -= BCD_DIGITS - digits;
    }
    const std::int64_t adjusted = exponent + BCD_DIGITS - 1;
    if (adjusted > record_emax) {
        ctx.raise(BigContext::overflow | BigContext::inexact | BigContext::rounded);
        return negative_ ? bcd_constants.max_negative : bcd_constants.max_positive;
    }
    return make_record(negative_, c, adjusted);
}

double frexp10(const BigDecimal& x, std::int64_t& exponent) {
    if (x.is_zero()) {
        exponent = 0;
        return 0.0;
    }
    const Natural& c = Access::coefficient(x);
    const std::size_t size = c.size();
    // The top two limbs exactly (below 10^38 < 2^127); the limbs under them lie below one unit
    // of the 38th digit or further down, a relative 10^-19 of what is kept at the most.
    big::u128 top = c[size - 1];
    if (size > 1) top = top * big::base + c[size - 2];
    int top_digits = big::limb_digit_count(c[size - 1]) + (size > 1 ? big::limb_digits : 0);
    // The leading 19 digits as an integer t, 10^18 <= t < 10^19 (truncated: a relative 10^-18).
    std::uint64_t t;
    if (top_digits > 19) {
        big::u128 divisor = 1;
        for (int k = 19; k < top_digits; ++k) divisor *= 10;
        t = static_cast<std::uint64_t>(top / divisor);
    } else {
        t = static_cast<std::uint64_t>(top);
        for (int k = top_digits; k < 19; ++k) t *= 10;
    }
    // Two roundings to nearest (1e18 is a double exactly): 2^-52 at most; with the truncations
    // the quotient is within 2^-51 of x / 10^exponent.
    double m = static_cast<double>(t) / 1e18;
    exponent = x.adjusted_exponent();
    return x.is_negative() ? -m : m;
}
