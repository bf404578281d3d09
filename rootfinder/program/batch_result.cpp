// batch_result.cpp -- solving one polynomial of the batch mode and writing its record (see
// batch_result.h and batch.h for the formats).
#include "rootfinder/program/batch_result.h"

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "rootfinder/factors/factors.h"
#include "rootfinder/polynomial/complex.h"
#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/polynomial/root_range.h"
#include "rootfinder/program/order_word.h"
#include "rootfinder/simultaneous/simultaneous.h"

namespace {

constexpr int kCoefficientDigits = 58;  // coefficients are written with every digit
constexpr int kRadiusDigits = 3;

std::string to_text(const Decimal& x, int digits) {
    set_display_digits(digits);
    std::ostringstream out;
    out << x;
    return out.str();
}

// Roots and whether they can be trusted; when not, why (the start of the error line).
struct Verdict {
    std::vector<Complex> roots;
    bool reliable = false;
    std::string why;
    bool range_reason = false;  // why names a fault of the range (root_range.h)
};

const char* const kNotSettled = "the simultaneous iteration did not settle every root";
const char* const kFallbackNotSettled =
    "a factor failed its check and the simultaneous iteration did not settle every root";

Verdict simultaneous_verdict(const Polynomial& p) {
    SimultaneousResult r = solve_simultaneous(p);
    Verdict v;
    v.roots = std::move(r.roots);
    v.reliable = r.reliable;
    v.why = kNotSettled;
    return v;
}

// The dialogue's roots (find_factor_roots), polished on the polynomial when every factor passed its
// check (the other roots are refined already).  When the factors passed but the computation
// left the range (a normalised coefficient, a factor or a root: root_range.h), or a root
// does not settle in the polish, the simultaneous solver's roots replace them all (with
// --no-polish the dialogue's roots stay, marked unreliable when they left the range).
Verdict factor_finder_roots(const Polynomial& p, bool polish) {
    const int n = p.order();
    std::vector<Decimal> re(static_cast<std::size_t>(n));
    std::vector<Decimal> im(static_cast<std::size_t>(n));
    const FoundRoots found = find_factor_roots(p.re, n, re, im);
    Verdict v;
    v.roots.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        v.roots[k] = Complex{re[k], im[k]};
    }
    const bool in_range = found.range == RangeFault::none;
    v.range_reason = !in_range;
    if (!found.factors_passed) {
        v.reliable = found.reliable && in_range;
        v.why = in_range ? kFallbackNotSettled : range_fault_text(found.range);
        return v;
    }
    if (!polish) {
        v.reliable = in_range;
        v.why = range_fault_text(found.range);
        return v;
    }
    if (in_range && polish_roots(p, v.roots)) {
        v.reliable = true;
        return v;
    }
    return simultaneous_verdict(p);
}

}  // namespace

PolynomialResult solve_polynomial(const PolynomialInput& input, const BatchOptions& options) {
    PolynomialResult s;
    s.index = input.index;
    s.source = input.source;
    s.line = input.line;
    s.error = input.error;
    if (!input.error.empty()) {
        return s;
    }
    const Polynomial& p = input.coefficients;
    const int n = p.order();
    s.order = n;
    s.complex_coefficients = !p.real();
    for (int i = 0; i <= n; ++i) {
        s.coefficient_re.push_back(to_text(p.re[i], kCoefficientDigits));
        s.coefficient_im.push_back(to_text(p.im[i], kCoefficientDigits));
    }
    Verdict verdict = !s.complex_coefficients && n <= kMaxOrder && options.solver == Solver::factors
                          ? factor_finder_roots(p, options.polish)
                          : simultaneous_verdict(p);
    // Whatever ran, roots that left the range are not reliable, and that is the reason given
    // (unless the reason is a fault of the range already).
    const RangeFault fault = range_fault(verdict.roots, zero_roots_of(p.re, p.im));
    if (fault != RangeFault::none && !verdict.range_reason) {
        verdict.reliable = false;
        verdict.why = range_fault_text(fault);
    }
    const std::vector<Complex>& roots = verdict.roots;
    s.reliable = verdict.reliable;
    s.solved = true;
    if (!s.reliable) {
        s.error = verdict.why + "; these roots are not reliable.";
    }
    // The roots as printed; the radii are measured from these values.
    std::vector<Complex> printed;
    for (const Complex& z : roots) {
        s.re.push_back(to_text(z.re, options.digits));
        s.im.push_back(to_text(z.im, options.digits));
        printed.push_back(Complex{decimal_from_text(s.re.back().c_str()),
                                  decimal_from_text(s.im.back().c_str())});
    }
    if (options.accuracy) {
        s.inclusion = inclusion_radii(p, printed, options.digits);
        for (const RootInclusion& r : s.inclusion) {
            s.radius.push_back(r.bounded ? to_text(r.radius, kRadiusDigits) : "inf");
        }
    }
    return s;
}

