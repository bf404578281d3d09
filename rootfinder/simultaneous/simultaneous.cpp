// simultaneous.cpp -- the whole simultaneous solver: zero roots, scaling, the first
// approximations, the iteration in Decimal, the shapes of a real polynomial's roots and their
// order (see simultaneous.h).
//
// Scaling: x = 10^s y and a factor 10^t on every coefficient change only exponents, so the
// scaled polynomial is the same polynomial to the last digit and its roots are the roots
// times 10^-s, exactly; s is the rounded mean of log10 of the roots' moduli (from the
// exponents of the leading and the lowest nonzero coefficient) and t brings the largest
// coefficient to about 1.  Every evaluation then works on numbers near 1, far from the ends
// of the range.  When that would push the leading or the lowest coefficient out of the range
// (coefficients spread over almost the whole range), s = 0 is tried, and then no scaling.
//
// Shapes of a real polynomial's roots: the first approximations come without symmetry.  One
// with an imaginary part within its inclusion radius n |p / p'| (a disc of that radius about
// any point holds a root) is taken as real unless it has a conjugate partner within the sum
// of their radii; the others are paired with the nearest conjugate of an approximation from
// the other half-plane, in index order, and a pair estimate starts at the mean of the two.
// When the symmetric iteration does not settle every estimate, it runs once more with every
// root a single estimate (pairs as two, real ones moved off the axis by a relative 1e-20),
// and the shapes are read from the result the same way.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/polynomial/root_range.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

constexpr int kDoubleSweeps = 200;
constexpr long kDecimalEvaluationsPerRoot = 30;
constexpr long kDecimalEvaluationsExtra = 300;

long decimal_budget(int n) {
    return kDecimalEvaluationsPerRoot * n + kDecimalEvaluationsExtra;
}

bool coefficient_is_zero(const Polynomial& p, int i) {
    return is_zero(p.re[i]) && is_zero(p.im[i]);
}

int coefficient_exponent(const Polynomial& p, int i) {
    const bool re = !is_zero(p.re[i]);
    const bool im = !is_zero(p.im[i]);
    if (re && im) {
        return std::max(ilogb(p.re[i]), ilogb(p.im[i]));
    }
    return re ? ilogb(p.re[i]) : ilogb(p.im[i]);
}

long rounded_quotient(long a, long b) {  // a / b rounded to nearest, b > 0
    const long twice = 2 * a + b;
    const long q = twice / (2 * b);
    return twice < 0 && twice % (2 * b) != 0 ? q - 1 : q;
}

}  // namespace

Scaling scale_polynomial(const Polynomial& p) {
    const int n = p.order();
    int last = n;  // the lowest power with a nonzero coefficient is n - last
    while (last > 0 && coefficient_is_zero(p, last)) {
        --last;
    }
    // The largest scaled exponent for a root shift; the leading and the last coefficient must
    // stay within the range once it is brought to 0.
    auto top_for = [&](long shift, long& top) {
        bool first = true;
        for (int i = 0; i <= n; ++i) {
            if (coefficient_is_zero(p, i)) {
                continue;
            }
            const long e = coefficient_exponent(p, i) + shift * (n - i);
            if (first || e > top) {
                top = e;
                first = false;
            }
        }
        const long lowest = -9990;
        return coefficient_exponent(p, 0) + shift * n - top >= lowest &&
               coefficient_exponent(p, last) + shift * (n - last) - top >= lowest;
    };
    Scaling s;
    s.scaled = p;
    long shift = 0;
    if (last > 0) {
        shift = rounded_quotient(coefficient_exponent(p, last) - coefficient_exponent(p, 0), last);
    }
    long top = 0;
    if (!top_for(shift, top)) {
        shift = 0;
        if (!top_for(shift, top)) {
            return s;  // the coefficients span the whole range: left as they are
        }
    }
    s.root_shift = shift;
    for (int i = 0; i <= n; ++i) {
        const long k = shift * (n - i) - top;
        s.scaled.re[i] = scalbn(p.re[i], k);
        s.scaled.im[i] = scalbn(p.im[i], k);
    }
    return s;
}

namespace {

// ---- shapes from the first approximations (in doubles, in units of a root's own exponent)

DoubleComplex in_units(const ScaledComplex& z, std::int64_t e) {
    const std::int64_t shift = z.exp - e;
    if (shift < -1100) {
        return DoubleComplex{0, 0};
    }
    return DoubleComplex{times_power_of_two(z.re, shift), times_power_of_two(z.im, shift)};
}

double magnitude(double x) { return x < 0 ? -x : x; }

ComplexDecimal to_complex(const ScaledComplex& z) {
    ComplexDecimal c;
    scaled_to_decimal(z, c.re, c.im);
    return c;
}

// The inclusion radius n |step| in units of 2^e; an approximation that never settled counts
// a thousandth of its own size.
double radius_in_units(const FirstApproximation& a, int n, std::int64_t e) {
    if (!a.settled) {
        return norm1(in_units(a.z, e)) * 1e-3;
    }
    return norm1(in_units(a.step, e)) * n;
}

}  // namespace

