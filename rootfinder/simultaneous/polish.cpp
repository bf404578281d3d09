// polish.cpp -- refining given roots of a real polynomial on the polynomial itself (the batch
// mode's polishing of the factor finder's roots), and the estimates of given roots with their
// places, which the solver's held roots use too.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/polynomial/root_range.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

bool same(const Decimal& a, const Decimal& b) {
    return !(a > b) && !(b > a);
}

}  // namespace

// Estimates for roots[0..count) with their places (a real root where the imaginary part is
// zero, a pair where the conjugate is there too, the next place looked at first), each
// scaled by 10^-shift.
std::vector<RootEstimate> placed_estimates(const std::vector<ComplexDecimal>& roots, std::size_t count,
                                       long shift) {
    std::vector<bool> used(count, false);
    std::vector<RootEstimate> out;
    for (std::size_t k = 0; k < count; ++k) {
        if (used[k]) {
            continue;
        }
        used[k] = true;
        RootEstimate r;
        r.place[0] = static_cast<int>(k);
        const ComplexDecimal& z = roots[k];
        if (is_zero(z.im)) {
            r.shape = RootShape::real;
        } else {
            std::size_t partner = count;
            for (std::size_t step = 1; step < count && partner == count; ++step) {
                const std::size_t j = (k + step) % count;
                if (!used[j] && same(roots[j].re, z.re) && same(roots[j].im, -z.im)) {
                    partner = j;
                }
            }
            if (partner != count) {
                used[partner] = true;
                r.shape = RootShape::pair;
                r.place[1] = static_cast<int>(partner);
                if (is_negative(z.im)) {
                    std::swap(r.place[0], r.place[1]);
                }
            }
        }
        const ComplexDecimal& upper = r.shape == RootShape::pair ? roots[r.place[0]] : z;
        r.z = ComplexDecimal{scalbn(upper.re, -shift), scalbn(upper.im, -shift)};
        out.push_back(r);
    }
    return out;
}

// Writes the estimates' roots, scaled by 10^shift, to their places.
void write_placed_roots(const std::vector<RootEstimate>& roots, long shift, std::vector<ComplexDecimal>& out) {
    for (const RootEstimate& r : roots) {
        const ComplexDecimal z{scalbn(r.z.re, shift), scalbn(r.z.im, shift)};
        out[r.place[0]] = z;
        if (r.shape == RootShape::pair) {
            out[r.place[1]] = conj(z);
        }
    }
}

bool polish_roots(const Polynomial& p, std::vector<ComplexDecimal>& roots) {
    assert(p.real() && roots.size() == static_cast<std::size_t>(p.order()));
    const Scaling s = scale_polynomial(p);
    std::vector<RootEstimate> estimates = placed_estimates(roots, roots.size(), s.root_shift);
    const EvaluationTable table(s.scaled);
    if (!settle_estimates(table, estimates)) {
        return false;
    }
    std::vector<ComplexDecimal> polished = roots;
    write_placed_roots(estimates, s.root_shift, polished);
    if (any_marked(polished)) {
        return false;
    }
    roots = polished;
    return true;
}

