// ops_explog.cpp -- vector operations of the exponential and logarithmic functions.
#include "functions/explog/explog.h"
#include "tests/vectors/vector_ops.h"

namespace {
// Adds these names to the shared operation table during static initialisation, so that vector
// lines can use them; pow is the only one with two operands. Names must differ from those of the
// other families, because registering a name again replaces the earlier entry.
const bool registered =
    register_unary("ln", bcd_ln) && register_unary("exponent", bcd_exponent) &&
    register_unary("exp", bcd_exp) && register_unary("log10", bcd_log10) &&
    register_unary("pow10", bcd_pow10) && register_binary("pow", bcd_pow) &&
    register_unary("sinh", bcd_sinh) && register_unary("cosh", bcd_cosh) &&
    register_unary("tanh", bcd_tanh) && register_unary("coth", bcd_coth) &&
    register_unary("csch", bcd_csch) && register_unary("sech", bcd_sech) &&
    register_unary("asinh", bcd_asinh) && register_unary("acosh", bcd_acosh) &&
    register_unary("atanh", bcd_atanh) && register_unary("acoth", bcd_acoth) &&
    register_unary("asech", bcd_asech) && register_unary("acsch", bcd_acsch) &&
    register_unary("lgamma", bcd_lgamma);
}  // namespace
