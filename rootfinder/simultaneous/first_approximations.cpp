// first_approximations.cpp -- the simultaneous (Aberth-Ehrlich) iteration in doubles with a
// separate exponent: approximations of every root to about 16 digits, the starting points of
// the iteration in Decimal.
//
// Evaluation at z = u 2^s (u the normalised mantissa, 0.5 <= |u| < 1.42): with M the largest
// of e_i + s (n - i) over the coefficients a_i = m_i 2^(e_i) (highest power first), the
// scaled coefficients b_i = m_i 2^(e_i + s (n - i) - M) are at most 1 in magnitude and
//   p(z) = 2^M q(u),  q(u) = sum b_i u^(n - i),   p'(z) = 2^(M - s) q'(u),
// so Horner's rule on the b_i never leaves the range of doubles for orders up to 1000 (its
// partial sums stay below n 1.42^n); above, each partial sum carries an exponent of its own
// (evaluate_wide).  The Newton correction is p / p' = 2^s q / q', and the
// Aberth sum sum_j 1 / (z - z_j) = 2^-s sum_j 1 / (u - z_j 2^-s); the correction
// N / (1 - N S) comes out in units of 2^s.  A root settles when |q| falls below the running
// bound of Horner's rounding error, 8 * 2^-53 * mu with mu_i = mu_(i-1) |u| + |c_i|_1 (as in
// polynomial.cpp with the doubles' unit), and is then left alone (Gauss-Seidel order: every
// correction uses the others' newest values).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rootfinder/polynomial/scaled_complex.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

double magnitude(double x) { return x < 0 ? -x : x; }

constexpr int kNarrowOrder = 1000;  // the highest order evaluate() takes in scaled doubles

struct Evaluation {
    DoubleComplex value;  // q(u)
    DoubleComplex slope;  // q'(u)
    double bound;
};

// A double with an exponent of its own, for the wide evaluation: x 2^e.
struct Wide {
    DoubleComplex x{0, 0};
    std::int64_t e = 0;

    // Brings the larger part's exponent to about zero (zero stays zero).
    void normalise() {
        const double top = magnitude(x.re) > magnitude(x.im) ? magnitude(x.re) : magnitude(x.im);
        if (top == 0 || (top > 0x1p-300 && top < 0x1p300)) {
            return;
        }
        int k = 0;
        std::frexp(top, &k);
        x = DoubleComplex{times_power_of_two(x.re, -k), times_power_of_two(x.im, -k)};
        e += k;
    }
    // x 2^e at the exponent f (parts far below underflow to zero).
    DoubleComplex at(std::int64_t f) const {
        return DoubleComplex{times_power_of_two(x.re, e - f), times_power_of_two(x.im, e - f)};
    }
    // this + y, in the larger exponent of the two.
    void add(const Wide& y) {
        if (y.x.re == 0 && y.x.im == 0) {
            return;
        }
        if (x.re == 0 && x.im == 0) {
            *this = y;
            return;
        }
        if (y.e > e) {
            x = at(y.e) + y.x;
            e = y.e;
        } else {
            x = x + y.at(e);
        }
    }
};

// Horner's rule on the true values a_i and z = u 2^s, each partial sum with its own exponent,
// for orders above 1000, where the scaled coefficients of evaluate() would leave the range of
// doubles (|u| may be 0.5, and 0.5^n passes 2^-1074 from n = 1075).  The result is in the
// units of evaluate(): value p(z) 2^-M, slope p'(z) 2^(s - M), bound 8 2^-53 mu 2^-M, with M
// the exponent of mu, so that their quotients are those of the true values.
Evaluation evaluate_wide(const std::vector<ScaledComplex>& a, const ScaledComplex& z) {
    const int n = static_cast<int>(a.size()) - 1;
    const DoubleComplex u{z.re, z.im};
    const double size = std::sqrt(z.re * z.re + z.im * z.im);
    Wide c{DoubleComplex{a[0].re, a[0].im}, a[0].exp};
    c.normalise();
    Wide d;
    Wide mu;
    for (int i = 1; i <= n; ++i) {
        d = Wide{d.x * u, d.e + z.exp};
        d.add(c);
        d.normalise();
        c = Wide{c.x * u, c.e + z.exp};
        c.add(Wide{DoubleComplex{a[i].re, a[i].im}, a[i].exp});
        c.normalise();
        mu = Wide{DoubleComplex{mu.x.re * size, 0}, mu.e + z.exp};
        mu.add(Wide{DoubleComplex{magnitude(c.x.re) + magnitude(c.x.im), 0}, c.e});
        mu.normalise();
    }
    const std::int64_t top = mu.e;
    const DoubleComplex slope = d.at(top - z.exp);
    return Evaluation{c.at(top), slope,
                      times_power_of_two(8.0, -53) * mu.x.re};
}

