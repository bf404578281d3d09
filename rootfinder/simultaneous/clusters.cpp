// clusters.cpp -- the clustered iteration's work on clusters of estimates (see simultaneous.h):
// gathering a group into one estimate with its multiplicity, splitting one whose roots the
// arithmetic can tell apart, pairing real estimates that cannot settle, and the centres of the
// clusters at the end.
//
// Gathering: the group's points (a pair estimate gives z and conj z, each standing for its
// multiplicity) become one estimate at their centroid, weighted by multiplicity.  For a real
// polynomial a group that holds a real estimate, or both points of a pair, is its own mirror
// image: a real cluster; a group of upper points only, with its mirror group below, becomes one
// pair estimate (its mirror group is the same estimates and is passed over).
//
// Splitting: the m-fold model p(z) ~ t (z - c)^m held at the point z' before the last one and
// failed at c (the correction grew); t ~ |p(z')| / |z' - c|^m, and the roots lie about where
// |t| r^m = |p(c)|: r = |z' - c| (|p(c)| / |p(z')|)^(1/m).  The m roots start on that circle
// (evenly, turned off the axis; a real cluster's symmetric about it, with one real start for
// an odd m).
//
// Centres (at the end): when it is the only cluster, the power sums of the roots (Newton's
// identities: s1 = -a1 / a0, s2 = s1^2 - 2 a2 / a0) less the other estimates' give its centre:
// c = s1' / m, or for a conjugate pair of clusters Re c = s1' / 2m and (Re c)^2 - (Im c)^2 = s2' / 2m.
// Otherwise (or when that lies far off) a cluster of m at c is a root of p^(m-1) (exactly so
// for an m-fold root), which is simple there: Newton's method on p^(m-1) / (m-1)!
// (coefficients a_j C(j, m-1), evaluated with its own error bound) from the centroid, taken
// when it ends within its noise near the centroid.  Otherwise the centroid stays.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/polynomial/scaled_complex.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

constexpr int kCentreSteps = 40;

bool below(const Decimal& a, const Decimal& b) { return b > a; }

Decimal larger(const Decimal& a, const Decimal& b) { return a > b ? a : b; }

Decimal as_decimal(int k) { return Decimal(static_cast<double>(k)); }

ScaledComplex scaled_real(const Decimal& x) { return scaled_from_decimal(x, Decimal()); }

Decimal decimal_of(const ScaledComplex& x) {
    Decimal re;
    Decimal im;
    scaled_to_decimal(x, re, im);
    return re;
}

// The points of the estimates, with the estimate each comes from and whether it is a pair's
// lower point.
struct Points {
    std::vector<ClusterPoint> points;
    std::vector<int> owner;
    std::vector<bool> lower;
};

Points points_of(const std::vector<RootEstimate>& roots, int n, bool settled_only) {
    Points p;
    const Decimal order = as_decimal(n);
    for (std::size_t k = 0; k < roots.size(); ++k) {
        const RootEstimate& r = roots[k];
        // A single estimate: within n times its Newton correction (or its noise radius) of a
        // root.  A cluster estimate: |p| and |p'| are both noise near its centre; its last
        // correction (already m N) or the radius of its group is how far it may be from it,
        // with no factor n, which would reach a pair cluster's own mirror image.
        const Decimal radius = r.multiplicity == 1 ? order * larger(r.newton, r.noise)
                               : r.stepped        ? r.last_step
                                                  : r.spread;
        const ScaledComplex reach = scaled_real(radius);
        const bool joins = !settled_only || r.settled;
        p.points.push_back(ClusterPoint{scaled_from_decimal(r.z.re, r.z.im), reach, r.multiplicity, joins});
        p.owner.push_back(static_cast<int>(k));
        p.lower.push_back(false);
        if (r.shape == RootShape::pair) {
            p.points.push_back(ClusterPoint{scaled_from_decimal(r.z.re, -r.z.im), reach, r.multiplicity, joins});
            p.owner.push_back(static_cast<int>(k));
            p.lower.push_back(true);
        }
    }
    return p;
}

