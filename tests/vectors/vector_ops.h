// vector_ops.h -- the operations that the vector files (tests/vectors/*.txt) can name.
//
// A vector line reads:   op operand... -> expected      (# starts a comment)
// Operands and the expected number use the tests' literal syntax (support/number_text.h);
// an operation with an integer parameter takes it as its last operand; an operation with an
// integer result expects an integer.  Each family registers its operations from a file of
// its own (ops_<family>.cpp) with a static registrar.
#ifndef BCDMATH_TESTS_VECTORS_VECTOR_OPS_H
#define BCDMATH_TESTS_VECTORS_VECTOR_OPS_H

#include <functional>
#include <map>
#include <string>

#include "engine/bcd_number.h"

struct VectorOp {
    int arity = 1;              // number operands
    bool int_parameter = false; // a trailing integer operand
    bool int_result = false;    // the result is an integer, not a number
    // For number results: out = f(args, parameter).  out may alias args[0].
    std::function<void(const BcdNumber* const* args, int parameter, BcdNumber* out)> number;
    std::function<int(const BcdNumber* const* args, int parameter)> integer;
};

std::map<std::string, VectorOp>& vector_ops();

// Registration helpers for the common shapes of entry point.
bool register_unary(const char* name, void (*f)(const BcdNumber*, BcdNumber*));
bool register_binary(const char* name, void (*f)(const BcdNumber*, const BcdNumber*, BcdNumber*));
bool register_op(const char* name, VectorOp op);

#endif  // BCDMATH_TESTS_VECTORS_VECTOR_OPS_H
