// refine.cpp -- refine_roots: the passes over the roots, the discs, the clusters and the
// verdicts (refine.h).
#include "rootfinder/refine/refine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "rootfinder/refine/cluster.h"
#include "rootfinder/refine/discs.h"
#include "rootfinder/refine/evaluation.h"
#include "rootfinder/refine/points.h"
#include "rootfinder/refine/printed.h"
#include "rootfinder/refine/wide.h"

using namespace refine;

namespace {

enum class Status {
    active,     // still refined
    alone,      // certified: a disc of its own
    clustered,  // a member of a certified cluster
};

struct RootState {
    Status status = Status::active;
    std::int64_t precision = 0;
    Bound bound = Bound::infinity();  // |p(z)| at the current point, from above
    bool noisy = false;               // the last evaluation was at the level of its rounding
    bool slow = false;                // the last step was not much smaller than the one before
    Bound evaluated_bound = Bound::infinity();  // |p| at the point of the last evaluation
    double last_step = HUGE_VAL;      // log10 of the last step relative to the point
    double error = 0;                 // log10 of the estimated relative error of the point
    int cluster = -1;                 // the certified cluster, when clustered
    Verdict verdict;                  // of a certified single root
};

struct Cluster {
    ClusterCertificate certificate;
    std::vector<int> members;
    int mirror = -1;  // the conjugate cluster of a real polynomial
    Verdict verdict;
    bool valid = false;  // its disc meets no other disc this pass
};

class Refinement {
public:
    Refinement(Polynomial& p, std::vector<BigComplex> approximations, const RefineOptions& options)
        : p_(p), n_(p.order()), digits_(options.digits), options_(options) {
        target_ = digits_ + static_cast<int>(std::ceil(std::log10(static_cast<double>(n_)))) + 2;
        max_precision_ = options.max_precision > 0 ? options.max_precision : 4 * std::int64_t(digits_) + 400;
        Bound largest;
        for (std::size_t k = 1; k < p.magnitudes().size(); ++k) largest = max(largest, p.magnitudes()[k]);
        cauchy_radius_ = mul_up(count(2), add_up(Bound::exact(1.0), div_up(largest, p.leading_low())));
        spread_duplicates(approximations);
        points_.reserve(n_);
        for (const BigComplex& z : approximations) points_.push_back(make_point(z));
        state_.resize(n_);
        find_partners();
    }

    void add_guess(const ClusterGuess& guess) { guesses_.push_back(guess); }

    int run();
    RefinedRoot result(int i) const;
    const Cluster* fallback(int i) const;

private:
    void spread_duplicates(std::vector<BigComplex>& z) const;
    void find_partners();
    void set_point(int i, const BigComplex& z);
    BigComplex restart_point(int i) const;
    void discs();
    void certify();
    bool attempt_cluster(const std::vector<int>& members, const std::vector<Point>& at, const BigComplex* start);
    void attempt_clusters(const std::vector<Point>& evaluated, const std::vector<bool>& advanced);
    void seat_cluster(int id);
    void advance(int i);
    void start_state(int i, const Products& products);

    Polynomial& p_;
    int n_;
    int digits_;
    RefineOptions options_;
    int target_;  // relative digits a point needs for its disc to guarantee the digits
    std::int64_t max_precision_;
    Bound cauchy_radius_;  // twice 1 + max |a_k / a_n|, beyond which no root lies
    std::vector<Point> points_;
    std::vector<RootState> state_;
    std::vector<int> partner_;  // the conjugate point's index (its own for a real one), or -1
    bool symmetric_ = false;
    std::vector<int> representatives_;
    std::vector<Products> products_;  // per point, at the current points
    std::vector<Bound> radius_;
    std::vector<int> groups_;
    std::vector<Cluster> clusters_;
    std::vector<Cluster> fallbacks_;  // clusters certified with fewer digits than asked for
    std::vector<ClusterGuess> guesses_;
    std::vector<std::pair<std::vector<int>, std::int64_t>> attempted_;  // members, precision
    std::vector<int> group_age_;  // passes the group of each point has kept its members
    std::vector<std::vector<int>> evaluated_groups_;  // the groups at the evaluated points
    std::vector<int> evaluated_age_;
};

// Points that coincide exactly give no disc: the k copies of a point are moved onto a circle
// about it of radius 10^-(target) |z| (a k-fold root then keeps discs about that size).
void Refinement::spread_duplicates(std::vector<BigComplex>& z) const {
    std::vector<int> order(z.size());
    for (std::size_t i = 0; i < z.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compare(z[a].re, z[b].re);
        return c != 0 ? c < 0 : compare(z[a].im, z[b].im) < 0;
    });
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && equal(z[order[start]], z[order[end]])) ++end;
        const std::size_t k = end - start;
        if (k > 1) {
            const BigComplex centre = z[order[start]];
            const double size = is_zero(centre) ? 0 : abs_up(centre).log2();
            const double radius_log2 = size - (target_ + 2) * std::numbers::ln10 / std::numbers::ln2;
            for (std::size_t j = 0; j < k; ++j) {
                const double angle = 2 * std::numbers::pi * (static_cast<double>(j) + 0.5) / static_cast<double>(k);
                const Wide offset = normalised(std::cos(angle), std::sin(angle), 0) *
                                    Wide{std::exp2(radius_log2 - std::floor(radius_log2)), 0,
                                         static_cast<std::int64_t>(std::floor(radius_log2))};
                z[order[start + j]] = add(centre, to_big(offset), exact_context());
            }
        }
        start = end;
    }
}

