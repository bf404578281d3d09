// round.cpp -- the rounding every operation ends with (round_result), and the operations that
// are roundings: plus, negate, abs, round_to_integer and quantize.
//
// A result whose adjusted exponent is below emin is subnormal: it is rounded at the exponent
// etiny = emin - precision + 1 instead of at the precision's digits, and underflow is raised
// when that is inexact.  A result whose rounded adjusted exponent is above emax saturates to
// the largest finite magnitude of the precision.  A zero keeps its exponent within
// etiny..emax and is never negative.
#include <algorithm>
#include <cassert>

#include "bigdecimal/value_internal.h"

namespace big {

bool rounds_up(Fraction fraction, BigRounding rounding, bool negative, bool odd) {
    switch (rounding) {
        case BigRounding::half_even:
            return fraction == Fraction::above_half || (fraction == Fraction::half && odd);
        case BigRounding::half_up:
            return fraction == Fraction::above_half || fraction == Fraction::half;
        case BigRounding::down:
            return false;
        case BigRounding::ceiling:
            return fraction != Fraction::zero && !negative;
        case BigRounding::floor:
            return fraction != Fraction::zero && negative;
    }
    return false;
}

void set_largest(BigDecimal& x, bool negative, std::int64_t precision) {
    Natural& c = Access::coefficient(x);
    const std::size_t full = static_cast<std::size_t>(precision / limb_digits);
    const int rest = static_cast<int>(precision % limb_digits);
    c.resize_for_overwrite(full + (rest != 0 ? 1 : 0));
    for (std::size_t i = 0; i < full; ++i) c[i] = base - 1;
    if (rest != 0) c[full] = pow10(rest) - 1;
    Access::exponent(x) = BigContext::emax - precision + 1;
    Access::negative(x) = negative;
}

void set_zero(BigDecimal& x, std::int64_t exponent) {
    Access::coefficient(x).clear();
    Access::exponent(x) = exponent;
    Access::negative(x) = false;
}

namespace {

// out = c without its k >= 1 lowest digits, rounded with the rounding; returns what was dropped.
Fraction round_off(Natural& out, const Natural& c, bool negative, std::int64_t k, bool sticky,
                   BigRounding rounding) {
    Fraction fraction;
    if (&out == &c && k < limb_digits && c.size() > 1) {
        // In place, fewer digits than a limb (a sum's carry, most often): the dropped digits are
        // all in the lowest limb.
        Limb below;
        const Limb high = div_pow10(c[0], static_cast<int>(k - 1), below);
        const int first = static_cast<int>(high % 10);
        const bool rest = sticky || below != 0;
        shift_digits_right(out.data(), out.data(), out.size(), static_cast<int>(k));
        out.trim();
        fraction = first > 5 || (first == 5 && rest) ? Fraction::above_half
                   : first == 5                       ? Fraction::half
                   : (first != 0 || rest)             ? Fraction::below_half
                                                      : Fraction::zero;
    } else {
        fraction = drop_digits_from(out, c, k, sticky);
    }
    const bool odd = !out.is_zero() && (out[0] & 1) != 0;
    if (rounds_up(fraction, rounding, negative, odd)) add_small(out, 1);
    return fraction;
}

}  // namespace

void round_into(BigDecimal& x, const Natural& source, std::int64_t source_exponent, bool source_negative,
                bool sticky, BigContext& ctx) {
    Natural& c = Access::coefficient(x);
    std::int64_t& exponent = Access::exponent(x);
    bool& negative = Access::negative(x);
    const std::int64_t precision = ctx.precision();
    const std::int64_t etiny = ctx.etiny();
    const std::int64_t digits = digit_count(source);
    exponent = source_exponent;
    negative = source_negative;
    if (digits == 0 && !sticky) {
        c.clear();
        negative = false;
        exponent = std::clamp(exponent, etiny, BigContext::emax);
        return;
    }
    unsigned flags = 0;
    if (exponent + digits - 1 < BigContext::emin) {
        if (exponent < etiny) {
            const Fraction dropped = round_off(c, source, negative, etiny - exponent, sticky, ctx.rounding());
            exponent = etiny;
            flags |= BigContext::rounded;
            if (dropped != Fraction::zero) flags |= BigContext::inexact | BigContext::underflow;
            if (c.is_zero()) negative = false;
        } else {
            assert(!sticky);
            if (&c != &source) c = source;
        }
        // A subnormal number has fewer digits than the precision, so it cannot overflow.
        ctx.raise(flags);
        return;
    }
    std::int64_t kept = digits;
    if (digits > precision) {
        const Fraction dropped = round_off(c, source, negative, digits - precision, sticky, ctx.rounding());
        exponent += digits - precision;
        flags |= BigContext::rounded;
        if (dropped != Fraction::zero) flags |= BigContext::inexact;
        if (digit_count(c) > precision) {  // rounded up to 10^precision
            drop_digits(c, 1);
            ++exponent;
        }
        kept = precision;
    } else {
        assert(!sticky);
        if (&c != &source) c = source;
    }
    if (exponent + kept - 1 > BigContext::emax) {
        flags |= BigContext::overflow | BigContext::inexact | BigContext::rounded;
        set_largest(x, negative, precision);
    }
    ctx.raise(flags);
}

void round_result(BigDecimal& x, bool sticky, BigContext& ctx) {
    round_into(x, Access::coefficient(x), x.exponent(), x.is_negative(), sticky, ctx);
}

// Drops k >= 1 digits with ctx's rounding, as round_result does (for the roundings to an
// exponent, which have no sticky part).
Fraction round_digits(Natural& c, bool negative, std::int64_t k, BigRounding rounding) {
    return round_off(c, c, negative, k, false, rounding);
}

Fraction round_digits_from(Natural& out, const Natural& c, bool negative, std::int64_t k, BigRounding rounding) {
    return round_off(out, c, negative, k, false, rounding);
}

}  // namespace big

