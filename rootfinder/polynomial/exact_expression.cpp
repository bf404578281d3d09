// exact_expression.cpp -- the exact expansion of a polynomial expression (see
// exact_expression.h): the program of the syntax expanded on BigDecimal, the numerator kept.
#include "rootfinder/polynomial/exact_expression.h"

#include <cstddef>
#include <string>

#include "rootfinder/polynomial/big_arithmetic.h"
#include "rootfinder/polynomial/expression_syntax.h"
#include "rootfinder/polynomial/polynomial_expansion.h"

// Parses the text into a program of steps, runs that program on BigDecimal under digit and work
// bounds, and lays the numerator out as dense coefficient vectors. Each early return leaves ok
// false and puts the cause in message, so re and im are filled only for a polynomial of order 1 or
// more.
ExactExpressionReading read_exact_polynomial_expression(std::string_view text,
                                                        const ExactExpressionLimits& limits) {
    using Expansion = PolynomialExpansion<BigArithmetic>;
    ExactExpressionReading reading;
    ExpressionProgram program;
    ExpressionFault syntax;
    if (!parse_polynomial_expression(text, limits.expression.max_depth, program, syntax)) {
        reading.message = syntax.message;
        return reading;
    }
    // Must be alive while expand_program runs: BigArithmetic takes its limits from the bounds in
    // force on this thread, and the reason for a refusal is read from this object afterwards.
    BigExpansionBounds bounds(limits.max_digits, limits.max_limb_work);
    Expansion expansion(limits.expression.max_order, limits.expression.max_work);
    Expansion::Value value;
    std::size_t failed = 0;
    if (!expand_program(text, program, expansion, value, failed)) {
        switch (bounds.exceeded()) {
        case BigExpansionBounds::Exceeded::digits:
            reading.message = "the exact expansion needs a coefficient of more than " +
                              std::to_string(limits.max_digits) + " digits";
            break;
        case BigExpansionBounds::Exceeded::work:
            reading.message = "the exact expansion needs too much work (more than " +
                              std::to_string(limits.max_limb_work) + " limb products)";
            break;
        // Covers Exceeded::range and also none, when the expansion stopped without either bound
        // above being the cause.
        default:
            reading.message = "the exact expansion failed where the 58-digit one did not";
            break;
        }
        return reading;
    }
    const int order = value.order();
    if (order < 1) {
        reading.message = order < 0 ? "the polynomial is identically zero"
                                    : "the polynomial is a constant (order 0)";
        return reading;
    }
    // Zeros first, because value holds only the powers from low upward, and the powers below low
    // keep these zeros.
    reading.re.assign(static_cast<std::size_t>(order) + 1, BigDecimal());
    reading.im.assign(static_cast<std::size_t>(order) + 1, BigDecimal());
    for (std::size_t k = 0; k < value.re.size(); ++k) {
        // value runs from the lowest power up, the result from the highest down. With order 5 and
        // low 3, k = 0 (power 3) goes to index 2 and k = 2 (power 5) to index 0.
        const std::size_t at = static_cast<std::size_t>(order - value.low) - k;
        reading.re[at] = value.re[k];
        if (value.is_complex()) reading.im[at] = value.im[k];
    }
    reading.ok = true;
    return reading;
}