std::vector<RootEstimate> shaped_estimates(const std::vector<FirstApproximation>& first, int n) {
    const std::size_t count = first.size();
    std::vector<bool> used(count, false);
    std::vector<RootEstimate> out;
    auto add_real = [&out](const ScaledComplex& z) {
        RootEstimate r;
        r.shape = RootShape::real;
        r.z = ComplexDecimal{to_complex(ScaledComplex{{z.re, 0}, z.exp}).re, Decimal()};
        out.push_back(r);
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (used[i] || first[i].z.im < 0) {
            continue;
        }
        used[i] = true;
        const std::int64_t e = first[i].z.exp;
        const DoubleComplex zi = in_units(first[i].z, e);
        const double ri = radius_in_units(first[i], n, e);
        const bool near_axis = magnitude(zi.im) <= ri;
        std::size_t best = count;
        double best_distance = 0;
        for (std::size_t j = 0; j < count; ++j) {
            if (used[j] || !(first[j].z.im < 0)) {
                continue;
            }
            const DoubleComplex w = in_units(first[j].z, e);
            const double d = magnitude(zi.re - w.re) + magnitude(zi.im + w.im);
            if (best == count || d < best_distance) {
                best = j;
                best_distance = d;
            }
        }
        bool paired = best != count;
        if (paired && near_axis) {
            paired = best_distance <= ri + radius_in_units(first[best], n, e);
        }
        if (!paired) {
            add_real(first[i].z);
            continue;
        }
        used[best] = true;
        const DoubleComplex w = in_units(first[best].z, e);
        const DoubleComplex mean{(zi.re + w.re) / 2, (zi.im - w.im) / 2};
        if (!(mean.im > 0)) {
            add_real(first[i].z);
            add_real(first[best].z);
            continue;
        }
        RootEstimate r;
        r.shape = RootShape::pair;
        r.z = to_complex(scaled(mean.re, mean.im, e));
        if (!(r.z.im > 0.0)) {  // the imaginary part fell below the range: two real roots
            add_real(first[i].z);
            add_real(first[best].z);
            continue;
        }
        out.push_back(r);
    }
    for (std::size_t j = 0; j < count; ++j) {
        if (!used[j]) {
            add_real(first[j].z);
        }
    }
    return out;
}

namespace {

// ---- shapes from the Decimal iteration's singles (the second pass of a real polynomial)

bool decimal_below(const Decimal& a, const Decimal& b) { return b > a; }

std::vector<RootEstimate> shapes_from_singles(const std::vector<RootEstimate>& singles, int n) {
    const Decimal order(static_cast<double>(n));
    const std::size_t count = singles.size();
    std::vector<bool> used(count, false);
    std::vector<RootEstimate> out;
    auto add_real = [&out](const RootEstimate& s) {
        RootEstimate r = s;
        r.shape = RootShape::real;
        r.z.im = Decimal();
        out.push_back(r);
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (used[i] || is_negative(singles[i].z.im)) {
            continue;
        }
        used[i] = true;
        const RootEstimate& a = singles[i];
        const Decimal ra = order * a.newton;
        const bool near_axis = !(abs(a.z.im) > ra);
        std::size_t best = count;
        Decimal best_distance;
        for (std::size_t j = 0; j < count; ++j) {
            if (used[j] || !is_negative(singles[j].z.im)) {
                continue;
            }
            const Decimal d = abs(a.z.re - singles[j].z.re) + abs(a.z.im + singles[j].z.im);
            if (best == count || decimal_below(d, best_distance)) {
                best = j;
                best_distance = d;
            }
        }
        bool paired = best != count;
        if (paired && near_axis) {
            paired = !(best_distance > ra + order * singles[best].newton);
        }
        if (!paired) {
            add_real(a);
            continue;
        }
        used[best] = true;
        RootEstimate r = a;
        r.shape = RootShape::pair;
        r.place[1] = singles[best].place[0];
        r.settled = a.settled && singles[best].settled;
        out.push_back(r);
    }
    for (std::size_t j = 0; j < count; ++j) {
        if (!used[j]) {
            add_real(singles[j]);
        }
    }
    return out;
}

// Every estimate as single ones, off the axis: the second pass of a real polynomial.
std::vector<RootEstimate> as_singles(const std::vector<RootEstimate>& roots) {
    const Decimal offset = decimal_from_text("1e-20");
    std::vector<RootEstimate> out;
    bool up = true;
    for (const RootEstimate& r : roots) {
        RootEstimate s = r;
        s.shape = RootShape::single;
        s.settled = false;
        s.stepped = false;
        s.place[1] = -1;
        if (r.shape == RootShape::real) {
            const Decimal size = is_zero(r.z.re) ? offset : offset * abs(r.z.re);
            s.z.im = up ? size : -size;
            up = !up;
            out.push_back(s);
            continue;
        }
        out.push_back(s);
        if (r.shape == RootShape::pair) {
            RootEstimate m = s;
            m.z = ComplexDecimal{r.z.re, -(r.z.im + offset * norm1(r.z))};
            m.place[0] = r.place[1];
            out.push_back(m);
        }
    }
    return out;
}

long settled_count(const std::vector<RootEstimate>& list) {
    long count = 0;
    for (const RootEstimate& r : list) {
        count += r.settled ? (r.shape == RootShape::pair ? 2 : 1) * r.multiplicity : 0;
    }
    return count;
}

}  // namespace