Evaluation evaluate(const std::vector<ScaledComplex>& a, const ScaledComplex& z,
                    std::vector<DoubleComplex>& b) {
    const int n = static_cast<int>(a.size()) - 1;
    if (n > kNarrowOrder) {
        return evaluate_wide(a, z);
    }
    const std::int64_t s = z.exp;
    std::int64_t top = 0;
    bool first = true;
    for (int i = 0; i <= n; ++i) {
        if (a[i].re == 0 && a[i].im == 0) {
            continue;
        }
        const std::int64_t e = a[i].exp + s * (n - i);
        if (first || e > top) {
            top = e;
            first = false;
        }
    }
    for (int i = 0; i <= n; ++i) {
        const std::int64_t shift = a[i].exp + s * (n - i) - top;
        b[i] = shift < -1100 ? DoubleComplex{0, 0}
                             : DoubleComplex{times_power_of_two(a[i].re, shift),
                                             times_power_of_two(a[i].im, shift)};
    }
    const DoubleComplex u{z.re, z.im};
    const double size = std::sqrt(z.re * z.re + z.im * z.im);
    DoubleComplex c = b[0];
    DoubleComplex d{0, 0};
    double mu = 0;
    for (int i = 1; i <= n; ++i) {
        d = d * u + c;
        c = c * u + b[i];
        mu = mu * size + (magnitude(c.re) + magnitude(c.im));
    }
    return Evaluation{c, d, times_power_of_two(8.0, -53) * mu};
}

// log2 |a - b|_1, the difference formed in units of the larger exponent (-1e300 when the
// two are the same).
double log2_distance(const ScaledComplex& a, const ScaledComplex& b) {
    const std::int64_t e = a.exp > b.exp ? a.exp : b.exp;
    const double re = times_power_of_two(a.re, a.exp - e) - times_power_of_two(b.re, b.exp - e);
    const double im = times_power_of_two(a.im, a.exp - e) - times_power_of_two(b.im, b.exp - e);
    const double d = magnitude(re) + magnitude(im);
    return d == 0 ? -1e300 : static_cast<double>(e) + reproducible_log2(d);
}

}  // namespace

std::vector<FirstApproximation> first_approximations(const Polynomial& p, int sweep_cap,
                                                     const std::vector<ScaledComplex>& known) {
    const int n = p.order();
    std::vector<ScaledComplex> a(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        a[i] = scaled_from_decimal(p.re[i], p.im[i]);
    }
    // The starts, less the one nearest to each known root; the known roots follow them,
    // settled, and take part only in the sums.
    std::vector<ScaledComplex> starts = newton_polygon_starts(a);
    for (const ScaledComplex& k : known) {
        if (starts.empty()) {
            break;
        }
        std::size_t nearest = 0;
        double best = 0;
        for (std::size_t j = 0; j < starts.size(); ++j) {
            const double d = log2_distance(starts[j], k);
            if (j == 0 || d < best) {
                nearest = j;
                best = d;
            }
        }
        starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(nearest));
    }
    std::vector<FirstApproximation> roots;
    for (const ScaledComplex& z : starts) {
        roots.push_back(FirstApproximation{z, ScaledComplex{}, ScaledComplex{}, false});
    }
    const std::size_t free_count = roots.size();
    for (const ScaledComplex& z : known) {
        roots.push_back(FirstApproximation{z, ScaledComplex{}, ScaledComplex{}, true});
    }
    std::vector<DoubleComplex> b(static_cast<std::size_t>(n) + 1);
    const int count = static_cast<int>(roots.size());
    for (int sweep = 0; sweep < sweep_cap; ++sweep) {
        bool moved = false;
        for (int i = 0; i < count; ++i) {
            FirstApproximation& r = roots[i];
            if (r.settled) {
                continue;
            }
            moved = true;
            const Evaluation e = evaluate(a, r.z, b);
            const DoubleComplex u{r.z.re, r.z.im};
            if (!is_zero(e.slope)) {
                r.noise = scaled(e.bound / norm1(e.slope), 0, r.z.exp);
            }
            if (norm1(e.value) <= e.bound) {
                r.settled = true;
                r.step = is_zero(e.slope) ? ScaledComplex{}
                                          : scaled((e.value / e.slope).re,
                                                   (e.value / e.slope).im, r.z.exp);
                continue;
            }
            if (is_zero(e.slope)) {  // a critical point: step aside
                r.z = scaled(u.re - u.im * 0.0078125, u.im + u.re * 0.0078125, r.z.exp);
                continue;
            }
            const DoubleComplex newton = e.value / e.slope;
            DoubleComplex sum{0, 0};
            for (int j = 0; j < count; ++j) {
                if (j == i) {
                    continue;
                }
                const std::int64_t shift = roots[j].z.exp - r.z.exp;
                if (shift > 1000) {
                    continue;  // |z_j| > 2^999 |z|: the term is below 2^-998
                }
                const DoubleComplex w =
                    shift < -1100 ? DoubleComplex{0, 0}
                                  : DoubleComplex{times_power_of_two(roots[j].z.re, shift),
                                                  times_power_of_two(roots[j].z.im, shift)};
                const DoubleComplex gap = u - w;
                if (is_zero(gap)) {
                    continue;
                }
                sum = sum + DoubleComplex{1, 0} / gap;
            }
            const DoubleComplex ns = newton * sum;
            const DoubleComplex denominator{1 - ns.re, -ns.im};
            const DoubleComplex step = is_zero(denominator) ? newton : newton / denominator;
            r.step = scaled(newton.re, newton.im, r.z.exp);
            r.z = scaled(u.re - step.re, u.im - step.im, r.z.exp);
        }
        if (!moved) {
            break;
        }
    }
    roots.resize(free_count);
    return roots;
}
