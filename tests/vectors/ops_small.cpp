// ops_small.cpp -- vector operations of comparison, selection, rounding, integer and fraction
// parts, sign and copy.  bcd_zero takes no operand and is tested in tests/engine instead.
#include "tests/vectors/vector_ops.h"

namespace {

bool register_cmp() {
    VectorOp op;
    op.arity = 2;
    op.int_result = true;
    op.integer = [](const BcdNumber* const* a, int) { return bcd_cmp(a[0], a[1]); };
    return register_op("cmp", op);
}

bool register_round() {
    VectorOp op;
    op.arity = 1;
    op.int_parameter = true;
    op.number = [](const BcdNumber* const* a, int n, BcdNumber* out) { bcd_round(a[0], out, n); };
    return register_op("round", op);
}

const bool registered = register_cmp() && register_round() &&
                        register_binary("max", bcd_max) && register_binary("min", bcd_min) &&
                        register_unary("int", bcd_int) && register_unary("frac", bcd_frac) &&
                        register_unary("abs", bcd_abs) && register_unary("nabs", bcd_nabs) &&
                        register_unary("neg", bcd_neg) && register_unary("copy", bcd_copy);

}  // namespace
