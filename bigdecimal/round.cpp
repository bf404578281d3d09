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

// Drops k >= 1 digits of x's coefficient with ctx's rounding; returns what was dropped.
Fraction round_off(Natural& c, bool negative, std::int64_t k, bool sticky, BigRounding rounding) {
    const Fraction fraction = drop_digits(c, k, sticky);
    const bool odd = !c.is_zero() && (c[0] & 1) != 0;
    if (rounds_up(fraction, rounding, negative, odd)) add_small(c, 1);
    return fraction;
}

}  // namespace

void round_result(BigDecimal& x, bool sticky, BigContext& ctx) {
    Natural& c = Access::coefficient(x);
    std::int64_t& exponent = Access::exponent(x);
    bool& negative = Access::negative(x);
    const std::int64_t precision = ctx.precision();
    const std::int64_t etiny = ctx.etiny();
    if (c.is_zero() && !sticky) {
        negative = false;
        exponent = std::clamp(exponent, etiny, BigContext::emax);
        return;
    }
    unsigned flags = 0;
    std::int64_t digits = digit_count(c);
    if (exponent + digits - 1 < BigContext::emin) {
        if (exponent < etiny) {
            const Fraction dropped = round_off(c, negative, etiny - exponent, sticky, ctx.rounding());
            exponent = etiny;
            flags |= BigContext::rounded;
            if (dropped != Fraction::zero) flags |= BigContext::inexact | BigContext::underflow;
            if (c.is_zero()) negative = false;
        } else {
            assert(!sticky);
        }
        // A subnormal number has fewer digits than the precision, so it cannot overflow.
        ctx.raise(flags);
        return;
    }
    if (digits > precision) {
        const Fraction dropped = round_off(c, negative, digits - precision, sticky, ctx.rounding());
        exponent += digits - precision;
        flags |= BigContext::rounded;
        if (dropped != Fraction::zero) flags |= BigContext::inexact;
        if (digit_count(c) > precision) {  // rounded up to 10^precision
            drop_digits(c, 1);
            ++exponent;
        }
        digits = precision;
    } else {
        assert(!sticky);
    }
    if (exponent + digits - 1 > BigContext::emax) {
        flags |= BigContext::overflow | BigContext::inexact | BigContext::rounded;
        set_largest(x, negative, precision);
    }
    ctx.raise(flags);
}

// Drops k >= 1 digits with ctx's rounding, as round_result does (for the roundings to an
// exponent, which have no sticky part).
Fraction round_digits(Natural& c, bool negative, std::int64_t k, BigRounding rounding) {
    return round_off(c, negative, k, false, rounding);
}

}  // namespace big

using big::Access;
using big::Fraction;
using big::Natural;

BigDecimal plus(const BigDecimal& x, BigContext& ctx) {
    BigDecimal result = x;
    big::round_result(result, false, ctx);
    return result;
}

BigDecimal negate(const BigDecimal& x, BigContext& ctx) {
    BigDecimal result = copy_negate(x);
    big::round_result(result, false, ctx);
    return result;
}

BigDecimal abs(const BigDecimal& x, BigContext& ctx) {
    BigDecimal result = copy_abs(x);
    big::round_result(result, false, ctx);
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
    BigDecimal result = x;
    std::int64_t& exponent = Access::exponent(result);
    if (exponent >= 0) return result;
    if (result.is_zero()) {
        exponent = 0;
        return result;
    }
    const Fraction dropped = big::round_digits(Access::coefficient(result), result.is_negative(), -exponent,
                                             ctx.rounding());
    exponent = 0;
    if (result.is_zero()) Access::negative(result) = false;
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

