// find_roots.cpp -- the C++ root-finding call (see roots.h): the input checked, the solver
// chosen, the verdict, the roots rounded to the digits asked for, and their inclusion radii.
// The one path from coefficients to roots: the rootfinder program's batch mode calls it too.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rootfinder/factors/factors.h"
#include "rootfinder/inclusion/inclusion.h"
#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/polynomial/polynomial.h"
#include "rootfinder/polynomial/root_range.h"
#include "rootfinder/roots/roots.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

constexpr int kLeastDigits = 2;

[[noreturn]] void bad_input(const std::string& what) {
    throw std::invalid_argument("find_roots: " + what);
}

void check_input(std::span<const ComplexDecimal> coefficients, const RootOptions& options) {
    const std::size_t count = coefficients.size();
    if (count < 2) {
        bad_input("a polynomial needs an order of at least 1 (two coefficients or more); " +
                  std::to_string(count) + (count == 1 ? " was" : " were") + " given");
    }
    if (count - 1 > BCD_ROOTS_MAX_ORDER) {
        bad_input("the order " + std::to_string(count - 1) + " is above the maximum " +
                  std::to_string(BCD_ROOTS_MAX_ORDER));
    }
    if (is_zero(coefficients[0].re) && is_zero(coefficients[0].im)) {
        bad_input("the leading coefficient (of x^" + std::to_string(count - 1) + ") is zero");
    }
    for (std::size_t k = 0; k < count; ++k) {
        for (const Decimal* part : {&coefficients[k].re, &coefficients[k].im}) {
            if (is_marked(*part)) {
                bad_input("the coefficient of x^" + std::to_string(count - 1 - k) + " carries " +
                          (part->is_error() ? "the error flag" : "the overflow marker") +
                          ": it is not a number in the range");
            }
        }
    }
    if (options.digits < kLeastDigits || options.digits > BCD_DIGITS) {
        bad_input("digits must lie within 2 to 58, not " + std::to_string(options.digits));
    }
}

RootFault fault_of(RangeFault fault) {
    switch (fault) {
    case RangeFault::overflow: return RootFault::overflow;
    case RangeFault::invalid: return RootFault::invalid;
    case RangeFault::underflow: return RootFault::underflow;
    case RangeFault::missing: return RootFault::missing;
    case RangeFault::normalisation: return RootFault::normalisation;
    case RangeFault::none: break;
    }
    return RootFault::none;
}

// The solver's roots and its verdict, with its clusters (none: every root alone).
struct Verdict {
    std::vector<ComplexDecimal> roots;
    RootFault fault = RootFault::none;
    bool range_reason = false;  // the fault is one of the range already
    std::vector<int> cluster;
    std::vector<int> cluster_size;
};

Verdict simultaneous_verdict(const Polynomial& p) {
    SimultaneousResult r = solve_simultaneous(p, {}, ZeroRoots::taken_out, Iteration::clustered);
    Verdict v;
    v.roots = std::move(r.roots);
    v.fault = r.reliable ? RootFault::none : RootFault::not_settled;
    v.cluster = std::move(r.cluster);
    v.cluster_size = std::move(r.cluster_size);
    return v;
}

// The dialogue's roots (find_factor_roots), polished on the polynomial when every factor
// passed its check (the other roots are refined already).  When the factors passed but the
// computation left the range (a normalised coefficient, a factor or a root: root_range.h), or a
// root does not settle in the polish, the simultaneous solver's roots replace them all (without
// polish the factor finder's roots stay, marked unreliable when they left the range).
Verdict factor_finder_verdict(const Polynomial& p, bool polish) {
    const int n = p.order();
    std::vector<Decimal> re(static_cast<std::size_t>(n));
    std::vector<Decimal> im(static_cast<std::size_t>(n));
    const FoundRoots found = find_factor_roots(p.re, n, re, im);
    Verdict v;
    v.roots.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        v.roots[k] = ComplexDecimal{re[k], im[k]};
    }
    const bool in_range = found.range == RangeFault::none;
    v.range_reason = !in_range;
    if (!found.factors_passed) {
        v.fault = !in_range         ? fault_of(found.range)
                  : found.reliable ? RootFault::none
                                   : RootFault::factor_not_settled;
        return v;
    }
    if (!polish) {
        v.fault = fault_of(found.range);
        return v;
    }
    if (in_range && polish_roots(p, v.roots)) {
        return v;
    }
    return simultaneous_verdict(p);
}

}  // namespace

