// simultaneous.h -- every root of a polynomial at once, by the Aberth-Ehrlich iteration:
// starting points from the Newton polygon, approximations in doubles with a separate
// exponent, then the same iteration in Decimal on the polynomial itself until each
// correction is below what the rounding error of its evaluation allows.
//
// The iteration corrects each approximation z_i by N / (1 - N S) with N = p(z_i) / p'(z_i)
// (Newton's correction) and S = sum_j 1 / (z_i - z_j) over the other approximations, so no two
// approximations are drawn to the same simple root.  A root is settled when |p(z_i)| is at
// most the running bound of Horner's rounding error (polynomial.h): no evaluation in 58 digits
// could tell a better point from it.  Its last Newton correction is still applied when it is
// smaller than the correction before it (or, on the first evaluation, below 1e-10 |z|), and the
// root is left alone from then on.  After a correction below 1e-30 |z| the next evaluation
// forms the value and its bound alone (the point is then almost always settled; when it is
// not, the full evaluation follows).
//
// Cost: each evaluation is one Horner pass over the n + 1 coefficients (three products per
// coefficient at a real point of a real polynomial, nine at a complex point); the sum S takes
// only the approximations within 1000 n |N| of z_i (farther ones change the correction by a
// relative 1/1000 at most and cannot draw two approximations together), so near the end it is
// a few comparisons per pair.  The iteration is capped: at most 200 sweeps in doubles and at
// most 30 n + 300 evaluations in Decimal per pass (a real polynomial whose symmetric pass does
// not settle gets a second pass, simultaneous.cpp), so one solve costs at most about
// 60 n^2 + 600 n Horner steps in Decimal whatever the input (the batch mode's polish of the
// factor finder's roots is one more such solve, and the simultaneous solver runs after it only
// when it did not settle).
#ifndef BCDMATH_ROOTFINDER_SIMULTANEOUS_H
#define BCDMATH_ROOTFINDER_SIMULTANEOUS_H

#include <cstddef>
#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/complex.h"
#include "rootfinder/polynomial/polynomial.h"
#include "rootfinder/polynomial/scaled_complex.h"

// ---- the starting approximations (doubles with a separate exponent)

// n starting points for the coefficients (highest power first; the constant term and the
// leading one not zero): on the Newton polygon's circles (starting_points.cpp).
std::vector<ScaledComplex> newton_polygon_starts(const std::vector<ScaledComplex>& coefficients);

struct FirstApproximation {
    ScaledComplex z;
    ScaledComplex step;    // the last Newton correction p(z) / p'(z); zero before the first
    ScaledComplex noise;   // re: the bound of the value over |p'(z)|_1 at the last evaluation
                           // (how far the rounding lets z move); zero before the first
    bool settled = false;  // |p(z)| fell below the bound of its rounding error in doubles
};

// The iteration in doubles from the Newton polygon's starts, at most sweep_cap sweeps.  p has
// a nonzero constant term and a nonzero leading coefficient.  Roots already known (the
// factor finder's) stand in for the starts nearest to them, take part in the sums and are
// not moved; the approximations of the other roots are returned (n less the known ones).
std::vector<FirstApproximation> first_approximations(
    const Polynomial& p, int sweep_cap, const std::vector<ScaledComplex>& known = {});

// ---- clusters

// An approximation as the grouping sees it: its point, the radius of its disc (re; n times the
// larger of its Newton correction and its noise radius, for a cluster estimate its last
// correction or its group's radius), the roots it stands for and whether it may join a group.
struct ClusterPoint {
    ScaledComplex z;
    ScaledComplex reach;
    int weight = 1;
    bool joins = true;
};

// The groups of two or more joining points whose discs overlap (connected parts) and that lie
// far from every other point, each in rising order of index, with the radius of each (its
// members' largest distance from their centroid plus their disc) (cluster_groups.cpp).
struct ClusterGroup {
    std::vector<int> members;
    ScaledComplex radius;  // re
};
std::vector<ClusterGroup> cluster_groups(const std::vector<ClusterPoint>& points);

// ---- the iteration in Decimal

// How an approximation stands for roots of the polynomial.
enum class RootShape {
    real,    // a real root of a real polynomial (z.im is zero; evaluated in real arithmetic)
    pair,    // z and its conjugate, two roots of a real polynomial (z.im > 0)
    single,  // one root (any polynomial)
};

