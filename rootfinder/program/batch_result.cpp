// batch_result.cpp -- solving one polynomial of the batch mode and writing its record (see
// batch_result.h and batch.h for the formats).
#include "rootfinder/program/batch_result.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "decimal/conversion.h"
#include "decimal/decimal.h"

namespace {

// Takes one polynomial from its input record to solved roots, and from there to output text or a
// picture panel. solve_polynomial either passes on the reader's error or calls find_roots_exact
// and copies its report into a PolynomialResult; the render functions and plot_panel then work
// from that result, so solving comes first. The solved flag and the error text are separate: roots
// that are not reliable give both a record and an error line.
constexpr int kCoefficientDigits = 58;  // coefficients are written with every digit
constexpr int kRadiusDigits = 3;

// The stream operator takes its digit count from the display setting, so it is set on each call.
// It is not put back afterwards: other code on this thread that prints a Decimal must set its own
// count.
std::string to_text(const Decimal& x, int digits) {
    set_display_digits(digits);
    std::ostringstream out;
    out << x;
    return out.str();
}

// A root without a radius is written as inf. The JSON writer puts this text in quotes, so the
// output stays valid there.
std::string radius_text(const BigRoot& r) {
    return r.radius ? root_number_text(*r.radius, kRadiusDigits) : "inf";
}

std::string part_text(const BigDecimal& x, const BatchOptions& options) {
    return root_number_text(x, options.digits);
}

// Looks at the first mantissa digit alone, which relies on a nonzero number being stored without
// leading zeros.
bool is_nonzero(const Decimal& x) {
    return x.bcd().mantissa[0] != 0;
}

}  // namespace

// Counts roots, not coefficients, so a result whose solve failed has order 0 even though its
// coefficients are filled in.
int order_of(const PolynomialResult& result) {
    return static_cast<int>(result.roots.size());
}

PolynomialResult solve_polynomial(const PolynomialInput& input, const BatchOptions& options,
                                  bool clusters) {
    PolynomialResult s;
    s.index = input.index;
    s.source = input.source;
    s.line = input.line;
    s.error = input.error;
    // Returns before the coefficients are copied, since a faulty record may hold a partly read
    // list: the reader fills all n + 1 places with zeros before it reads the words.
    if (!input.error.empty()) {
        return s;
    }
    s.coefficients = input.coefficients;
    for (const ComplexDecimal& c : s.coefficients) {
        // One nonzero imaginary part sets the flag for the whole polynomial: 1, 2i, 3 is written
        // in JSON as three re/im objects.
        s.complex_coefficients = s.complex_coefficients || is_nonzero(c.im);
    }
    RootOptions o;
    o.accuracy = options.accuracy || clusters;
    // Without polish the roots are the factor finder's own: --no-polish implies the factors.
    o.solver = options.solver == Solver::factors || !options.polish ? RootSolver::factors
                                                                    : RootSolver::simultaneous;
    o.polish = options.polish;
    o.digits = options.digits;
    // The reader gives only what the call takes (an order within its range, a nonzero leading
    // coefficient, every coefficient in the range); should the call refuse a polynomial all
    // the same, or find no memory for it, that is the polynomial's error, not the run's end.
    BigRootReport report;
    try {
        // An empty exact_re means the 58-digit coefficients are already exact. Otherwise they are
        // rounded, and solving them would refine the roots of a slightly different polynomial.
        report = input.exact_re.empty() ? find_roots_exact(s.coefficients, o)
                                        : find_roots_exact(input.exact_re, input.exact_im, o);
    } catch (const std::invalid_argument& e) {
        s.error = std::string(e.what()) + ".";
        return s;
    } catch (const std::bad_alloc&) {
        s.error = "not enough memory to solve it.";
        return s;
    }
    s.roots = report.roots;
    s.reliable = report.reliable();
    // Set for unreliable roots too, so that render_result still writes them; the early returns
    // above leave it false.
    s.solved = true;
    if (!s.reliable) {
        s.error = root_fault_text(report.fault) + "; these roots are not reliable.";
    }
    return s;
}

