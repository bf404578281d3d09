// aberth.cpp -- the Aberth-Ehrlich iteration in Decimal (see simultaneous.h).
//
// A real polynomial keeps its roots' symmetry: a real estimate is evaluated and corrected in
// real arithmetic, a pair estimate stands for z and its conjugate and is corrected once for
// both, and the sum S takes both members of every pair:
//   real x:  1 / (x - w) + 1 / (x - conj w) = 2 Re(1 / (x - w));
//   pair z:  1 / (z - conj z) = -i / (2 Im z) for its own mirror.
#include <cassert>
#include <cstddef>
#include <vector>

#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

const Decimal& first_step_limit() {
    static const Decimal value = decimal_from_text("1e-10");
    return value;
}

// A step below this fraction of |z| leaves an error far below what an evaluation can see
// (about the square of the step, times the reciprocal distance to the other roots, when the
// sum takes no other root; less when it does): the next evaluation is expected to settle the
// root, and forms the value alone.  When it does not settle, the full evaluation follows.
const Decimal& confirming_step() {
    static const Decimal value = decimal_from_text("1e-30");
    return value;
}

// m x, without a product for m = 1 (the plain iteration's bytes).
Decimal weighted(int m, const Decimal& x) {
    return m == 1 ? x : Decimal(static_cast<double>(m)) * x;
}
ComplexDecimal weighted(int m, const ComplexDecimal& x) {
    return m == 1 ? x : ComplexDecimal{weighted(m, x.re), weighted(m, x.im)};
}

// The sum S for estimate i at its point z, over the points within reach (in both parts) of z,
// each weighted by its multiplicity.
class RepulsionSum {
public:
    RepulsionSum(const std::vector<RootEstimate>& roots, std::size_t i, const Decimal& reach)
        : roots_(roots), i_(i), reach_(reach) {}

    // For a real estimate (S is real).
    Decimal real_sum() const {
        const Decimal& x = roots_[i_].z.re;
        Decimal sum;
        for (std::size_t j = 0; j < roots_.size(); ++j) {
            if (j == i_) {
                continue;
            }
            const RootEstimate& r = roots_[j];
            const Decimal dx = x - r.z.re;
            if (abs(dx) > reach_) {
                continue;
            }
            if (r.shape == RootShape::real) {
                if (!is_zero(dx)) {
                    sum += weighted(r.multiplicity, decimal_one() / dx);
                }
                continue;
            }
            if (abs(r.z.im) > reach_) {
                continue;
            }
            const ComplexDecimal gap{dx, -r.z.im};
            if (!is_zero(gap.re) || !is_zero(gap.im)) {
                const Decimal part = weighted(r.multiplicity, reciprocal(gap).re);
                sum += r.shape == RootShape::pair ? part + part : part;
            }
        }
        return sum;
    }

    // For a pair or single estimate.
    ComplexDecimal complex_sum() const {
        const RootEstimate& self = roots_[i_];
        const ComplexDecimal& z = self.z;
        ComplexDecimal sum;
        if (self.shape == RootShape::pair) {
            const Decimal height = z.im + z.im;
            if (!(height > reach_) && !is_zero(height)) {
                sum.im = -weighted(self.multiplicity, decimal_one() / height);
            }
        }
        for (std::size_t j = 0; j < roots_.size(); ++j) {
            if (j == i_) {
                continue;
            }
            const RootEstimate& r = roots_[j];
            const Decimal dx = z.re - r.z.re;
            if (abs(dx) > reach_) {
                continue;
            }
            add_term(sum, dx, z.im - r.z.im, r.multiplicity);
            if (r.shape == RootShape::pair) {
                add_term(sum, dx, z.im + r.z.im, r.multiplicity);
            }
        }
        return sum;
    }

private:
    void add_term(ComplexDecimal& sum, const Decimal& dx, const Decimal& dy, int m) const {
        if (abs(dy) > reach_ || (is_zero(dx) && is_zero(dy))) {
            return;
        }
        sum = sum + weighted(m, reciprocal(ComplexDecimal{dx, dy}));
    }

    const std::vector<RootEstimate>& roots_;
    std::size_t i_;
    const Decimal& reach_;
};

bool below(const Decimal& a, const Decimal& b) {
    return b > a;
}

}  // namespace

