// power.cpp -- x^n for an integer n, correctly rounded.
//
// Method: with x = c * 10^e, c free of trailing zeros, x^n = c^n * 10^(e n).  When c^n (or,
// for n < 0, the exact digits of 1 / c^|n|, which exist only for c a power of 2 or of 5) has
// at most 2 * precision + 40 digits it is computed exactly and rounded once (through the
// division for n < 0).  Otherwise the result cannot be exact: lower and upper bounds of |x|^n
// are computed with w digits (every product and the reciprocal rounded down for the lower
// bound and up for the upper one, outside the exponent range); when both round to the same
// result, that is the result, since every rounding is monotonic; else w is doubled.  Results
// far outside the range are decided from n * log10 |x| alone.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bigdecimal/value_internal.h"

using big::Access;
using big::Limb;
using big::Natural;

namespace {

// A positive number coefficient * 10^exponent with w digits at most: the bounds.
struct Bound {
    Natural coefficient;
    std::int64_t exponent;
};

// Cuts b to w digits, rounding down or up.
void cut(Bound& b, std::int64_t w, bool up) {
    const std::int64_t digits = big::digit_count(b.coefficient);
    if (digits <= w) return;
    const big::Fraction dropped = big::drop_digits(b.coefficient, digits - w);
    b.exponent += digits - w;
    if (up && dropped != big::Fraction::zero) big::add_small(b.coefficient, 1);
}

Bound product(const Bound& a, const Bound& b, std::int64_t w, bool up) {
    Bound r;
    big::mul(r.coefficient, a.coefficient, b.coefficient);
    r.exponent = a.exponent + b.exponent;
    cut(r, w, up);
    return r;
}

// a^m with w digits, rounded down or up at each product.
Bound power(const Bound& a, std::uint64_t m, std::int64_t w, bool up) {
    Bound result;
    big::set_value(result.coefficient, 1);
    result.exponent = 0;
    Bound square = a;
    cut(square, w, up);
    for (;;) {
        if (m & 1) result = product(result, square, w, up);
        m >>= 1;
        if (m == 0) break;
        square = product(square, square, w, up);
    }
    return result;
}

// 1 / a with w digits, rounded down or up.
Bound reciprocal(const Bound& a, std::int64_t w, bool up) {
    const std::int64_t shift = w + big::digit_count(a.coefficient);
    Natural one;
    big::set_value(one, 1);
    big::shift_left_digits(one, shift);
    Bound r;
    Natural rem;
    big::divrem(&r.coefficient, &rem, one, a.coefficient);
    if (up && !rem.is_zero()) big::add_small(r.coefficient, 1);
    r.exponent = -shift - a.exponent;
    cut(r, w, up);
    return r;
}

// log10 c, from its top two limbs (close to 1e-15 relative).
double log10_of(const Natural& c) {
    const std::size_t n = c.size();
    if (n == 1) return std::log10(static_cast<double>(c[0]));
    const double top = static_cast<double>(c[n - 1]) * 1e19 + static_cast<double>(c[n - 2]);
    return std::log10(top) + 19.0 * static_cast<double>(n - 2);
}

// Whether c is 2^k (base 2) or 5^k (base 5), k >= 1, and k.
bool power_of(const Natural& c, Limb prime, std::uint64_t& k) {
    Natural rest = c;
    k = 0;
    while (!rest.is_zero() && !(rest.size() == 1 && rest[0] == 1)) {
        Natural next = rest;
        if (big::divrem_small(next, prime) != 0) return false;
        rest.swap(next);
        ++k;
    }
    return k > 0;
}

Natural exact_power(const Natural& c, std::uint64_t m) {
    Natural result;
    big::set_value(result, 1);
    Natural square = c;
    for (;;) {
        if (m & 1) {
            Natural t;
            big::mul(t, result, square);
            result.swap(t);
        }
        m >>= 1;
        if (m == 0) break;
        Natural t;
        big::mul(t, square, square);
        square.swap(t);
    }
    return result;
}

// e * n, kept within +-4E18 (a value past the range by that much behaves as any other).
std::int64_t scaled_exponent(std::int64_t e, std::int64_t n) {
    const big::u128 limit = 4000000000000000000ull;
    __extension__ typedef __int128 i128;
    i128 value = i128(e) * n;
    if (value > i128(limit)) value = i128(limit);
    if (value < -i128(limit)) value = -i128(limit);
    return static_cast<std::int64_t>(value);
}

BigDecimal make(bool negative, Natural&& c, std::int64_t exponent) {
    BigDecimal r;
    Access::coefficient(r) = std::move(c);
    Access::exponent(r) = exponent;
    Access::negative(r) = negative && !Access::coefficient(r).is_zero();
    return r;
}

bool same(const BigDecimal& a, const BigDecimal& b) {
    return a.exponent() == b.exponent() && a.is_negative() == b.is_negative() &&
           big::compare(Access::coefficient(a), Access::coefficient(b)) == 0;
}

}  // namespace

