// ops_multiply.cpp -- vector operations of multiplication, division and square root.
#include "tests/vectors/vector_ops.h"

namespace {
const bool registered = register_binary("mul", bcd_mul) && register_binary("div", bcd_div) &&
                        register_unary("sqrt", bcd_sqrt);
}  // namespace
