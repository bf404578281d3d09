// pellet.cpp -- Pellet's test and the smallest radius at which it holds (pellet.h).
#include "rootfinder/refine/pellet.h"

#include <algorithm>
#include <cmath>

namespace refine {

bool pellet_holds(const std::vector<Bound>& upper, Bound lower_m, int m, Bound r) {
    if (lower_m.is_zero() || r.is_zero() || r.is_infinite()) return false;
    const int n = static_cast<int>(upper.size()) - 1;
    // Divided by r^m:  sum_{k<m} |q_k| (1/r)^(m-k) + sum_{k>m} |q_k| r^(k-m) < |q_m|, each sum
    // by Horner's rule on nonnegative terms, rounded up.
    const Bound s = div_up(Bound::exact(1.0), r);
    Bound below;
    for (int k = 0; k < m; ++k) below = add_up(mul_up(below, s), upper[k]);
    below = mul_up(below, s);
    Bound above;
    for (int k = n; k > m; --k) above = add_up(mul_up(above, r), upper[k]);
    above = mul_up(above, r);
    return add_up(below, above) < lower_m;
}

namespace {

Bound from_log2(double t) {
    const double whole = std::floor(t);
    return scale(Bound::exact(std::exp2(t - whole)), static_cast<std::int64_t>(whole));
}

}  // namespace

PelletRadius pellet_radius(const std::vector<Bound>& upper, Bound lower_m, int m, Bound limit) {
    PelletRadius out;
    if (lower_m.is_zero()) return out;
    bool zero_below = true;
    for (int k = 0; k < m; ++k) zero_below = zero_below && upper[k].is_zero();
    if (zero_below) {
        // Only the terms above m: the test holds for every r small enough, so the disc about
        // the centre holds exactly m roots however small it is.
        out.point = true;
        out.holds = true;
        return out;
    }
    if (!pellet_holds(upper, lower_m, m, limit)) return out;
    out.holds = true;
    out.radius = limit;
    // Below r0 one term alone outweighs |q_m| r^m: the smallest radius lies in [r0, limit].
    double low = -HUGE_VAL;
    for (int k = 0; k < m; ++k) {
        if (upper[k].is_zero()) continue;
        low = std::max(low, (upper[k].log2() - lower_m.log2()) / (m - k));
    }
    double high = limit.log2();
    low = std::min(low, high);
    for (int step = 0; step < 80 && high - low > 0.001; ++step) {
        const double middle = 0.5 * (low + high);
        const Bound r = from_log2(middle);
        if (pellet_holds(upper, lower_m, m, r)) {
            high = middle;
            out.radius = r;
        } else {
            low = middle;
        }
    }
    return out;
}

}  // namespace refine
