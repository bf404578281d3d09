// exact_roots.cpp -- the roots of a polynomial with exact coefficients to any number of digits
// (see exact_roots.h): the 58-digit solve of the rounded coefficients (of q, when the polynomial
// is a power a_0 q^m), then every root refined on the exact ones until its disc guarantees the
// digits asked for.
#include "rootfinder/roots/exact_roots.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/refine/big_complex.h"
#include "rootfinder/refine/refine.h"

namespace {

[[noreturn]] void bad_input(const std::string& what) {
    throw std::invalid_argument("find_roots: " + what);
}

// x rounded half even to 58 digits for the solve; a value beyond the range is refused (one
// below it goes to zero or the smallest number, which only makes the first approximations
// rougher: the refinement works on x itself).
Decimal solver_copy(const BigDecimal& x, std::size_t power) {
    BigContext ctx(BCD_DIGITS, BigRounding::half_even);
    const Decimal d = x.to_decimal(ctx);
    if (ctx.test(BigContext::overflow)) {
        bad_input("the coefficient of x^" + std::to_string(power) +
                  " lies beyond the 58-digit range (9.99E+9999) the solve works in");
    }
    return d;
}

// The solve's faults after which its roots are no start for the refinement (they left the
// range or are missing).
bool roots_usable(RootFault fault) {
    return fault == RootFault::none || fault == RootFault::not_settled ||
           fault == RootFault::factor_not_settled;
}

// Whether x lies within the 58-digit range: zero, or 1E-9999 <= |x| < 1E+10000.
bool in_decimal_range(const BigDecimal& x) {
    if (x.is_zero()) return true;
    const std::int64_t e = x.adjusted_exponent();
    return e >= std::numeric_limits<Decimal>::min_exponent10 && e <= std::numeric_limits<Decimal>::max_exponent10;
}

// The 58-digit call's report in the wider type, every value as it is.
BigRootReport widened(const RootReport& from) {
    BigRootReport report;
    report.fault = from.fault;
    for (const Root& r : from.roots) {
        BigRoot w;
        w.re = BigDecimal(r.re);
        w.im = BigDecimal(r.im);
        if (r.radius) w.radius = BigDecimal(*r.radius);
        w.digits = r.digits;
        w.cluster = r.cluster;
        w.cluster_size = r.cluster_size;
        w.reliable = r.reliable;
        report.roots.push_back(std::move(w));
    }
    return report;
}

std::size_t guaranteed_count(const RefineResult& r) {
    std::size_t count = 0;
    for (const RefinedRoot& root : r.roots) count += root.guaranteed ? 1 : 0;
    return count;
}

// d * 10^e as a BigDecimal (16 digits of d).
BigDecimal scaled_double(double d, std::int64_t e) {
    BigContext exact(BigContext::max_precision);
    return scaleb(BigDecimal(static_cast<std::int64_t>(std::llround(d * 1e15))), e - 15, exact);
}

// New starting points: a guaranteed root at its centre; the m members of a group that is not
// at half its radius about its centre, at the angles pi (2k + 1) / m (a set closed under
// conjugation, so a real polynomial keeps its pairs), a root alone a quarter turn off.
std::vector<BigComplex> spread_starts(const RefineResult& r) {
    std::vector<BigComplex> starts;
    std::vector<int> seen(r.roots.size(), 0);
    BigContext exact(BigContext::max_precision);
    for (std::size_t k = 0; k < r.roots.size(); ++k) {
        const RefinedRoot& root = r.roots[k];
        if (root.guaranteed) {
            starts.push_back(root.centre);
            continue;
        }
        std::int64_t e = 0;
        double m = 0;
        if (root.radius && !root.radius->is_zero()) {
            m = frexp10(*root.radius, e) / 2;
        } else {
            // No radius to go by: a part in 10^30 of the modulus.
            m = frexp10(refine::is_zero(root.centre) ? BigDecimal("1")
                        : root.centre.re.is_zero() ? copy_abs(root.centre.im) : copy_abs(root.centre.re), e);
            e -= 30;
        }
        const int group = root.cluster_size > 1 ? root.cluster : static_cast<int>(k);
        const int size = root.cluster_size > 1 ? root.cluster_size : 2;
        const int place = root.cluster_size > 1 ? seen[static_cast<std::size_t>(group)]++ : 0;
        const double angle = std::numbers::pi * (2 * place + 1) / size;
        starts.push_back({add(root.centre.re, scaled_double(m * std::cos(angle), e), exact),
                          add(root.centre.im, scaled_double(m * std::sin(angle), e), exact)});
    }
    return starts;
}


// p = a_0 q^m for some m >= 2 dividing the order: q (monic, its coefficients to 100 digits)
// and m, the largest such m first; none when no m fits.  With P(t) = t^n p(1/t) / a_0 =
// 1 + b_1 t + ..., the series Q = P^(1/m) has c_0 = 1 and k c_k = sum over j = 1..k of
// ((1/m + 1) j - k) b_j c_(k-j); for a perfect power it ends at t^(n/m).  A handful of the
// terms after that must cancel to 40 of the 100 digits (they never do by chance); the
// refinement then certifies or refuses the roots found this way.
struct PerfectPower {
    std::vector<BigComplex> q;
    int m = 0;
};

constexpr std::int64_t kPowerDigits = 100;
constexpr int kPowerChecks = 8;
constexpr int kPowerPasses = 2;

bool negligible(const BigComplex& c, const BigDecimal& scale) {
    if (refine::is_zero(c)) return true;
    if (scale.is_zero()) return false;
    BigContext ctx(kPowerDigits);
    const BigDecimal size = add(copy_abs(c.re), copy_abs(c.im), ctx);
    return scaleb(size, 40, ctx) <= scale;
}

std::optional<PerfectPower> perfect_power(const std::vector<BigComplex>& a) {
    const int n = static_cast<int>(a.size()) - 1;
    if (n < 2) return std::nullopt;
    BigContext ctx(kPowerDigits);
    std::vector<BigComplex> b(a.size());
    for (int k = 1; k <= n; ++k) b[k] = refine::divide(a[k], a[0], ctx);
    for (int m = n; m >= 2; --m) {
        if (n % m != 0) continue;
        const int d = n / m;
        const int last = std::min(n, d + kPowerChecks);
        const BigDecimal alpha = add(divide(BigDecimal(1), BigDecimal(m), ctx), BigDecimal(1), ctx);
        std::vector<BigComplex> c(static_cast<std::size_t>(last) + 1);
        c[0] = {BigDecimal(1), BigDecimal()};
        bool fits = true;
        for (int k = 1; k <= last && fits; ++k) {
            BigComplex sum;
            BigDecimal scale;  // the sum of the terms' sizes
            for (int j = 1; j <= k; ++j) {
                const BigDecimal factor = subtract(multiply(alpha, BigDecimal(j), ctx), BigDecimal(k), ctx);
                const BigComplex term = refine::multiply(refine::multiply(b[j], c[k - j], ctx),
                                                         {factor, BigDecimal()}, ctx);
                sum = refine::add(sum, term, ctx);
                scale = add(scale, add(copy_abs(term.re), copy_abs(term.im), ctx), ctx);
            }
            c[k] = {divide(sum.re, BigDecimal(k), ctx), divide(sum.im, BigDecimal(k), ctx)};
            if (k > d) {
                fits = negligible(sum, scale);
            }
        }
        if (!fits) continue;
        c.resize(static_cast<std::size_t>(d) + 1);
        return PerfectPower{c, m};
    }
    return std::nullopt;
}

// The refinement's roots as the report, its verdict first, then the solve's fault.
BigRootReport refined_report(const RefineResult& refined, RootFault solve_fault,
                             const RootOptions& options) {
    BigRootReport report;
    const std::size_t n = refined.roots.size();
    report.roots.resize(n);
    report.fault = refined.guaranteed ? RootFault::none
                   : solve_fault != RootFault::none ? solve_fault
                   : RootFault::not_guaranteed;
    for (std::size_t k = 0; k < n; ++k) {
        const RefinedRoot& from = refined.roots[k];
        BigRoot& r = report.roots[k];
        r.re = from.centre.re;
        r.im = from.centre.im;
        if (options.accuracy && from.radius) r.radius = *from.radius;
        r.digits = from.digits;
        r.cluster = from.cluster;
        r.cluster_size = from.cluster_size;
        r.reliable = report.reliable();
    }
    return report;
}

// Whether every centre lies within the 58-digit range.
bool centres_in_range(const RefineResult& refined) {
    for (const RefinedRoot& r : refined.roots) {
        if (!in_decimal_range(r.centre.re) || !in_decimal_range(r.centre.im)) return false;
    }
    return true;
}

// The roots of p = a_0 q^m (m >= 2): q solved in 58 digits, each of its roots (or clusters)
// a guess of m times its size for the refinement on p's exact coefficients; none when p is
// no such power, q's solve fails or the refinement does not certify every root.
std::optional<BigRootReport> roots_of_power(const std::vector<BigComplex>& exact,
                                            const RootOptions& solve, const RootOptions& options) {
    const std::optional<PerfectPower> power = perfect_power(exact);
    if (!power) return std::nullopt;
    const std::size_t d = power->q.size() - 1;
    std::vector<ComplexDecimal> rounded(power->q.size());
    for (std::size_t k = 0; k <= d; ++k) {
        rounded[k].re = solver_copy(power->q[k].re, d - k);
        rounded[k].im = solver_copy(power->q[k].im, d - k);
    }
    const RootReport first = find_roots_report(rounded, solve);
    if (first.fault != RootFault::none) return std::nullopt;
    // q's roots to the digits the solve carries (56 of its 58): noise below them (a real part
    // of 1E-91 beside a root at i) would only lengthen the exact shift of a cluster's test.
    std::vector<BigComplex> centres = exact_roots(std::span<const Root>(first.roots));
    BigContext digits(BigContext::max_precision, BigRounding::half_even);
    for (BigComplex& c : centres) {
        if (refine::is_zero(c)) continue;
        c = refine::round_relative(c, BCD_DIGITS - 2, digits);
        // Without trailing zeros (a Decimal drops them): 1 rather than 1.000...0.
        BigContext ctx(BCD_DIGITS, BigRounding::half_even);
        c = {BigDecimal(c.re.to_decimal(ctx)), BigDecimal(c.im.to_decimal(ctx))};
    }
    std::vector<BigComplex> starts;
    std::vector<ClusterGuess> guesses;
    for (std::size_t k = 0; k < first.roots.size(); ++k) {
        const Root& root = first.roots[k];
        if (root.cluster_size <= 1 || root.cluster == static_cast<int>(k)) {
            guesses.push_back({centres[k], std::max(root.cluster_size, 1) * power->m});
        }
    }
    // The roots of q m times over, in q's order each time (a real q keeps its conjugates
    // side by side), the l-th copy of a root c moved to c + r e^(i pi (2l + 1) / m) with r a
    // hundredth of |c| (of 1 at zero): a set closed under conjugation, of distinct points.
    BigContext ctx(BigContext::max_precision);
    for (int copy = 0; copy < power->m; ++copy) {
        const double angle = std::numbers::pi * (2 * copy + 1) / power->m;
        for (const BigComplex& c : centres) {
            std::int64_t e = 0;
            const BigDecimal size = refine::is_zero(c) ? BigDecimal(1)
                                    : c.re.is_zero() ? copy_abs(c.im) : copy_abs(c.re);
            const double r = frexp10(size, e);
            e -= 2;
            starts.push_back({add(c.re, scaled_double(r * std::cos(angle), e), ctx),
                              add(c.im, scaled_double(r * std::sin(angle), e), ctx)});
        }
    }
    RefineOptions refine;
    refine.digits = options.digits;
    refine.discs = true;
    refine.max_passes = kPowerPasses;  // the guesses certify at once, or the whole solve goes on
    const RefineResult refined = refine_roots(exact, starts, refine, guesses);
    if (!refined.guaranteed || !centres_in_range(refined)) return std::nullopt;
    return refined_report(refined, RootFault::none, options);
}

}  // namespace