// Whether the group's unsettled members behave as members of one cluster of k roots do: each
// Newton correction about (z - c) / k, so that z - k N points at one centre c for all of them
// (within half the members' largest distance from their centroid).  Settled members (in the
// noise, their corrections tell nothing) and cluster estimates are taken as they are.
bool points_at_one_centre(const std::vector<RootEstimate>& roots, const Points& p,
                          const std::vector<int>& members, long k) {
    const Decimal order = as_decimal(static_cast<int>(k));
    std::vector<ComplexDecimal> centres;
    ComplexDecimal mean;
    ComplexDecimal centroid;
    for (int i : members) {
        const RootEstimate& r = roots[p.owner[i]];
        const ComplexDecimal z = p.lower[i] ? ComplexDecimal{r.z.re, -r.z.im} : r.z;
        centroid = centroid + z;
        if (r.settled || r.multiplicity > 1) {
            continue;
        }
        const ComplexDecimal n = p.lower[i] ? conj(r.newton_step) : r.newton_step;
        const ComplexDecimal w = p.lower[i] ? conj(r.evaluated_at) : r.evaluated_at;
        centres.push_back(w - ComplexDecimal{order * n.re, order * n.im});
        mean = mean + centres.back();
    }
    if (centres.size() < 2) {
        return !centres.empty();
    }
    const Decimal count = as_decimal(static_cast<int>(centres.size()));
    mean = ComplexDecimal{mean.re / count, mean.im / count};
    const Decimal all = as_decimal(static_cast<int>(members.size()));
    centroid = ComplexDecimal{centroid.re / all, centroid.im / all};
    Decimal spread;
    for (int i : members) {
        const RootEstimate& r = roots[p.owner[i]];
        const ComplexDecimal z = p.lower[i] ? ComplexDecimal{r.z.re, -r.z.im} : r.z;
        spread = larger(spread, norm1(z - centroid));
    }
    static const Decimal half(0.5);
    for (const ComplexDecimal& c : centres) {
        if (norm1(c - mean) > half * spread) {
            return false;
        }
    }
    return true;
}

// The estimates not consumed, in their order, then the ones made of the others.
void replace_consumed(std::vector<RootEstimate>& roots, const std::vector<bool>& consumed,
                      const std::vector<RootEstimate>& made) {
    std::vector<RootEstimate> kept;
    for (std::size_t k = 0; k < roots.size(); ++k) {
        if (!consumed[k]) {
            kept.push_back(roots[k]);
        }
    }
    kept.insert(kept.end(), made.begin(), made.end());
    roots = kept;
}

}  // namespace

bool gather_clusters(std::vector<RootEstimate>& roots, int n, bool real, bool final) {
    const Points p = points_of(roots, n, final);
    const std::vector<ClusterGroup> groups = cluster_groups(p.points);
    std::vector<bool> consumed(roots.size(), false);
    std::vector<RootEstimate> made;
    for (const ClusterGroup& g : groups) {
        bool unsettled = false;
        bool symmetric = false;
        bool upper_only = true;
        std::vector<int> owners;
        for (int i : g.members) {
            const RootEstimate& r = roots[p.owner[i]];
            unsettled = unsettled || !r.settled;
            if (r.shape != RootShape::pair) {
                symmetric = true;
            }
            upper_only = upper_only && !p.lower[i];
            if (std::find(owners.begin(), owners.end(), p.owner[i]) != owners.end()) {
                symmetric = true;  // both points of a pair
            } else {
                owners.push_back(p.owner[i]);
            }
        }
        long weight = 0;
        for (int i : g.members) {
            weight += roots[p.owner[i]].multiplicity;
        }
        if (!final && (!unsettled || !points_at_one_centre(roots, p, g.members, weight))) {
            continue;
        }
        if (real && !symmetric && !upper_only) {
            continue;  // the mirror image of an upper group
        }
        bool overlap = false;
        for (int o : owners) {
            overlap = overlap || consumed[o];
        }
        if (overlap) {
            continue;
        }
        // The centroid, weighted by multiplicity (a pair's two points when symmetric).
        ComplexDecimal sum;
        for (int i : g.members) {
            const RootEstimate& r = roots[p.owner[i]];
            const ComplexDecimal z = p.lower[i] ? ComplexDecimal{r.z.re, -r.z.im} : r.z;
            const Decimal m = as_decimal(r.multiplicity);
            sum = sum + ComplexDecimal{z.re * m, z.im * m};
        }
        RootEstimate c;
        const Decimal w = as_decimal(static_cast<int>(weight));
        c.z = ComplexDecimal{sum.re / w, sum.im / w};
        // At the end, settled roots of a high order whose noise discs all overlap are no
        // cluster around one centre when they spread over more than a hundredth of its modulus.
        static const Decimal hundredth = decimal_from_text("0.01");
        if (final && decimal_of(g.radius) > hundredth * norm1(c.z)) {
            continue;
        }
        c.multiplicity = static_cast<int>(weight);
        c.spread = decimal_of(g.radius);
        c.settled = final;
        c.shape = !real ? RootShape::single : symmetric ? RootShape::real : RootShape::pair;
        if (c.shape == RootShape::real) {
            c.z.im = Decimal();
        }
        if (c.shape == RootShape::pair && !(c.z.im > 0.0)) {
            continue;
        }
        for (int o : owners) {
            consumed[o] = true;
            c.newton = larger(c.newton, roots[o].newton);
            c.noise = larger(c.noise, roots[o].noise);
        }
        made.push_back(c);
    }
    if (made.empty()) {
        return false;
    }
    replace_consumed(roots, consumed, made);
    return true;
}

