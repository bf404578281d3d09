// starting_points.cpp -- starting points of the simultaneous iteration on circles whose radii
// come from the Newton polygon of the coefficient moduli.
//
// For p(x) = sum a_k x^k, the upper convex hull of the points (k, log2 |a_k|) splits 0..n into
// edges; an edge from k1 to k2 stands for k2 - k1 roots of modulus about
// r = (|a_k1| / |a_k2|)^(1 / (k2 - k1)), the radius at which those two terms balance and
// outweigh the others.  Those roots start evenly spaced on the circle of radius r, turned by a
// fraction of the spacing that differs from circle to circle and is never 0 or 1/2, so that
// no start lies on the real axis and the starts of a real polynomial are not symmetric about
// it (a symmetric start keeps a conjugate pair from ever splitting into two real roots).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rootfinder/polynomial/scaled_complex.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

struct HullPoint {
    double power;      // k
    double magnitude;  // log2 |a_k|
};

double log2_modulus(const ScaledComplex& a) {
    return static_cast<double>(a.exp) + reproducible_log2(std::sqrt(a.re * a.re + a.im * a.im));
}

}  // namespace

std::vector<ScaledComplex> newton_polygon_starts(const std::vector<ScaledComplex>& coefficients) {
    const int n = static_cast<int>(coefficients.size()) - 1;
    // Points in rising powers: coefficient n - k (highest first) is a_k.
    std::vector<HullPoint> hull;
    for (int k = 0; k <= n; ++k) {
        const ScaledComplex& a = coefficients[static_cast<std::size_t>(n - k)];
        if (a.re == 0 && a.im == 0) {
            continue;
        }
        const HullPoint next{static_cast<double>(k), log2_modulus(a)};
        // Drop points on or below the chord from the one before them to the new point.
        while (hull.size() >= 2) {
            const HullPoint& a0 = hull[hull.size() - 2];
            const HullPoint& a1 = hull.back();
            const double left = (a1.magnitude - a0.magnitude) * (next.power - a0.power);
            const double right = (next.magnitude - a0.magnitude) * (a1.power - a0.power);
            if (left > right) {
                break;
            }
            hull.pop_back();
        }
        hull.push_back(next);
    }
    std::vector<ScaledComplex> starts;
    for (std::size_t c = 0; c + 1 < hull.size(); ++c) {
        const int count = static_cast<int>(hull[c + 1].power - hull[c].power);
        const double log2_radius = (hull[c].magnitude - hull[c + 1].magnitude) / count;
        const std::int64_t whole = floor_of(log2_radius);
        const double radius = reproducible_exp2(log2_radius - static_cast<double>(whole));  // [1, 2)
        // The turn: 0.15 to 0.35 of the spacing, from the fractional parts of c times the
        // golden section.
        const double golden = 0.6180339887;
        const double spread = golden * static_cast<double>(c);
        const double turn = 0.15 + 0.2 * (spread - static_cast<double>(floor_of(spread)));
        for (int l = 0; l < count; ++l) {
            double cosine;
            double sine;
            reproducible_unit((static_cast<double>(l) + turn) / count, cosine, sine);
            starts.push_back(scaled(radius * cosine, radius * sine, whole));
        }
    }
    return starts;
}
