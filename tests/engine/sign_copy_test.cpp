// sign_copy_test.cpp -- bcd_zero, the zero test of the sign operations on a non-canonical
// zero, and bcd_max / bcd_min writing over their second operand.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/bcd_number.h"
#include "tests/support/number_text.h"

namespace {

TEST(SignCopy, ZeroWritesThirtyTwoZeroBytesAndNothingElse) {
    unsigned char block[32 * 3];
    std::memset(block, 0xA5, sizeof block);
    bcd_zero(reinterpret_cast<BcdNumber*>(block + 32));
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(block[i], 0xA5) << "byte " << i << " before the result";
        EXPECT_EQ(block[32 + i], 0x00) << "byte " << i << " of the result";
        EXPECT_EQ(block[64 + i], 0xA5) << "byte " << i << " past the result";
    }
}

// A record whose first mantissa byte is zero is a zero whatever its other bytes hold:
// negation leaves it as it is, the absolute value clears only its sign bit.
TEST(SignCopy, ZeroIsTestedByTheFirstMantissaByte) {
    BcdNumber z = num("0");
    z.mantissa[1] = 0x12;
    z.mantissa[28] = 0x99;
    z.exponent[1] = 0x05;
    BcdNumber out;
    bcd_neg(&z, &out);
    EXPECT_BYTES(z, out);
    bcd_nabs(&z, &out);
    EXPECT_BYTES(z, out);
    z.flags = BCD_FLAG_SIGN;
    bcd_neg(&z, &out);
    EXPECT_BYTES(z, out);
    bcd_abs(&z, &out);
    BcdNumber expected = z;
    expected.flags = 0;
    EXPECT_BYTES(expected, out);
}

// The result may be the second operand; the chosen operand is taken from its own record.
TEST(SignCopy, MaxAndMinMayWriteOverTheSecondOperand) {
    struct Case {
        void (*f)(const BcdNumber*, const BcdNumber*, BcdNumber*);
        const char* x;
        const char* y;
        const char* expected;
    };
    const Case cases[] = {
        {bcd_max, "1", "2", "2"},           {bcd_max, "2", "1", "2"},
        {bcd_min, "1", "2", "1"},           {bcd_min, "2", "1", "1"},
        {bcd_max, "2e-3@02", "2e-3", "2e-3@02"},
        {bcd_min, "2e-3@02", "2e-3", "2e-3"},
        {bcd_max, "-0", "0", "-0"},         {bcd_min, "0", "-0", "-0"},
    };
    for (const Case& c : cases) {
        const BcdNumber x = num(c.x);
        BcdNumber y = num(c.y);
        c.f(&x, &y, &y);
        EXPECT_BYTES(num(c.expected), y) << c.x << ", " << c.y;
        BcdNumber same = num(c.x);
        c.f(&same, &same, &same);  // both operands and the result one record
        EXPECT_BYTES(num(c.x), same) << c.x << " with itself";
    }
}

}  // namespace
