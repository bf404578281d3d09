// number_text.h -- an independent text form of numbers for the tests.
//
// num() reads a decimal literal into a normalised BcdNumber without going through the
// library's own parser, so that expected values never come from the code under test:
//   "1.5", "-2.25e-3", "1.(0*56)1" (a run: 56 zeros), "9.(9*57)" (58 nines), "MAX" / "-MAX"
//   (58 nines, exponent 9999, overflow marker), "0" (32 zero bytes), "-0" (zero with the sign
//   bit), and a suffix "@HH" that ORs the hex flag bits HH into the flags byte.
// show() writes every byte of a record in a readable form.
#ifndef BCDMATH_TESTS_SUPPORT_NUMBER_TEXT_H
#define BCDMATH_TESTS_SUPPORT_NUMBER_TEXT_H

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/bcd_number.h"

BcdNumber num(std::string_view text);
std::string show(const BcdNumber& x);
bool same_bytes(const BcdNumber& a, const BcdNumber& b);
// True when every half byte is a digit, the unused flag bits are clear, a nonzero number has
// d1 != 0 and a zero exponent is unsigned.
bool valid_record(const BcdNumber& x);

// Checks all 32 bytes.
::testing::AssertionResult BytesEqual(const char* expected_expr, const char* actual_expr,
                                      const BcdNumber& expected, const BcdNumber& actual);
#define EXPECT_BYTES(expected, actual) EXPECT_PRED_FORMAT2(BytesEqual, expected, actual)

#endif  // BCDMATH_TESTS_SUPPORT_NUMBER_TEXT_H
