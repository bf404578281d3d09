// discs.cpp -- inclusion radii and the connected groups of discs (discs.h).
#include "rootfinder/refine/discs.h"

#include <algorithm>
#include <numeric>

namespace refine {

Bound disc_radius(int n, Bound value_bound, Bound leading_low, Bound product_low) {
    if (value_bound.is_infinite()) return value_bound;
    return div_up(mul_up(count(n), value_bound), mul_down(leading_low, product_low));
}

bool apart(const Point& a, Bound ra, const Point& b, Bound rb) {
    if (ra.is_infinite() || rb.is_infinite()) return false;
    if (a.plain && b.plain && !(a.anchor >= 0 && a.anchor == b.anchor) && !reference_paths()) {
        // |a - b| >= |d| - ea - eb - 2^-53 |d| for the computed difference d of the copies:
        // apart when |d| (1 - 2^-52) > ra + rb + ea + eb, tested on the squares with margins
        // for their roundings (sums and products of nonnegative doubles, 2^-53 each).
        const double dr = a.plain_re - b.plain_re, di = a.plain_im - b.plain_im;
        const double norm = dr * dr + di * di;
        const double reach = (add_up(ra, rb).to_double_up() + a.plain_error + b.plain_error) * (1 + 0x1p-50);
        if (norm >= 0x1p-400 && reach * reach * (1 + 0x1p-50) < norm * (1 - 0x1p-50)) return true;
    }
    return apart_reference(a, ra, b, rb);
}

bool apart_reference(const Point& a, Bound ra, const Point& b, Bound rb) {
    if (ra.is_infinite() || rb.is_infinite()) return false;
    const Bound sum = add_up(ra, rb);
    const Bound precise = Bound::power_of_two(-40);
    if (!(a.anchor >= 0 && a.anchor == b.anchor) && a.w_error <= precise && b.w_error <= precise && !sum.is_zero()) {
        // The copies within 2^-40 of the points and the difference not below 2^-20 of the larger
        // modulus: the computed difference is within a relative 2^-19 of the exact one, so
        // twice the sum of the radii is ample room.
        const double distance = log2_abs(a.w - b.w);
        const double largest = std::max(a.modulus_up.log2(), b.modulus_up.log2());
        if (distance > largest - 20 && distance > sum.log2() + 1) return true;
    }
    return sum < difference(a, b).low;
}

std::vector<int> disc_groups(const std::vector<Point>& points, const std::vector<Bound>& radius) {
    const int n = static_cast<int>(points.size());
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    };
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const int ri = root(i), rj = root(j);
            if (ri == rj) continue;
            if (!apart(points[i], radius[i], points[j], radius[j])) parent[std::max(ri, rj)] = std::min(ri, rj);
        }
    }
    std::vector<int> group(n);
    for (int i = 0; i < n; ++i) group[i] = root(i);
    // The group's label is its smallest index: roots are always the smallest (joined downward).
    return group;
}

}  // namespace refine
