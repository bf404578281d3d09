// The batch mode's coefficient words: the real and complex forms, the range of the exponent
// and what is not a number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rootfinder/program/coefficient_word.h"
#include "tests/support/number_text.h"

namespace {

using Kind = CoefficientWord::Kind;

// The kind follows the way the word is written, not its value: "0+0i" is complex although both
// parts are zero. A real word must still give an imaginary part of 0.
TEST(CoefficientWord, RealAndComplexForms) {
    struct Case {
        const char* word;
        Kind kind;
        const char* re;
        const char* im;
    } cases[] = {
        {"7", Kind::real, "7", "0"},
        {"-1.5e-3", Kind::real, "-1.5e-3", "0"},
        {".5", Kind::real, "0.5", "0"},
        {"+2.", Kind::real, "2", "0"},
        {"1.5-2e-3i", Kind::complex, "1.5", "-2e-3"},
        {"1.5+2e-3i", Kind::complex, "1.5", "2e-3"},
        {"-1e-5+2E+3I", Kind::complex, "-1e-5", "2e3"},
        {"1e-5-1e-5i", Kind::complex, "1e-5", "-1e-5"},  // the sign after e belongs to it
        {"2i", Kind::complex, "0", "2"},
        {"-2.5i", Kind::complex, "0", "-2.5"},
        {"+2i", Kind::complex, "0", "2"},
        {"1e5i", Kind::complex, "0", "1e5"},
        {"i", Kind::complex, "0", "1"},
        {"+i", Kind::complex, "0", "1"},
        {"-i", Kind::complex, "0", "-1"},
        {"3+i", Kind::complex, "3", "1"},
        {"3-i", Kind::complex, "3", "-1"},
        {"0+0i", Kind::complex, "0", "0"},
        {"1e9999", Kind::real, "1e9999", "0"},
        {"99.9e9997", Kind::real, "9.99e9998", "0"},
        {"0.001e-9996", Kind::real, "1e-9999", "0"},
        {"0e99999", Kind::real, "0", "0"},  // zero has no exponent to leave the range
        {"000123e-2", Kind::real, "1.23", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const CoefficientWord w = read_coefficient_word(c.word);
        // The parts are compared only once the kind is right, and a wrong kind ends the test at
        // that row.
        ASSERT_EQ(c.kind, w.kind);
        // Bytes are compared, so different spellings of a value must give one representation:
        // 99.9e9997 has to match 9.99e9998.
        EXPECT_BYTES(num(c.re), w.re.bcd());
        EXPECT_BYTES(num(c.im), w.im.bcd());
    }
}

TEST(CoefficientWord, MalformedAndOutOfRange) {
    // A complex word has its real part first and a single sign between the parts, so "i+1" and
    // "1+-2i" are refused, as is "2+3", which has no i.
    const std::vector<const char*> not_numbers = {
        "", "-", "+", ".", "e5", "1e", "1e+", "1.2.3", "1,5", "abc", "1x", "--1", "1+2j",
        "1+-2i", "1++2i", "ii", "1i2", "1.5-i2", "e5i", "1e+i", "2+3", "i+1", "1-2ei",
    };
    for (const char* word : not_numbers) {
        SCOPED_TRACE(word);
        EXPECT_EQ(Kind::not_a_number, read_coefficient_word(word).kind);
    }
    // The range applies to the value after normalizing: 10e9999 is 1e10000 and 0.1e-9999 is
    // 1e-10000. One part outside it is enough to refuse a complex word.
    const std::vector<const char*> out_of_range = {
        "1e10000", "1e99999", "10e9999", "0.1e-9999", "0.0001e-9996",
        "1e100000000000000000000", "1+1e10000i", "1e-10000-1i", "1e10000i",
    };
    for (const char* word : out_of_range) {
        SCOPED_TRACE(word);
        EXPECT_EQ(Kind::out_of_range, read_coefficient_word(word).kind);
    }
}

}  // namespace