// A real polynomial whose points come as exact conjugate pairs and real points is kept so:
// only one point of each pair is evaluated and its conjugate follows.
void Refinement::find_partners() {
    partner_.assign(n_, -1);
    symmetric_ = p_.real();
    if (symmetric_) {
        std::vector<int> upper, lower;
        for (int i = 0; i < n_; ++i) {
            const int sign = points_[i].z.im.is_zero() ? 0 : points_[i].z.im.is_negative() ? -1 : 1;
            if (sign == 0) partner_[i] = i;
            if (sign > 0) upper.push_back(i);
            if (sign < 0) lower.push_back(i);
        }
        auto less = [&](int a, int b) {
            const BigComplex& x = points_[a].z;
            const BigComplex& y = points_[b].z;
            const int c = compare(x.re, y.re);
            return c != 0 ? c < 0 : compare(copy_abs(x.im), copy_abs(y.im)) < 0;
        };
        std::sort(upper.begin(), upper.end(), less);
        std::sort(lower.begin(), lower.end(), less);
        if (upper.size() != lower.size()) symmetric_ = false;
        for (std::size_t k = 0; symmetric_ && k < upper.size(); ++k) {
            if (!equal(points_[upper[k]].z, conj(points_[lower[k]].z))) {
                symmetric_ = false;
            } else {
                partner_[upper[k]] = lower[k];
                partner_[lower[k]] = upper[k];
            }
        }
    }
    if (!symmetric_) {
        for (int i = 0; i < n_; ++i) partner_[i] = -1;
    }
    representatives_.clear();
    for (int i = 0; i < n_; ++i) {
        if (!symmetric_ || partner_[i] == i || points_[i].z.im.is_negative() == false) representatives_.push_back(i);
    }
}

BigComplex Refinement::restart_point(int i) const {
    const BigDecimal radius = to_big_up(div_up(cauchy_radius_, count(2)));
    if (symmetric_ && partner_[i] == i) return {radius, BigDecimal()};
    const double angle = 2 * std::numbers::pi * (i + 0.3) / n_;
    const BigComplex direction = to_big(normalised(std::cos(angle), std::abs(std::sin(angle)) + 1e-3, 0));
    return multiply(direction, {radius, BigDecimal()}, exact_context());
}

void Refinement::set_point(int i, const BigComplex& z) {
    points_[i] = make_point(z);
    if (symmetric_ && partner_[i] != i) {
        points_[partner_[i]] = make_point(conj(z));
        state_[partner_[i]] = state_[i];
    }
}

// The starting precision and the estimated error of a point from the relative condition
// S(|z|) / (|z| |p'(z)|), with |p'(z)| ~ |a_n| prod |z - z_j| over the other points: the digits
// the root needs plus those its condition and the evaluation's error bound take, and an error
// as a 58-digit solver would leave it (both only guide the work: the discs decide).
void Refinement::start_state(int i, const Products& products) {
    const Magnitudes m = magnitude_sums(p_, points_[i].modulus_up);
    double condition = m.value.log10() - points_[i].modulus_up.log10() -
                       (abs_up(p_.exact()[0]).log10() + products.log2 * 0.30102999566398119521);
    if (!std::isfinite(condition) || condition < 0) condition = std::isfinite(condition) ? 0 : 2.0 * target_;
    condition = std::min(condition, static_cast<double>(target_) + 20);
    const double noise = std::log10(6.0 * n_ + 2);
    state_[i].precision = limb_precision(std::min<std::int64_t>(
        max_precision_, target_ + static_cast<std::int64_t>(std::ceil(condition + noise)) + 3));
    state_[i].error = -std::max(2.0, 56.0 - condition);
}