namespace {

void write_text(std::ostream& out, const PolynomialResult& s, const BatchOptions& options) {
    const int n = order_of(s);
    out << "Polynomial " << s.index << " (order " << n << "):\n";
    for (int j = 0; j < n; ++j) {
        const BigRoot& r = s.roots[j];
        out << part_text(r.re, options) << "\n " << part_text(r.im, options) << "I\n";
        if (!options.accuracy) {
            continue;
        }
        const int digits = r.digits.value_or(0);
        out << " radius " << radius_text(r) << ", " << digits << (digits == 1 ? " digit" : " digits");
        if (r.cluster_size > 1) {
            out << ", cluster of " << r.cluster_size << ": roots ";
            bool first = true;
            // Lists every member, the current root included, numbered from 1: if the roots at 0
            // and 2 share a cluster, both lines end in "roots 1, 3".
            for (int i = 0; i < n; ++i) {
                if (s.roots[i].cluster == r.cluster) {
                    out << (first ? "" : ", ") << i + 1;
                    first = false;
                }
            }
        }
        out << "\n";
    }
}

void write_json(std::ostream& out, const PolynomialResult& s, const BatchOptions& options) {
    out << "{\"index\":" << s.index << ",\"line\":" << s.line << ",\"order\":" << order_of(s)
        << ",\"coefficients\":[";
    for (std::size_t i = 0; i < s.coefficients.size(); ++i) {
        out << (i ? "," : "");
        const std::string re = to_text(s.coefficients[i].re, kCoefficientDigits);
        if (s.complex_coefficients) {
            out << "{\"re\":\"" << re << "\",\"im\":\""
                << to_text(s.coefficients[i].im, kCoefficientDigits) << "\"}";
        } else {
            // Coefficients go out as strings, so a JSON parser that reads numbers as doubles does
            // not lose their digits.
            out << '"' << re << '"';
        }
    }
    out << "],\"reliable\":" << (s.reliable ? "true" : "false") << ",\"roots\":[";
    for (std::size_t j = 0; j < s.roots.size(); ++j) {
        const BigRoot& r = s.roots[j];
        out << (j ? "," : "") << "{\"re\":\"" << part_text(r.re, options) << "\",\"im\":\""
            << part_text(r.im, options) << '"';
        if (options.accuracy) {
            // The cluster number is written one higher than it is stored, as in the CSV; a missing
            // digit count becomes 0.
            out << ",\"radius\":\"" << radius_text(r) << "\",\"digits\":" << r.digits.value_or(0)
                << ",\"cluster\":" << r.cluster + 1 << ",\"cluster_size\":" << r.cluster_size;
        }
        out << '}';
    }
    out << "]}\n";
}

// Writes one line per root and no header. The fields must keep the order of csv_header, and both
// must be given the same accuracy setting.
void write_csv(std::ostream& out, const PolynomialResult& s, const BatchOptions& options) {
    for (std::size_t j = 0; j < s.roots.size(); ++j) {
        const BigRoot& r = s.roots[j];
        out << s.index << ',' << j + 1 << ',' << part_text(r.re, options) << ','
            << part_text(r.im, options);
        if (options.accuracy) {
            out << ',' << radius_text(r) << ',' << r.digits.value_or(0) << ',' << r.cluster + 1
                << ',' << r.cluster_size;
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
        write_text(out, result, options);
        break;
    case OutputFormat::json:
        write_json(out, result, options);
        break;
    case OutputFormat::csv:
        write_csv(out, result, options);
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

PlotPanel plot_panel(const PolynomialResult& result, const BatchOptions& options) {
    PlotPanel panel;
    panel.number = result.index;
    panel.reliable = result.reliable;
    // The panel's roots are converted to Decimal, so asking for 100 digits gives 58 here.
    panel.digits = std::min(options.digits, kCoefficientDigits);  // the picture's numbers
    for (const BigRoot& r : result.roots) {
        PlotRoot root;
        root.z = ComplexDecimal{r.re.to_decimal(), r.im.to_decimal()};
        if (options.accuracy) {
            root.disc = r.radius ? PlotRoot::Disc::certified : PlotRoot::Disc::uncertified;
            // Up to 58 digits, rounded up so that the drawn disc still holds the roots.
            BigContext up(kCoefficientDigits, BigRounding::ceiling);
            // The zero used when there is no radius is only a filler; the uncertified mark set
            // above tells it from a true radius of zero.
            root.radius = r.radius ? r.radius->to_decimal(up) : Decimal();
        }
        // Copied with or without options.accuracy, so a picture made without it needs a result
        // solved with clusters set.
        root.cluster = r.cluster;
        root.cluster_size = r.cluster_size;
        panel.roots.push_back(std::move(root));
    }
    return panel;
}

std::string csv_header(bool accuracy) {
    return std::string("polynomial,root,re,im") +
           (accuracy ? ",radius,digits,cluster,cluster_size" : "") + "\n";
}