bool refine_roots(const EvaluationTable& table, std::vector<RootEstimate>& roots, long budget,
                  long* evaluations, const RefineLimits& limits) {
    const Decimal reach_factor(1000.0 * table.order());
    long made = 0;
    bool all_settled = false;
    int sweeps = 0;
    auto set_aside = [](const RootEstimate& r) { return r.settled || r.failed || r.stalled; };
    while (!all_settled && made < budget && (limits.sweeps == 0 || sweeps < limits.sweeps)) {
        ++sweeps;
        all_settled = true;
        for (std::size_t i = 0; i < roots.size() && made < budget; ++i) {
            if (set_aside(roots[i])) {
                continue;
            }
            all_settled = false;
            RootEstimate& r = roots[i];
            const bool on_axis = r.shape == RootShape::real;
            if (r.stepped && !(r.last_step > confirming_step() * norm1(r.z))) {
                const EvaluationTable::Value v =
                    on_axis ? table.value_at_real(r.z.re) : table.value_at(r.z);
                ++made;
                if (!(norm1(v.value) > v.bound)) {
                    r.settled = true;  // no correction: it would be below the noise
                    continue;
                }
                if (made >= budget) {
                    break;
                }
            }
            const EvaluationTable::Value v = on_axis ? table.at_real(r.z.re) : table.at(r.z);
            ++made;
            const Decimal size = norm1(v.value);
            if (limits.track) {
                r.previous_size = r.size;
                r.size = size;
            }
            if (is_zero(v.slope.re) && is_zero(v.slope.im)) {
                if (!(size > v.bound)) {
                    r.settled = true;
                    r.newton = Decimal();
                    continue;
                }
                // A critical point that is no root: step aside by 1/128 of |z| (or 1/128).
                const Decimal shift = is_zero(r.z.re) && is_zero(r.z.im)
                                          ? Decimal(0.0078125)
                                          : Decimal(0.0078125) * norm1(r.z);
                r.z.re = r.z.re + shift;
                if (!on_axis) {
                    r.z.im = r.z.im + shift;
                }
                continue;
            }
            const ComplexDecimal newton = on_axis ? ComplexDecimal{v.value.re / v.slope.re, Decimal()}
                                           : v.value / v.slope;
            r.newton = norm1(newton);
            if (limits.track) {
                r.noise = v.bound / norm1(v.slope);
                r.newton_step = newton;
                r.evaluated_at = r.z;
            }
            const int m = r.multiplicity;
            if (!(size > v.bound)) {
                r.settled = true;
                const Decimal correction = weighted(m, r.newton);
                const bool take = r.stepped ? below(correction, r.last_step)
                                            : !(correction > first_step_limit() * norm1(r.z));
                if (take) {
                    r.z = r.z - weighted(m, newton);
                    if (on_axis) {
                        r.z.im = Decimal();
                    }
                }
                continue;
            }
            if (limits.stall > 0) {
                if (r.since_best == 0 && is_zero(r.best)) {
                    r.best = r.newton;
                } else if (below(r.newton + r.newton, r.best)) {
                    r.best = r.newton;
                    r.since_best = 0;
                } else if (++r.since_best >= limits.stall) {
                    r.stalled = true;
                    continue;
                }
            }
            const Decimal reach = reach_factor * r.newton;
            const RepulsionSum repulsion(roots, i, reach);
            ComplexDecimal step;
            if (on_axis) {
                const Decimal ns = newton.re * repulsion.real_sum();
                const Decimal denominator = decimal_one() - ns;
                const Decimal top = weighted(m, newton.re);
                step.re = is_zero(denominator) ? top : top / denominator;
            } else {
                const ComplexDecimal ns = newton * repulsion.complex_sum();
                const ComplexDecimal denominator{decimal_one() - ns.re, -ns.im};
                const ComplexDecimal top = weighted(m, newton);
                step = is_zero(denominator) ? top : top / denominator;
            }
            if (limits.track && m > 1 && r.stepped && norm1(step) > r.last_step) {
                r.failed = true;  // no m-fold root here: the caller splits the cluster
                continue;
            }
            const Decimal height = r.z.im;
            r.z = r.z - step;
            if (limits.track) {
                r.previous_step = r.last_step;
            }
            r.last_step = norm1(step);
            r.stepped = true;
            if (r.shape == RootShape::pair && !(r.z.im > 0.0)) {
                RootEstimate second = r;
                r.shape = RootShape::real;
                second.shape = RootShape::real;
                second.z = ComplexDecimal{r.z.re + height, Decimal()};
                r.z = ComplexDecimal{r.z.re - height, Decimal()};
                r.place[1] = -1;
                second.place[0] = second.place[1];
                second.place[1] = -1;
                second.stepped = false;
                r.stepped = false;
                roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(i) + 1, second);
            }
        }
    }
    if (evaluations != nullptr) {
        *evaluations += made;
    }
    for (const RootEstimate& r : roots) {
        if (!r.settled) {
            return false;
        }
    }
    return true;
}