// One Aberth correction of the point from one evaluation at its precision, with a bound on
// |p| at the new point: p(z + d) = p(z) + p'(z) d + R with |R| <= |d|^2 S''(|z| + |d|) / 2,
// and p(z) + p'(z) d formed exactly from the computed value and slope, whose errors are bounded.
void Refinement::advance(int i) {
    RootState& s = state_[i];
    const Point& point = points_[i];
    const BigComplex z = point.z;
    exact_context().clear_flags();
    if (cauchy_radius_ < abs_down(z)) {
        // Beyond twice the circle that holds every root (radius 1 + max |a_k / a_n|) Newton's
        // steps shrink a point by only 1 - 1/n: it starts again on that circle.
        s.bound = s.evaluated_bound = Bound::infinity();
        s.noisy = false;
        state_[i] = s;
        set_point(i, restart_point(i));
        return;
    }
    const Bound spread = Bound::exact(1 + 0x1p-20);
    const Magnitudes near = magnitude_sums(p_, mul_up(point.modulus_up, spread));
    const WideSlope wide = wide_slope(p_, point.w, point.modulus_up, point.w_error, near);
    const Bound wide_modulus = abs_down(wide.value);
    // Relative error of the slope in doubles: a correction from it gains that many digits.
    const double eta = wide_modulus.is_zero() ? HUGE_VAL : wide.error.log10() - wide_modulus.log10();
    const double gain_low = std::min(14.0, -eta) - 1;
    const double needed = s.error + target_;
    const bool exact_slope = eta > -6 || needed > 2 * gain_low;

    const Evaluation ev = evaluate(p_, z, s.precision, exact_slope, near);
    if (ev.value_error.is_infinite()) {
        // The evaluation left the range of BigDecimal: a point far beyond every root.  It
        // starts again on the circle that holds them all (radius 1 + max |a_k / a_n|).
        s.bound = s.evaluated_bound = Bound::infinity();
        s.noisy = false;
        state_[i] = s;
        set_point(i, restart_point(i));
        return;
    }
    const Bound value_up = abs_up(ev.value);
    s.noisy = abs_down(ev.value) <= mul_up(count(2), ev.value_error);
    s.evaluated_bound = add_up(value_up, ev.value_error);
    if (s.noisy) {
        // Rounding noise: the point stays, with the evaluation's own bound, and the precision
        // is doubled.
        s.bound = add_up(value_up, ev.value_error);
        // More digits only when the noise itself is too large for the digits asked for (an
        // exact root, evaluated to zero, is not).
        const Bound slope_low = exact_slope ? sub_down(abs_down(ev.slope), ev.slope_error)
                                            : sub_down(wide_modulus, wide.error);
        const bool enough = !slope_low.is_zero() && div_up(ev.value_error, slope_low) <=
                                                       mul_down(Bound::power_of_ten_down(-target_), abs_down(z));
        if (!enough) s.precision = std::min(max_precision_, limb_precision(2 * s.precision));
        set_point(i, z);
        state_[i] = s;
        return;
    }
    BigContext ctx(s.precision);
    // Newton's correction N = p / p', then Aberth's d = -N / (1 - N S).
    BigComplex slope;
    Bound slope_error;
    Wide newton;
    BigComplex newton_big;
    if (exact_slope && !is_zero(ev.slope)) {
        slope = ev.slope;
        slope_error = ev.slope_error;
        newton_big = divide(ev.value, ev.slope, ctx);
        newton = to_wide(newton_big);
    } else {
        slope = to_big(wide.value);
        // The 17-digit copy of the double slope, a relative 2^-38 from it at the most.
        slope_error = add_up(wide.error, mul_up(Bound::power_of_two(-38), abs_up(wide.value)));
        newton = to_wide(ev.value) / wide.value;
        newton_big = to_big(newton);
    }
    const Wide& aberth = products_.empty() ? Wide{} : products_[i].aberth;
    const Wide ns = newton * aberth;
    const Wide denominator = Wide{1, 0, 0} - ns;
    BigComplex d;
    if (denominator.is_zero()) {
        d = {copy_negate(newton_big.re), copy_negate(newton_big.im)};
    } else {
        // -N / (1 - NS) = -N - N NS / (1 - NS): the first term at the working precision.
        const Wide extra = newton * ns / denominator;
        d = subtract({copy_negate(newton_big.re), copy_negate(newton_big.im)}, to_big(extra), ctx);
    }
    if (symmetric_ && partner_[i] == i) d.im = BigDecimal();
    BigContext& exact = exact_context();
    BigComplex moved = round_relative(add(z, d, exact), s.precision + 2, ctx);
    if (symmetric_ && partner_[i] == i) moved.im = BigDecimal();
    const BigComplex step = subtract(moved, z, exact);
    const BigComplex residual = add(ev.value, multiply(slope, step, exact), exact);
    const Bound step_size = abs_up(step);
    Magnitudes curve = near;
    if (!(step_size <= mul_down(Bound::power_of_two(-20), point.modulus_up))) {
        curve = magnitude_sums(p_, add_up(point.modulus_up, step_size));
    }
    Bound bound = add_up(abs_up(residual), ev.value_error);
    bound = add_up(bound, mul_up(slope_error, step_size));
    bound = add_up(bound, mul_up(mul_up(step_size, step_size), curve.curvature));
    s.bound = bound;
    // The point's relative error after the step: its square for the exact slope (a factor
    // for the quadratic term ignored), its product with eta for the one in doubles.
    const double before = step_size.log10() - point.modulus_up.log10();
    // Steps that shrink by less than a factor 3 converge linearly: a multiple root's way.
    s.slow = before > s.last_step - 0.5;
    s.last_step = before;
    s.error = exact_slope ? std::max(2 * before, -static_cast<double>(s.precision))
                          : std::max(before + std::max(eta, -14.0), -static_cast<double>(s.precision));
    // A precision below what the root's condition needs is raised now.
    const Bound slope_low = sub_down(abs_down(slope), slope_error);
    if (!slope_low.is_zero()) {
        const double condition = std::max(0.0, near.value.log10() - point.modulus_up.log10() - slope_low.log10());
        // An unbounded condition (the sums of the moduli beyond a double) asks for the most.
        const double extra = std::min(std::ceil(condition + std::log10(6.0 * n_ + 2)),
                                      static_cast<double>(max_precision_));
        const std::int64_t needed_precision = limb_precision(target_ + static_cast<std::int64_t>(extra) + 3);
        if (needed_precision > s.precision) s.precision = std::min(max_precision_, needed_precision);
    }
    if (exact_context().test(BigContext::overflow | BigContext::underflow)) {
        // The exact residual left the range of BigDecimal: no bound at the new point.
        s.bound = Bound::infinity();
        set_point(i, z);
        return;
    }
    state_[i] = s;
    set_point(i, moved);
}

