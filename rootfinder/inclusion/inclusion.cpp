// inclusion.cpp -- inclusion radii and clusters of computed roots (see inclusion.h).
//
// The bounds of every operation are those of interval_bounds.h.
#include "rootfinder/inclusion/inclusion.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>
#include <vector>

#include "decimal/conversion.h"
#include "functions/circular/decimal_circular.h"
#include "rootfinder/inclusion/interval_bounds.h"
#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

constexpr int kRadiusDigits = 3;   // significant digits of a reported radius
constexpr int kFinestSpread = 57;  // spreads eps = scale 10^-k for k = 1..57, within
                                   // [merge gap / 1000, outside gap / 4]
constexpr int kCoarseStep = 3;     // first every third k of the range; then k +- 1, +- 2
constexpr double kNaturalGap = 4;  // a group is spread only when its nearest outside point
                                   // is more than 4 times farther than its own merge gap

// An upper bound on |p(z)| for the polynomial p (highest power first) at the exact point z.
// Horner's rule c_0 = a_n, c_k = c_{k-1} z + a_{n-k} in complex Decimal arithmetic, with a
// running bound E_k on |c_k - (exact Horner value)|:
//   E_k = E_{k-1} |z| + 3u |c_{k-1}|_1 |z|_1 + TINY   (the product; each part of it is two
//         products, rounded by u/2 each, and one addition: at most 2.51u (|x||s| + |y||t|)
//         per part for (x + iy)(s + it), summed over both parts)
//       + 2u (|re(c_{k-1} z)| + |re a_{n-k}|) + TINY   (adding the coefficient's real part)
//       + 2u (|im(c_{k-1} z)| + |im a_{n-k}|) + TINY   (and its imaginary part)
// where |.|_1 is |re| + |im|; the terms vanish for exact steps (a zero factor or summand).
// The bound is |c_n| + E_n.
//
// Where c_k or E_k would grow past 1E+8000 (a point far out, of a polynomial whose
// coefficients span the range), both are divided by a power of ten before the step, exactly,
// and so are the coefficients still to come; a coefficient that this takes below 1E-9999
// adds TINY to the error of its step.  The bound then comes with that power (value 10^shift);
// points whose values stay below 1E+8000 never divide.
struct ScaledBound {
    Decimal value;
    long shift = 0;
};

constexpr long kBoundRescaleAbove = 8000;

ScaledBound value_bound(const Polynomial& p, const ComplexDecimal& z, Bounds& b) {
    const int n = p.order();
    const Decimal z_modulus = b.modulus_up(z);
    const Decimal z_norm1 = b.norm1_up(z);
    const long z_exponent = exponent_of(z_norm1);
    const bool z_zero = is_zero(z);
    ComplexDecimal c{p.re[0], p.im[0]};
    Decimal error;
    long shift = 0;
    auto addition = [&b](const Decimal& sum_part, const Decimal& coefficient_part) {
        if (sum_part == 0.0 || coefficient_part == 0.0) {
            return Decimal();
        }
        const Decimal size = b.add_up(abs(sum_part), abs(coefficient_part));
        return b.add_up(b.mul_up(b.two_u(), size), b.tiny());
    };
    // The coefficient part on the scale of the running values; lost adds TINY when it fell
    // out of the range.
    auto scaled = [&](const Decimal& a, Decimal& lost) {
        if (shift == 0 || is_zero(a)) {
            return a;
        }
        const Decimal r = scalbn(a, -shift);
        if (is_zero(r)) {
            lost = b.add_up(lost, b.tiny());
        }
        return r;
    };
    for (int k = 1; k <= n; ++k) {
        const long top = std::max(exponent_of(b.norm1_up(c)), exponent_of(error));
        if (top >= 0 && top + z_exponent + 1 > kBoundRescaleAbove) {
            c = ComplexDecimal{scalbn(c.re, -(top + 1)), scalbn(c.im, -(top + 1))};
            error = scalbn(error, -(top + 1));
            shift += top + 1;
        }
        Decimal lost;
        const Decimal a_re = scaled(p.re[k], lost);
        const Decimal a_im = scaled(p.im[k], lost);
        const ComplexDecimal product = c * z;
        Decimal local = lost;
        if (!z_zero && !is_zero(c)) {
            local = b.add_up(local, b.add_up(b.mul_up(b.three_u(), b.mul_up(b.norm1_up(c), z_norm1)),
                                             b.tiny()));
        }
        local = b.add_up(local, addition(product.re, a_re));
        local = b.add_up(local, addition(product.im, a_im));
        error = b.add_up(b.mul_up(error, z_modulus), local);
        c = ComplexDecimal{product.re + a_re, product.im + a_im};
    }
    return ScaledBound{b.add_up(b.modulus_up(c), error), shift};
}