bool split_clusters(std::vector<RootEstimate>& roots, bool every_unsettled) {
    std::vector<RootEstimate> out;
    bool any = false;
    for (const RootEstimate& r : roots) {
        const bool due = r.multiplicity > 1 && (r.failed || (every_unsettled && !r.settled));
        if (!due) {
            out.push_back(r);
            continue;
        }
        any = true;
        const int m = r.multiplicity;
        // The radius: r = |z' - c| (|p(c)| / |p(z')|)^(1/m), in doubles.
        const ScaledComplex step = scaled_real(r.last_step);
        double log2_radius = static_cast<double>(step.exp) + reproducible_log2(step.re);
        if (!is_zero(r.size) && !is_zero(r.previous_size)) {
            const ScaledComplex now = scaled_real(r.size);
            const ScaledComplex before = scaled_real(r.previous_size);
            const double ratio = static_cast<double>(now.exp - before.exp) +
                                 reproducible_log2(now.re) - reproducible_log2(before.re);
            if (ratio < 0) {
                log2_radius += ratio / m;
            }
        }
        const std::int64_t whole = floor_of(log2_radius);
        const double unit = reproducible_exp2(log2_radius - static_cast<double>(whole));
        auto start = [&](double turns) {
            double cosine;
            double sine;
            reproducible_unit(turns, cosine, sine);
            Decimal dr;
            Decimal di;
            scaled_to_decimal(scaled(unit * cosine, unit * sine, whole), dr, di);
            return ComplexDecimal{r.z.re + dr, r.z.im + di};
        };
        auto fresh = [&](const ComplexDecimal& z, RootShape shape) {
            RootEstimate e;
            e.z = z;
            e.shape = shape;
            out.push_back(e);
        };
        if (r.shape == RootShape::real) {
            // m points at angles pi (2l + 1) / m: the upper ones as pairs, one real for an odd m.
            for (int l = 0; 2 * l + 1 < m; ++l) {
                fresh(start((2.0 * l + 1) / (2.0 * m)), RootShape::pair);
            }
            if (m % 2 == 1) {
                fresh(ComplexDecimal{start(0.5).re, Decimal()}, RootShape::real);
            }
            continue;
        }
        for (int l = 0; l < m; ++l) {
            const ComplexDecimal z = start((l + 0.25) / m);
            if (r.shape == RootShape::pair && !(z.im > 0.0)) {
                fresh(ComplexDecimal{z.re, Decimal()}, RootShape::real);
                fresh(ComplexDecimal{z.re + r.last_step, Decimal()}, RootShape::real);
                continue;
            }
            fresh(z, r.shape);
        }
    }
    roots = out;
    return any;
}

