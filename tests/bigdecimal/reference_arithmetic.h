// reference_arithmetic.h -- slow, obvious arithmetic on decimal digit strings (most significant
// digit first, no leading zeros, "0" for zero), independent of the library's limbs: the
// reference that the fast products, quotients and roots of bigdecimal/ are compared with.
#ifndef BCDMATH_TESTS_BIGDECIMAL_REFERENCE_ARITHMETIC_H
#define BCDMATH_TESTS_BIGDECIMAL_REFERENCE_ARITHMETIC_H

#include <cstdint>
#include <random>
#include <string>

#include "bigdecimal/bigdecimal.h"

namespace reference {

std::string multiply(const std::string& a, const std::string& b);  // column by column
// Long division, one quotient digit at a time by repeated subtraction.
void divide(const std::string& a, const std::string& b, std::string& q, std::string& r);
std::string square_root(const std::string& a);  // the digit-pair method, floored

// Digit strings of the shapes that break carries: random digits, long runs of 9s and of 0s,
// powers of ten and their neighbours.
std::string random_digits(std::mt19937_64& random, std::size_t length);

// The library's natural for a digit string and back.
big::Natural natural(const std::string& digits);
std::string digits(const big::Natural& n);

// The seed of a test run: BCDMATH_TEST_SEED when set, else a fixed one; printed on failure by
// the tests that use it.
std::uint64_t seed();

}  // namespace reference

#endif  // BCDMATH_TESTS_BIGDECIMAL_REFERENCE_ARITHMETIC_H
