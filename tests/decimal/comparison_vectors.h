// comparison_vectors.h -- the pairs of the comparison vector files with their answers.
//
// tests/vectors/cmp.txt and random_cmp.txt hold lines "cmp X Y -> R", R being the sign of
// X - Y as the engine's 62-digit subtraction sees it, worked out by the independent model in
// tools/reference_addition.py (random_cmp.txt) or from the rules by hand (cmp.txt).
#ifndef BCDMATH_TESTS_DECIMAL_COMPARISON_VECTORS_H
#define BCDMATH_TESTS_DECIMAL_COMPARISON_VECTORS_H

#include <string>
#include <vector>

#include "engine/bcd_number.h"

struct ComparisonVector {
    std::string where;  // file:line
    BcdNumber x;
    BcdNumber y;
    int expected;  // -1, 0 or +1
};

std::vector<ComparisonVector> comparison_vectors();

#endif  // BCDMATH_TESTS_DECIMAL_COMPARISON_VECTORS_H