// A lower bound on |a - b| for exact points, zero when they are not certainly distinct.
Decimal gap_lower(const ComplexDecimal& a, const ComplexDecimal& b) {
    Bounds bounds;
    const Decimal gap = bounds.sub_down(bounds.modulus_down(a - b), bounds.difference_error(a, b));
    return bounds.overflow ? Decimal() : gap;
}

// An upper bound on |a - b| for exact points.
Decimal distance_up(const ComplexDecimal& a, const ComplexDecimal& b, Bounds& bounds) {
    return bounds.add_up(bounds.modulus_up(a - b), bounds.difference_error(a, b));
}

// The points the theorem is applied to and what it gives for them.
struct Placement {
    std::vector<ComplexDecimal> centre;           // the theorem's points
    std::vector<bool> moved;               // centre differs from the printed root
    std::vector<std::vector<Decimal>> gap;  // lower bounds on |centre_i - centre_j|
    std::vector<Decimal> disc;             // upper bounds on the theorem's radii
    std::vector<bool> finite;              // disc is certified
};

struct Problem {
    const Polynomial& p;
    int n;
    const std::vector<ComplexDecimal>& printed;
};

// The gaps of the rows to every point, each pair once.
void compute_gaps(const Problem& pb, Placement& pl, const std::vector<int>& rows) {
    std::vector<bool> row(pl.centre.size(), false);
    for (int i : rows) {
        row[i] = true;
    }
    for (int i : rows) {
        for (int j = 0; j < pb.n; ++j) {
            if (j != i && !(row[j] && j < i)) {
                pl.gap[i][j] = gap_lower(pl.centre[i], pl.centre[j]);
                pl.gap[j][i] = pl.gap[i][j];
            }
        }
    }
}

// disc[i] = an upper bound on n |p(c_i)| / |a_n prod_{j != i} (c_i - c_j)|.  The product is
// kept below 1E+8000 and above 1E-8000 by exact powers of ten as it grows or shrinks (its
// factors are only lower bounds of gaps, so nothing else changes), and the quotient is taken
// back by the difference of the two powers at the end; a radius beyond HUGE is not certified.
void compute_disc(const Problem& pb, Placement& pl, int i) {
    Bounds b;
    pl.finite[i] = false;
    pl.disc[i] = Decimal();
    Decimal denominator = b.modulus_down(ComplexDecimal{pb.p.re[0], pb.p.im[0]});
    long denominator_shift = 0;
    for (int j = 0; j < pb.n; ++j) {
        if (j == i) {
            continue;
        }
        if (!(pl.gap[i][j] > 0.0)) {
            return;
        }
        if (is_zero(denominator)) {
            return;
        }
        const long d = exponent_of(denominator);
        const long e = d + exponent_of(pl.gap[i][j]);
        if (e > kBoundRescaleAbove || e < -kBoundRescaleAbove) {
            denominator = scalbn(denominator, -d);
            denominator_shift += d;
        }
        denominator = b.mul_down(denominator, pl.gap[i][j]);
    }
    if (!(denominator > 0.0)) {
        return;
    }
    const ScaledBound value = value_bound(pb.p, pl.centre[i], b);
    Decimal radius = b.div_up(b.mul_up(Decimal(static_cast<double>(pb.n)), value.value),
                              denominator);
    const long shift = value.shift - denominator_shift;
    if (shift != 0 && !b.overflow && !is_zero(radius)) {
        if (exponent_of(radius) + shift > 9000) {
            return;  // beyond HUGE
        }
        radius = scalbn(radius, shift);
        if (is_zero(radius)) {
            radius = b.tiny();
        }
    }
    if (!b.overflow) {
        pl.disc[i] = radius;
        pl.finite[i] = true;
    }
}