bool pair_stalled_reals(std::vector<RootEstimate>& roots) {
    std::vector<int> stalled;
    for (std::size_t k = 0; k < roots.size(); ++k) {
        const RootEstimate& r = roots[k];
        if (r.stalled && r.shape == RootShape::real && r.multiplicity == 1) {
            stalled.push_back(static_cast<int>(k));
        }
    }
    if (stalled.size() < 2) {
        return false;
    }
    std::stable_sort(stalled.begin(), stalled.end(),
                     [&roots](int a, int b) { return roots[b].z.re > roots[a].z.re; });
    std::vector<bool> consumed(roots.size(), false);
    std::vector<RootEstimate> made;
    static const Decimal half(0.5);
    static const Decimal offset = decimal_from_text("1e-20");
    for (std::size_t j = 0; j + 1 < stalled.size(); j += 2) {
        const RootEstimate& a = roots[stalled[j]];
        const RootEstimate& b = roots[stalled[j + 1]];
        RootEstimate pair;
        pair.shape = RootShape::pair;
        pair.z.re = (a.z.re + b.z.re) * half;
        pair.z.im = abs(a.z.re - b.z.re) * half;
        if (!(pair.z.im > 0.0)) {
            pair.z.im = is_zero(pair.z.re) ? offset : offset * abs(pair.z.re);
        }
        consumed[stalled[j]] = true;
        consumed[stalled[j + 1]] = true;
        made.push_back(pair);
    }
    replace_consumed(roots, consumed, made);
    return true;
}

namespace {

// p^(m-1) / (m-1)!: the coefficient of x^(j - m + 1) is a_j C(j, m - 1).
Polynomial scaled_derivative_of(const Polynomial& p, int m) {
    const int n = p.order();
    Polynomial q;
    const int order = n - m + 1;
    q.re.assign(static_cast<std::size_t>(order) + 1, Decimal());
    q.im.assign(static_cast<std::size_t>(order) + 1, Decimal());
    Decimal binomial = decimal_one();  // C(j, m - 1) for j = m - 1, m, ..., n
    for (int j = m - 1; j <= n; ++j) {
        if (j > m - 1) {
            binomial = binomial * as_decimal(j) / as_decimal(j - m + 1);
        }
        const int from = n - j;      // the index of a_j in p
        const int to = order - (j - m + 1);
        q.re[to] = p.re[from] * binomial;
        q.im[to] = p.im[from] * binomial;
    }
    return q;
}

// Newton's method on q from z (in real arithmetic for a real estimate); true with the root when
// it ends within the noise of q's evaluation, its corrections shrinking.
bool newton_on(const Polynomial& q, bool on_axis, ComplexDecimal& z) {
    if (q.order() == 1 && !is_zero(q.re[0])) {
        // A line: its root in one division.
        const ComplexDecimal a{q.re[0], q.im[0]};
        const ComplexDecimal b{q.re[1], q.im[1]};
        const ComplexDecimal root = ComplexDecimal{Decimal(), Decimal()} - b / a;
        z = on_axis ? ComplexDecimal{root.re, Decimal()} : root;
        return !on_axis || q.real();
    }
    const EvaluationTable table(q);
    ComplexDecimal at = z;
    Decimal last;
    for (int k = 0; k < kCentreSteps; ++k) {
        const EvaluationTable::Value v = on_axis ? table.at_real(at.re) : table.at(at);
        if (is_zero(v.slope)) {
            return false;
        }
        const ComplexDecimal step = on_axis ? ComplexDecimal{v.value.re / v.slope.re, Decimal()}
                                            : v.value / v.slope;
        const Decimal size = norm1(step);
        if (!(norm1(v.value) > v.bound)) {
            if (k == 0 || below(size, last)) {
                at = at - step;
            }
            z = on_axis ? ComplexDecimal{at.re, Decimal()} : at;
            return true;
        }
        if (k > 0 && !below(size, last)) {
            return false;  // no longer converging
        }
        at = at - step;
        last = size;
    }
    return false;
}

// The power sums s1 and s2 of the roots of p.
void power_sums(const Polynomial& p, ComplexDecimal& s1, ComplexDecimal& s2) {
    const ComplexDecimal a0{p.re[0], p.im[0]};
    const ComplexDecimal a1{p.re[1], p.im[1]};
    s1 = ComplexDecimal{Decimal(), Decimal()} - a1 / a0;
    s2 = s1 * s1;
    if (p.order() >= 2) {
        const ComplexDecimal a2{p.re[2], p.im[2]};
        const ComplexDecimal twice = a2 / a0;
        s2 = s2 - (twice + twice);
    }
}

// The centre of the only cluster estimate r from the power sums of p's roots less the other
// estimates' roots: c = s1' / m, or for a conjugate pair of clusters Re c = s1' / 2m and
// (Re c)^2 - (Im c)^2 = s2' / 2m.  False when the sums give no upper point.
bool centre_from_power_sums(const Polynomial& p, const std::vector<RootEstimate>& roots,
                            const RootEstimate& r, ComplexDecimal& centre) {
    ComplexDecimal s1;
    ComplexDecimal s2;
    power_sums(p, s1, s2);
    for (const RootEstimate& o : roots) {
        if (&o == &r) {
            continue;
        }
        const Decimal m = as_decimal(o.multiplicity);
        const ComplexDecimal square = o.z * o.z;
        if (o.shape == RootShape::pair) {
            s1.re = s1.re - m * (o.z.re + o.z.re);
            s2.re = s2.re - m * (square.re + square.re);
        } else {
            s1 = s1 - ComplexDecimal{m * o.z.re, m * o.z.im};
            s2 = s2 - ComplexDecimal{m * square.re, m * square.im};
        }
    }
    const Decimal m = as_decimal(r.multiplicity);
    if (r.shape == RootShape::pair) {
        const Decimal twice = m + m;
        centre.re = s1.re / twice;
        const Decimal height = centre.re * centre.re - s2.re / twice;
        if (!(height > 0.0)) {
            return false;
        }
        centre.im = sqrt(height);
        return true;
    }
    centre = ComplexDecimal{s1.re / m, s1.im / m};
    if (r.shape == RootShape::real) {
        centre.im = Decimal();
    }
    return true;
}

}  // namespace