// The discs at the current points, their groups, and the radius of each.
void Refinement::discs() {
    products_.assign(n_, Products{});
    const std::vector<Products> computed = point_products(points_, representatives_);
    for (std::size_t k = 0; k < representatives_.size(); ++k) {
        const int i = representatives_[k];
        products_[i] = computed[k];
        if (symmetric_ && partner_[i] != i) {
            products_[partner_[i]] = computed[k];
            products_[partner_[i]].aberth = conj(computed[k].aberth);
        }
    }
    radius_.assign(n_, Bound::infinity());
    for (int i = 0; i < n_; ++i) {
        radius_[i] = disc_radius(n_, state_[i].bound, p_.leading_low(), products_[i].low);
    }
    const std::vector<int> previous = groups_;
    groups_ = disc_groups(points_, radius_);
    group_age_.resize(n_, 0);
    for (int i = 0; i < n_; ++i) {
        const bool same = !previous.empty() && previous[i] == groups_[i];
        group_age_[i] = same ? group_age_[i] + 1 : 0;
    }
}

// Which roots and clusters are certified at the current discs.
void Refinement::certify() {
    // A cluster counts when its disc meets no disc outside it and no other cluster's.
    for (std::size_t c = 0; c < clusters_.size(); ++c) {
        Cluster& cl = clusters_[c];
        if (cl.members.empty()) continue;
        const Point centre = make_point(cl.certificate.centre);
        cl.valid = true;
        for (int j = 0; j < n_ && cl.valid; ++j) {
            if (state_[j].status == Status::clustered && state_[j].cluster == static_cast<int>(c)) continue;
            if (!apart(centre, cl.certificate.radius, points_[j], radius_[j])) cl.valid = false;
        }
        for (std::size_t o = 0; o < c && cl.valid; ++o) {
            if (clusters_[o].members.empty() || !clusters_[o].valid) continue;
            if (!apart(centre, cl.certificate.radius, make_point(clusters_[o].certificate.centre),
                       clusters_[o].certificate.radius)) {
                cl.valid = false;
            }
        }
    }
    std::vector<int> size(n_, 0);
    for (int i = 0; i < n_; ++i) ++size[groups_[i]];
    for (int i = 0; i < n_; ++i) {
        RootState& s = state_[i];
        if (s.status == Status::clustered) continue;
        s.status = Status::active;
        if (size[groups_[i]] != 1 || radius_[i].is_infinite()) continue;
        bool clear = true;
        for (const Cluster& cl : clusters_) {
            if (cl.members.empty()) continue;
            if (!apart(make_point(cl.certificate.centre), cl.certificate.radius, points_[i], radius_[i])) clear = false;
        }
        if (!clear) continue;
        s.verdict = printed_verdict(points_[i].z, radius_[i], digits_);
        if (s.verdict.digits == digits_) s.status = Status::alone;
    }
}