using big::Access;
using big::Fraction;
using big::Natural;

BigDecimal plus(const BigDecimal& x, BigContext& ctx) {
    BigDecimal result;
    big::round_into(result, Access::coefficient(x), x.exponent(), x.is_negative(), false, ctx);
    return result;
}

BigDecimal negate(const BigDecimal& x, BigContext& ctx) {
    BigDecimal result;
    big::round_into(result, Access::coefficient(x), x.exponent(), !x.is_negative() && !x.is_zero(), false, ctx);
    return result;
}

BigDecimal abs(const BigDecimal& x, BigContext& ctx) {
    BigDecimal result;
    big::round_into(result, Access::coefficient(x), x.exponent(), false, false, ctx);
    return result;
}

BigDecimal copy_negate(const BigDecimal& x) {
    BigDecimal result = x;
    if (!result.is_zero()) Access::negative(result) = !x.is_negative();
    return result;
}

BigDecimal copy_abs(const BigDecimal& x) {
    BigDecimal result = x;
    Access::negative(result) = false;
    return result;
}

BigDecimal round_to_integer(const BigDecimal& x, BigContext& ctx) {
    if (x.exponent() >= 0) return x;
    BigDecimal result;
    if (x.is_zero()) return result;
    const Fraction dropped = big::round_digits_from(Access::coefficient(result), Access::coefficient(x),
                                                    x.is_negative(), -x.exponent(), ctx.rounding());
    Access::negative(result) = x.is_negative() && !result.is_zero();
    ctx.raise(BigContext::rounded | (dropped != Fraction::zero ? BigContext::inexact : 0u));
    return result;
}

BigDecimal quantize(const BigDecimal& x, std::int64_t exponent, BigContext& ctx) {
    BigDecimal result;
    const std::int64_t precision = ctx.precision();
    if (exponent > BigContext::emax || exponent < ctx.etiny()) {
        ctx.raise(BigContext::invalid_operation);
        return result;
    }
    if (x.is_zero()) {
        big::set_zero(result, exponent);
        return result;
    }
    result = x;
    Natural& c = Access::coefficient(result);
    unsigned flags = 0;
    if (x.exponent() >= exponent) {
        const std::int64_t shift = x.exponent() - exponent;
        if (big::digit_count(c) + shift > precision) {
            ctx.raise(BigContext::invalid_operation);
            return BigDecimal();
        }
        big::shift_left_digits(c, shift);
    } else {
        const Fraction dropped = big::round_digits(c, x.is_negative(), exponent - x.exponent(),
                                                 ctx.rounding());
        flags |= BigContext::rounded;
        if (dropped != Fraction::zero) flags |= BigContext::inexact;
        if (big::digit_count(c) > precision) {
            ctx.raise(BigContext::invalid_operation);
            return BigDecimal();
        }
        if (c.is_zero()) Access::negative(result) = false;
    }
    Access::exponent(result) = exponent;
    if (!c.is_zero() && exponent + big::digit_count(c) - 1 > BigContext::emax) {
        ctx.raise(BigContext::invalid_operation);
        return BigDecimal();
    }
    ctx.raise(flags);
    return result;
}


BigDecimal scaleb(const BigDecimal& x, std::int64_t n, BigContext& ctx) {
    // Exponents stay within +-(BIGDEC_EXPONENT_LIMIT + precision); a shift beyond twice the
    // limit saturates or underflows all the same, and keeps the sum inside 64 bits.
    constexpr std::int64_t cap = 2 * BIGDEC_EXPONENT_LIMIT;
    const std::int64_t shift = n > cap ? cap : n < -cap ? -cap : n;
    BigDecimal result;
    big::round_into(result, Access::coefficient(x), x.exponent() + shift, x.is_negative(), false, ctx);
    return result;
}
