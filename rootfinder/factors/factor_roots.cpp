// factor_roots.cpp -- the dialogue's roots: the factor finder and the factor solver, and when a
// factor fails its check the roots of what is left from the simultaneous iteration, with the
// roots of the factors found before it held in their places.
#include <cassert>
#include <cstddef>
#include <vector>

#include "rootfinder/factors/factors.h"
#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/polynomial/root_range.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

Polynomial real_polynomial(const std::vector<Decimal>& coef, int n) {
    Polynomial p;
    p.re.assign(coef.begin(), coef.begin() + n + 1);
    p.im.assign(static_cast<std::size_t>(n) + 1, Decimal());
    return p;
}

}  // namespace

FoundRoots find_factor_roots(const std::vector<Decimal>& coef, int n, std::vector<Decimal>& re,
                             std::vector<Decimal>& im, ZeroRoots zero_roots) {
    std::vector<Decimal> normalised(coef.begin(), coef.begin() + n + 1);
    std::vector<Decimal> factors(static_cast<std::size_t>(n) + 1);
    FactorPair pair;
    pair.q = 0.271828;
    pair.p = 0.314159;
    Remainder rest;
    FoundRoots found;
    found.factors_passed = find_factors(normalised, n, pair, factors, nullptr, &rest);
    // The division by the leading coefficient saturates at the ends of the range: a
    // coefficient that comes out marked, or zero from a nonzero one, is no longer the
    // polynomial's (1e9999 (x - 1)(x - 2) would give x^2).  That spoils the factors; after a
    // failed check the roots come from the polynomial as read, and only they are judged.
    for (int i = 1; i <= n && found.factors_passed && found.range == RangeFault::none; ++i) {
        if (is_marked(normalised[i]) || (is_zero(normalised[i]) && !is_zero(coef[i]))) {
            found.range = RangeFault::normalisation;
        }
    }
    if (found.factors_passed) {
        for (int i = 0; i < n && found.range == RangeFault::none; ++i) {
            found.range = marks_of(factors[i]);
        }
        found.count = solve_factors(factors, n, re, im);
        found.reliable = true;
    } else {
        found.reliable = find_remaining_roots(coef, n, factors, rest, re, im, zero_roots);
        found.count = n;
    }
    if (found.range == RangeFault::none) {
        std::vector<ComplexDecimal> roots;
        for (int k = 0; k < n; ++k) {
            roots.push_back(ComplexDecimal{re[k], im[k]});
        }
        const std::vector<Decimal> as_read(coef.begin(), coef.begin() + n + 1);
        found.range = range_fault(roots, zero_roots_of(as_read), found.count);
    }
    return found;
}

bool find_remaining_roots(const std::vector<Decimal>& coef, int n,
                          const std::vector<Decimal>& factors, const Remainder& rest,
                          std::vector<Decimal>& re, std::vector<Decimal>& im,
                          ZeroRoots zero_roots) {
    const int m = rest.degree;
    assert(m >= 1 && m <= n && (n - m) % 2 == 0);
    // The factors found before the failed check give the roots at places m..n-1.
    std::vector<Decimal> found(static_cast<std::size_t>(n) + 1);
    for (int k = m; k < n; ++k) {
        found[k] = factors[k];
    }
    std::vector<Decimal> fr(static_cast<std::size_t>(n));
    std::vector<Decimal> fi(static_cast<std::size_t>(n));
    solve_factors(found, n, fr, fi);
    std::vector<ComplexDecimal> held;
    for (int k = m; k < n; ++k) {
        held.push_back(ComplexDecimal{fr[k], fi[k]});
    }
    // The other roots from the polynomial as read (what is left of it after the division by
    // the factors may carry their rounding, or worse), the factors' roots held in their places.
    const SimultaneousResult result = solve_simultaneous(real_polynomial(coef, n), held, zero_roots);
    for (int k = 0; k < n; ++k) {
        re[k] = result.roots[k].re;
        im[k] = result.roots[k].im;
    }
    return result.reliable;
}
