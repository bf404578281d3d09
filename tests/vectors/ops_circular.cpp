// ops_circular.cpp -- vector operations of the circular functions.
#include "functions/circular/circular.h"
#include "tests/vectors/vector_ops.h"

namespace {
// Fills the shared operation table as a side effect of initialising this constant. The chain runs
// left to right and continues because each helper returns true; atan2 and hypot take two operands,
// so they use the binary helper.
const bool registered =
    register_unary("tan", bcd_tan) && register_unary("cot", bcd_cot) &&
    register_unary("sin", bcd_sin) && register_unary("cos", bcd_cos) &&
    register_unary("csc", bcd_csc) && register_unary("sec", bcd_sec) &&
    register_unary("abs_sin", bcd_abs_sin) && register_unary("atan", bcd_atan) &&
    register_unary("acot", bcd_acot) && register_binary("atan2", bcd_atan2) &&
    register_unary("asin", bcd_asin) && register_unary("acos", bcd_acos) &&
    register_unary("acsc", bcd_acsc) && register_unary("asec", bcd_asec) &&
    register_binary("hypot", bcd_hypot);
}  // namespace
