// quadratic.cpp -- the roots of the factor list: two per quadratic factor, one for the linear
// factor of an odd order.
#include <cassert>
#include <vector>

#include "rootfinder/factors/factors.h"

// x^2 + p x + q has the roots h +- sqrt(d) with h = -p/2, d = h^2 - q.  For a real pair the
// root of larger magnitude, r = sign(h) (|h| + sqrt d), is formed without cancellation and the
// other one as q / r (the product of the roots is q); r = 0 happens only for p = q = 0, whose
// second place is then left as it was and nothing is counted.  A complex pair is h + si, then
// h - si (s >= 0).
int solve_factors(const std::vector<Decimal>& factors, int n, std::vector<Decimal>& re,
                  std::vector<Decimal>& im) {
    assert(n >= 1);
    assert(factors.size() >= static_cast<std::size_t>(n));
    assert(re.size() >= static_cast<std::size_t>(n) && im.size() >= static_cast<std::size_t>(n));
    int count = 0;
    int m = n;
    while (m > 1) {
        const int k = m - 2;
        const Decimal p = factors[k];
        const Decimal q = factors[k + 1];
        const Decimal h = -0.5 * p;
        const Decimal d = h * h - q;
        if (d < 0.0) {
            const Decimal s = sqrt(-d);
            re[k] = h;
            im[k] = s;
            re[k + 1] = h;
            im[k + 1] = -s;
            count = count + 2;
        } else {
            const Decimal s = sqrt(d);
            Decimal r = abs(h) + s;
            if (h < 0.0) {
                r = -r;
            }
            re[k] = r;
            if (r != 0.0) {
                re[k + 1] = q / r;
                count = count + 2;
            }
            im[k] = 0.0;
            im[k + 1] = 0.0;
        }
        m = m - 2;
    }
    if (m == 1) {
        re[0] = -factors[0];
        im[0] = 0.0;
        count = count + 1;
    }
    return count;
}
