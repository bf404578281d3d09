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
                      std::vector<Decimal>& im) {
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
        found.reliable = find_remaining_roots(coef, n, factors, rest, re, im);
        found.count = n;
    }
    if (found.range == RangeFault::none) {
        std::vector<Complex> roots;
        for (int k = 0; k < n; ++k) {
            roots.push_back(Complex{re[k], im[k]});
        }
        const std::vector<Decimal> as_read(coef.begin(), coef.begin() + n + 1);
        found.range = range_fault(roots, zero_roots_of(as_read), found.count);
    }
    return found;
}

bool find_remaining_roots(const std::vector<Decimal>& coef, int n,
                          const std::vector<Decimal>& factors, const Remainder& rest,
                          std::vector<Decimal>& re, std::vector<Decimal>& im) {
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
    std::vector<Complex> roots(static_cast<std::size_t>(n));
    for (int k = m; k < n; ++k) {
        roots[k] = Complex{fr[k], fi[k]};
    }

    const Polynomial original = real_polynomial(coef, n);
    const Scaling s = scale_polynomial(original);
    std::vector<RootEstimate> estimates;
    {
        std::vector<Complex> known(roots.begin() + m, roots.end());
        estimates = placed_estimates(known, known.size(), s.root_shift);
        for (RootEstimate& r : estimates) {
            r.place[0] += m;
            if (r.shape == RootShape::pair) {
                r.place[1] += m;
            }
        }
    }
    // The other roots: exact zeros of the polynomial that the factors' roots do not account
    // for, and the first approximations of the rest on the polynomial itself (what is left
    // of it after the division by the factors may carry their rounding, or worse), with the
    // factors' nonzero roots held where they are.
    Polynomial stripped = s.scaled;
    while (stripped.order() > 0 && is_zero(stripped.re.back())) {
        stripped.re.pop_back();
        stripped.im.pop_back();
    }
    int zeros = n - stripped.order();
    std::vector<ScaledComplex> fixed;
    for (const RootEstimate& r : estimates) {
        if (is_zero(r.z.re) && is_zero(r.z.im) && zeros > 0) {
            --zeros;  // one of the exact zeros
            continue;
        }
        fixed.push_back(scaled_from_decimal(r.z.re, r.z.im));
        if (r.shape == RootShape::pair) {
            fixed.push_back(scaled_from_decimal(r.z.re, -r.z.im));
        }
    }
    std::vector<RootEstimate> fresh;
    if (stripped.order() >= 1) {
        fresh = shaped_estimates(first_approximations(stripped, 200, fixed), n);
    }
    for (int k = 0; k < zeros; ++k) {
        RootEstimate r;
        r.shape = RootShape::real;
        fresh.push_back(r);
    }
    estimates.insert(estimates.end(), fresh.begin(), fresh.end());
    // n roots in all (a pair counts two), whatever the factors held.
    long count = 0;
    for (const RootEstimate& r : estimates) {
        count += r.shape == RootShape::pair ? 2 : 1;
    }
    while (count > n && !estimates.empty() && estimates.back().place[0] < 0) {
        count -= estimates.back().shape == RootShape::pair ? 2 : 1;
        estimates.pop_back();
    }
    while (count < n) {
        RootEstimate r;
        r.shape = RootShape::real;
        estimates.push_back(r);
        ++count;
    }

    const EvaluationTable table(s.scaled);
    bool reliable = settle_estimates(table, estimates);

    // Places: the factors' roots keep theirs; the others fill the free places in the fixed
    // order of the simultaneous solver, whole pairs first.
    std::vector<bool> taken(static_cast<std::size_t>(n), false);
    std::vector<RootEstimate*> whole;
    std::vector<RootEstimate*> halves;
    for (RootEstimate& r : estimates) {
        const bool pair = r.shape == RootShape::pair;
        for (int h = 0; h < (pair ? 2 : 1); ++h) {
            if (r.place[h] >= 0) {
                taken[r.place[h]] = true;
            }
        }
        if (r.place[0] < 0 && (!pair || r.place[1] < 0)) {
            whole.push_back(&r);
        } else if (pair && (r.place[0] < 0 || r.place[1] < 0)) {
            halves.push_back(&r);
        } else if (!pair) {
            r.place[1] = -1;
        }
    }
    std::stable_sort(whole.begin(), whole.end(),
                     [](const RootEstimate* a, const RootEstimate* b) { return comes_first(*a, *b); });
    int next = 0;
    auto free_place = [&]() {
        while (taken[next]) {
            ++next;
        }
        taken[next] = true;
        return next;
    };
    for (RootEstimate* r : whole) {
        r->place[0] = free_place();
        if (r->shape == RootShape::pair) {
            r->place[1] = free_place();
        }
    }
    for (RootEstimate* r : halves) {
        for (int h = 0; h < 2; ++h) {
            if (r->place[h] < 0) {
                r->place[h] = free_place();
            }
        }
    }
    write_placed_roots(estimates, s.root_shift, roots);
    if (any_marked(roots)) {
        reliable = false;
    }
    for (int k = 0; k < n; ++k) {
        re[k] = roots[k].re;
        im[k] = roots[k].im;
    }
    return reliable;
}