// Discs i and j certainly do not meet.
bool disjoint(const Placement& pl, int i, int j) {
    if (!pl.finite[i] || !pl.finite[j]) {
        return false;
    }
    Bounds b;
    const Decimal reach = b.add_up(pl.disc[i], pl.disc[j]);
    return !b.overflow && pl.gap[i][j] > reach;
}

// Union-find over the root indices.
int find_root(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

// The parts of the members that are linked by discs not certainly disjoint.
std::vector<std::vector<int>> overlap_groups(const Placement& pl, const std::vector<int>& members) {
    std::vector<int> parent(pl.centre.size());
    for (int i : members) {
        parent[i] = i;
    }
    for (std::size_t a = 0; a < members.size(); ++a) {
        for (std::size_t c = a + 1; c < members.size(); ++c) {
            const int i = members[a];
            const int j = members[c];
            if (!disjoint(pl, i, j)) {
                parent[find_root(parent, i)] = find_root(parent, j);
            }
        }
    }
    std::vector<std::vector<int>> groups;
    std::vector<int> group_of(pl.centre.size(), -1);
    for (int i : members) {
        const int r = find_root(parent, i);
        if (group_of[r] < 0) {
            group_of[r] = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[group_of[r]].push_back(i);
    }
    return groups;
}

// The radius about every printed root of the group within which all the group's discs lie:
// max over l, j in the group of |printed_l - centre_j| + disc_j.  false when not certified.
bool group_radius(const Problem& pb, const Placement& pl, const std::vector<int>& group,
                  Decimal& radius) {
    Bounds b;
    Decimal widest;
    for (int j : group) {
        if (!pl.finite[j]) {
            return false;
        }
        for (int l : group) {
            Decimal reach = pl.disc[j];
            if (l != j || pl.moved[j]) {
                reach = b.add_up(distance_up(pb.printed[l], pl.centre[j], b), pl.disc[j]);
            }
            if (reach > widest) {
                widest = reach;
            }
        }
    }
    radius = b.up(widest);  // covers a maximum that the comparison could not tell apart
    return !b.overflow;
}

// How well the placement serves the members: the widest group radius over their overlap
// groups.  false when some member has no certified radius.
bool objective(const Problem& pb, const Placement& pl, const std::vector<int>& members,
               Decimal& worst) {
    worst = Decimal();
    for (const std::vector<int>& group : overlap_groups(pl, members)) {
        Decimal r;
        if (!group_radius(pb, pl, group, r)) {
            return false;
        }
        if (r > worst) {
            worst = r;
        }
    }
    return true;
}

// About the m-th roots of unity, e^(2 pi i k / m) for k = 0..m-1: the angle 2 pi / m with pi
// taken as 3.14159 (the points need only be distinct and roughly evenly spread), its cosine
// and sine from the library, the powers by complex multiplication.
std::vector<ComplexDecimal> circle_points(int m) {
    const Decimal angle = Decimal(6.28318) / Decimal(static_cast<double>(m));
    const ComplexDecimal step{cos(angle), sin(angle)};
    std::vector<ComplexDecimal> points;
    ComplexDecimal w{Decimal(1.0), Decimal()};
    for (int k = 0; k < m; ++k) {
        points.push_back(w);
        w = w * step;
    }
    return points;
}

// Tries to spread the members out (see inclusion.h) and keeps the best placement.  The
// members' own closest gap was merge_gap; outside_gap is their gap to the nearest other
// point (none when they are every point).  Spreads much below merge_gap, or reaching out to
// the other points, are not tried.
void spread_group(const Problem& pb, Placement& pl, const std::vector<int>& members,
                  const Decimal& merge_gap, const Decimal* outside_gap) {
    const int m = static_cast<int>(members.size());
    ComplexDecimal mean{Decimal(), Decimal()};
    for (int i : members) {
        mean = mean + pb.printed[i];
    }
    const Decimal count(static_cast<double>(m));
    mean = ComplexDecimal{mean.re / count, mean.im / count};
    Bounds b;
    Decimal scale = b.modulus_up(mean);
    if (scale == 0.0) {
        for (int i = 0; i < pb.n; ++i) {
            const Decimal size = b.modulus_up(pb.printed[i]);
            if (size > scale) {
                scale = size;
            }
        }
    }
    if (scale == 0.0 || b.overflow) {
        scale = 1.0;
    }

    const std::vector<ComplexDecimal> circle = circle_points(m);
    Decimal best_value;
    bool best_finite = objective(pb, pl, members, best_value);
    Placement best = pl;
    int best_k = 0;

    // eps[k] = scale 10^-k, and the range of k to try.
    std::vector<Decimal> eps(kFinestSpread + 1);
    eps[0] = scale;
    int k_low = kFinestSpread + 1;
    int k_high = 0;
    const Decimal smallest = merge_gap * 0.001;
    for (int k = 1; k <= kFinestSpread; ++k) {
        eps[k] = eps[k - 1] * 0.1;
        const bool fits = outside_gap == nullptr || *outside_gap > 4.0 * eps[k];
        if (fits && !(smallest > eps[k])) {
            k_low = k < k_low ? k : k_low;
            k_high = k;
        }
    }

    auto try_spread = [&](int k) {
        Placement trial = pl;
        for (int a = 0; a < m; ++a) {
            const int i = members[a];
            trial.centre[i] = mean + ComplexDecimal{eps[k] * circle[a].re, eps[k] * circle[a].im};
            trial.moved[i] = true;
        }
        compute_gaps(pb, trial, members);
        for (int i : members) {
            compute_disc(pb, trial, i);
        }
        Decimal value;
        if (objective(pb, trial, members, value) && (!best_finite || best_value > value)) {
            best_finite = true;
            best_value = value;
            best = trial;
            best_k = k;
        }
    };
    for (int k = k_low; k <= k_high; k += kCoarseStep) {
        try_spread(k);
    }
    if (best_k != 0) {
        const int centre_k = best_k;
        for (int k = centre_k - 2; k <= centre_k + 2; ++k) {
            if (k != centre_k && k >= k_low && k <= k_high) {
                try_spread(k);
            }
        }
    }
    pl = best;
}

// r rounded up to 3 significant digits: r itself rounded when that is not below r, else
// r * 1.01 rounded half up (at least r: rounding takes at most 0.005 from a mantissa of at
// least 1.01).
Decimal round_up_radius(const Decimal& r) {
    const Decimal t = rounded_to_digits(r, kRadiusDigits);
    if (r > t) {
        return rounded_to_digits(r * Decimal(1.01), kRadiusDigits);
    }
    return t;
}

// The largest d <= max_digits with radius <= |root| 10^-d, from a lower bound on |root|.
int guaranteed_digits(const Decimal& radius, const ComplexDecimal& root, int max_digits) {
    Bounds b;
    Decimal limit = b.modulus_down(root);
    int digits = 0;
    while (digits < max_digits) {
        limit = b.down(limit * 0.1);
        if (radius > limit) {
            break;
        }
        ++digits;
    }
    return digits;
}

}  // namespace

std::vector<RootInclusion> inclusion_radii(const Polynomial& original,
                                           const std::vector<ComplexDecimal>& printed_roots,
                                           int max_digits) {
    const int n = original.order();
    assert(n >= 1 && printed_roots.size() >= static_cast<std::size_t>(n));
    // The theorem holds for any scale: work on the exactly scaled polynomial and roots (their
    // mantissas unchanged), and scale the radii back just as exactly.
    const Scaling scaling = scale_polynomial(original);
    const Polynomial& p = scaling.scaled;
    std::vector<ComplexDecimal> roots(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        roots[i] = ComplexDecimal{scalbn(printed_roots[i].re, -scaling.root_shift),
                           scalbn(printed_roots[i].im, -scaling.root_shift)};
    }
    const Problem pb{p, n, roots};
    const std::size_t size = static_cast<std::size_t>(n);
    Placement pl;
    pl.centre.assign(roots.begin(), roots.begin() + n);
    pl.moved.assign(size, false);
    pl.gap.assign(size, std::vector<Decimal>(size));
    pl.disc.assign(size, Decimal());
    pl.finite.assign(size, false);
    std::vector<int> everyone;
    for (int i = 0; i < n; ++i) {
        everyone.push_back(i);
    }
    compute_gaps(pb, pl, everyone);
    for (int i = 0; i < n; ++i) {
        compute_disc(pb, pl, i);
    }

    // Single-linkage merging of the points by their gaps, closest pairs first; each group
    // formed is spread out when its discs overlap and it stands apart from the other points.
    struct Edge {
        int i;
        int j;
    };
    std::vector<Edge> edges;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            edges.push_back(Edge{i, j});
        }
    }
    // Closest first; equal gaps keep the order (i, then j).
    std::stable_sort(edges.begin(), edges.end(), [&pl](const Edge& a, const Edge& b) {
        return pl.gap[b.i][b.j] > pl.gap[a.i][a.j];
    });
    const std::vector<std::vector<Decimal>> merge_gap = pl.gap;
    std::vector<int> parent(size);
    for (int i = 0; i < n; ++i) {
        parent[i] = i;
    }
    // Whether every pair of a group's discs is disjoint, kept at the group's root for the
    // placement it was found on (a spread changes the placement and starts a new epoch).
    std::vector<bool> separate_known(size, true);
    std::vector<int> separate_epoch(size, 0);
    int epoch = 0;
    for (const Edge& e : edges) {
        const int a = find_root(parent, e.i);
        const int c = find_root(parent, e.j);
        if (a == c) {
            continue;
        }
        std::vector<int> members;
        std::vector<int> from_a;
        std::vector<int> from_c;
        std::vector<bool> inside(size, false);
        for (int i = 0; i < n; ++i) {
            const int r = find_root(parent, i);
            if (r == a || r == c) {
                members.push_back(i);
                inside[i] = true;
                (r == a ? from_a : from_c).push_back(i);
            }
        }
        const bool known = separate_epoch[a] == epoch && separate_epoch[c] == epoch;
        parent[a] = c;
        bool separate = true;
        if (known) {
            // Within each part the answer is known; only pairs across the parts are left.
            separate = separate_known[a] && separate_known[c];
            for (std::size_t x = 0; x < from_a.size() && separate; ++x) {
                for (std::size_t y = 0; y < from_c.size() && separate; ++y) {
                    separate = disjoint(pl, from_a[x], from_c[y]);
                }
            }
        } else {
            for (std::size_t x = 0; x < members.size() && separate; ++x) {
                for (std::size_t y = x + 1; y < members.size() && separate; ++y) {
                    separate = disjoint(pl, members[x], members[y]);
                }
            }
        }
        separate_known[c] = separate;
        separate_epoch[c] = epoch;
        if (separate) {
            continue;
        }
        const Decimal threshold = kNaturalGap * merge_gap[e.i][e.j];
        bool apart = true;
        bool outside = false;
        Decimal outside_gap;
        for (int i : members) {
            for (int j = 0; j < n && apart; ++j) {
                if (inside[j]) {
                    continue;
                }
                apart = pl.gap[i][j] > threshold;
                if (!outside || outside_gap > pl.gap[i][j]) {
                    outside_gap = pl.gap[i][j];
                }
                outside = true;
            }
        }
        if (!apart) {
            continue;
        }
        spread_group(pb, pl, members, merge_gap[e.i][e.j], outside ? &outside_gap : nullptr);
        ++epoch;
        for (int i = 0; i < n; ++i) {
            if (!inside[i]) {
                compute_disc(pb, pl, i);
            }
        }
    }

    std::vector<RootInclusion> out(size);
    for (const std::vector<int>& group : overlap_groups(pl, everyone)) {
        Decimal radius;
        const bool bounded = group_radius(pb, pl, group, radius);
        const Decimal shown = bounded ? round_up_radius(radius) : Decimal();
        const Decimal reported = scalbn(shown, scaling.root_shift);
        const bool in_range = !is_marked(reported) && (is_zero(shown) || !is_zero(reported));
        for (int i : group) {
            RootInclusion& r = out[i];
            r.bounded = bounded && in_range;
            r.radius = r.bounded ? reported : Decimal();
            r.digits = r.bounded ? guaranteed_digits(shown, roots[i], max_digits) : 0;
            r.cluster = group.front();
            r.cluster_size = static_cast<int>(group.size());
        }
    }
    return out;
}
