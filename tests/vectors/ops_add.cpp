// ops_add.cpp -- vector operations of addition and subtraction.
#include "tests/vectors/vector_ops.h"

namespace {
const bool registered = register_binary("add", bcd_add) && register_binary("sub", bcd_sub);
}  // namespace