// Certifies the cluster of the given points (and its conjugate for a real polynomial); true
// when it was certified and its members seated on its circle.
bool Refinement::attempt_cluster(const std::vector<int>& members, const std::vector<Point>& at,
                                 const BigComplex* start) {
    const int m = static_cast<int>(members.size());
    std::int64_t precision = limb_precision(target_ + 10);
    for (int i : members) precision = std::max(precision, state_[i].precision);
    for (const auto& [previous, tried] : attempted_) {
        if (previous == members && tried >= precision) return false;
    }
    attempted_.emplace_back(members, precision);
    // A cluster of a real polynomial: on the axis when its members are their own conjugates.
    // Off the axis, none of the members' conjugates may be a member: the conjugate cluster
    // takes them all.
    int closed = 0;
    for (int i : members) closed += std::find(members.begin(), members.end(), partner_[i]) != members.end();
    const bool on_axis = symmetric_ && closed == m;
    if (symmetric_ && closed != 0 && closed != m) return false;
    BigComplex centre;
    if (start) {
        centre = *start;
    } else {
        BigContext& exact = exact_context();
        BigComplex sum;
        for (int i : members) sum = add(sum, at[i].z, exact);
        BigContext ctx(precision + 5);
        centre = {divide(sum.re, BigDecimal(m), ctx), divide(sum.im, BigDecimal(m), ctx)};
    }
    if (on_axis) centre.im = BigDecimal();
    const ClusterCertificate certificate = certify_cluster(p_, centre, m, digits_, precision, on_axis);
    if (!certificate.certified) return false;
    Cluster cluster;
    cluster.certificate = certificate;
    cluster.members = members;
    cluster.verdict = printed_verdict(certificate.centre, certificate.point ? Bound() : certificate.radius, digits_);
    if (cluster.verdict.digits < digits_) {
        // A count, but not the digits: the members go on (they may separate at more digits),
        // and the disc is kept in case nothing better is found.
        fallbacks_.push_back(std::move(cluster));
        return false;
    }
    clusters_.push_back(std::move(cluster));
    const int id = static_cast<int>(clusters_.size()) - 1;
    if (symmetric_ && !on_axis) {
        // The conjugate cluster: its members are the partners, its certificate the mirror.
        Cluster mirror = clusters_[id];
        mirror.certificate.centre = conj(certificate.centre);
        mirror.members.clear();
        for (int i : members) mirror.members.push_back(partner_[i]);
        mirror.verdict.centre = conj(clusters_[id].verdict.centre);
        mirror.mirror = id;
        clusters_.push_back(std::move(mirror));
        clusters_[id].mirror = id + 1;
    }
    seat_cluster(id);
    return true;
}