struct RootEstimate {
    ComplexDecimal z;
    RootShape shape = RootShape::single;
    bool settled = false;
    bool stepped = false;  // a correction has been applied
    Decimal last_step;     // |C|_1 of the last correction applied
    Decimal newton;        // |p(z) / p'(z)|_1 at the last evaluation
    int place[2] = {-1, -1};  // where the root (a pair: both roots) goes in a result list
    // The clustered iteration's (refine_roots with RefineLimits::track; untouched otherwise):
    int multiplicity = 1;   // the roots at z (a pair: at z and at conj z each)
    int cluster = -1;       // the cluster it belongs to, once the clusters are known
    Decimal noise;          // the value's bound over |p'(z)|_1 at the last evaluation
    ComplexDecimal newton_step;  // p(w) / p'(w) at the point w of the last evaluation
    ComplexDecimal evaluated_at;  // w
    Decimal previous_step;  // |C|_1 of the correction before the last
    Decimal size;           // |p(z)|_1 at the last evaluation, and at the one before
    Decimal previous_size;
    Decimal spread;         // a cluster estimate: the radius of the group it was gathered from
    Decimal best;           // the smallest |p / p'|_1 seen, and the evaluations since it halved
    int since_best = 0;
    bool failed = false;    // a cluster estimate whose correction grew: to be split
    bool stalled = false;   // no halving of its correction in RefineLimits::stall evaluations
};

// What refine_roots may do besides the plain iteration (all off: the plain iteration).
struct RefineLimits {
    int sweeps = 0;     // stop after this many sweeps (0: none)
    int stall = 0;      // an estimate whose Newton correction has not halved in this many of its
                        // evaluations is set aside, stalled (0: never)
    bool track = false; // keep noise, sizes and steps; a cluster estimate (multiplicity > 1)
                        // whose correction grows is set aside, failed
};

// Runs the iteration on the estimates until every one is settled or budget evaluations have
// been made; returns true when every one is settled.  A pair whose imaginary part would reach
// zero or below splits into two real estimates (a conjugate pair cannot meet two real roots),
// the first taking the pair's first place and the second its second.
// evaluations (when given) is increased by the evaluations made.  An estimate of multiplicity m
// takes the correction m N / (1 - N S), with every other estimate weighted by its multiplicity
// in S: Newton's and Aberth's corrections for an m-fold root, which converge to it
// quadratically.  Estimates set aside (limits) are skipped until the caller clears the flag.
bool refine_roots(const EvaluationTable& table, std::vector<RootEstimate>& roots, long budget,
                  long* evaluations = nullptr, const RefineLimits& limits = {});

// ---- the clustered iteration (clusters.cpp, simultaneous.cpp)

// Gathers each group of the estimates (cluster_groups on their points, reach n max(newton,
// noise)) into one estimate with its multiplicity, at the group's centroid.  During the
// iteration (final false) only groups with an unsettled member, every unsettled member
// converging linearly; at the end (final true) every group of settled estimates.  Returns
// whether any was gathered.
bool gather_clusters(std::vector<RootEstimate>& roots, int n, bool real, bool final);

// Splits the cluster estimates that failed (and, with every_unsettled, every unsettled one)
// into estimates of multiplicity 1 on the circle the cluster's roots lie on.
bool split_clusters(std::vector<RootEstimate>& roots, bool every_unsettled);

// Two stalled real estimates become one conjugate pair (in order of real part).
bool pair_stalled_reals(std::vector<RootEstimate>& roots);

// The centres of the cluster estimates on the table's polynomial (see clusters.cpp).
void centre_clusters(const EvaluationTable& table, std::vector<RootEstimate>& roots);

// Every cluster estimate of multiplicity m as m estimates at its point, each marked with the
// cluster's number (next_cluster, counted on).
void expand_clusters(std::vector<RootEstimate>& roots, int& next_cluster);

// The clustered iteration on the estimates: rounds of a few sweeps with stalls set aside,
// then split, paired and gathered; for a real polynomial that does not settle, a last pass
// with every root single.  evaluations is increased by the evaluations made.  Returns true
// when every estimate settled.
bool settle_clustered(const EvaluationTable& table, std::vector<RootEstimate>& roots,
                      long& evaluations);

// ---- the parts of the solver that the factor finder's fallback and the polishing share

// The exact scaling by powers of ten (simultaneous.cpp): the roots of `scaled` are the roots
// of p times 10^-root_shift; the largest coefficient of `scaled` is about 1.  p has a nonzero
// leading coefficient.
struct Scaling {
    long root_shift = 0;
    Polynomial scaled;
};
Scaling scale_polynomial(const Polynomial& p);

