// evaluate.cpp -- calls of the calculator's functions (see evaluate.h).
#include "bcdcalc/evaluate.h"

#include <string>

#include "bcdcalc/number_parts.h"

namespace bcdcalc {

std::string round_digits_problem() {
    return "round's digit count must be an integer from " + std::to_string(kRoundDigitsMin) + " to " +
           std::to_string(kRoundDigitsMax);
}

// Each shape other than Unary counts as two arguments, round's included.
int argument_count(const Function& f) { return f.shape == Shape::Unary ? 1 : 2; }

bool small_integer(const BcdNumber& x, int* value) {
    long v = 0;
    // The negative test is separate from the limit of 99; *value is written only on success.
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
            // small_integer lets 0 to 99 through, so the range is tested again: round(x, 61)
            // passes the first test and fails the last. Returning before bcd_round keeps out
            // unchanged.
            if (!small_integer(args[1], &n) || n < kRoundDigitsMin || n > kRoundDigitsMax) {
                *bad_argument = 1;
                return round_digits_problem();
            }
            bcd_round(&args[0], out, n);
            return {};
        }
        case Shape::PolynomialRoot:  // read and solved by the parser, never called here
            return {};
    }
    return {};
}

}  // namespace bcdcalc
