// polynomial_expression.cpp -- reading a polynomial expression (see polynomial_expression.h):
// the syntax, the expansion on Decimal, and the faults in words.
#include "rootfinder/polynomial/polynomial_expression.h"

#include <string>

#include "rootfinder/polynomial/decimal_arithmetic.h"
#include "rootfinder/polynomial/expression_syntax.h"
#include "rootfinder/polynomial/polynomial_expansion.h"

namespace {

using Expansion = PolynomialExpansion<DecimalArithmetic>;

constexpr const char* kRange = "(beyond 9.99e9999 or below 1e-9999 in magnitude)";

const char* result_name(ExpressionStep::Kind kind) {
    switch (kind) {
    case ExpressionStep::Kind::add: return "the sum";
    case ExpressionStep::Kind::subtract: return "the difference";
    case ExpressionStep::Kind::multiply: return "the product";
    case ExpressionStep::Kind::divide: return "the quotient";
    case ExpressionStep::Kind::power: return "the power";
    default: return "the value";
    }
}

// Words the failure that expansion still holds after stopping at step. Faults of an exponent point
// at the operand's column, the others at the step's own.
ExpressionFault expansion_fault(const Expansion& expansion, const ExpressionStep& step,
                                const ExpressionLimits& limits, char variable) {
    const int column = step.column;
    switch (expansion.failure()) {
    case Expansion::Failure::order: {
        std::string what = "the order would be ";
        // The attempted order is quoted only up to kMaxConstantExponent. Within that bound, 20000
        // against a max_order of 10000 reads "the order would be 20000, above the maximum 10000";
        // beyond it the number is left out.
        if (expansion.attempted_order() <= kMaxConstantExponent) {
            what += std::to_string(expansion.attempted_order()) + ", ";
        }
        return expression_fault(column, what + "above the maximum " +
                                            std::to_string(limits.max_order));
    }
    case Expansion::Failure::work:
        return expression_fault(column, "too much work to expand: more than " +
                                            std::to_string(limits.max_work) +
                                            " coefficient operations");
    case Expansion::Failure::division_by_zero:
        return expression_fault(column, "division by zero");
    case Expansion::Failure::exponent:
        return expression_fault(step.operand_column, "the exponent must be a non-negative integer");
    case Expansion::Failure::exponent_too_large:
        return expression_fault(step.operand_column,
                                "the exponent of a number without " + std::string(1, variable) +
                                    " must be at most " + std::to_string(kMaxConstantExponent));
    // Any failure without a case above is worded as a coefficient out of range, so a new Failure
    // value needs its own case.
    default:
        return expression_fault(column, std::string(result_name(step.kind)) +
                                            " has a coefficient out of range " + kRange);
    }
}

}  // namespace

// Works in stages, each run only if the one before succeeded: parse the text into a program of
// steps, expand the steps to one value, then divide out the common denominator to get the
// coefficients.
ExpressionReading read_polynomial_expression(std::string_view text,
                                             const ExpressionLimits& limits) {
    ExpressionReading reading;
    const auto fault = [&](const ExpressionFault& f) {
        reading.column = f.column;
        reading.message = f.message;
        return reading;
    };
    ExpressionProgram program;
    ExpressionFault syntax;
    if (!parse_polynomial_expression(text, limits.max_depth, program, syntax)) {
        return fault(syntax);
    }
    // Tested before expanding, so 2+3 is refused without any expansion work.
    if (!program.has_variable) {
        return fault({0, "no x or z in the expression: it is not a polynomial in a variable"});
    }
    Expansion expansion(limits.max_order, limits.max_work);
    Expansion::Value value;
    std::size_t failed = 0;
    PolynomialExpression& p = reading.polynomial;
    // On failure, failed is the index of the step that stopped, which gives the message its
    // column.
    if (!expand_program(text, program, expansion, value, failed)) {
        return fault(expansion_fault(expansion, program.steps[failed], limits, program.variable));
    }
    // A variable in the text can still cancel out: x - x ends here, and x - x + 3 at the constant
    // check below.
    if (value.is_zero()) {
        return fault({0, "the polynomial is identically zero"});
    }
    if (value.order() == 0) {
        return fault({0, "the polynomial is a constant (order 0)"});
    }
    // This last stage belongs to no single step, hence column 0 and a message built here instead
    // of in expansion_fault. It can also run out of work, so the two causes are told apart.
    if (!expansion.coefficients(value, p.re, p.im)) {
        return fault({0, expansion.failure() == Expansion::Failure::work
                             ? "too much work to expand: more than " +
                                   std::to_string(limits.max_work) + " coefficient operations"
                             : std::string("the final division by the common denominator "
                                           "gives a coefficient out of range ") +
                                   kRange});
    }
    p.order = value.order();
    p.complex = value.is_complex();
    p.variable = program.variable;
    reading.ok = true;
    return reading;
}

// Looks for the letter only and checks no syntax: "x+" gives true and its fault is left to the
// reader, while "1 2 # x" gives false because the scan stops at '#'.
bool is_polynomial_expression(std::string_view text) {
    for (const char c : text) {
        if (c == '#') {
            return false;
        }
        if (c == 'x' || c == 'z') {
            return true;
        }
    }
    return false;
}