// The estimates of a real polynomial of order n from its first approximations: real ones and
// pairs (simultaneous.cpp).
std::vector<RootEstimate> shaped_estimates(const std::vector<FirstApproximation>& first, int n);

// Settles the estimates on the table's polynomial: the symmetric pass, and for a real
// polynomial that it does not settle, one more pass with every root a single estimate, whose
// result is read back into real ones and pairs (places kept) when it settled more roots than
// the first.  Returns true when every estimate settled.
bool settle_estimates(const EvaluationTable& table, std::vector<RootEstimate>& roots);

// The fixed order of solve_simultaneous on estimates (pairs by their upper member).
bool comes_first(const RootEstimate& a, const RootEstimate& b);

// ---- the whole solver

struct SimultaneousResult {
    std::vector<ComplexDecimal> roots;  // n roots; a real polynomial's as exact conjugate pairs
    bool reliable = false;       // every root settled, none beyond the range
    // The clusters as the solver sees them (Iteration::clustered; every root alone otherwise):
    // for each root the index of the first root of its cluster and the cluster's size.  The
    // roots of a cluster of k stand in k places in a row, each the cluster's centre.
    std::vector<int> cluster;
    std::vector<int> cluster_size;
    long evaluations = 0;        // evaluations in Decimal (clustered)
};

// Every root of p (order 1 to 10000, p.re[0] + i p.im[0] not zero): the one driver of the
// simultaneous iteration.  Zero roots are taken out exactly first; the rest is scaled by
// powers of ten (exactly) so that its roots lie about 1; first approximations in doubles, their
// shapes (a real polynomial's real roots and conjugate pairs), the iteration in Decimal until
// every root settles or the budget is spent, the places, and the marks of the range.
//
// held: roots known already (of a real polynomial, as the factor finder gives them: real ones
// and exact conjugate pairs), which keep the last held.size() places of the result in their
// order.  A held zero stands for one of the exact zero roots; the others stand in for the
// starts nearest to them in the iteration in doubles, where they take part in the sums without
// moving, and are refined in Decimal with the new roots.
//
// The new roots come in a fixed order, in the places before the held ones: by real part,
// largest first, and for equal real parts by imaginary part, largest first, except that a
// conjugate pair of a real polynomial stays together (positive imaginary part first) and sorts
// by its positive member; the exact zero roots come last.
//
// zero_roots: taken_out (the default) as above; iterated keeps the exact zero roots in the
// polynomial that the Decimal iteration evaluates, as estimates at zero (held zeros among them)
// that take part in its sums and are placed by the same order as the new roots: the dialogue's
// treatment of a failed factor check, whose roots it prints.
//
// iteration: plain is the iteration above (the dialogue's roots depend on its bytes); clustered
// (no held roots, zero roots taken out) evaluates with EvaluationMethod::fast, sets aside
// estimates that stall (two real estimates that cannot settle become a conjugate pair), finds
// clusters during the iteration and iterates each as one estimate with its multiplicity,
// splits a cluster whose roots the arithmetic can tell apart onto the circle they lie on, and
// at the end gives every cluster its centre (simultaneous.cpp, clusters.cpp).
enum class ZeroRoots { taken_out, iterated };
enum class Iteration { plain, clustered };
SimultaneousResult solve_simultaneous(const Polynomial& p, const std::vector<ComplexDecimal>& held = {},
                                      ZeroRoots zero_roots = ZeroRoots::taken_out,
                                      Iteration iteration = Iteration::plain);

// Estimates for roots[0..count) with their places: a real root where the imaginary part is
// zero, a pair where the exact conjugate is there too (the next places looked at first), each
// scaled by 10^-shift (polish.cpp).
std::vector<RootEstimate> placed_estimates(const std::vector<ComplexDecimal>& roots, std::size_t count,
                                           long shift);

// Writes the estimates' roots, scaled by 10^shift, to their places in out.
void write_placed_roots(const std::vector<RootEstimate>& roots, long shift,
                        std::vector<ComplexDecimal>& out);

// Refines roots of p (a real polynomial of order n with exactly n roots given: real ones with
// a zero imaginary part, the others as exact conjugate pairs) on p itself and keeps their
// order and their shape.  When the refinement of some root does not settle, the roots are
// returned as they came and false is returned.
bool polish_roots(const Polynomial& p, std::vector<ComplexDecimal>& roots);

#endif  // BCDMATH_ROOTFINDER_SIMULTANEOUS_H
