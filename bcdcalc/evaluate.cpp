// evaluate.cpp -- the function table and the constants of the calculator (see evaluate.h).
#include "bcdcalc/evaluate.h"

#include <array>

#include "bcdcalc/number_parts.h"
#include "functions/circular/circular.h"
#include "functions/explog/explog.h"

namespace bcdcalc {

namespace {

// Connects the names typed in an expression with the library routines that compute them. A name is
// looked up in kFunctions, and the entry found is handed to argument_count and apply_function,
// which both go by its shape. The helpers unary and binary fill the pointer that fits the shape
// and leave the other null, so the shape has to be tested before a pointer is called.
constexpr Function unary(std::string_view name, UnaryEntry entry) {
    return Function{name, Shape::Unary, entry, nullptr};
}

constexpr Function binary(std::string_view name, BinaryEntry entry) {
    return Function{name, Shape::Binary, nullptr, entry};
}

// An entry added here is listed by the help text, can be called, and can no longer be assigned to,
// since assignable refuses each name found in this table. The entry for round has two null
// pointers: bcd_round takes its count as an int, so apply_function calls it directly.
const std::array kFunctions = {
    // circular functions, in radians
    unary("sin", bcd_sin),
    unary("cos", bcd_cos),
    unary("tan", bcd_tan),
    unary("cot", bcd_cot),
    unary("sec", bcd_sec),
    unary("csc", bcd_csc),
    unary("abs_sin", bcd_abs_sin),
    unary("asin", bcd_asin),
    unary("acos", bcd_acos),
    unary("atan", bcd_atan),
    unary("acot", bcd_acot),
    unary("asec", bcd_asec),
    unary("acsc", bcd_acsc),
    binary("atan2", bcd_atan2),
    binary("hypot", bcd_hypot),
    // roots, logarithms, exponentials and powers
    unary("sqrt", bcd_sqrt),
    unary("ln", bcd_ln),
    unary("log10", bcd_log10),
    unary("exp", bcd_exp),
    unary("pow10", bcd_pow10),
    binary("pow", bcd_pow),
    // hyperbolic functions and their inverses
    unary("sinh", bcd_sinh),
    unary("cosh", bcd_cosh),
    unary("tanh", bcd_tanh),
    unary("coth", bcd_coth),
    unary("sech", bcd_sech),
    unary("csch", bcd_csch),
    unary("asinh", bcd_asinh),
    unary("acosh", bcd_acosh),
    unary("atanh", bcd_atanh),
    unary("acoth", bcd_acoth),
    unary("asech", bcd_asech),
    unary("acsch", bcd_acsch),
    unary("lgamma", bcd_lgamma),
    // parts, signs, rounding, selection
    unary("abs", bcd_abs),
    unary("int", bcd_int),
    unary("frac", bcd_frac),
    Function{"round", Shape::RoundToDigits, nullptr, nullptr},
    binary("max", bcd_max),
    binary("min", bcd_min),
    unary("exponent", bcd_exponent),
};

}  // namespace

std::span<const Function> functions() { return kFunctions; }

const Function* find_function(std::string_view name) {
    // The match is exact, including case. The pointer leads into the constant table and stays
    // valid for the whole run.
    for (const Function& f : kFunctions)
        if (f.name == name) return &f;
    return nullptr;
}

// Every shape but Unary counts as two arguments; a shape with another count needs its own case
// here.
int argument_count(const Function& f) { return f.shape == Shape::Unary ? 1 : 2; }

const BcdNumber* find_constant(std::string_view name) {
    if (name == "pi") return &bcd_constants.pi;
    if (name == "e") return &bcd_constants.e;
    return nullptr;
}

bool small_integer(const BcdNumber& x, int* value) {
    long v = 0;
    // integer_value rejects flagged numbers, fractions and sizes above 99, and the second test
    // drops negative ones. So 7 passes, while 2.5, 100 and -3 leave *value untouched.
    if (!integer_value(x, 99, &v) || v < 0) return false;
    *value = static_cast<int>(v);
    return true;
}

std::string apply_function(const Function& f, const BcdNumber* args, BcdNumber* out,
                           int* bad_argument) {
    switch (f.shape) {
        case Shape::Unary:
            f.unary(&args[0], out);
            return {};
        case Shape::Binary:
            f.binary(&args[0], &args[1], out);
            return {};
        case Shape::RoundToDigits: {
            int n = 0;
            // The count is checked before bcd_round runs, which keeps out unchanged on failure.
            // Index 1 is the second argument: round(x, 60) passes, round(x, 61) is refused.
            if (!small_integer(args[1], &n) || n < kRoundDigitsMin || n > kRoundDigitsMax) {
                *bad_argument = 1;
                return "round's digit count must be an integer from " +
                       std::to_string(kRoundDigitsMin) + " to " + std::to_string(kRoundDigitsMax);
            }
            bcd_round(&args[0], out, n);
            return {};
        }
    }
    return {};
}

}  // namespace bcdcalc
