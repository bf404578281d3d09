// cluster.cpp -- the centre of a cluster and its Pellet disc (cluster.h).
#include "rootfinder/refine/cluster.h"

#include <cmath>

#include "rootfinder/refine/pellet.h"
#include "rootfinder/refine/taylor_shift.h"

namespace refine {

namespace {

// A shift's work, n^2 times its digits, beyond which it is not made.
constexpr double shift_work_cap = 2.5e9;

// Newton's iteration on p^(m-1) from start at `precision`; the size of its last step into step.
BigComplex derivative_root(const Polynomial& p, const BigComplex& start, int m, std::int64_t precision, bool real,
                           Bound& step_size) {
    BigContext ctx(precision);
    BigComplex c{plus(start.re, ctx), real ? BigDecimal() : plus(start.im, ctx)};
    const BigComplex multiplicity{BigDecimal(m), BigDecimal()};
    const Bound close = Bound::power_of_ten_up(4 - precision);
    step_size = Bound::infinity();
    for (int iteration = 0; iteration < 60; ++iteration) {
        const BigComplex value = derivative_coefficient(p, m - 1, c, precision);
        const BigComplex slope = derivative_coefficient(p, m, c, precision);
        if (is_zero(slope)) break;
        BigComplex step = divide(value, multiply(multiplicity, slope, ctx), ctx);
        if (real) step.im = BigDecimal();
        const Bound size = abs_up(step);
        if (iteration >= 2 && !(size < step_size)) break;  // no longer converging: rounding noise
        c = subtract(c, step, ctx);
        step_size = size;
        if (size <= mul_up(close, abs_up(c))) break;
    }
    return c;
}

// The upper bounds |q_k| + error_k and the lower bound |q_m| - error_m of a shift.
void shift_bounds(const ShiftedPolynomial& s, int m, std::vector<Bound>& upper, Bound& lower_m, bool with_errors) {
    // (Only the first m + 1 coefficients when the shift was cut short.)
    const std::size_t size = s.q.size();
    upper.resize(size);
    for (std::size_t k = 0; k < size; ++k) {
        upper[k] = abs_up(s.q[k]);
        if (with_errors) upper[k] = add_up(upper[k], s.error[k]);
    }
    lower_m = abs_down(s.q[m]);
    if (with_errors) lower_m = sub_down(lower_m, s.error[m]);
}

}  // namespace

ClusterCertificate certify_cluster(const Polynomial& p, const BigComplex& start, int m, int digits,
                                   std::int64_t precision, bool real) {
    ClusterCertificate out;
    const int n = p.order();
    Bound step;
    const BigComplex c = derivative_root(p, start, m, precision, real, step);
    if (is_zero(c)) return out;
    const Bound modulus = abs_down(c);
    // The centre is trusted to twice its last step (the iteration converges quadratically
    // there) and never closer than its working precision allows.
    Bound tolerance = max(mul_up(count(2), step), mul_up(Bound::power_of_ten_up(6 - precision), abs_up(c)));
    if (tolerance.is_infinite()) tolerance = mul_up(Bound::power_of_ten_up(6 - precision), abs_up(c));
    const std::int64_t e = modulus_exponent(c);
    const Bound unit = Bound::power_of_ten_down(e - digits + 1);
    // Its shortest decimal within the tolerance (1 for a centre within 10^-70 of 1).
    BigComplex centre = c;
    for (std::int64_t k = 1; k <= precision; ++k) {
        BigContext even(k + 2);
        const BigComplex candidate = round_relative(c, k, even);
        if (abs_up(subtract(candidate, c, exact_context())) <= tolerance) {
            centre = candidate;
            break;
        }
    }
    out.centre = centre;
    const Bound limit = div_down(unit, count(4));

    // The low coefficients alone when they are at most half of the work: q_0 .. q_m with
    // the tail beyond bounded (taylor_shift.h), valid for radii up to the one it was taken at.
    const int rounds = 2 * (m + 1) < n + 1 ? m + 1 : n + 1;
    const bool truncated = rounds < n + 1;
    const double work = static_cast<double>(rounds) * n;
    std::int64_t shift_digits = exact_shift_digits(p, centre);
    if (work * static_cast<double>(shift_digits) > shift_work_cap) {
        // Not exactly: enough digits that the errors stay below |q_m| r^m at the limit.
        Bound largest;
        for (const Bound& a : p.magnitudes()) largest = max(largest, a);
        const double growth = largest.log10() + n * add_up(count(1), abs_up(centre)).log10();
        const Bound qm = abs_down(derivative_coefficient(p, m, centre, precision));
        const double wanted = growth - qm.log10() - m * limit.log10() + std::log10(n) + 10;
        if (!(wanted < shift_work_cap / work)) return out;
        shift_digits = std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(wanted)), precision);
    }
    auto with_tail = [&](std::vector<Bound>& upper, Bound r) {
        if (!truncated) return;
        upper.resize(m + 2);
        upper[m + 1] = shift_tail(p, centre, m + 1, r);
    };
    auto certified = [&](const PelletRadius& r, const std::vector<Bound>& upper) {
        out.certified = true;
        out.point = r.point;
        out.radius = r.radius;
        out.upper = upper;
        return out;
    };
    std::vector<Bound> upper;
    Bound lower_m;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ShiftedPolynomial shifted = taylor_shift(p, centre, shift_digits, rounds);
        out.precision = std::max(precision, shift_digits);
        shift_bounds(shifted, m, upper, lower_m, true);
        with_tail(upper, limit);
        const PelletRadius r = pellet_radius(upper, lower_m, m, limit);
        if (r.holds) return certified(r, upper);
        if (shifted.exact) break;
        // More digits help only when the test would hold but for the shift's errors.
        std::vector<Bound> without;
        Bound lower_without;
        shift_bounds(shifted, m, without, lower_without, false);
        with_tail(without, limit);
        if (!pellet_holds(without, lower_without, m, limit)) break;
        if (work * 2.0 * static_cast<double>(shift_digits) > shift_work_cap) break;
        shift_digits *= 2;
    }
    // Not within the digits asked for: the smallest larger disc that is certain, up to a tenth
    // of the centre's modulus (a count with fewer digits).
    const Bound ceiling = div_down(modulus, count(10));
    for (Bound r = mul_up(limit, count(10)); r <= ceiling; r = mul_up(r, count(10))) {
        with_tail(upper, r);
        if (!pellet_holds(upper, lower_m, m, r)) continue;
        return certified(pellet_radius(upper, lower_m, m, r), upper);
    }
    return out;
}

Bound value_on_circle(const ClusterCertificate& c, Bound r) {
    Bound sum;
    for (std::size_t k = c.upper.size(); k-- > 0;) sum = add_up(mul_up(sum, r), c.upper[k]);
    return sum;
}

}  // namespace refine
