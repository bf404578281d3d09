// bairstow.cpp -- Newton-Bairstow iteration for one quadratic factor, the scaled derivative,
// and the recovery of a factor from derivatives when the iteration does not settle.
#include <cassert>
#include <vector>

#include "rootfinder/factors/factors.h"

// Each step divides a by x^2 + p x + q twice (b = quotient of a, c = quotient of b) and
// solves the 2x2 Newton system for the two remainder terms b[m-1], b[m].  det below is the
// negative of the usual Jacobian c[m-2]^2 - c[m-1] c[m-3]; X and Y carry the matching signs.
// A near-singular det (magnitude below 1e-30) is replaced by 1e-28 with its sign (zero counts
// as positive), which makes a large but finite step.  c lives for the call only.
void bairstow_iterate(const std::vector<Decimal>& a, int m, std::vector<Decimal>& b,
                      FactorPair& pair, Decimal& err, int& count) {
    assert(m >= 3);
    assert(a.size() >= static_cast<std::size_t>(m) + 1);
    assert(b.size() >= static_cast<std::size_t>(m) + 1);
    std::vector<Decimal> c(static_cast<std::size_t>(m) + 1);
    c[0] = 1.0;
    Decimal p = pair.p;
    Decimal q = pair.q;
    Decimal tol(1e-40);
    Decimal dp;
    Decimal dq;
    count = 1;
    while (count <= 500) {
        if (count % 200 == 0) {
            tol = tol * Decimal(10.0);  // 1e-39 from step 200, 1e-38 from step 400
        }
        b[1] = a[1] - p;
        c[1] = b[1] - p;
        for (int k = 2; k <= m; ++k) {
            b[k] = (a[k] - p * b[k - 1]) - q * b[k - 2];
            c[k] = (b[k] - p * c[k - 1]) - q * c[k - 2];
        }
        Decimal det = c[m - 1] * c[m - 3] - c[m - 2] * c[m - 2];
        Decimal x = b[m] * c[m - 3] - b[m - 1] * c[m - 2];
        Decimal y = b[m - 1] * c[m - 1] - b[m] * c[m - 2];
        if (abs(det) < 1e-30) {
            if (det < 0.0) {
                det = -1e-28;
            } else {
                det = 1e-28;
            }
        }
        dp = x / det;
        dq = y / det;
        p = p + dp;
        q = q + dq;
        count = count + 1;
        if (!(abs(dp) + abs(dq) > tol)) {
            break;
        }
    }
    pair.q = q;
    pair.p = p;
    err = abs(dp) + abs(dq);
}

// m and m - k enter as doubles through their "%lg" text (exact for the small integers here).
void scaled_derivative(const std::vector<Decimal>& a, int m, std::vector<Decimal>& b) {
    assert(m >= 1);
    assert(&a != &b);
    const Decimal degree(static_cast<double>(m));
    b[0] = 1.0;
    for (int k = 1; k <= m - 1; ++k) {
        b[k] = (a[k] * Decimal(static_cast<double>(m - k))) / degree;
    }
}

namespace {

// The quadratic d[0..2] taken whole as the factor.
void take_quadratic(const std::vector<Decimal>& d, FactorPair& pair, Decimal& err, int& count) {
    pair.q = d[2];
    pair.p = d[1];
    err = 0.0;
    count = 0;
}

}  // namespace

// A quadratic factor that divides a polynomial more than once also divides its derivative,
// so a factor found on the derivative is taken for the polynomial.  Degree 2 is taken whole
// before the constant term is looked at, so the iteration never sees a degree below 3; the
// recursion goes down one degree per level and ends at degree 2 at the latest.  e lives for
// the call only.
void recover_factor(const std::vector<Decimal>& d, int len, FactorPair& pair, Decimal& err,
                    int& count) {
    assert(len >= 2);
    if (len == 2) {
        take_quadratic(d, pair, err, count);
        return;
    }
    if (abs(d[len]) < 1e-16) {
        len = len - 1;  // constant term taken as zero: divide by x
    }
    if (len == 2) {
        take_quadratic(d, pair, err, count);
        return;
    }
    std::vector<Decimal> e(static_cast<std::size_t>(len) + 1);
    e[0] = 1.0;
    FactorPair s = pair;
    bairstow_iterate(d, len, e, s, err, count);
    const Decimal dist = abs(s.q - pair.q) + abs(s.p - pair.p);
    if (err < 1e-20) {
        pair = s;
    }
    if ((count > 5 && dist < 1e-4) || (count > 20 && dist < 0.1)) {
        scaled_derivative(d, len, e);
        recover_factor(e, len - 1, s, err, count);
        pair = s;
    }
}
