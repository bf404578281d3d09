// wide_functions.cpp -- the functions computed at the calculator's precision (see
// wide_functions.h).
#include "bcdcalc/wide_functions.h"

#include "bcdcalc/evaluate.h"

namespace bcdcalc {

BigDecimal wide_sqrt(const BigDecimal& x, BigContext& ctx) { return sqrt(x, ctx); }

BigDecimal wide_abs(const BigDecimal& x, BigContext& ctx) { return abs(x, ctx); }

BigDecimal wide_int(const BigDecimal& x, BigContext& ctx) {
    // A separate context fixes the direction whatever the line's rounding: -2.7 gives -2.
    BigContext toward_zero(ctx.precision(), BigRounding::down);
    BigDecimal whole = round_to_integer(x, toward_zero);
    // Cutting off the fraction is the purpose here, so it is not reported as inexact; other flags
    // are passed on.
    ctx.raise(toward_zero.flags() & ~(BigContext::inexact | BigContext::rounded));
    return whole;
}

BigDecimal wide_frac(const BigDecimal& x, BigContext& ctx) {
    // The result has the sign of x: -2.7 - (-2) = -0.7.
    return subtract(x, wide_int(x, ctx), ctx);
}

BigDecimal wide_max(const BigDecimal& x, const BigDecimal& y, BigContext&) {
    // The operand is returned unrounded, and x is taken when both are equal.
    return compare(x, y) >= 0 ? x : y;
}

BigDecimal wide_min(const BigDecimal& x, const BigDecimal& y, BigContext&) {
    return compare(x, y) <= 0 ? x : y;
}

BigDecimal wide_exponent(const BigDecimal& x, BigContext&) {
    // 1234 gives 3 and 0.05 gives -2.
    return BigDecimal(x.is_zero() ? std::int64_t{0} : x.adjusted_exponent());
}

std::string wide_round(const BigDecimal* args, BigContext& ctx, BigDecimal* out, int* bad_argument) {
    const std::optional<std::int64_t> n = args[1].to_int64();
    if (!n || *n < kRoundDigitsMin || *n > kRoundDigitsMax) {
        *bad_argument = 1;
        return round_digits_problem();
    }
    // The context has n digits, not the line's precision, so its flags must be handed to ctx for
    // the caller to see.
    BigContext digits(*n, BigRounding::half_up);
    *out = plus(args[0], digits);
    ctx.raise(digits.flags());
    return {};
}

}  // namespace bcdcalc
