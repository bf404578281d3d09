// polynomial_argument.cpp -- a polynomial given to roots or root, and its roots (see
// polynomial_argument.h).
#include "bcdcalc/polynomial_argument.h"

#include <new>
#include <stdexcept>

#include "rootfinder/polynomial/polynomial_expression.h"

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
    return reading;
}

RootsSolve solve_polynomial(std::span<const ComplexDecimal> coefficients, bool accuracy) {
    RootsSolve solve;
    if (coefficients.size() > static_cast<std::size_t>(kMaxRootsOrder) + 1) {
        solve.message = "the order " + std::to_string(coefficients.size() - 1) + " is above the maximum " +
                        std::to_string(kMaxRootsOrder);
        return solve;
    }
    RootOptions options;
    options.accuracy = accuracy;
    try {
        solve.report = find_roots_report(coefficients, options);
        solve.ok = true;
    } catch (const std::invalid_argument& refused) {
        solve.message = without_prefix(refused.what(), "find_roots: ");
    } catch (const std::bad_alloc&) {
        solve.message = "not enough memory to find the roots";
    }
    return solve;
}

}  // namespace bcdcalc