BigDecimal pow(const BigDecimal& x, std::int64_t n, BigContext& ctx) {
    if (n == 0) return BigDecimal(1);
    const bool negative = x.is_negative() && (n % 2 != 0);
    const std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    if (x.is_zero()) {
        BigDecimal r;
        if (n < 0) {
            big::set_largest(r, false, ctx.precision());
            ctx.raise(BigContext::division_by_zero);
            return r;
        }
        big::set_zero(r, scaled_exponent(x.exponent(), n));
        big::round_result(r, false, ctx);
        return r;
    }
    Natural c = Access::coefficient(x);
    const std::int64_t zeros = big::trailing_zero_digits(c);
    big::drop_digits(c, zeros);
    const std::int64_t e = x.exponent() + zeros;
    const std::int64_t precision = ctx.precision();
    const double limit = 2.0 * static_cast<double>(precision) + 40.0;

    // Far outside the range: decided by n * log10 |x|.
    const double log_c = log10_of(c);
    const double log_result = static_cast<double>(n) * (log_c + static_cast<double>(e));
    if (log_result > static_cast<double>(BigContext::emax) + 3.0) {
        BigDecimal r;
        big::set_largest(r, negative, precision);
        ctx.raise(BigContext::overflow | BigContext::inexact | BigContext::rounded);
        return r;
    }
    if (log_result < static_cast<double>(ctx.etiny()) - 3.0) {
        Natural one;
        big::set_value(one, 1);
        BigDecimal r = make(negative, std::move(one), ctx.etiny() - 2);  // below half the quantum
        big::round_result(r, false, ctx);
        return r;
    }
    const double digits_of_power = static_cast<double>(m) * log_c;
    if (digits_of_power <= limit) {
        Natural p = exact_power(c, m);
        if (n > 0) {
            BigDecimal r = make(negative, std::move(p), scaled_exponent(e, n));
            big::round_result(r, false, ctx);
            return r;
        }
        BigDecimal denominator = make(negative, std::move(p), scaled_exponent(e, static_cast<std::int64_t>(m)));
        return divide(BigDecimal(1), denominator, ctx);
    }
    if (n < 0) {  // 1 / 2^(k m) = 5^(k m) / 10^(k m), and the same with 2 and 5 exchanged
        std::uint64_t k = 0;
        for (const Limb prime : {Limb(2), Limb(5)}) {
            if (!power_of(c, prime, k)) continue;
            const Limb other = prime == 2 ? 5 : 2;
            const double digits = static_cast<double>(k) * static_cast<double>(m) * std::log10(double(other));
            if (digits > limit || k > (std::uint64_t(1) << 40) / m) break;
            Natural base;
            big::set_value(base, other);
            Natural p = exact_power(base, k * m);
            const std::int64_t exponent =
                scaled_exponent(-e, static_cast<std::int64_t>(m)) - static_cast<std::int64_t>(k * m);
            BigDecimal r = make(negative, std::move(p), exponent);
            big::round_result(r, false, ctx);
            return r;
        }
    }
    // Inexact: bounds with w digits until both round alike.
    Bound magnitude{c, e};
    for (std::int64_t w = precision + 24;; w *= 2) {
        Bound low = power(magnitude, m, w, false);
        Bound high = power(magnitude, m, w, true);
        if (n < 0) {
            Bound low_reciprocal = reciprocal(high, w, false);
            high = reciprocal(low, w, true);
            low = std::move(low_reciprocal);
        }
        BigContext scratch_low = ctx, scratch_high = ctx;
        scratch_low.clear_flags();
        scratch_high.clear_flags();
        BigDecimal a = make(negative, std::move(low.coefficient), low.exponent);
        BigDecimal b = make(negative, std::move(high.coefficient), high.exponent);
        big::round_result(a, false, scratch_low);
        big::round_result(b, false, scratch_high);
        if (same(a, b)) {
            unsigned flags = BigContext::inexact | BigContext::rounded;
            flags |= scratch_low.flags() & scratch_high.flags() & (BigContext::overflow | BigContext::underflow);
            if (b.adjusted_exponent() < BigContext::emin) flags |= BigContext::underflow;
            ctx.raise(flags);
            return b;
        }
    }
}