// The members of a certified cluster on a circle of radius rho about its centre (rho its
// radius, or a millionth of a unit of the digits for an exact multiple root), with |p| there
// bounded from the shifted coefficients: their own discs are then about n rho / m.
void Refinement::seat_cluster(int id) {
    Cluster& cl = clusters_[id];
    const int m = static_cast<int>(cl.members.size());
    const ClusterCertificate& c = cl.certificate;
    Bound rho = c.radius;
    if (c.point || rho.is_zero()) {
        const std::int64_t e = modulus_exponent(c.centre);
        rho = Bound::power_of_ten_down(e - digits_ - 5);
    }
    const double rho_log2 = rho.log2();
    const Wide scale_w{std::exp2(rho_log2 - std::floor(rho_log2)), 0, static_cast<std::int64_t>(std::floor(rho_log2))};
    const bool on_axis = cl.mirror < 0 && symmetric_;
    std::vector<BigComplex> offsets(m);
    for (int k = 0; k < m; ++k) {
        const double angle = std::numbers::pi * (2.0 * k + 1) / m;
        BigComplex y = to_big(normalised(std::cos(angle), std::sin(angle), 0) * scale_w);
        if (on_axis && 2 * k + 1 == m) y.im = BigDecimal();  // the angle pi: on the axis
        offsets[k] = y;
    }
    if (on_axis) {
        // Conjugate offsets for conjugate places: k and m - 1 - k.
        for (int k = 0; 2 * k + 1 < m; ++k) offsets[m - 1 - k] = conj(offsets[k]);
    }
    for (int k = 0; k < m; ++k) {
        const int i = cl.members[k];
        points_[i] = make_anchored_point(c.centre, offsets[k], id);
        RootState& s = state_[i];
        s.status = Status::clustered;
        s.cluster = id;
        s.bound = value_on_circle(c, abs_up(offsets[k]));
        s.precision = c.precision;
        s.noisy = false;
    }
    if (on_axis) {
        for (int k = 0; k < m; ++k) {
            const int i = cl.members[k];
            partner_[i] = cl.members[m - 1 - k];
        }
    }
    if (cl.mirror >= 0 && cl.mirror > id) {
        Cluster& mirror = clusters_[cl.mirror];
        for (int k = 0; k < m; ++k) {
            const int i = mirror.members[k];
            points_[i] = make_anchored_point(mirror.certificate.centre, conj(offsets[k]), cl.mirror);
            state_[i] = state_[cl.members[k]];
            state_[i].cluster = cl.mirror;
            partner_[i] = cl.members[k];
            partner_[cl.members[k]] = i;
        }
    }
    representatives_.clear();
    for (int i = 0; i < n_; ++i) {
        if (!symmetric_ || partner_[i] == i || !points_[i].z.im.is_negative()) representatives_.push_back(i);
    }
}

// Groups of the discs at the points just evaluated, with the bounds of those evaluations:
// the same theorem on the other point set (each evaluation bounds |p| at its own point), whose
// discs do not depend on how far the correction then moved the point.  The members of a group
// that does not separate (its members' values at the level of their rounding, or their steps
// no longer shrinking quadratically, or the group unchanged over passes) are certified as one
// cluster; when that fails at this precision their precision is doubled.
void Refinement::attempt_clusters(const std::vector<Point>& evaluated, const std::vector<bool>& advanced) {
    std::vector<Bound> radius(n_);
    for (int i = 0; i < n_; ++i) {
        radius[i] = advanced[i] ? disc_radius(n_, state_[i].evaluated_bound, p_.leading_low(), products_[i].low)
                                : radius_[i];
    }
    const std::vector<int> groups = disc_groups(evaluated, radius);
    std::vector<std::vector<int>> members(n_);
    for (int i = 0; i < n_; ++i) members[groups[i]].push_back(i);
    evaluated_age_.resize(n_, 0);
    std::vector<int> age(n_, 0);
    for (int g = 0; g < n_; ++g) {
        if (members[g].empty()) continue;
        const bool same = !evaluated_groups_.empty() && members[g] == evaluated_groups_[g];
        age[g] = same ? evaluated_age_[g] + 1 : 0;
    }
    evaluated_groups_ = members;
    evaluated_age_ = age;
    for (int g = 0; g < n_; ++g) {
        const std::vector<int>& group = members[g];
        if (group.size() < 2) continue;
        bool ready = true;
        int stalled = 0;
        for (int i : group) {
            ready = ready && state_[i].status == Status::active && advanced[i];
            stalled += state_[i].noisy || state_[i].slow;
        }
        if (!ready) continue;
        // The lower one of a conjugate pair of groups comes with the upper one.
        if (symmetric_ && evaluated[group[0]].z.im.is_negative()) {
            bool self = true;
            for (int i : group) self = self && groups[partner_[i]] == g;
            if (!self) continue;
        }
        if (2 * stalled < static_cast<int>(group.size()) && age[g] < 2) continue;
        if (!attempt_cluster(group, evaluated, nullptr)) {
            for (int i : group) {
                state_[i].precision = std::min(max_precision_, limb_precision(2 * state_[i].precision));
                if (symmetric_ && partner_[i] != i) state_[partner_[i]].precision = state_[i].precision;
            }
        }
    }
}