bool settle_estimates(const EvaluationTable& table, std::vector<RootEstimate>& roots) {
    const long budget = decimal_budget(table.order());
    if (refine_roots(table, roots, budget) || !table.real()) {
        return std::all_of(roots.begin(), roots.end(),
                           [](const RootEstimate& r) { return r.settled; });
    }
    std::vector<RootEstimate> singles = as_singles(roots);
    const bool settled = refine_roots(table, singles, budget);
    std::vector<RootEstimate> second = shapes_from_singles(singles, table.order());
    if (settled || settled_count(second) > settled_count(roots)) {
        roots = second;  // the second pass did better
    }
    return settled;
}

namespace {

constexpr int kRoundSweeps = 3;       // sweeps of a round of the clustered iteration
constexpr int kStallEvaluations = 12;  // evaluations without a halving that set one aside
constexpr int kIdleRounds = 4;         // rounds without progress that end the clustered passes
constexpr int kGathers = 8;            // rounds that may gather clusters
constexpr int kPlainFallbackOrder = 100;  // orders the plain iteration retries when unsettled

// Brings the estimates set aside back; a stalled one gets another stall's worth of
// evaluations.
void clear_asides(std::vector<RootEstimate>& roots) {
    for (RootEstimate& r : roots) {
        if (r.stalled) {
            r.stalled = false;
            r.since_best = 0;
        }
        r.failed = false;
    }
}

}  // namespace

bool settle_clustered(const EvaluationTable& table, std::vector<RootEstimate>& roots,
                      long& evaluations) {
    const int n = table.order();
    const long budget = 2 * decimal_budget(n);
    long made = 0;
    RefineLimits limits;
    limits.sweeps = kRoundSweeps;
    limits.stall = kStallEvaluations;
    limits.track = true;
    bool settled = false;
    int idle = 0;  // rounds in a row that settled and changed nothing
    int gathers = 0;
    while (made < budget) {
        const long before = settled_count(roots);
        settled = refine_roots(table, roots, budget - made, &made, limits);
        if (settled) {
            break;
        }
        bool changed = split_clusters(roots, false);
        if (table.real()) {
            changed = pair_stalled_reals(roots) || changed;
        }
        if (gathers < kGathers) {
            const bool gathered = gather_clusters(roots, n, table.real(), false);
            gathers += gathered ? 1 : 0;
            changed = gathered || changed;
        }
        idle = changed || settled_count(roots) > before ? 0 : idle + 1;
        if (idle >= kIdleRounds) {
            break;  // what is left is stuck
        }
        clear_asides(roots);
    }
    if (!settled && made < budget && table.real()) {
        // Real estimates left unsettled side by side may stand for conjugate pairs: paired
        // (in order of real part), they get the iteration again until they settle or stall.
        for (RootEstimate& r : roots) {
            r.stalled = !r.settled && r.shape == RootShape::real && r.multiplicity == 1;
        }
        const bool paired = pair_stalled_reals(roots);
        clear_asides(roots);
        if (paired) {
            limits.sweeps = 0;
            settled = refine_roots(table, roots, budget - made, &made, limits);
            clear_asides(roots);
        }
    }
    if (!settled && made < budget && table.real()) {
        // The last pass: every root a single estimate, the shapes read back.
        split_clusters(roots, true);
        clear_asides(roots);
        std::vector<RootEstimate> singles = as_singles(roots);
        limits.sweeps = 0;
        settled = refine_roots(table, singles, budget - made, &made, limits);
        std::vector<RootEstimate> second = shapes_from_singles(singles, n);
        if (settled || settled_count(second) > settled_count(roots)) {
            roots = second;
        }
    }
    evaluations += made;
    return settled;
}

