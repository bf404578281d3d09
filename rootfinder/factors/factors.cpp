// factors.cpp -- the factor finder: normalisation, one quadratic factor after another by
// Bairstow's iteration with deflation, and the check of each factor.
#include <cassert>
#include <vector>

#include "rootfinder/factors/factors.h"

void deflate_by_factor(const std::vector<Decimal>& a, int m, std::vector<Decimal>& b,
                       const FactorPair& pair) {
    assert(m >= 2);
    assert(&a != &b);
    const Decimal p = pair.p;
    const Decimal q = pair.q;
    b[1] = a[1] - p;
    for (int k = 2; k <= m; ++k) {
        b[k] = (a[k] - p * b[k - 1]) - q * b[k - 2];  // b[0] = 1 at k = 2
    }
}

// The magnitude recurrence bounds what each b[k] could be made of: |b[k]| <= B[k] in exact
// arithmetic.  A true factor computed in 58 digits leaves a remainder near 1e-55 of that
// bound, a factor of a multiple root recovered from the derivative too; a factor that is no
// factor at all leaves a remainder of about the bound itself.
FactorCheck check_factor(const std::vector<Decimal>& a, int m, std::vector<Decimal>& b,
                         const FactorPair& pair) {
    assert(m >= 3);
    deflate_by_factor(a, m, b, pair);
    const Decimal abs_p = abs(pair.p);
    const Decimal abs_q = abs(pair.q);
    Decimal older(1.0);                 // B[k-2]
    Decimal last = abs(a[1]) + abs_p;   // B[k-1]
    for (int k = 2; k <= m; ++k) {
        Decimal next = (abs(a[k]) + abs_p * last) + abs_q * older;
        older = last;
        last = next;
    }
    FactorCheck check;
    check.remainder = abs(b[m - 1]) + abs(b[m]);
    check.magnitude = older + last;  // B[m-1] + B[m]
    check.passed = !(check.remainder > Decimal(1e-30) * check.magnitude);
    return check;
}

namespace {

// The iteration from the pair as it stands and, when it does not settle within its limit,
// the factor recovered from the scaled derivative, which replaces the last iterate.  b is
// overwritten.
void iterate_or_recover(const std::vector<Decimal>& a, int m, std::vector<Decimal>& b,
                        FactorPair& pair) {
    Decimal err;
    int count = 0;
    bairstow_iterate(a, m, b, pair, err, count);
    if (err > 1e-16 || count > 500) {
        scaled_derivative(a, m, b);
        count = 0;
        recover_factor(b, m - 1, pair, err, count);
    }
}

}  // namespace

bool find_factors(std::vector<Decimal>& coef, int n, FactorPair& pair,
                  std::vector<Decimal>& factors, FactorSearchStats* stats, Remainder* rest) {
    FactorSearchStats figures;
    if (stats != nullptr) {
        *stats = figures;
    }
    assert(n >= 1 && n <= kMaxFactorOrder);
    assert(coef.size() >= static_cast<std::size_t>(n) + 1);
    assert(factors.size() >= static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        factors[i] = 0.0;
    }
    const Decimal lead = coef[0];
    if (lead != 1.0) {
        coef[0] = 1.0;
        for (int i = 1; i <= n; ++i) {
            coef[i] = coef[i] / lead;
        }
    }
    if (n == 2) {
        factors[0] = coef[1];
        factors[1] = coef[2];
        return true;
    }
    if (n == 1) {
        factors[0] = coef[1];
        return true;
    }

    const std::size_t size = static_cast<std::size_t>(n) + 1;
    std::vector<Decimal> b(size);
    std::vector<Decimal> a(size);
    b[0] = 1.0;
    for (int i = 0; i <= n; ++i) {
        a[i] = coef[i];
    }
    int m = n;
    do {
        if (m < n) {
            pair.q = 0.314159;
            pair.p = 0.278127;
        }
        iterate_or_recover(a, m, b, pair);
        // The check divides a by the factor into b: when it passes, that is the deflation.
        const FactorCheck check = check_factor(a, m, b, pair);
        ++figures.factors;
        if (!check.passed) {
            ++figures.checks_failed;
            if (rest != nullptr) {
                rest->degree = m;
                rest->coefficients.assign(a.begin(), a.begin() + m + 1);
            }
            if (stats != nullptr) {
                *stats = figures;
            }
            return false;
        }
        factors[m - 2] = pair.p;
        factors[m - 1] = pair.q;
        m = m - 2;
        for (int i = 0; i <= m; ++i) {
            a[i] = b[i];
        }
    } while (m > 2);
    if (m == 2) {
        factors[0] = b[1];
        factors[1] = b[2];
    } else {
        factors[0] = b[1];
    }
    if (stats != nullptr) {
        *stats = figures;
    }
    return true;
}