int Refinement::run() {
    // The first products give the Aberth sums and each root's starting precision.
    discs();
    for (int i = 0; i < n_; ++i) start_state(i, products_[i]);
    // The solver's guesses of clusters first: the m points nearest each centre.
    std::vector<bool> taken(n_, false);
    for (const ClusterGuess& g : guesses_) {
        std::vector<std::pair<Bound, int>> by_distance;
        const Point centre = make_point(g.centre);
        for (int i = 0; i < n_; ++i) {
            if (!taken[i] && state_[i].status == Status::active) {
                by_distance.push_back({difference(points_[i], centre).low, i});
            }
        }
        if (static_cast<int>(by_distance.size()) < g.size) continue;
        std::sort(by_distance.begin(), by_distance.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> members;
        for (int k = 0; k < g.size; ++k) members.push_back(by_distance[k].second);
        std::sort(members.begin(), members.end());
        if (attempt_cluster(members, points_, &g.centre)) {
            for (const Cluster& cl : clusters_) {
                for (int i : cl.members) taken[i] = true;
            }
        }
    }
    int pass = 0;
    bool moved = true;  // points moved since the last discs
    for (; pass < options_.max_passes; ++pass) {
        if (pass > 0 || !clusters_.empty()) {
            discs();
            certify();
            bool all = true;
            for (int i = 0; i < n_; ++i) {
                const RootState& s = state_[i];
                if (s.status == Status::active) all = false;
                if (s.status == Status::clustered && !clusters_[s.cluster].valid) all = false;
            }
            moved = false;
            if (all) break;
        }
        const std::vector<Point> evaluated = points_;
        std::vector<bool> advanced(n_, false);
        for (int i : representatives_) {
            if (state_[i].status != Status::active) continue;
            advance(i);
            advanced[i] = true;
            if (symmetric_ && partner_[i] != i) advanced[partner_[i]] = true;
        }
        const std::size_t before = clusters_.size();
        bool any = false;
        for (bool a : advanced) any = any || a;
        if (any) attempt_clusters(evaluated, advanced);
        // Nothing left to move and no new cluster: no later pass can change the verdicts.
        if (!any && clusters_.size() == before) break;
        moved = true;
    }
    // The verdicts are those of the discs at the points as they are now.
    if (moved) {
        discs();
        certify();
    }
    return std::min(pass + 1, options_.max_passes);
}

// The last cluster certified with fewer digits than asked for that holds root i, when all its
// members are still uncertified and its disc meets no other root's disc at the end.
const Cluster* Refinement::fallback(int i) const {
    for (auto f = fallbacks_.rbegin(); f != fallbacks_.rend(); ++f) {
        if (std::find(f->members.begin(), f->members.end(), i) == f->members.end()) continue;
        bool usable = true;
        for (int j : f->members) usable = usable && state_[j].status == Status::active;
        const Point centre = make_point(f->certificate.centre);
        for (int j = 0; j < n_ && usable; ++j) {
            if (std::find(f->members.begin(), f->members.end(), j) != f->members.end()) continue;
            usable = apart(centre, f->certificate.radius, points_[j], radius_[j]);
        }
        if (usable) return &*f;
    }
    return nullptr;
}

RefinedRoot Refinement::result(int i) const {
    RefinedRoot out;
    const RootState& s = state_[i];
    out.precision = s.precision;
    out.cluster = i;
    if (s.status == Status::clustered) {
        const Cluster& cl = clusters_[s.cluster];
        out.centre = cl.verdict.centre;
        // A cluster whose disc meets another disc still holds its m roots, but they are not
        // known to be other than that disc's: no digit is claimed.
        out.digits = cl.valid ? cl.verdict.digits : 0;
        out.cluster_size = static_cast<int>(cl.members.size());
        out.cluster = *std::min_element(cl.members.begin(), cl.members.end());
        if (options_.discs && !cl.verdict.radius.is_infinite()) out.radius = to_big_up(cl.verdict.radius);
        out.precision = cl.certificate.precision;
    } else if (s.status == Status::alone) {
        out.centre = s.verdict.centre;
        out.digits = s.verdict.digits;
        if (options_.discs) out.radius = to_big_up(s.verdict.radius);
    } else if (const Cluster* f = fallback(i)) {
        out.centre = f->verdict.centre;
        out.digits = f->verdict.digits;
        out.cluster_size = static_cast<int>(f->members.size());
        out.cluster = *std::min_element(f->members.begin(), f->members.end());
        if (options_.discs && !f->verdict.radius.is_infinite()) out.radius = to_big_up(f->verdict.radius);
        out.precision = f->certificate.precision;
    } else {
        // Not certified: the group of discs holds as many roots as it has points, each within
        // the distance from this point across the farthest disc of the group.
        int members = 0;
        Bound reach;
        bool bounded = true;
        for (int j = 0; j < n_; ++j) {
            if (groups_[j] != groups_[i]) continue;
            ++members;
            if (radius_[j].is_infinite()) bounded = false;
            reach = max(reach, j == i ? radius_[j] : add_up(distance_up(points_[i], points_[j]), radius_[j]));
        }
        const Verdict v = printed_verdict(points_[i].z, bounded ? reach : Bound::infinity(), digits_);
        out.centre = v.centre;
        out.digits = v.digits;
        out.cluster_size = members;
        for (int j = 0; j < n_; ++j) {
            if (groups_[j] == groups_[i]) {
                out.cluster = j;
                break;
            }
        }
        if (options_.discs && bounded) out.radius = to_big_up(v.radius);
    }
    out.guaranteed = out.digits == digits_;
    return out;
}

}  // namespace