BigRootReport find_roots_exact(std::span<const BigDecimal> re, std::span<const BigDecimal> im,
                               const RootOptions& options) {
    if (!im.empty() && im.size() != re.size()) {
        bad_input("the imaginary parts (" + std::to_string(im.size()) +
                  ") are not as many as the real parts (" + std::to_string(re.size()) + ")");
    }
    if (options.digits < 2 || options.digits > BCD_ROOTS_MAX_DIGITS) {
        bad_input("digits must lie within 2 to " + std::to_string(BCD_ROOTS_MAX_DIGITS) +
                  ", not " + std::to_string(options.digits));
    }
    const std::size_t count = re.size();
    std::vector<BigComplex> exact(count);
    std::vector<ComplexDecimal> rounded(count);
    for (std::size_t k = 0; k < count; ++k) {
        exact[k].re = re[k];
        if (!im.empty()) exact[k].im = im[k];
        rounded[k].re = solver_copy(exact[k].re, count - 1 - k);
        rounded[k].im = solver_copy(exact[k].im, count - 1 - k);
    }
    if (count >= 2 && exact[0].re.is_zero() && exact[0].im.is_zero()) {
        bad_input("the leading coefficient (of x^" + std::to_string(count - 1) + ") is zero");
    }
    if (count >= 2 && is_zero(rounded[0].re) && is_zero(rounded[0].im)) {
        bad_input("the leading coefficient (of x^" + std::to_string(count - 1) +
                  ") lies below the 58-digit range (1E-9999) the solve works in");
    }
    // The factor finder's own roots, as they are found, when they are asked for.
    RootOptions as_asked = options;
    as_asked.digits = std::min(options.digits, BCD_DIGITS);
    const bool unrefined = options.solver == RootSolver::factors && !options.polish;
    if (unrefined && options.digits <= BCD_DIGITS) {
        return widened(find_roots_report(rounded, as_asked));
    }
    RootOptions solve = options;
    solve.digits = BCD_DIGITS;
    solve.accuracy = false;
    if (count - 1 <= BCD_ROOTS_MAX_ORDER) {
        // A power of a polynomial of a lower order: the roots of that one, each a cluster of
        // m, when the refinement certifies them; the whole solve otherwise.
        if (std::optional<BigRootReport> power = roots_of_power(exact, solve, options)) {
            return *power;
        }
    }
    const RootReport first = find_roots_report(rounded, solve);  // checks the rest
    if (!roots_usable(first.fault)) {
        // Roots beyond the range (or missing): the solve's, unrefined and unreliable, with
        // the 58-digit radii when asked for.
        return widened(find_roots_report(rounded, as_asked));
    }
    const std::size_t n = first.roots.size();
    RefineOptions refine;
    refine.digits = options.digits;
    refine.discs = true;  // the same work; the radii also place a second start (below)
    std::vector<BigComplex> starts = exact_roots(std::span<const Root>(first.roots));
    // The solve's clusters as guesses: their roots are copies of one centre, which only a
    // cluster's test can take apart.
    std::vector<ClusterGuess> guesses;
    for (std::size_t k = 0; k < n; ++k) {
        const Root& root = first.roots[k];
        if (root.cluster_size > 1 && root.cluster == static_cast<int>(k)) {
            guesses.push_back({starts[k], root.cluster_size});
        }
    }
    RefineResult refined = refine_roots(exact, starts, refine, guesses);
    // Approximations that leave two roots on one point (two equal real 58-digit roots of a
    // real polynomial whose true roots are a close complex pair) cannot come apart there:
    // once more from points spread around what was not guaranteed.
    if (!refined.guaranteed) {
        RefineResult again = refine_roots(exact, spread_starts(refined), refine);
        if (guaranteed_count(again) >= guaranteed_count(refined)) refined = std::move(again);
    }
    // A centre the 58-digit range cannot hold came from starts that were no start (a solve
    // that did not settle, far beyond the range): the solve's own roots and verdict instead.
    for (const RefinedRoot& r : refined.roots) {
        if (!in_decimal_range(r.centre.re) || !in_decimal_range(r.centre.im)) {
            return widened(find_roots_report(rounded, as_asked));
        }
    }
    return refined_report(refined, first.fault, options);
}

BigRootReport find_roots_exact(std::span<const ComplexDecimal> coefficients,
                               const RootOptions& options) {
    std::vector<BigDecimal> re;
    std::vector<BigDecimal> im;
    re.reserve(coefficients.size());
    im.reserve(coefficients.size());
    for (const ComplexDecimal& c : coefficients) {
        if (is_marked(c.re) || is_marked(c.im)) {
            find_roots_report(coefficients, RootOptions{});  // refuses it, with the message
        }
        re.emplace_back(c.re);
        im.emplace_back(c.im);
    }
    return find_roots_exact(re, im, options);
}