bool comes_first(const RootEstimate& a, const RootEstimate& b) {
    if (a.z.re > b.z.re) {
        return true;
    }
    if (b.z.re > a.z.re) {
        return false;
    }
    return a.z.im > b.z.im;
}

namespace {

// The estimates of the first approximations: shaped for a real polynomial of order n, single
// ones otherwise.
std::vector<RootEstimate> fresh_estimates(const std::vector<FirstApproximation>& first, int n,
                                          bool real) {
    if (real) {
        return shaped_estimates(first, n);
    }
    std::vector<RootEstimate> out;
    for (const FirstApproximation& a : first) {
        RootEstimate r;
        r.z = to_complex(a.z);
        out.push_back(r);
    }
    return out;
}

// The one root of a0 x + a1: -a1 / a0 with both brought near 1 first (exactly), and the
// quotient taken back by the difference of their exponents, so that the division never meets a
// number at the ends of the range, and a root beyond them saturates with its marker or is lost
// to zero.
RootEstimate linear_root(const Polynomial& q) {
    const int e0 = coefficient_exponent(q, 0);
    const int e1 = coefficient_exponent(q, 1);
    const ComplexDecimal a0{scalbn(q.re[0], -e0), scalbn(q.im[0], -e0)};
    const ComplexDecimal a1{scalbn(q.re[1], -e1), scalbn(q.im[1], -e1)};
    const ComplexDecimal unit = ComplexDecimal{Decimal(), Decimal()} - a1 / a0;
    RootEstimate r;
    r.z = ComplexDecimal{scalbn(unit.re, e1 - e0), scalbn(unit.im, e1 - e0)};
    r.shape = is_zero(r.z.im) ? RootShape::real : RootShape::single;
    r.settled = true;
    return r;
}

// Places for the estimates without one: those that take no place yet go to the free places in
// the order comes_first gives them (a pair to two places in a row), then those pairs that have
// one of their two places (a held root met a new one); taken[k] says which places are used.
void place_estimates(std::vector<RootEstimate>& estimates, std::vector<bool>& taken) {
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
    std::size_t next = 0;
    auto free_place = [&]() {
        while (taken[next]) {
            ++next;
        }
        taken[next] = true;
        return static_cast<int>(next);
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
}

// Each root's cluster (the index of its first root) and the cluster's size: the expanded
// cluster estimates' places, and the exact zero roots (the last `zeros` places) as one.
void mark_clusters(const std::vector<RootEstimate>& estimates, int zeros, bool clustered,
                   SimultaneousResult& result) {
    const int order = static_cast<int>(result.roots.size());
    result.cluster.resize(static_cast<std::size_t>(order));
    result.cluster_size.assign(static_cast<std::size_t>(order), 1);
    for (int k = 0; k < order; ++k) {
        result.cluster[k] = k;
    }
    if (!clustered) {
        return;
    }
    std::vector<std::vector<int>> places;
    for (const RootEstimate& r : estimates) {
        if (r.cluster < 0) {
            continue;
        }
        if (static_cast<int>(places.size()) <= r.cluster) {
            places.resize(static_cast<std::size_t>(r.cluster) + 1);
        }
        places[r.cluster].push_back(r.place[0]);
        if (r.shape == RootShape::pair) {
            places[r.cluster].push_back(r.place[1]);
        }
    }
    if (zeros >= 2) {
        places.emplace_back();
        for (int k = order - zeros; k < order; ++k) {
            places.back().push_back(k);
        }
    }
    for (std::vector<int>& list : places) {
        // A pair cluster is two clusters: its upper places and its lower ones.
        std::vector<int> upper;
        std::vector<int> lower;
        for (int k : list) {
            (result.roots[k].im > 0.0 || is_zero(result.roots[k].im) ? upper : lower).push_back(k);
        }
        for (std::vector<int>* side : {&upper, &lower}) {
            if (side->empty()) {
                continue;
            }
            const int first = *std::min_element(side->begin(), side->end());
            for (int k : *side) {
                result.cluster[k] = first;
                result.cluster_size[k] = static_cast<int>(side->size());
            }
        }
    }
}

}  // namespace

SimultaneousResult solve_simultaneous(const Polynomial& p, const std::vector<ComplexDecimal>& held,
                                      ZeroRoots zero_roots, Iteration iteration) {
    const int order = p.order();
    const int first_held = order - static_cast<int>(held.size());
    assert(first_held >= 0 && (held.empty() || p.real()));
    const bool iterated = zero_roots == ZeroRoots::iterated;
    const bool clustered = iteration == Iteration::clustered;
    assert(!clustered || (held.empty() && !iterated));
    // x divides p: a zero root, exactly.
    int n = order;
    Polynomial q = p;
    while (n > 0 && coefficient_is_zero(q, n)) {
        q.re.pop_back();
        q.im.pop_back();
        --n;
    }
    int zeros = order - n;
    SimultaneousResult result;
    result.reliable = true;
    result.roots.assign(static_cast<std::size_t>(order), ComplexDecimal{});
    std::vector<bool> taken(static_cast<std::size_t>(order), false);
    std::vector<RootEstimate> estimates;
    long shift = 0;
    if (n == 1 && held.empty() && !iterated) {
        estimates.push_back(linear_root(q));
    } else if (n >= 1 || iterated) {
        const Scaling s = scale_polynomial(q);
        shift = s.root_shift;
        const Polynomial& stripped = s.scaled;
        // Iterated, the zero roots stay in the polynomial (q's scaling is p's: the zero
        // coefficients shift every exponent alike).
        Polynomial whole = stripped;
        whole.re.resize(static_cast<std::size_t>(order) + 1);
        whole.im.resize(static_cast<std::size_t>(order) + 1);
        // The held roots keep their places; a zero one stands for an exact zero root (taken out,
        // and exactly zero in its place; iterated, an estimate at zero), the others take part in
        // the iteration: in the doubles fixed in the place of a start, in Decimal refined with
        // the new ones.
        std::vector<ScaledComplex> fixed;
        for (RootEstimate& r : placed_estimates(held, held.size(), shift)) {
            r.place[0] += first_held;
            if (r.shape == RootShape::pair) {
                r.place[1] += first_held;
            }
            if (is_zero(r.z) && zeros > 0) {
                --zeros;
                if (!iterated) {
                    taken[r.place[0]] = true;
                    continue;
                }
            } else {
                fixed.push_back(scaled_from_decimal(r.z.re, r.z.im));
                if (r.shape == RootShape::pair) {
                    fixed.push_back(scaled_from_decimal(r.z.re, -r.z.im));
                }
            }
            estimates.push_back(r);
        }
        const EvaluationTable table(iterated ? whole : stripped,
                                    clustered ? EvaluationMethod::fast : EvaluationMethod::horner);
        const int total = iterated ? order : n;  // the roots the iteration finds
        if (n >= 1) {
            const std::vector<RootEstimate> fresh = fresh_estimates(
                first_approximations(stripped, kDoubleSweeps, fixed), total, table.real());
            estimates.insert(estimates.end(), fresh.begin(), fresh.end());
        }
        if (iterated) {
            for (; zeros > 0; --zeros) {  // the zero roots as estimates at zero
                RootEstimate r;
                r.shape = RootShape::real;
                estimates.push_back(r);
            }
        }
        // total roots in all (a pair counts two), whatever the held ones were.
        long count = 0;
        for (const RootEstimate& r : estimates) {
            count += r.shape == RootShape::pair ? 2 : 1;
        }
        while (count > total && !estimates.empty() && estimates.back().place[0] < 0) {
            count -= estimates.back().shape == RootShape::pair ? 2 : 1;
            estimates.pop_back();
        }
        for (; count < total; ++count) {
            RootEstimate r;
            r.shape = table.real() ? RootShape::real : RootShape::single;
            estimates.push_back(r);
        }
        if (clustered) {
            const std::vector<RootEstimate> fresh_copy = estimates;
            result.reliable = settle_clustered(table, estimates, result.evaluations);
            if (!result.reliable && n <= kPlainFallbackOrder) {
                // What the clustered passes could not settle, the plain iteration may.
                std::vector<RootEstimate> plain = fresh_copy;
                if (settle_estimates(table, plain)) {
                    estimates = plain;
                    result.reliable = true;
                }
            }
            gather_clusters(estimates, n, table.real(), true);
            centre_clusters(table, estimates);
        } else {
            result.reliable = settle_estimates(table, estimates);
        }
    }
    int clusters = 0;
    expand_clusters(estimates, clusters);
    place_estimates(estimates, taken);
    write_placed_roots(estimates, shift, result.roots);
    // The exact zero roots taken out fill the places left (the new roots' last ones): already
    // zero.
    if (any_marked(result.roots)) {
        result.reliable = false;
    }
    mark_clusters(estimates, order - n, clustered, result);
    return result;
}