RefineResult refine_roots(std::span<const BigComplex> coefficients, std::span<const BigComplex> approximations,
                          const RefineOptions& options, std::span<const ClusterGuess> clusters) {
    if (coefficients.size() < 2) throw std::invalid_argument("refine_roots: a polynomial of order 1 or more is needed");
    if (is_zero(coefficients[0])) throw std::invalid_argument("refine_roots: the leading coefficient is zero");
    const int n = static_cast<int>(coefficients.size()) - 1;
    if (static_cast<int>(approximations.size()) != n) {
        throw std::invalid_argument("refine_roots: " + std::to_string(approximations.size()) +
                                    " approximations for a polynomial of order " + std::to_string(n));
    }
    if (options.digits < 1 || options.digits > refine_max_digits) {
        throw std::invalid_argument("refine_roots: digits must be 1 to " + std::to_string(refine_max_digits));
    }
    for (const ClusterGuess& g : clusters) {
        if (g.size < 1 || g.size > n) throw std::invalid_argument("refine_roots: a cluster guess of size outside 1 to n");
    }
    RefineResult result;
    result.roots.resize(n);
    // Exact zero roots: the trailing zero coefficients, taken by the approximations nearest 0.
    int zeros = 0;
    while (zeros < n && is_zero(coefficients[n - zeros])) ++zeros;
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    std::vector<Bound> modulus(n);
    for (int i = 0; i < n; ++i) modulus[i] = abs_up(approximations[i]);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return modulus[a] < modulus[b]; });
    std::vector<int> zero_places(order.begin(), order.begin() + zeros);
    std::sort(zero_places.begin(), zero_places.end());
    for (int i : zero_places) {
        RefinedRoot& r = result.roots[i];
        r.digits = options.digits;
        r.guaranteed = true;
        r.cluster = zero_places.front();
        r.cluster_size = zeros;
        if (options.discs) r.radius = BigDecimal();
    }
    result.guaranteed = true;
    if (zeros == n) {
        result.passes = 0;
        return result;
    }
    std::vector<int> places(order.begin() + zeros, order.end());
    std::sort(places.begin(), places.end());
    Polynomial p(std::vector<BigComplex>(coefficients.begin(), coefficients.end() - zeros));
    std::vector<BigComplex> points;
    for (int i : places) points.push_back(approximations[i]);
    Refinement refinement(p, std::move(points), options);
    for (const ClusterGuess& g : clusters) {
        if (g.size <= n - zeros) refinement.add_guess(g);
    }
    result.passes = refinement.run();
    for (std::size_t k = 0; k < places.size(); ++k) {
        RefinedRoot r = refinement.result(static_cast<int>(k));
        r.cluster = places[r.cluster];
        result.roots[places[k]] = std::move(r);
        result.guaranteed = result.guaranteed && result.roots[places[k]].guaranteed;
    }
    return result;
}
