// cluster_groups.cpp -- groups of approximations that stand for a cluster of roots (see
// simultaneous.h): the connected parts of the discs about the approximations, each of radius
// n times the larger of the last Newton correction and the distance the rounding error lets
// the point move (the bound of the value over the slope), kept when every member has settled
// and the group lies far from every other approximation.
//
// The centroid weighs each point by the roots it stands for.  A disc of radius n |p / p'| about
// any point holds a root, and the roots of a cluster of k
// (a k-fold root, or k roots too close for the arithmetic to tell apart) leave each of its
// approximations with a correction about |z - c| / k and a noise radius about the cluster's
// size: their discs overlap.  Isolated simple roots have discs far smaller than their distances.
// A group is taken as a cluster only when the nearest approximation outside it lies more than
// kIsolation times the group's radius (its members' distance from the centroid plus their disc)
// from its centroid; a chain of ill-conditioned simple roots whose discs touch is thereby left
// alone.  Everything is in doubles with a separate exponent: the groups steer the iteration and
// certify nothing.
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "rootfinder/polynomial/scaled_complex.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

constexpr double kIsolation = 3;

// x in units of 2^e (0 when far below).
double real_in_units(double x, std::int64_t exp, std::int64_t e) {
    const std::int64_t shift = exp - e;
    return shift < -1100 ? 0 : times_power_of_two(x, shift);
}

DoubleComplex complex_in_units(const ScaledComplex& z, std::int64_t e) {
    return DoubleComplex{real_in_units(z.re, z.exp, e), real_in_units(z.im, z.exp, e)};
}

int find_root(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

}  // namespace

std::vector<ClusterGroup> cluster_groups(const std::vector<ClusterPoint>& points) {
    const int count = static_cast<int>(points.size());
    std::vector<int> parent(static_cast<std::size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < count; ++i) {
        if (!points[i].joins) {
            continue;
        }
        for (int j = i + 1; j < count; ++j) {
            if (!points[j].joins) {
                continue;
            }
            const ScaledComplex& a = points[i].z;
            const ScaledComplex& b = points[j].z;
            std::int64_t e = a.exp > b.exp ? a.exp : b.exp;
            e = points[i].reach.exp > e ? points[i].reach.exp : e;
            e = points[j].reach.exp > e ? points[j].reach.exp : e;
            const DoubleComplex d = complex_in_units(a, e) - complex_in_units(b, e);
            const double reach = real_in_units(points[i].reach.re, points[i].reach.exp, e) +
                                 real_in_units(points[j].reach.re, points[j].reach.exp, e);
            if (norm1(d) <= reach) {
                const int ri = find_root(parent, i);
                const int rj = find_root(parent, j);
                if (ri != rj) {
                    parent[rj > ri ? rj : ri] = rj > ri ? ri : rj;
                }
            }
        }
    }
    std::vector<std::vector<int>> members(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        members[static_cast<std::size_t>(find_root(parent, i))].push_back(i);
    }
    std::vector<ClusterGroup> groups;
    for (std::vector<int>& group : members) {
        if (group.size() < 2) {
            continue;
        }
        // The centroid and the radius, in units of the largest exponent among the members.
        std::int64_t e = points[group[0]].z.exp;
        for (int i : group) {
            e = points[i].z.exp > e ? points[i].z.exp : e;
            e = points[i].reach.exp > e ? points[i].reach.exp : e;
        }
        DoubleComplex centre{0, 0};
        double weight = 0;
        for (int i : group) {
            const DoubleComplex z = complex_in_units(points[i].z, e);
            const double w = points[i].weight;
            centre = centre + DoubleComplex{z.re * w, z.im * w};
            weight += w;
        }
        centre = DoubleComplex{centre.re / weight, centre.im / weight};
        double radius = 0;
        for (int i : group) {
            const double r = norm1(complex_in_units(points[i].z, e) - centre) +
                             real_in_units(points[i].reach.re, points[i].reach.exp, e);
            radius = r > radius ? r : radius;
        }
        bool isolated = true;
        std::size_t next = 0;  // the members are in rising order
        for (int j = 0; j < count && isolated; ++j) {
            if (next < group.size() && group[next] == j) {
                ++next;
                continue;
            }
            const ScaledComplex& z = points[j].z;
            if (z.exp > e + 60) {
                continue;  // far larger than the whole group: far away
            }
            const double d = norm1(complex_in_units(z, e) - centre);
            isolated = d > kIsolation * radius;
        }
        if (isolated) {
            groups.push_back(ClusterGroup{group, scaled(radius, 0, e)});
        }
    }
    return groups;
}