namespace {

void write_text(std::ostream& out, const PolynomialResult& s, bool accuracy) {
    out << "Polynomial " << s.index << " (order " << s.order << "):\n";
    for (int j = 0; j < s.order; ++j) {
        out << s.re[j] << "\n " << s.im[j] << "I\n";
        if (!accuracy) {
            continue;
        }
        const RootInclusion& r = s.inclusion[j];
        out << " radius " << s.radius[j] << ", " << r.digits << (r.digits == 1 ? " digit" : " digits");
        if (r.cluster_size > 1) {
            out << ", cluster of " << r.cluster_size << ": roots ";
            bool first = true;
            for (int i = 0; i < s.order; ++i) {
                if (s.inclusion[i].cluster == r.cluster) {
                    out << (first ? "" : ", ") << i + 1;
                    first = false;
                }
            }
        }
        out << "\n";
    }
}

void write_json(std::ostream& out, const PolynomialResult& s, bool accuracy) {
    out << "{\"index\":" << s.index << ",\"line\":" << s.line << ",\"order\":" << s.order
        << ",\"coefficients\":[";
    for (std::size_t i = 0; i < s.coefficient_re.size(); ++i) {
        out << (i ? "," : "");
        if (s.complex_coefficients) {
            out << "{\"re\":\"" << s.coefficient_re[i] << "\",\"im\":\"" << s.coefficient_im[i]
                << "\"}";
        } else {
            out << '"' << s.coefficient_re[i] << '"';
        }
    }
    out << "],\"reliable\":" << (s.reliable ? "true" : "false") << ",\"roots\":[";
    for (int j = 0; j < s.order; ++j) {
        out << (j ? "," : "") << "{\"re\":\"" << s.re[j] << "\",\"im\":\"" << s.im[j] << '"';
        if (accuracy) {
            const RootInclusion& r = s.inclusion[j];
            out << ",\"radius\":\"" << s.radius[j] << "\",\"digits\":" << r.digits
                << ",\"cluster\":" << r.cluster + 1 << ",\"cluster_size\":" << r.cluster_size;
        }
        out << '}';
    }
    out << "]}\n";
}

void write_csv(std::ostream& out, const PolynomialResult& s, bool accuracy) {
    for (int j = 0; j < s.order; ++j) {
        out << s.index << ',' << j + 1 << ',' << s.re[j] << ',' << s.im[j];
        if (accuracy) {
            const RootInclusion& r = s.inclusion[j];
            out << ',' << s.radius[j] << ',' << r.digits << ',' << r.cluster + 1 << ','
                << r.cluster_size;
        }
        out << "\n";
    }
}

}  // namespace

std::string render_result(const PolynomialResult& result, const BatchOptions& options) {
    if (!result.solved) {
        return std::string();
    }
    std::ostringstream out;
    switch (options.format) {
    case OutputFormat::text:
        write_text(out, result, options.accuracy);
        break;
    case OutputFormat::json:
        write_json(out, result, options.accuracy);
        break;
    case OutputFormat::csv:
        write_csv(out, result, options.accuracy);
        break;
    }
    return out.str();
}

std::string render_error(const PolynomialResult& result) {
    if (result.error.empty()) {
        return std::string();
    }
    return "Error! Polynomial " + std::to_string(result.index) + " (" + result.source +
           ", line " + std::to_string(result.line) + "): " + result.error + "\n";
}

PlotPanel plot_panel(const PolynomialResult& result) {
    PlotPanel panel;
    panel.number = result.index;
    panel.reliable = result.reliable;
    for (std::size_t j = 0; j < result.re.size(); ++j) {
        PlotRoot root;
        root.re = result.re[j];
        root.im = result.im[j];
        if (j < result.inclusion.size()) {
            root.radius = result.radius[j];
            root.cluster = result.inclusion[j].cluster;
            root.cluster_size = result.inclusion[j].cluster_size;
        }
        panel.roots.push_back(std::move(root));
    }
    return panel;
}

std::string csv_header(bool accuracy) {
    return std::string("polynomial,root,re,im") +
           (accuracy ? ",radius,digits,cluster,cluster_size" : "") + "\n";
}
