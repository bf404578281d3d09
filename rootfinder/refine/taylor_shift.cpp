// taylor_shift.cpp -- the Taylor shift with error bounds, and single Taylor coefficients
// (taylor_shift.h).
#include "rootfinder/refine/taylor_shift.h"

#include <algorithm>
#include <cmath>

namespace refine {

namespace {

// The lowest exponent among the nonzero parts of z, or none.
bool lowest_exponent(const BigComplex& z, std::int64_t& lowest) {
    bool any = false;
    // lowest is written only when a nonzero part turns up, so a caller has to check the result or
    // set a default first.
    for (const BigDecimal* part : {&z.re, &z.im}) {
        if (part->is_zero()) continue;
        lowest = any ? std::min(lowest, part->exponent()) : part->exponent();
        any = true;
    }
    return any;
}

}  // namespace

std::int64_t exact_shift_digits(const Polynomial& p, const BigComplex& c) {
    std::int64_t coefficient_low = 0;
    bool any = false;
    Bound largest;
    for (std::size_t k = 0; k < p.exact().size(); ++k) {
        std::int64_t e = 0;
        if (lowest_exponent(p.exact()[k], e)) {
            // Zero coefficients are passed over: they have no last digit that could lower the
            // bound.
            coefficient_low = any ? std::min(coefficient_low, e) : e;
            any = true;
        }
        largest = max(largest, p.magnitudes()[k]);
    }
    std::int64_t c_low = 0;
    if (!lowest_exponent(c, c_low)) c_low = 0;
    const std::int64_t n = p.order();
    // Only a negative exponent of c pushes digits further down, by up to n times over. With
    // coefficients ending at 10^-2, c = 0.5 and n = 3, low is -2 - 3 = -5.
    const double low = static_cast<double>(coefficient_low) + static_cast<double>(n) * std::min<double>(c_low, 0);
    const double high = largest.log10() + static_cast<double>(n) * add_up(Bound::exact(1.0), abs_up(c)).log10();
    // Continuing with a largest coefficient of 1, high is 3 log10(1.5), about 0.53, which gives 1
    // + 1 + 5 + 3 = 10 digits.
    const double digits = std::ceil(high) + 1 - low + 3;
    // The negated comparison sends NaN and infinity to the cap as well, before the cast to an
    // integer could go wrong. At the cap exactness is no longer ensured, and the exact flag of the
    // shift tells.
    if (!(digits < static_cast<double>(BigContext::max_precision))) return BigContext::max_precision;
    return std::max<std::int64_t>(static_cast<std::int64_t>(digits), 1);
}

ShiftedPolynomial taylor_shift(const Polynomial& p, const BigComplex& c, std::int64_t precision, int rounds) {
    const int n = p.order();
    if (rounds < 0 || rounds > n + 1) rounds = n + 1;
    BigContext ctx(precision);
    BigContext& exact = exact_context();
    ShiftedPolynomial out;
    std::vector<BigComplex> b;
    std::vector<Bound> e(n + 1);
    b.reserve(n + 1);
    for (int k = 0; k <= n; ++k) {
        const BigComplex& a = p.exact()[k];
        // Cleared so that the inexact flag speaks for this coefficient alone; its rounding loss
        // becomes the starting error.
        ctx.clear_flags();
        BigComplex rounded{plus(a.re, ctx), plus(a.im, ctx)};
        if (ctx.test(BigContext::inexact)) {
            e[k] = abs_up(subtract(a, rounded, exact));
            out.exact = false;
        }
        b.push_back(std::move(rounded));
    }
    const bool real = p.real() && c.im.is_zero();
    const Bound c_modulus = abs_up(c);
    const Bound local_factor = mul_up(count(4), Bound::power_of_ten_up(1 - precision));
    const BigDecimal minus_ci = copy_negate(c.im);
    unsigned range = 0;  // the flags of every step
    // b_0 never changes, so n rounds complete all n + 1 coefficients. For x^2 at c = 1, b goes
    // from 1, 0, 0 to 1, 1, 1 and then 1, 2, 1, which is (1 + y)^2.
    for (int i = 0; i < std::min(n, rounds); ++i) {
        // j must ascend: each step uses the b[j - 1] and e[j - 1] already updated in this round.
        for (int j = 1; j <= n - i; ++j) {
            // The flags of the step before are gathered ahead of the clearing, which leaves
            // inexact to describe this step only; the last step's are gathered after the loop.
            range |= ctx.flags();
            ctx.clear_flags();
            if (real) {
                b[j].re = fma(c.re, b[j - 1].re, b[j].re, ctx);
            } else {
                const BigComplex& previous = b[j - 1];
                BigDecimal re = fma(c.re, previous.re, fma(minus_ci, previous.im, b[j].re, ctx), ctx);
                b[j].im = fma(c.re, previous.im, fma(c.im, previous.re, b[j].im, ctx), ctx);
                b[j].re = std::move(re);
            }
            const bool rounded = ctx.test(BigContext::inexact);
            // An exact step still has to carry on errors it inherits, so the shortcut needs both
            // of them zero.
            if (!rounded && e[j].is_zero() && e[j - 1].is_zero()) continue;
            Bound error = add_up(e[j], mul_up(c_modulus, e[j - 1]));
            if (rounded) {
                out.exact = false;
                // b[j] already holds the step's new value here.
                const Bound size = add_up(mul_up(c_modulus, abs_up(b[j - 1])), abs_up(b[j]));
                error = add_up(error, mul_up(local_factor, size));
            }
            e[j] = error;
        }
    }
    range |= ctx.flags();
    if (range & (BigContext::overflow | BigContext::underflow)) {
        // A step left the range of BigDecimal: no coefficient is bounded.
        out.exact = false;
        for (Bound& error : e) error = Bound::infinity();
    }
    out.q.resize(rounds);
    out.error.resize(rounds);
    for (int k = 0; k < rounds; ++k) {
        // b runs from the highest power down and q from the lowest up, hence the reversal.
        out.q[k] = std::move(b[n - k]);
        out.error[k] = e[n - k];
    }
    return out;
}

Bound shift_tail(const Polynomial& p, const BigComplex& c, int m, Bound r) {
    const int n = p.order();
    if (m > n) return Bound();
    const Bound x = add_up(abs_up(c), r);
    // C(j, m) for j = m .. n from above, then Horner's rule on C(j, m) |a_j| from j = n down.
    std::vector<Bound> binomial(n - m + 1);
    binomial[0] = Bound::exact(1.0);
    for (int j = m; j < n; ++j) {
        // Each quotient is rounded up, so the bound survives. For m = 2 the values run 1, 3, 6.
        binomial[j - m + 1] = div_up(mul_up(binomial[j - m], count(j + 1)), count(j + 1 - m));
    }
    Bound sum;
    // For x^3 with m = 1 and |c| + r = 1.5, sum goes 3, 4.5, 6.75, which is 3 times 1.5^2.
    for (int j = n; j >= m; --j) sum = add_up(mul_up(sum, x), mul_up(binomial[j - m], p.magnitudes()[n - j]));
    return sum;
}

BigComplex derivative_coefficient(const Polynomial& p, int k, const BigComplex& c, std::int64_t precision) {
    const int n = p.order();
    // C(j, k) for j = k .. n, exactly: C(j + 1, k) = C(j, k) (j + 1) / (j + 1 - k).
    std::vector<BigDecimal> binomial;
    binomial.reserve(n - k + 1);
    binomial.emplace_back(1);
    for (int j = k; j < n; ++j) {
        const BigDecimal product = multiply(binomial.back(), BigDecimal(j + 1), exact_context());
        // The quotient is an integer no longer than the product, so this precision keeps the
        // division exact: for k = 2, 3 times 4 over 2 gives 6.
        BigContext whole(product.digits() + 2);
        binomial.push_back(divide(product, BigDecimal(j + 1 - k), whole));
    }
    BigContext ctx(precision);
    BigComplex acc;
    // Horner's rule from a_n down, starting at zero. For x^3, k = 1 and c = 2, acc goes 3, 6, 12,
    // the derivative at 2.
    for (int j = n; j >= k; --j) {
        const BigComplex& a = p.exact()[n - j];
        const BigDecimal& binom = binomial[j - k];
        BigComplex term{multiply(binom, a.re, ctx), multiply(binom, a.im, ctx)};
        acc = fma(acc, c, term, ctx);
    }
    return acc;
}

}  // namespace refine