void centre_clusters(const EvaluationTable& table, std::vector<RootEstimate>& roots) {
    const Polynomial& p = table.polynomial();
    int clusters = 0;
    for (const RootEstimate& r : roots) {
        clusters += r.multiplicity > 1 ? 1 : 0;
    }
    for (RootEstimate& r : roots) {
        if (r.multiplicity < 2 || r.multiplicity > p.order()) {
            continue;
        }
        const bool on_axis = r.shape == RootShape::real;
        const Decimal reach = larger(r.spread, decimal_from_text("1e-3") * norm1(r.z));
        // The only cluster: the power sums less the other estimates' roots, first (Newton's
        // method on p^(m-1) may end on another of its roots near a cluster of high order).
        ComplexDecimal centre;
        if (clusters == 1 && p.order() >= 2 && centre_from_power_sums(p, roots, r, centre)) {
            static const Decimal wide(4.0);
            if (!(norm1(centre - r.z) > wide * reach)) {
                r.z = centre;
                continue;
            }
        }
        ComplexDecimal z = r.z;
        if (newton_on(scaled_derivative_of(p, r.multiplicity), on_axis, z) &&
            !(norm1(z - r.z) > reach) && (r.shape != RootShape::pair || z.im > 0.0)) {
            r.z = z;
        }
    }
}

void expand_clusters(std::vector<RootEstimate>& roots, int& next_cluster) {
    std::vector<RootEstimate> out;
    for (const RootEstimate& r : roots) {
        if (r.multiplicity < 2) {
            out.push_back(r);
            continue;
        }
        RootEstimate copy = r;
        copy.multiplicity = 1;
        copy.cluster = next_cluster++;
        copy.place[0] = -1;
        copy.place[1] = -1;
        for (int k = 0; k < r.multiplicity; ++k) {
            out.push_back(copy);
        }
    }
    roots = out;
}