std::string root_fault_text(RootFault fault) {
    switch (fault) {
    case RootFault::not_settled:
        return "the simultaneous iteration did not settle every root";
    case RootFault::factor_not_settled:
        return "a factor failed its check and the simultaneous iteration did not settle every "
               "root";
    case RootFault::overflow: return range_fault_text(RangeFault::overflow);
    case RootFault::invalid: return range_fault_text(RangeFault::invalid);
    case RootFault::underflow: return range_fault_text(RangeFault::underflow);
    case RootFault::missing: return range_fault_text(RangeFault::missing);
    case RootFault::normalisation: return range_fault_text(RangeFault::normalisation);
    case RootFault::not_guaranteed:
        return "the refinement could not guarantee every digit asked for";
    case RootFault::none: break;
    }
    return std::string();
}

RootReport find_roots_report(std::span<const ComplexDecimal> coefficients,
                             const RootOptions& options) {
    check_input(coefficients, options);
    Polynomial p;
    for (const ComplexDecimal& c : coefficients) {
        p.re.push_back(c.re);
        p.im.push_back(c.im);
    }
    const int n = p.order();
    Verdict verdict = p.real() && n <= kMaxFactorOrder && options.solver == RootSolver::factors
                          ? factor_finder_verdict(p, options.polish)
                          : simultaneous_verdict(p);
    // Whatever ran, roots that left the range are not reliable, and that is the reason given
    // (unless the reason is a fault of the range already).
    const RangeFault range = range_fault(verdict.roots, zero_roots_of(p.re, p.im));
    if (range != RangeFault::none && !verdict.range_reason) {
        verdict.fault = fault_of(range);
    }
    RootReport report;
    report.fault = verdict.fault;
    // The roots as returned (and printed); the radii are measured from these values.
    std::vector<ComplexDecimal> rounded;
    for (int k = 0; k < n; ++k) {
        const ComplexDecimal& z = verdict.roots[k];
        rounded.push_back(ComplexDecimal{rounded_to_digits(z.re, options.digits),
                                         rounded_to_digits(z.im, options.digits)});
        Root root;
        root.re = rounded.back().re;
        root.im = rounded.back().im;
        root.cluster = verdict.cluster.empty() ? k : verdict.cluster[k];
        root.cluster_size = verdict.cluster_size.empty() ? 1 : verdict.cluster_size[k];
        root.reliable = report.reliable();
        report.roots.push_back(root);
    }
    if (options.accuracy) {
        const std::vector<RootInclusion> inclusion = inclusion_radii(p, rounded, options.digits);
        for (int k = 0; k < n; ++k) {
            const RootInclusion& r = inclusion[k];
            Root& root = report.roots[k];
            if (r.bounded) {
                root.radius = r.radius;
            }
            root.digits = r.digits;
            root.cluster = r.cluster;
            root.cluster_size = r.cluster_size;
        }
    }
    return report;
}

std::vector<Root> find_roots(std::span<const ComplexDecimal> coefficients,
                             const RootOptions& options) {
    return find_roots_report(coefficients, options).roots;
}

std::vector<Root> find_roots(std::span<const Decimal> coefficients, const RootOptions& options) {
    std::vector<ComplexDecimal> complex;
    complex.reserve(coefficients.size());
    for (const Decimal& c : coefficients) {
        complex.push_back(ComplexDecimal{c, Decimal()});
    }
    return find_roots_report(complex, options).roots;
}
