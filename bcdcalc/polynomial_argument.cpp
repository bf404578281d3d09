// polynomial_argument.cpp -- a polynomial given to roots or root, and its roots (see
// polynomial_argument.h).
#include "bcdcalc/polynomial_argument.h"

#include <new>
#include <stdexcept>

#include "rootfinder/polynomial/exact_expression.h"
#include "rootfinder/polynomial/polynomial_expression.h"
#include "rootfinder/roots/exact_roots.h"

namespace bcdcalc {

namespace {

// text without the prefix when it starts with it.
std::string without_prefix(std::string text, std::string_view prefix) {
    if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
    return text;
}

PolynomialReading fault(int column, std::string message) {
    PolynomialReading reading;
    reading.column = column;
    reading.message = std::move(message);
    return reading;
}

}  // namespace

bool is_polynomial_text(std::string_view text) { return is_polynomial_expression(text); }

PolynomialReading read_polynomial_argument(std::string_view text, int column) {
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos)
        return fault(column + static_cast<int>(hash), "unexpected character '#' (the calculator has no comments)");
    ExpressionLimits limits;
    limits.max_order = kMaxRootsOrder;
    ExpressionReading read = read_polynomial_expression(text, limits);
    if (!read.ok) {
        // The reader's message begins "column N: " when it has a column; the line's column
        // takes its place.
        if (read.column == 0) return fault(column, std::move(read.message));
        std::string message =
            without_prefix(std::move(read.message), "column " + std::to_string(read.column) + ": ");
        // The reader's one division is the operator '/': name it, as every error flag of a
        // line names the operator or function where it arose.
        if (message == "division by zero") message += " in operator '/'";
        return fault(column + read.column - 1, std::move(message));
    }
    PolynomialReading reading;
    reading.ok = true;
    const PolynomialExpression& p = read.polynomial;
    reading.coefficients.reserve(p.re.size());
    for (std::size_t k = 0; k < p.re.size(); ++k) reading.coefficients.push_back({p.re[k], p.im[k]});
    ExactExpressionLimits exact_limits;
    exact_limits.expression = limits;
    ExactExpressionReading exact = read_exact_polynomial_expression(text, exact_limits);
    if (!exact.ok) return fault(column, std::move(exact.message));
    if (exact.re.size() != reading.coefficients.size()) {
        // A term that cancels exactly but not in 58 digits (or the reverse): the exact
        // expansion is the polynomial.
        reading.coefficients.clear();
        for (std::size_t k = 0; k < exact.re.size(); ++k)
            reading.coefficients.push_back({exact.re[k].to_decimal(), exact.im[k].to_decimal()});
    }
    reading.exact_re = std::move(exact.re);
    reading.exact_im = std::move(exact.im);
    return reading;
}

RootsSolve solve_polynomial(const PolynomialReading& polynomial, bool accuracy) {
    const std::vector<ComplexDecimal>& coefficients = polynomial.coefficients;
    RootsSolve solve;
    if (coefficients.size() > static_cast<std::size_t>(kMaxRootsOrder) + 1) {
        solve.message = "the order " + std::to_string(coefficients.size() - 1) + " is above the maximum " +
                        std::to_string(kMaxRootsOrder);
        return solve;
    }
    RootOptions options;
    options.accuracy = accuracy;
    try {
        // Refined on the coefficients as given until every one of the 58 digits is
        // guaranteed (x^3 - 6x^2 + 11x - 6 gives 3, 2 and 1 exactly), then in the 58-digit type:
        // each part has at most 58 digits, and a radius is rounded up.
        const BigRootReport exact = polynomial.exact_re.empty()
                                        ? find_roots_exact(coefficients, options)
                                        : find_roots_exact(polynomial.exact_re, polynomial.exact_im, options);
        solve.report.fault = exact.fault;
        BigContext up(BCD_DIGITS, BigRounding::ceiling);
        for (const BigRoot& r : exact.roots) {
            Root root;
            root.re = r.re.to_decimal();
            root.im = r.im.to_decimal();
            if (r.radius) root.radius = r.radius->to_decimal(up);
            if (accuracy) root.digits = r.digits;
            root.cluster = r.cluster;
            root.cluster_size = r.cluster_size;
            root.reliable = r.reliable;
            solve.report.roots.push_back(root);
        }
        solve.ok = true;
    } catch (const std::invalid_argument& refused) {
        solve.message = without_prefix(refused.what(), "find_roots: ");
    } catch (const std::bad_alloc&) {
        solve.message = "not enough memory to find the roots";
    }
    return solve;
}

}  // namespace bcdcalc
